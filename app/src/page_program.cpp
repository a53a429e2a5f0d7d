// The page's start: everything the window needs lives as long as the page, since the browser
// runs the loop after main has returned.
#include "page_program.hpp"

#include <emscripten.h>

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "quarnix/rules/queued_random.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/script/recorder.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/recording_playback.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/web/browser_loop.hpp"
#include "quarnix/window/platform/window_error.hpp"

// The page's side of recordings, in recording_library.js: the address's parameters, a file of
// the page's folder fetched, a recording offered as a file, a replay's end said.
extern "C" {
int quarnix_page_parameter(const char* name, char* out, int size);
void quarnix_page_fetch(const char* name, int most);
void quarnix_page_offer(const char* text, int length);
void quarnix_page_said(int matched, const char* line);
}

namespace quarnix {
namespace {

// Made once and never freed: the browser's turns use them after run_page has returned. A
// recorded or replayed game counts its draws, from the same sequence as the plain game's.
struct PageGame {
  explicit PageGame(bool counted)
      : game(counted ? static_cast<RandomSource&>(counted_random) : plain) {}

  Fonts fonts; // first: it needs no window, and says which file is missing
  DefaultRandom plain;
  QueuedRandom counted_random;
  Game game;
  SteadyClock clock;
  std::optional<script::Recorder> recorder;
  std::string recorded; // the recording's lines taken so far
  std::optional<script::RecordingPlayback> playback;
  std::optional<GameWindow> window;
};

PageGame* running_page = nullptr;

// The window presents its first frame as it opens: the page's line that the game has not
// started is answered, and whoever measures the start reads when.
EM_JS(void, mark_first_frame, (), {
  window.quarnixFirstFrame = performance.now();
  if (Module['onFirstFrame']) {
    Module['onFirstFrame']();
  }
});

// Makes the page's game with make, lets ready fill in the setup's recording or playback, then
// opens the window and hands it to the browser's loop.
Game* start(bool counted, WindowSetup setup,
            const std::function<void(PageGame&, WindowSetup&)>& ready, std::ostream& err) {
  try {
    PageGame* page = new PageGame(counted);
    running_page = page;
    if (ready) {
      ready(*page, setup);
    }
    page->window.emplace(page->game, page->clock, page->fonts, this_desktop(), setup);
    mark_first_frame();
    web::run_in_browser(*page->window, page->clock);
    return &page->game;
  } catch (const FontError& e) {
    // The browser's font lookup says what to do with the page's files.
    err << "quarnix: " << e.what() << "\n";
  } catch (const WindowError& e) {
    err << "quarnix: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "quarnix: out of memory; close other tabs and reload the page\n";
  } catch (const std::exception& e) {
    err << "quarnix: cannot start: " << e.what() << "; reload the page\n";
  }
  return nullptr;
}

// The value of the address's parameter, if it has one.
std::optional<std::string> parameter(const char* name) {
  char value[512];
  const int length = quarnix_page_parameter(name, value, sizeof value);
  if (length < 0) {
    return std::nullopt;
  }
  // A longer value is cut, and then no plain file name or number.
  return length < static_cast<int>(sizeof value)
             ? std::string(value, static_cast<std::size_t>(length))
             : std::string(sizeof value, '?');
}

// A file of the page's own folder and nothing else: letters, digits, '.', '_' and '-', not
// beginning with a dot, so that no address can name a path or another host.
bool plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > 255 || name[0] == '.') {
    return false;
  }
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

// What the address asks for, waiting for the recording to arrive.
struct Wanted {
  std::string replay;
  int speed = 1;
  std::ostream* err = nullptr;
};
Wanted wanted;

void record_page(std::ostream& err) {
  start(
      true, {},
      [](PageGame& page, WindowSetup& setup) {
        page.recorder.emplace(page.game, page.counted_random);
        // At each game over, the whole recording so far, ended as it stands: the game goes on, and
        // the next game over offers the longer one.
        page.recorder->at_game_over = [&page] {
          page.recorded += page.recorder->take();
          const std::string whole = page.recorded + page.recorder->ending();
          quarnix_page_offer(whole.data(), static_cast<int>(whole.size()));
        };
        setup.observer = &*page.recorder;
      },
      err);
}

void replay_page(std::string_view text) {
  std::ostream& err = *wanted.err;
  script::Recording recording;
  try {
    recording = script::read_recording(text);
  } catch (const script::RecordingError& e) {
    err << "quarnix: '" << wanted.replay << "' " << e.what() << "\n";
    return;
  }
  start(
      true, {},
      [&recording](PageGame& page, WindowSetup& setup) {
        page.playback.emplace(std::move(recording), wanted.speed, page.counted_random);
        page.playback->at_end = [](const std::optional<script::Difference>& difference) {
          const std::string line =
              difference ? "the replay has ended, and its final record differs from the "
                           "recording's " +
                               script::describe(*difference)
                         : std::string("the replay has ended, and its final record matches the "
                                       "recording's");
          quarnix_page_said(difference ? 0 : 1, line.c_str());
        };
        setup.playback = &*page.playback;
      },
      err);
}

} // namespace

Game* start_page(const WindowSetup& setup, std::ostream& err) {
  return start(false, setup, {}, err);
}

int run_page(const WindowSetup& setup, std::ostream& err) {
  return start_page(setup, err) != nullptr ? 0 : 1;
}

int run_page_program(std::ostream& err) {
  const auto replay = parameter("replay");
  const auto speed = parameter("speed");
  const bool record = parameter("record").has_value();
  if (replay && record) {
    err << "quarnix: the address asks to replay and to record at once; ask for one of them\n";
    return 2;
  }
  if (speed && !replay) {
    err << "quarnix: the address's speed is for a replay alone; name the recording too "
           "(?replay=FILE&speed=N)\n";
    return 2;
  }
  if (speed) {
    int value = 0;
    bool whole = !speed->empty() && speed->size() <= 4 && (*speed)[0] != '0';
    for (const char c : *speed) {
      whole = whole && c >= '0' && c <= '9';
      value = whole ? value * 10 + (c - '0') : 0;
    }
    if (!whole || value > script::max_replay_speed) {
      err << "quarnix: the address's speed takes a whole number from 1 to "
          << script::max_replay_speed << ", not '" << *speed << "'\n";
      return 2;
    }
    wanted.speed = value;
  }
  if (record) {
    record_page(err);
    return 0;
  }
  if (!replay) {
    return run_page({}, err);
  }
  if (!plain_file_name(*replay)) {
    err << "quarnix: the recording named in the address, '" << *replay
        << "', is not a plain file name; name a file that lies beside index.html\n";
    return 2;
  }
  // The page's folder gives the file: the replay starts once it has come.
  wanted.replay = *replay;
  wanted.err = &err;
  quarnix_page_fetch(replay->c_str(), static_cast<int>(script::max_recording_bytes + 1));
  return 0;
}

} // namespace quarnix

// recording_library.js hands over the recording fetched: its bytes, or why it could not be had.
extern "C" EMSCRIPTEN_KEEPALIVE void quarnix_page_fetched(const char* bytes, int length,
                                                          const char* error) {
  using quarnix::wanted;
  if (error != nullptr) {
    *wanted.err << "quarnix: the recording '" << wanted.replay
                << "' named in the address could not be had (" << error
                << "); put it beside index.html and reload the page\n";
    wanted.err->flush();
    return;
  }
  quarnix::replay_page(std::string_view(bytes, static_cast<std::size_t>(length)));
  wanted.err->flush();
}

// For the page and whoever measures it, from JavaScript as Module._quarnix_ticks() and
// Module._quarnix_presents(): the 64 Hz grid ticks on which a timer ran, and the frames
// presented, since the window was shown; 0 before it is.
extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_ticks() {
  using quarnix::running_page;
  return running_page != nullptr && running_page->window
             ? static_cast<int>(running_page->window->core().pacer().grid_ticks_run())
             : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_presents() {
  using quarnix::running_page;
  return running_page != nullptr && running_page->window
             ? static_cast<int>(running_page->window->presents())
             : 0;
}

// For the page (index.html): 1 while a reload would lose nothing of this run, the Start screen
// shown with no hi-score (before the first game, or after games that scored nothing), so that
// a new version may take over now; 0 in a game or with a hi-score, which a reload would end,
// and while a game is recorded (the link to what was recorded) or replayed (the replay so far).
extern "C" EMSCRIPTEN_KEEPALIVE int quarnix_reload_loses_nothing() {
  using quarnix::running_page;
  if (running_page == nullptr) {
    return 1;
  }
  if (running_page->recorder || running_page->playback) {
    return 0;
  }
  const quarnix::Record& record = running_page->game.record;
  return record.Cmdstart.visible && record.hiscore == 0 ? 1 : 0;
}

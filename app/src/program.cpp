// Arguments first, then a recording to replay, the fonts and the window; every failure is one
// line and a status.
#include "program.hpp"

#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "quarnix/rules/queued_random.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/script/recording.hpp"
#include "quarnix/script/recording_file.hpp"
#include "quarnix/script/recording_playback.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktop_scale.hpp"
#include "quarnix/window/platform/desktops/this_desktop.hpp"
#include "quarnix/window/platform/game_window.hpp"
#include "quarnix/window/platform/window_caption.hpp"
#include "quarnix/window/platform/window_error.hpp"

#ifndef QUARNIX_VERSION
#error "QUARNIX_VERSION must be defined by the build"
#endif

namespace quarnix {
namespace {

// Added to the end of each argument error below, so it holds no newline of its own: the message
// stays on one line. The --help text repeats the same synopsis by hand, so a new option goes into
// both.
constexpr std::string_view usage =
    "usage: quarnix [--scale N] [--record FILE | --replay FILE [--speed N]] | --help | --version";

// A game without --record or --replay is the game alone: its own random source, no file.
int play(const ProgramOptions& options, std::ostream& out, std::ostream& err,
         const WindowSetup& extra) {
  // The recording is read and checked whole before anything else: one that cannot be played
  // ends the program here, before any window.
  std::optional<script::Recording> recording;
  if (options.replay) {
    try {
      recording = script::read_recording(script::read_recording_file(*options.replay));
    } catch (const script::RecordingError& e) {
      err << "quarnix: '" << *options.replay << "' " << e.what() << "\n";
      return 2;
    }
  }
  Fonts fonts; // first of the rest: it needs no display, and says which package brings a face
  DefaultRandom plain;
  QueuedRandom counted; // the same sequence, with its draws counted for the final record
  // A replay counts its draws as well as a recording: both the recording file and the playback
  // below are handed this counted source, and the game must draw from that same object.
  const bool recorded = options.record || options.replay;
  // The cast gives both branches of the conditional one type, RandomSource&; without it two
  // different classes would meet there and no common type could be found.
  Game game(recorded ? static_cast<RandomSource&>(counted) : plain);
  std::optional<script::RecordingFile> file;
  if (options.record) {
    try {
      // Opened before the window, so a file that cannot be written ends the program with status 2
      // and no window shown.
      file.emplace(*options.record, game, counted, err, "quarnix");
    } catch (const script::RecordingError& e) {
      err << "quarnix: the recording '" << *options.record << "' " << e.what()
          << "; name a file in a folder you can write to\n";
      return 2;
    }
  }
  std::optional<script::RecordingPlayback> playback;
  if (recording) {
    playback.emplace(std::move(*recording), options.speed, counted);
  }
  SteadyClock clock;
  // A copy of the caller's setup: scale, observer and playback are overwritten next, whatever
  // extra held there, and its other members pass through.
  WindowSetup setup = extra;
  setup.scale = options.scale;
  // The setup holds plain pointers into file and playback. Both are declared before the window, so
  // they are destroyed after it; keep that order.
  setup.observer = file ? &file->observer() : nullptr;
  setup.playback = playback ? &*playback : nullptr;
  GameWindow window(game, clock, fonts, this_desktop(), setup);
  int status = 0;
  if (playback) {
    set_window_caption(window.sdl_window(), "replay");
    // Set only now because the callback uses the window, and before run so that it is in place
    // when the replay ends. It captures by reference, which holds because window and status are
    // locals that last through run.
    playback->at_end = [&](const std::optional<script::Difference>& difference) {
      if (difference) {
        err << "quarnix: the replay has ended, and its final record differs from the "
               "recording's "
            << script::describe(*difference) << "\n";
        // The window stays open after the replay's end, so the line is pushed out now and doesn't
        // wait for the program to finish.
        err.flush();
        set_window_caption(window.sdl_window(), "replay ended otherwise than recorded");
        // The only place a replay changes the status: one whose window is closed before at_end is
        // called returns 0, like one that matched.
        status = replay_differs_status;
      } else {
        out << "quarnix: the replay has ended, and its final record matches the recording's\n";
        out.flush();
        set_window_caption(window.sdl_window(), "replay ended as recorded");
      }
    };
  }
  window.run();
  // Finished only after the loop has returned, when no more play can be added. Since options_of
  // refuses --record together with --replay, this 1 never replaces a replay's status.
  if (file && !file->finish()) {
    status = 1;
  }
  return status;
}

// A whole number from 1 to high, written as such: no sign, no leading zero.
std::optional<int> whole_arg(std::string_view text, int high) {
  int value = 0;
  // The empty test must come before text[0] is read. At most four digits keep the value at 9999 or
  // less, so the sum below cannot overflow: "1000" becomes 1, 10, 100, 1000, while "0" and "08"
  // are refused.
  if (text.empty() || text.size() > 4 || text[0] == '0') {
    return std::nullopt;
  }
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value <= high ? std::optional<int>(value) : std::nullopt;
}

// The options, or the status after their one line of error.
std::optional<ProgramOptions> options_of(std::span<const std::string_view> args, std::ostream& err,
                                         int& status) {
  ProgramOptions options;
  // Set once for every refusal below; on success the caller doesn't read it.
  status = 2;
  // The defaults can't show whether an option was given: --speed 1 leaves speed as it was, yet
  // must still count as given for the twice and --replay checks.
  bool scaled = false, sped = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // run_program answers these two when they come first, so here they stand after another option,
    // as in "--scale 2 --help".
    if (option == "--help" || option == "--version") {
      err << "quarnix: " << option << " goes alone, without other arguments; " << usage << "\n";
      return std::nullopt;
    }
    if (option != "--scale" && option != "--record" && option != "--replay" &&
        option != "--speed") {
      err << "quarnix: unknown argument '" << option << "'; " << usage << "\n";
      return std::nullopt;
    }
    const bool numbered = option == "--scale" || option == "--speed";
    // Checked before the value is read, since args[++i] would otherwise run past the end.
    if (i + 1 == args.size()) {
      if (option == "--scale") {
        err << "quarnix: --scale needs a whole number from 1 to " << max_scale << " after it; "
            << usage << "\n";
      } else if (option == "--speed") {
        err << "quarnix: --speed needs a whole number from 1 to " << script::max_replay_speed
            << " after it; " << usage << "\n";
      } else {
        err << "quarnix: " << option << " needs a file's name after it; " << usage << "\n";
      }
      return std::nullopt;
    }
    // Steps over the value, so it is never examined as an option: "--record --help" records into a
    // file named "--help".
    const std::string_view value = args[++i];
    const bool twice = option == "--scale"    ? scaled
                       : option == "--speed"  ? sped
                       : option == "--record" ? options.record.has_value()
                                              : options.replay.has_value();
    if (twice) {
      err << "quarnix: " << option << " is given twice; " << usage << "\n";
      return std::nullopt;
    }
    if (numbered) {
      const int high = option == "--scale" ? max_scale : script::max_replay_speed;
      const auto n = whole_arg(value, high);
      if (!n) {
        err << "quarnix: " << option << " takes a whole number from 1 to " << high << ", not '"
            << value << "'; " << usage << "\n";
        return std::nullopt;
      }
      (option == "--scale" ? options.scale : options.speed) = *n;
      (option == "--scale" ? scaled : sped) = true;
    } else {
      (option == "--record" ? options.record : options.replay) = std::string(value);
    }
  }
  // Checks between options wait until all are read, so their order doesn't matter: "--speed 5
  // --replay FILE" is accepted.
  if (options.record && options.replay) {
    err << "quarnix: --record and --replay cannot be given together; " << usage << "\n";
    return std::nullopt;
  }
  if (sped && !options.replay) {
    err << "quarnix: --speed is for --replay alone; " << usage << "\n";
    return std::nullopt;
  }
  return options;
}

} // namespace

int run_program(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const WindowSetup& extra) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "--version")) {
    if (args.size() > 1) {
      err << "quarnix: nothing may follow '" << args[0] << "', got '" << args[1] << "'; " << usage
          << "\n";
      return 2;
    }
    // The limits 1 to 8 and 1 to 1000 are written out in this text, while the errors take theirs
    // from max_scale and max_replay_speed; a changed constant needs the text changed too.
    if (args[0] == "--help") {
      out << "Usage: quarnix [--scale N] [--record FILE | --replay FILE [--speed N]] | --help | "
             "--version; opens the game's window: click Start or press S, move the mouse to "
             "steer the ship, click to fire; --scale N draws it N times as large (1 to 8), "
             "whatever scale the desktop asks for; --record FILE writes the game into FILE as "
             "it is played, until the window closes; --replay FILE plays such a recording in "
             "the window at the pace it was played (--speed N: N times as fast, 1 to 1000), "
             "the mouse and keys left out, and says at its end whether it ended as recorded\n";
    } else {
      // Joined by the compiler as adjacent literals, so the build must define QUARNIX_VERSION as a
      // quoted string.
      out << "quarnix " QUARNIX_VERSION "\n";
    }
    return 0;
  }
  int status = 0;
  const std::optional<ProgramOptions> options = options_of(args, err, status);
  if (!options) {
    return status;
  }
  // The particular handlers come before std::exception, which would otherwise catch std::bad_alloc
  // first and lose its advice. Each falls through to status 1; recording errors that play handles
  // itself return 2.
  try {
    return play(*options, out, err, extra);
  } catch (const WindowError& e) {
    err << "quarnix: " << e.what() << "\n";
  } catch (const FontError& e) {
    err << "quarnix: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    err << "quarnix: out of memory; close other programs and start it again\n";
  } catch (const std::exception& e) {
    err << "quarnix: cannot start: " << e.what() << "\n";
  }
  return 1;
}

} // namespace quarnix

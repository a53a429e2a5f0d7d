// The game's page with the running game's checks after every handler, for the browser's storm
// (the game from its first screen, played by whatever the test sends) and, built with
// QUARNIX_PAGE_BOT, its long play (the aiming bot's events fed into the window before each
// pass). What the checks saw comes to JavaScript as one JSON text.
#include <SDL_events.h>
#include <emscripten.h>
#include <malloc.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "page_program.hpp"
#include "play_checks.hpp"
#include "quarnix/rules/bounce.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/number_text.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/element_design.hpp"

#if QUARNIX_PAGE_BOT
#include "aiming_bot.hpp"
#endif

namespace {

using quarnix::GameWindow;
using quarnix::Record;

struct Seen {
  std::optional<quarnix::testing::PlayChecks> checks;
  GameWindow* window = nullptr;
  std::int64_t handlers = 0;
  std::int64_t steps = 0;
  std::int64_t faults = 0;
  std::string first_fault;
  std::int64_t limit_steps = 0; // steps that began with the score at its limit
  std::string report;           // the last report, kept for JavaScript to read
#if QUARNIX_PAGE_BOT
  quarnix::stress::AimingBot bot;
  quarnix::SteadyClock clock; // the page's clock reads the same steady time
#endif
};

Seen seen;

void after_handler(GameWindow& window) {
  seen.window = &window;
  ++seen.handlers;
  const std::string problems = seen.checks->look(window.game().record, window.pointer().shown());
  if (!problems.empty() && seen.faults++ == 0) {
    seen.first_fault = "after handler " + std::to_string(seen.handlers) + ": " + problems;
  }
}

void before_step(GameWindow& window) {
  seen.window = &window;
  ++seen.steps;
  if (window.game().record.score == quarnix::max_score) {
    ++seen.limit_steps;
  }
#if QUARNIX_PAGE_BOT
  const Uint32 id = SDL_GetWindowID(window.sdl_window());
  for (SDL_Event e : seen.bot.act(window.game().record, window.core().pacer(), seen.clock.now())) {
    if (e.type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
    } else {
      e.button.windowID = id;
    }
    SDL_PushEvent(&e);
  }
#endif
}

// The level the page starts at, from its address (?level=N, 1 to 85): a game already running
// there, with the score that the levels before it would have brought. 0 (no such parameter):
// the first screen.
int start_level() {
  return emscripten_run_script_int(
      "Math.min(85, Math.max(0, parseInt(new URLSearchParams(location.search).get('level')) || "
      "0))");
}

void after_load(quarnix::Game& game) {
  if (const int level = start_level(); level > 0) {
    game.startgame();
    game.record.levelindex = static_cast<std::int16_t>(level - 1);
    game.record.score = static_cast<std::int16_t>((level - 1) * level / 2);
    game.record.Lblscore2.caption = quarnix::numbertext(game.record.score);
    game.seuraavataso();
  }
  seen.checks.emplace(game.record);
}

void add(std::ostringstream& out, const char* name, std::int64_t value) {
  out << '"' << name << "\":" << value << ',';
}

// A button's middle in the picture's pixels, for a driver that presses it.
void add_middle(std::ostringstream& out, const char* name, quarnix::ElementId id) {
  const quarnix::ElementDesign& d = quarnix::design(id);
  out << '"' << name << "\":[" << (d.left + d.width / 2) / quarnix::twips_per_pixel << ','
      << (d.top + d.height / 2) / quarnix::twips_per_pixel << "],";
}

} // namespace

// The checks' figures, what the window shows now and the memory, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quarnix_checked_report() {
  std::ostringstream out;
  out << '{';
  add(out, "handlers", seen.handlers);
  add(out, "steps", seen.steps);
  add(out, "faults", seen.faults);
  add(out, "limit_steps", seen.limit_steps);
  if (seen.checks) {
    const quarnix::testing::GameTally& t = seen.checks->tally();
    add(out, "games_started", t.games_started);
    add(out, "games_over", t.games_over);
    add(out, "toplevel", t.toplevel);
    add(out, "top_score", t.top_score);
    add(out, "contacts", t.contacts);
  }
  if (seen.window != nullptr) {
    const Record& r = seen.window->game().record;
    add(out, "playing", r.Picown.visible ? 1 : 0);
    add(out, "start_shown", r.Cmdstart.visible ? 1 : 0);
    add(out, "new_shown", r.Cmdnew.visible ? 1 : 0);
    add_middle(out, "start_button", quarnix::element::Cmdstart);
    add_middle(out, "new_button", quarnix::element::Cmdnew);
    add(out, "level", r.levelindex + 1);
    add(out, "score", r.score);
    add(out, "hiscore", r.hiscore);
    add(out, "energy", r.energy);
    add(out, "ship", static_cast<std::int64_t>(r.Picown.left) / quarnix::twips_per_pixel);
    // Where the enemies are and their steps, in the picture's pixels, for a driver that seeks
    // contact and looks ahead to where they will be once its input arrives.
    out << "\"enemies\":[";
    const char* comma = "";
    for (int i = 0; i <= r.levelindex; ++i) {
      const quarnix::EnemyBox& e = r.Picenemy[static_cast<std::size_t>(i)];
      if (e.visible) {
        const quarnix::Step step = quarnix::step_of(r.direction[static_cast<std::size_t>(i)]);
        out << comma << '[' << static_cast<int>(e.left) / quarnix::twips_per_pixel << ','
            << static_cast<int>(e.top) / quarnix::twips_per_pixel << ','
            << static_cast<int>(step.across) / quarnix::twips_per_pixel << ','
            << static_cast<int>(step.down) / quarnix::twips_per_pixel << ']';
        comma = ",";
      }
    }
    out << "],";
  }
#if QUARNIX_PAGE_BOT
  const quarnix::stress::BotCounts& b = seen.bot.counts();
  add(out, "shots_fired", b.shots_fired);
  add(out, "dodges", b.dodges);
  add(out, "cornered", b.cornered);
#endif
  // The WebAssembly memory (it only grows) and the part of it malloc has handed out.
  add(out, "memory", static_cast<std::int64_t>(__builtin_wasm_memory_size(0)) * 65536);
  add(out, "heap_in_use", static_cast<std::int64_t>(mallinfo().uordblks));
  out << "\"first_fault\":\"";
  for (const char c : seen.first_fault) {
    if (c == '"' || c == '\\') {
      out << '\\';
    }
    out << c;
  }
  out << "\"}";
  seen.report = out.str();
  return seen.report.c_str();
}

int main() {
  quarnix::WindowSetup setup;
  setup.after_load = after_load;
  setup.before_step = before_step;
  setup.after_handler = after_handler;
  return quarnix::run_page(setup, std::cerr);
}

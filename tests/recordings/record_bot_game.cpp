// The program quarnix --record FILE, played by the aiming bot through the window's own input
// path (its events go into SDL's queue before each step, as the desktop's would) from the first
// screen until it has stood ten seconds at level 85; then the window is closed as a player
// closes it. Run under an X display: record_demos runs it in its session.
// Usage: record_bot_game FILE
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <string_view>
#include <vector>

#include "aiming_bot.hpp"
#include "program.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/window/core/clock.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: record_bot_game FILE\n";
    return 2;
  }
  using namespace std::chrono_literals;
  quarnix::stress::AimingBot bot;
  quarnix::SteadyClock clock; // the window's clock reads the same steady time
  std::chrono::nanoseconds reached{0};
  bool closing = false;
  quarnix::WindowSetup setup;
  setup.before_step = [&](quarnix::GameWindow& window) {
    const quarnix::Record& r = window.game().record;
    const auto now = clock.now();
    if (closing) {
      return;
    }
    if (r.Cmdnew.visible) {
      std::cerr << "record_bot_game: the bot's game ended at level " << r.levelindex + 1 << "\n";
      closing = true;
    }
    if (r.levelindex == quarnix::maxlevelindex && reached.count() == 0) {
      reached = now;
      std::cout << "record_bot_game: level 85 at score " << r.score << std::endl;
    }
    if (closing || (reached.count() != 0 && now - reached > 10s)) {
      closing = true;
      SDL_Event close{};
      close.type = SDL_WINDOWEVENT;
      close.window.event = SDL_WINDOWEVENT_CLOSE;
      close.window.windowID = SDL_GetWindowID(window.sdl_window());
      SDL_PushEvent(&close);
      return;
    }
    const Uint32 id = SDL_GetWindowID(window.sdl_window());
    for (SDL_Event e : bot.act(r, window.core().pacer(), now)) {
      if (e.type == SDL_MOUSEMOTION) {
        e.motion.windowID = id;
      } else {
        e.button.windowID = id;
      }
      SDL_PushEvent(&e);
    }
  };
  const std::vector<std::string_view> args{"--record", argv[1]};
  return quarnix::run_program(args, std::cout, std::cerr, setup);
}

// The browser's baseline for the game's page: SDL's own window surface, the whole of it handed to
// SDL_UpdateWindowSurface on every tick of a 64 Hz grid that emscripten_set_main_loop drives,
// with level 85's 85 enemies moving as in the game (maintick on every other tick, where the
// game's 20 ms timer falls on the grid) and the game's canvas drawing what changed, as the page
// does before its presenter puts only the repainted rectangles on the page.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/draw/frame.hpp"
#include "states.hpp"

namespace {

constexpr double tick_ms = 1000.0 / 64.0;
// After a spell without frames (a hidden tab) the grid moves on rather than running every tick
// it missed.
constexpr long most_ticks_a_frame = 4;

struct Loop {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  std::unique_ptr<quarnix::Fonts> fonts;
  std::unique_ptr<quarnix::Canvas> canvas;
  quarnix::DefaultRandom random;
  std::unique_ptr<quarnix::Game> game;
  double start_ms = 0;
  long ticks = 0;
  long presents = 0;
};

Loop loop;

EM_JS(void, show_status, (const char* line),
      { document.getElementById('status').textContent = UTF8ToString(line); });
EM_JS(void, mark_first_frame, (), { window.quarnixFirstFrame = performance.now(); });

void show_error(const char* what) {
  const std::string line = std::string("plain_surface_loop: ") + what;
  std::fprintf(stderr, "%s\n", line.c_str());
  show_status(line.c_str());
}

void step() {
  SDL_Event e;
  while (SDL_PollEvent(&e) == 1) {
  }
  const auto due = static_cast<long>(std::floor((emscripten_get_now() - loop.start_ms) / tick_ms));
  if (due - loop.ticks > most_ticks_a_frame) {
    loop.ticks = due - most_ticks_a_frame;
  }
  if (due <= loop.ticks) {
    return;
  }
  while (loop.ticks < due) {
    if (loop.ticks % 2 == 0) {
      loop.game->maintick();
    }
    ++loop.ticks;
  }
  // The window surface is BGR888 here, so red and blue change places on the page; the figures
  // care only for how much is drawn and copied.
  const quarnix::Frame frame{static_cast<std::uint32_t*>(loop.surface->pixels),
                             loop.surface->pitch / 4, quarnix::Canvas::width,
                             quarnix::Canvas::height};
  loop.canvas->draw(frame, loop.game->record);
  SDL_UpdateWindowSurface(loop.window);
  if (loop.presents++ == 0) {
    mark_first_frame();
  }
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE long quarnix_ticks() { return loop.ticks; }
EMSCRIPTEN_KEEPALIVE long quarnix_presents() { return loop.presents; }
}

int main() {
  try {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      show_error(SDL_GetError());
      return 1;
    }
    loop.window = SDL_CreateWindow("Quarnix", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   quarnix::Canvas::width, quarnix::Canvas::height, 0);
    loop.surface = loop.window != nullptr ? SDL_GetWindowSurface(loop.window) : nullptr;
    if (loop.surface == nullptr) {
      show_error(SDL_GetError());
      return 1;
    }
    loop.fonts = std::make_unique<quarnix::Fonts>();
    loop.canvas = std::make_unique<quarnix::Canvas>(*loop.fonts);
    loop.game = std::make_unique<quarnix::Game>(loop.random);
    quarnix::bench::full_flight(*loop.game); // the ship out of the enemies' reach: no game over
    loop.start_ms = emscripten_get_now();
    // 64 turns a second by setTimeout, not the display's 60 frames: a turn that comes late runs
    // the ticks due since.
    emscripten_set_main_loop(step, 64, 1);
  } catch (const std::exception& e) {
    show_error(e.what());
    return 1;
  }
  return 0;
}

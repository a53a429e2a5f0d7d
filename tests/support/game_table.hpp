// A game with scripted draws, and short ways to bring it into the usual states.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "quarnix/rules/game.hpp"
#include "quarnix/rules/queued_random.hpp"

namespace quarnix::testing {

struct Table {
  QueuedRandom random;
  Game game{random};
  Record& r = game.record;

  void draws(std::initializer_list<double> values) {
    for (double v : values) {
      random.push(v);
    }
  }

  // The start screen as the window first shows it.
  void loaded() { game.loadgame(); }

  // A started game; with the default draws the one enemy stands at (4920, 3600), code 7.
  void started(std::initializer_list<double> values = {0.5, 0.5, 0.5}) {
    game.loadgame();
    draws(values);
    game.startgame();
  }

  void ended() {
    started();
    game.peliloppu();
  }

  // Shows enemy i at a place of our choosing, keeping its direction code.
  void place(int i, float left, float top) {
    auto& e = r.Picenemy[static_cast<std::size_t>(i)];
    e.left = left;
    e.top = top;
    e.visible = true;
  }

  void place(int i, float left, float top, std::int16_t code) {
    place(i, left, top);
    r.direction[static_cast<std::size_t>(i)] = code;
  }
};

} // namespace quarnix::testing

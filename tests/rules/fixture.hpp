// A game with scripted draws, and the record's invariants as one check.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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

  // A started game whose level-1 enemy stands where the draws put it.
  void started(std::initializer_list<double> values = {0.5, 0.5, 0.5}) {
    game.loadgame();
    draws(values);
    game.startgame();
  }

  // Puts enemy i on the playfield by hand.
  void place(int i, float left, float top, std::int16_t code) {
    auto& e = r.Picenemy[static_cast<std::size_t>(i)];
    e.left = left;
    e.top = top;
    e.visible = true;
    r.direction[static_cast<std::size_t>(i)] = code;
  }
};

// Empty when every invariant holds, otherwise what is wrong.
std::string broken(const Record& r, bool playing);

} // namespace quarnix::testing

// One game: the record and every procedure of the rules, driven by the window or the console.
#pragma once

#include <cstdint>

#include "quarnix/rules/random_source.hpp"
#include "quarnix/rules/record.hpp"

namespace quarnix {

class Game {
public:
  explicit Game(RandomSource& source) : random(source) {}

  Record record;
  RandomSource& random;

  // Enemy motion, then the contact check.
  void maintick();
  // Whether maintick would change nothing: no enemy of the level is in play, as before the
  // first Start.
  bool maintick_idle() const;

  // Levels and scoring.
  void seuraavataso();
  void osuma();

  // Shots.
  void ammus();
  void shottick(int k);
  void tarkistus1();

  // Contact damage and game over.
  void tarkistus2();
  void vihollisosuma();
  void peliloppu();

  // Game flow.
  void loadgame();
  void startgame();
  void newgame();

  // Whether an enemy touches a ship whose left is at ship. Only the enemy's top is tested, not
  // the ship's lower edge: intended, as the game had it.
  static bool touching(const EnemyBox& enemy, float ship) {
    return enemy.top > contactrow && enemy.left + spritesize > ship &&
           ship + spritesize > enemy.left;
  }

private:
  void fill_shot(int k);
  bool any_shot_hits() const;
};

} // namespace quarnix

// The game state record: the counters of a game and the state of every element the rules touch.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "quarnix/rules/constants.hpp"

namespace quarnix {

struct EnemyBox {
  float left = 0.0f;
  float top = 0.0f;
  bool visible = false;
  bool operator==(const EnemyBox&) const = default;
};

struct ShipBox {
  // The home position is midway between the walls: (120 + 9720) / 2 = 4920.
  float left = shiphomeleft;
  bool visible = false;
  bool operator==(const ShipBox&) const = default;
};

struct ShotLine {
  float x1 = 0.0f;
  float x2 = 0.0f;
  // The line is 240 long from y1 to y2, the same as shot_length, and its lower end is 120 above
  // shiptop.
  float y1 = 7320.0f;
  float y2 = 7560.0f;
  bool visible = false;
  bool operator==(const ShotLine&) const = default;
};

struct Timer {
  bool enabled = false;
  bool operator==(const Timer&) const = default;
};

struct NumberLabel {
  std::string caption;
  bool visible = false;
  bool operator==(const NumberLabel&) const = default;
};

struct Label {
  bool visible = false;
  bool operator==(const Label&) const = default;
};

struct EnergyBar {
  // The bar starts at the full 2520 while Record's energy starts at 0; the two are separate
  // values, and nothing here ties them together.
  float width = static_cast<float>(fullenergy);
  bool visible = false;
  bool operator==(const EnergyBar&) const = default;
};

struct Button {
  bool visible = false;
  bool operator==(const Button&) const = default;
};

struct Record {
  std::int16_t levelindex = 0;
  std::int16_t enemiesleft = 0;
  // Sixteen bits hold at most 32767, which is also max_score, so a sum must be checked in a wider
  // type before it is stored here.
  std::int16_t score = 0;
  std::int16_t hiscore = 0;
  std::int16_t energy = 0;
  std::int16_t fired = 0;
  std::array<std::int16_t, enemyslots> direction{};
  // shotx, shoty and Line2 all have one entry per shot slot.
  std::array<float, shotslots> shotx{};
  std::array<std::int16_t, shotslots> shoty{};

  std::array<EnemyBox, enemyslots> Picenemy = designed_enemies();
  ShipBox Picown;
  std::array<ShotLine, shotslots> Line2 = designed_shot_lines();

  Timer Tmr1{true};
  Timer Tmr2;
  Timer Tmr3;
  Timer Tmr4;
  Timer Tmr5{true};

  NumberLabel Lbllevel2{"", false};
  // The blank before the 0 matches what numbertext gives for zero.
  NumberLabel Lblscore2{" 0", false};
  NumberLabel Lblhigh2{" 0", false};
  Label Lblscore1;
  Label Lbllevel1;
  Label Lblhigh1;
  EnergyBar Lblenergy;
  Label Lblgameover;
  Button Cmdstart{true};
  Button Cmdnew;

  bool pointerhidden = false;

  // Tmr2, Tmr3 and Tmr4 drive shot slots 0, 1 and 2.
  Timer& shot_timer(int k);
  const Timer& shot_timer(int k) const;

  // Compares member by member, so a new field joins in by itself. The script fuzzer relies on this
  // to see that a refused line changed nothing. A NaN in a float field would make a record unequal
  // even to its own copy.
  bool operator==(const Record&) const = default;

private:
  static std::array<EnemyBox, enemyslots> designed_enemies();
  static std::array<ShotLine, shotslots> designed_shot_lines();
};

} // namespace quarnix

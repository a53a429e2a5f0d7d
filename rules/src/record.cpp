// The designed first values of the record's element state.
#include "quarnix/rules/record.hpp"

namespace quarnix {

// Lays out enemies and shot lines in fresh arrays, and maps a shot slot to its timer.
std::array<EnemyBox, enemyslots> Record::designed_enemies() {
  std::array<EnemyBox, enemyslots> boxes{};
  for (int i = 0; i < enemyslots; ++i) {
    // Columns of five, filled downwards: slot 7 gets left 120 + 600 * 1 = 720 and top 720 + 600 *
    // 2 = 1920.
    boxes[static_cast<std::size_t>(i)].left = static_cast<float>(120 + 600 * (i / 5));
    boxes[static_cast<std::size_t>(i)].top = static_cast<float>(720 + 600 * (i % 5));
  }
  return boxes;
}

std::array<ShotLine, shotslots> Record::designed_shot_lines() {
  std::array<ShotLine, shotslots> lines{};
  for (int k = 0; k < shotslots; ++k) {
    const float x = static_cast<float>(5160 + 240 * k);
    lines[static_cast<std::size_t>(k)].x1 = x;
    lines[static_cast<std::size_t>(k)].x2 = x;
  }
  return lines;
}

Timer& Record::shot_timer(int k) {
  switch (k) {
  case 0:
    return Tmr2;
  case 1:
    return Tmr3;
  default:
    // Every k but 0 and 1 lands here, so callers keep k within 0 to 2.
    return Tmr4;
  }
}

const Timer& Record::shot_timer(int k) const { return const_cast<Record&>(*this).shot_timer(k); }

} // namespace quarnix

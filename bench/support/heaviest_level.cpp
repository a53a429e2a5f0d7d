// Level 85 kept at its heaviest: every slot in flight, hit enemies back, energy topped up.
#include "heaviest_level.hpp"

#include "quarnix/rules/constants.hpp"

namespace quarnix::bench {

void HeaviestLevel::keep(Record& r) {
  if (r.enemiesleft < enemyslots) {
    std::uniform_int_distribution<int> column(0, 38), row(0, 21), turn(1, 12);
    for (std::size_t i = 0; i < r.Picenemy.size(); ++i) {
      EnemyBox& enemy = r.Picenemy[i];
      if (!enemy.visible) {
        enemy.left = 240.0f * static_cast<float>(column(random_)) + 360.0f;
        enemy.top = 240.0f * static_cast<float>(row(random_)) + 960.0f;
        r.direction[i] = static_cast<std::int16_t>(turn(random_));
        enemy.visible = true;
      }
    }
    r.enemiesleft = enemyslots;
  }
  if (r.energy < 600) {
    r.energy = fullenergy;
    r.Lblenergy.width = fullenergy;
  }
}

} // namespace quarnix::bench

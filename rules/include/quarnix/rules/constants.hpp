// The playfield's fixed numbers, in twips, shared by every rule and by the window.
#pragma once

#include <cstdint>

namespace quarnix {

inline constexpr float frameleft = 120.0f;
inline constexpr float frametop = 720.0f;
inline constexpr float frameright = 10320.0f;
inline constexpr float framebottom = 8520.0f;
inline constexpr float maxleft = 9720.0f;
inline constexpr float maxtop = 7920.0f;
inline constexpr float spritesize = 615.0f;
inline constexpr float shiptop = 7680.0f;
inline constexpr float shiphomeleft = 4920.0f;
inline constexpr int enemyslots = 85;
inline constexpr std::int16_t maxlevelindex = 84;
inline constexpr int shotslots = 3;
inline constexpr std::int16_t fullenergy = 2520;

// Used by one procedure each, kept here so tests and the window can name them.
inline constexpr float contactrow = 7080.0f;
inline constexpr std::int16_t contactdamage = 15;
inline constexpr std::int16_t shot_step = 360;
inline constexpr std::int16_t shot_ceiling = 840;
inline constexpr std::int16_t shot_length = 240;
inline constexpr float shot_offset = 300.0f;
inline constexpr std::int16_t max_score = 32767;

inline constexpr int twips_per_pixel = 15;

} // namespace quarnix

// Gives the one enemy shape one of its five colourings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarnix {

// 0xRRGGBB of the three colours that differ between enemies; the fourth, black, never does.
struct EnemyColouring {
  std::uint32_t light;
  std::uint32_t dark;
  std::uint32_t stripe;
};

// Blue, green, magenta, red, yellow: enemy slot i wears colouring i % 5.
inline constexpr std::array<EnemyColouring, 5> enemy_colourings{{
    {0x8080FF, 0x0000FF, 0xFFFFFF},
    {0x00FF00, 0x008000, 0xFFFFFF},
    {0xFFC0FF, 0xFF00FF, 0xFFFFFF},
    {0xFF8080, 0xFF0000, 0xFFFFFF},
    {0xFFFFC0, 0xFFFF00, 0xC0C0C0},
}};

// The lines of an XPM whose colours named (XPM key "s") black, light, dark and stripe take the
// colouring's values; every other line is copied. Throws std::runtime_error for a colour line
// with no name or an unknown one.
std::vector<std::string> colour_enemy_shape(const char* const* shape,
                                            const EnemyColouring& colouring);

} // namespace quarnix

// The arithmetic of the whole factor s by which a desktop asks for the window to be drawn: a DPI
// as a scale, the share of it that the window's units carry, and the device pixels that map back
// to one designed pixel. Each desktop's own rule is in its folder. Standard library only.
#pragma once

#include <optional>

namespace quarnix {

// The largest scale taken: a window of 697·8 × 608·8 pixels is already larger than any screen.
inline constexpr int max_scale = 8;

// From a DPI: the largest whole number at or below dpi / 96, at least 1 and at most max_scale.
// Empty for one that is not a positive finite number, which the desktop then does not say at
// all.
std::optional<int> scale_for_dpi(double dpi);

// How many of the window's own coordinate units make one designed pixel, where the platform
// already draws every unit as buffer_scale device pixels (a Wayland output's scale; 1 on X11):
// wanted / buffer_scale rounded down, at least 1.
int unit_scale(int wanted, int buffer_scale);

// The designed pixel under position p of the window's units at scale s: p / s rounded towards
// minus infinity, so that a position left of or above the window stays outside it.
constexpr int logical_pixel(int p, int s) { return p / s - (p % s < 0 ? 1 : 0); }

} // namespace quarnix

// The whole factor s by which the desktop asks for the window to be drawn, from what the
// desktop says (X11's Xft.dpi resource, GDK_SCALE, the buffer scale of a Wayland output, a
// Windows monitor's DPI), and the device pixels that map back to one designed pixel. Standard
// library only.
#pragma once

#include <optional>
#include <string_view>

namespace quarnix {

// The largest scale taken: a window of 697·8 × 608·8 pixels is already larger than any screen.
inline constexpr int max_scale = 8;

// From an Xft.dpi value ("192", "144.5"): the largest whole number at or below dpi / 96, at
// least 1 and at most max_scale. Empty for a value that is not a positive number, which the
// desktop then does not say at all.
std::optional<int> scale_for_dpi_text(std::string_view dpi);
// The same from a DPI the platform gives as a number (a Windows monitor's): empty for one that
// is not a positive finite number.
std::optional<int> scale_for_dpi(double dpi);

// From GDK_SCALE: a whole number from 1 up, at most max_scale. Empty for anything else ("1.5",
// "0", "", "2x"), as GDK itself ignores such a value.
std::optional<int> whole_scale(std::string_view text);

// X11: Xft.dpi where it is set and usable, else a whole GDK_SCALE, else 1.
int x11_desktop_scale(std::optional<std::string_view> xft_dpi,
                      std::optional<std::string_view> gdk_scale);

// How many of the window's own coordinate units make one designed pixel, where the platform
// already draws every unit as buffer_scale device pixels (a Wayland output's scale; 1 on X11):
// wanted / buffer_scale rounded down, at least 1.
int unit_scale(int wanted, int buffer_scale);

// The designed pixel under position p of the window's units at scale s: p / s rounded towards
// minus infinity, so that a position left of or above the window stays outside it.
constexpr int logical_pixel(int p, int s) { return p / s - (p % s < 0 ? 1 : 0); }

} // namespace quarnix

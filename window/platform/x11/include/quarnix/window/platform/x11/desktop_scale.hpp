// The scale of an X11 desktop: the Xft.dpi resource, where its settings daemon or xrdb has put
// the DPI that the desktop is scaled by, else GDK_SCALE.
#pragma once

#include <SDL_video.h>

#include <optional>
#include <string>
#include <string_view>

struct _XDisplay;

namespace quarnix::x11 {

// From an Xft.dpi value ("192", "144.5"): the largest whole number at or below dpi / 96, at
// least 1 and at most max_scale. Empty for a value that is not a positive number, which the
// desktop then does not say at all.
std::optional<int> scale_for_dpi_text(std::string_view dpi);

// From GDK_SCALE: a whole number from 1 up, at most max_scale. Empty for anything else ("1.5",
// "0", "", "2x"), as GDK itself ignores such a value.
std::optional<int> whole_scale(std::string_view text);

// Xft.dpi where it is set and usable, else a whole GDK_SCALE, else 1.
int desktop_scale(std::optional<std::string_view> xft_dpi,
                  std::optional<std::string_view> gdk_scale);

// The value of Xft.dpi in a resource text as xrdb writes it, looked up as Xlib's resource
// manager does (name Xft.dpi, class Xft.Dpi: loose bindings such as *dpi match too, and the
// last of two equal entries counts). Empty when the text does not set it.
std::optional<std::string> xft_dpi(std::string_view resources);

// The resources of the display's first screen as they are now (xrdb keeps them in the root
// window's RESOURCE_MANAGER property); empty when none are set. One round trip.
std::optional<std::string> display_resources(_XDisplay* display);

// The scale the desktop of the window's display asks for, as it stands now (desktop_scale of
// its Xft.dpi and GDK_SCALE). Empty when the window is not on X11.
std::optional<int> desktop_scale(SDL_Window* window);

} // namespace quarnix::x11

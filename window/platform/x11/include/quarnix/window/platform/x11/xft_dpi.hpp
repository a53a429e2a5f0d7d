// The Xft.dpi resource of an X11 desktop, where its settings daemon or xrdb has put the DPI
// that the desktop is scaled by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct _XDisplay;

namespace quarnix::x11 {

// The value of Xft.dpi in a resource text as xrdb writes it, looked up as Xlib's resource
// manager does (name Xft.dpi, class Xft.Dpi: loose bindings such as *dpi match too, and the
// last of two equal entries counts). Empty when the text does not set it.
std::optional<std::string> xftdpi(std::string_view resources);

// The resources of the display's first screen as they are now (xrdb keeps them in the root
// window's RESOURCE_MANAGER property); empty when none are set. One round trip.
std::optional<std::string> displayresources(_XDisplay* display);

} // namespace quarnix::x11

// The one place that chooses the desktop: the one this system's build has, above the portable
// platform and every desktop's folder.
#pragma once

#include "quarnix/window/platform/desktop.hpp"

namespace quarnix {

// The desktop of the system the program was built for (X11 on Linux, Windows), or the portable
// SDL path alone where that system has no desktop of its own. Lives for the whole run.
const Desktop& this_desktop();

} // namespace quarnix

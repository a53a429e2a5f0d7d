// The Windows desktop's own ways: awareness of each monitor's DPI, its scale, and the icons from
// the program's icon resource. It presents and waits the portable way.
#pragma once

#include "quarnix/window/platform/desktop.hpp"

namespace quarnix::windows {

class WindowsDesktop final : public Desktop {
public:
  // Aware of each monitor's DPI, without SDL's own DPI scaling.
  void prepare_video() const override;
  // The DPI of the monitor the window is on.
  std::optional<int> scale(SDL_Window* window) const override;
  void add_icons(SDL_Window* window) const override;
};

} // namespace quarnix::windows

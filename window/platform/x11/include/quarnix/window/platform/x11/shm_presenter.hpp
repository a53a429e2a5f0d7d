// Puts the picture on an X11 window through a shared-memory image on a connection of its own:
// the canvas draws straight into the shared segment, and presenting sends one request, without
// waiting for the X server's answer as SDL's window surface does after every update. Above
// scale 1 that request puts the changed rectangle into a pixmap of the picture's size, and a
// second has the server enlarge it into the window through the Render extension, nearest
// neighbour, since enlarging in the process into an image of the window's size cost several
// times the drawing (docs/performance.md). The server reports when it has read the segment,
// and the segment is only written again once the one before has been read.
#pragma once

#include <SDL_video.h>

#include <memory>

#include "quarnix/window/platform/presenter.hpp"

namespace quarnix::x11 {

class ShmPresenter final : public Presenter {
public:
  // Empty when the window is not on X11, or its X server cannot share memory with this process
  // (a display on another machine), shows it in other than 24-bit true colour, or cannot
  // enlarge it (Render before 0.6) where scale is above 1. The window must outlive the
  // presenter; scale is 1 or more.
  static std::unique_ptr<ShmPresenter> open(SDL_Window* window, int scale);
  ~ShmPresenter() override;
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;

  int scale() const override;

protected:
  Frame frame() override;
  void present(PixelRect dirty, std::span<const PixelRect> parts) override;
  void repaint() override;

private:
  struct State;
  explicit ShmPresenter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

} // namespace quarnix::x11

// Puts the canvas on an X11 window through a shared-memory image on a connection of its own:
// the canvas draws straight into the shared segment when it is lent it (the changed rectangle
// is copied there otherwise), and presenting sends one request, without waiting for the X
// server's answer as SDL's window surface does after every update. The server reports when it
// has read the segment, and a frame is only drawn into the segment once the one before has
// been read.
#pragma once

#include <SDL_video.h>

#include <memory>

#include "quarnix/window/platform/presenter.hpp"

namespace quarnix {

class ShmPresenter final : public Presenter {
public:
  // Empty when the window is not on X11, or its X server cannot share memory with this process
  // (a display on another machine) or shows it in other than 24-bit true colour.
  static std::unique_ptr<ShmPresenter> open(SDL_Window* window);
  ~ShmPresenter() override;
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;

  void lend(Canvas& canvas) override;
  void beforedraw() override;
  void present(const Canvas& canvas, PixelRect dirty) override;
  void repaint(const Canvas& canvas) override;

private:
  struct State;
  explicit ShmPresenter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

} // namespace quarnix

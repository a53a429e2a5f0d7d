// Puts the canvas on the screen through the window's own surface, which with framebuffer
// acceleration off is plain shared memory of the X server: no GPU, no renderer, no threads.
#pragma once

#include <SDL_video.h>

#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/platform/presenter.hpp"

namespace quarnix {

class SurfacePresenter final : public Presenter {
public:
  // The window must outlive the presenter.
  explicit SurfacePresenter(SDL_Window* window);
  ~SurfacePresenter() override;
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  // Throws WindowError when the window has no surface to draw on.
  void present(const Canvas& canvas, PixelRect dirty) override;
  void repaint(const Canvas& canvas) override;

private:
  SDL_Surface* windowsurface();
  SDL_Surface* source(const Canvas& canvas);

  SDL_Window* window_;
  SDL_Surface* source_ = nullptr; // the canvas's pixels, borrowed
};

} // namespace quarnix

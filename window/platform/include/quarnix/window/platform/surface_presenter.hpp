// Puts the canvas on the screen through the window's own surface, which with framebuffer
// acceleration off is plain shared memory of the X server: no GPU, no renderer, no threads.
#pragma once

#include <SDL_video.h>

#include "quarnix/window/canvas.hpp"

namespace quarnix {

class SurfacePresenter {
public:
  // The window must outlive the presenter.
  explicit SurfacePresenter(SDL_Window* window);
  ~SurfacePresenter();
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  // Copies the canvas's pixels in dirty to the window and shows that part; whatever lies beyond
  // a smaller window is cut off. Throws WindowError when the window has no surface to draw on.
  void present(const Canvas& canvas, PixelRect dirty);
  // Paints the whole window: the canvas at its upper-left corner and black beyond, as a new,
  // resized or uncovered window needs.
  void repaint(const Canvas& canvas);

private:
  SDL_Surface* windowsurface();
  SDL_Surface* source(const Canvas& canvas);

  SDL_Window* window_;
  SDL_Surface* source_ = nullptr; // the canvas's pixels, borrowed
};

} // namespace quarnix

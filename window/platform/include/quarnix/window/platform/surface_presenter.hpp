// Puts the picture on the screen through the window's own SDL surface: the portable way, on
// any desktop SDL has a driver for.
#pragma once

#include <SDL_video.h>

#include <optional>

#include "quarnix/sdl/handles.hpp"
#include "quarnix/window/draw/frame.hpp"
#include "quarnix/window/platform/presenter.hpp"
#include "quarnix/window/platform/scaled_picture.hpp"

namespace quarnix {

class SurfacePresenter final : public Presenter {
public:
  // The window must outlive the presenter; scale is 1 or more.
  SurfacePresenter(SDL_Window* window, int scale);

  int scale() const override { return scale_; }
  bool fits() const override;

protected:
  Frame frame() override { return picture_.frame(); }
  // Throws WindowError when the window has no surface to draw on.
  void present(PixelRect dirty, std::span<const PixelRect> parts) override;
  void repaint() override;

private:
  SDL_Surface* window_surface();
  // Copies dirty into the surface, enlarged (all of it when whole, else what changed in it);
  // returns the surface's rectangle that changed.
  SDL_Rect put(SDL_Surface* surface, PixelRect dirty, bool whole);

  SDL_Window* window_;
  int scale_;
  // The window surface's pixels per window unit. SDL 2.26 makes the surface in units and
  // enlarges it into a high-DPI window's buffer itself; SDL 2.32 makes it in the buffer's
  // pixels, the output's scale times the units, for us to fill.
  int surface_units_;
  int pixels_; // device pixels across and down each logical pixel: scale_ × surface_units_
  ScaledPicture picture_; // the logical picture the canvas draws into
  SurfaceHandle source_;  // picture_'s pixels as a surface, for SDL's blit
  // The enlarged picture, for a window surface whose pixels are laid out otherwise.
  std::optional<FrameBuffer> enlarged_;
  SurfaceHandle enlarged_source_;
  // The surface last enlarged into: a new one holds nothing of the picture.
  const void* enlarged_into_ = nullptr;
};

} // namespace quarnix

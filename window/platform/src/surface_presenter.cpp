// Presenting through the window surface: a copy of the changed rectangle, then one update.
#include "quarnix/window/platform/surface_presenter.hpp"

#include <SDL_surface.h>

#include <string>

#include "quarnix/window/platform/window_error.hpp"

namespace quarnix {

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window) {}

SurfacePresenter::~SurfacePresenter() { SDL_FreeSurface(source_); }

SDL_Surface* SurfacePresenter::windowsurface() {
  // SDL keeps the surface and makes a new one after a resize, so asking each time is cheap and
  // never draws into a stale one.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError() +
                      "; check that the display is still running");
  }
  return surface;
}

SDL_Surface* SurfacePresenter::source(const Canvas& canvas) {
  // SDL only reads from a blit's source, so borrowing the canvas's pixels is safe.
  void* pixels = const_cast<std::uint32_t*>(canvas.pixels());
  if (source_ == nullptr || source_->pixels != pixels || source_->pitch != canvas.pitchbytes()) {
    SDL_FreeSurface(source_);
    source_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, Canvas::width, Canvas::height, 32,
                                                 canvas.pitchbytes(), SDL_PIXELFORMAT_XRGB8888);
    if (source_ == nullptr) {
      throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
  }
  return source_;
}

void SurfacePresenter::present(const Canvas& canvas, PixelRect dirty) {
  SDL_Surface* surface = windowsurface();
  SDL_Rect part{dirty.x, dirty.y, dirty.w, dirty.h};
  SDL_Rect shown{0, 0, surface->w, surface->h};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&part, &shown, &cut)) {
    return; // all of it lies beyond a smaller window
  }
  SDL_Rect to = cut;
  if (SDL_BlitSurface(source(canvas), &cut, surface, &to) != 0 ||
      SDL_UpdateWindowSurfaceRects(window_, &cut, 1) != 0) {
    throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError());
  }
}

void SurfacePresenter::repaint(const Canvas& canvas) {
  SDL_Surface* surface = windowsurface();
  // Black only beyond the designed area: the canvas covers the rest.
  const SDL_Rect beyond[] = {
      {Canvas::width, 0, surface->w - Canvas::width, surface->h},
      {0, Canvas::height, Canvas::width, surface->h - Canvas::height},
  };
  for (const SDL_Rect& r : beyond) {
    if (r.w > 0 && r.h > 0) {
      SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 0, 0, 0));
    }
  }
  SDL_Rect to{0, 0, 0, 0};
  if (SDL_BlitSurface(source(canvas), nullptr, surface, &to) != 0 ||
      SDL_UpdateWindowSurface(window_) != 0) {
    throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError());
  }
}

} // namespace quarnix

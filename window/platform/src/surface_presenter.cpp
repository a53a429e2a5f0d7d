// Presenting through the window surface: the changed rectangle copied there, then one update.
#include "quarnix/window/platform/surface_presenter.hpp"

#include <SDL_surface.h>

#include <algorithm>
#include <string>

#include "quarnix/window/platform/window_error.hpp"

namespace quarnix {
namespace {

[[noreturn]] void cannot_draw() {
  throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError());
}

// A surface over a frame's pixels, which stay the frame's; SDL only reads a blit's source.
SurfaceHandle surface_of(const Frame& frame) {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
      frame.pixels, frame.width, frame.height, 32, frame.pitch_bytes(), SDL_PIXELFORMAT_XRGB8888));
  if (!surface) {
    cannot_draw();
  }
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  return surface;
}

// The window surface's pixels per window unit, across (down is the same).
int surface_units_of(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError() +
                      "; check that the display is still running");
  }
  return w > 0 ? std::max(surface->w / w, 1) : 1;
}

} // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window, int scale)
    : window_(window), scale_(std::max(scale, 1)), surface_units_(surface_units_of(window)),
      pixels_(scale_ * surface_units_), picture_(Canvas::width, Canvas::height, pixels_),
      source_(surface_of(picture_.frame())) {}

bool SurfacePresenter::fits() const { return surface_units_of(window_) == surface_units_; }

SDL_Surface* SurfacePresenter::window_surface() {
  // SDL keeps the surface and makes a new one after a resize, so asking each time is cheap and
  // never draws into a stale one.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    throw WindowError(std::string("cannot draw into the window: ") + SDL_GetError() +
                      "; check that the display is still running");
  }
  return surface;
}

SDL_Rect SurfacePresenter::put(SDL_Surface* surface, PixelRect dirty, bool whole) {
  SDL_Rect cut{0, 0, 0, 0};
  if (pixels_ == 1) {
    const SDL_Rect part{dirty.x, dirty.y, dirty.w, dirty.h};
    const SDL_Rect shown{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&part, &shown, &cut)) {
      return {0, 0, 0, 0}; // all of it lies beyond a smaller window
    }
    SDL_Rect to = cut;
    if (SDL_BlitSurface(source_.get(), &cut, surface, &to) != 0) {
      cannot_draw();
    }
    return cut;
  }
  if (surface->format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(surface)) {
    // Laid out as the picture: enlarged straight into it.
    const Frame to{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                   surface->h};
    const bool fresh = whole || surface->pixels != enlarged_into_;
    enlarged_into_ = surface->pixels;
    const PixelRect done = fresh ? picture_.repaint(to) : picture_.update(dirty, to);
    return {done.x, done.y, done.w, done.h};
  }
  if (!enlarged_) {
    enlarged_.emplace(Canvas::width * pixels_, Canvas::height * pixels_);
    enlarged_source_ = surface_of(enlarged_->frame());
  }
  // The enlarged copy is the presenter's own and keeps what was enlarged into it; a whole
  // frame still blits all of it.
  PixelRect done = picture_.update(dirty, enlarged_->frame());
  if (whole) {
    done = {0, 0, Canvas::width * pixels_, Canvas::height * pixels_};
  }
  const SDL_Rect part{done.x, done.y, done.w, done.h};
  const SDL_Rect shown{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&part, &shown, &cut)) {
    return {0, 0, 0, 0};
  }
  SDL_Rect to = cut;
  if (SDL_BlitSurface(enlarged_source_.get(), &cut, surface, &to) != 0) {
    cannot_draw();
  }
  return cut;
}

void SurfacePresenter::present(PixelRect dirty, std::span<const PixelRect> /*parts*/) {
  SDL_Surface* surface = window_surface();
  const SDL_Rect changed = put(surface, dirty, false);
  if (changed.w > 0 && changed.h > 0 && SDL_UpdateWindowSurfaceRects(window_, &changed, 1) != 0) {
    cannot_draw();
  }
}

void SurfacePresenter::repaint() {
  SDL_Surface* surface = window_surface();
  // Black only beyond the picture: it covers the rest.
  const int w = Canvas::width * pixels_, h = Canvas::height * pixels_;
  const SDL_Rect beyond[] = {
      {w, 0, surface->w - w, surface->h},
      {0, h, std::min(w, surface->w), surface->h - h},
  };
  for (const SDL_Rect& r : beyond) {
    if (r.w > 0 && r.h > 0) {
      SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 0, 0, 0));
    }
  }
  put(surface, {0, 0, Canvas::width, Canvas::height}, true);
  if (SDL_UpdateWindowSurface(window_) != 0) {
    cannot_draw();
  }
}

} // namespace quarnix

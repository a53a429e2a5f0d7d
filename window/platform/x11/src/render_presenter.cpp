// Presenting through a pixmap that the X server enlarges into the window, nearest neighbour.
#include "quarnix/window/platform/x11/render_presenter.hpp"

#include <X11/extensions/Xrender.h>

#include "shm_image.hpp"

namespace quarnix::x11 {

// Copies the changed part of a shared-memory image into a pixmap on the server and lets Render
// enlarge that into the window, so the process scales no pixels itself. Each present or repaint
// first waits in settle() for the server's answer to the previous put, then show() queues the copy
// and the enlarging and flushes both.
std::unique_ptr<RenderPresenter> RenderPresenter::open(SDL_Window* window, int scale) {
  auto image = ShmImage::open(window);
  if (!image) {
    return nullptr;
  }
  std::unique_ptr<RenderPresenter> presenter(new RenderPresenter(std::move(image), scale));
  // Render's requests have replies: they go before xcb takes the events.
  if (!presenter->enlarging()) {
    return nullptr;
  }
  presenter->image_->take_events_from_xcb();
  return presenter;
}

RenderPresenter::RenderPresenter(std::unique_ptr<ShmImage> image, int scale)
    : image_(std::move(image)), scale_(scale) {}

// Also runs when enlarging() gave up early, so each id may still be 0. The connection must still
// be open here; image_ goes after this body.
RenderPresenter::~RenderPresenter() {
  Display* display = image_->display();
  if (source_ != 0) {
    XRenderFreePicture(display, source_);
  }
  if (target_ != 0) {
    XRenderFreePicture(display, target_);
  }
  if (pixmap_ != 0) {
    XFreePixmap(display, pixmap_);
  }
}

bool RenderPresenter::enlarging() {
  Display* display = image_->display();
  int event = 0, error = 0, major = 0, minor = 0;
  // Transforms and filters came with version 0.6.
  if (!XRenderQueryExtension(display, &event, &error) ||
      XRenderQueryVersion(display, &major, &minor) == 0 || (major == 0 && minor < 6)) {
    return false;
  }
  XRenderPictFormat* window_format = XRenderFindVisualFormat(display, image_->visual());
  XRenderPictFormat* pixmap_format = XRenderFindStandardFormat(display, PictStandardRGB24);
  if (window_format == nullptr || pixmap_format == nullptr) {
    return false;
  }
  pixmap_ = XCreatePixmap(display, image_->window(), Canvas::width, Canvas::height, 24);
  source_ = XRenderCreatePicture(display, pixmap_, pixmap_format, 0, nullptr);
  target_ = XRenderCreatePicture(display, image_->window(), window_format, 0, nullptr);
  // The window's pixel (x, y) takes the pixmap's (x / scale, y / scale).
  const XFixed unit = XDoubleToFixed(1.0);
  // Fixed point with 16 fraction bits: scale 2 gives exactly 32768, scale 3 gives 21845, just
  // under a third.
  const XFixed part = XDoubleToFixed(1.0 / scale_);
  XTransform shrink{{{part, 0, 0}, {0, part, 0}, {0, 0, unit}}};
  XRenderSetPictureTransform(display, source_, &shrink);
  XRenderSetPictureFilter(display, source_, FilterNearest, nullptr, 0);
  return true;
}

Frame RenderPresenter::frame() { return image_->frame(); }

void RenderPresenter::show(PixelRect part, std::span<const PixelRect> parts) {
  image_->put(pixmap_, part);
  const int s = scale_;
  for (const PixelRect& r : parts.empty() ? std::span<const PixelRect>(&part, 1) : parts) {
    // Source coordinates count enlarged pixels too, as the transform divides them: at scale 2, a
    // 16 by 8 rectangle at (10, 5) is composited at (20, 10), 32 by 16.
    XRenderComposite(image_->display(), PictOpSrc, source_, None, target_, r.x * s, r.y * s, 0, 0,
                     r.x * s, r.y * s, static_cast<unsigned>(r.w * s),
                     static_cast<unsigned>(r.h * s));
  }
  image_->send();
}

void RenderPresenter::present(PixelRect dirty, std::span<const PixelRect> parts) {
  const PixelRect part = within_picture(dirty);
  if (part.empty()) {
    return;
  }
  // The old answer must be taken before show() makes a new one due.
  image_->settle();
  show(part, parts);
}

void RenderPresenter::repaint() {
  // Blackens what a larger window has beyond the enlarged picture, which show() never touches.
  image_->clear_beyond(scale_);
  image_->settle();
  show({0, 0, Canvas::width, Canvas::height}, {});
}

} // namespace quarnix::x11

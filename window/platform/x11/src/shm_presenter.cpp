// Presenting the shared-memory image straight into the window.
#include "quarnix/window/platform/x11/shm_presenter.hpp"

#include "shm_image.hpp"

namespace quarnix::x11 {

std::unique_ptr<ShmPresenter> ShmPresenter::open(SDL_Window* window) {
  auto image = ShmImage::open(window);
  if (!image) {
    return nullptr;
  }
  // The presenter asks for no replies through display(), so the events can go to xcb at once.
  image->take_events_from_xcb();
  return std::unique_ptr<ShmPresenter>(new ShmPresenter(std::move(image)));
}

ShmPresenter::ShmPresenter(std::unique_ptr<ShmImage> image) : image_(std::move(image)) {}

ShmPresenter::~ShmPresenter() = default;

Frame ShmPresenter::frame() { return image_->frame(); }

// Ignores the separate parts: dirty, cut to the picture, goes out as one rectangle.
void ShmPresenter::present(PixelRect dirty, std::span<const PixelRect> /*parts*/) {
  const PixelRect part = within_picture(dirty);
  if (part.empty()) {
    return;
  }
  // One flag tracks the server's reading, so an earlier request must finish before another is
  // sent.
  image_->settle();
  image_->put(image_->window(), part);
  image_->send();
}

void ShmPresenter::repaint() {
  // Scale 1, since X11Desktop picks RenderPresenter for anything larger.
  image_->clear_beyond(1);
  image_->settle();
  image_->put(image_->window(), {0, 0, Canvas::width, Canvas::height});
  image_->send();
}

} // namespace quarnix::x11

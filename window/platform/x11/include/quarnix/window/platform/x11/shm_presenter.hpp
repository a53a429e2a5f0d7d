// Puts the picture on an X11 window at scale 1 straight from a shared-memory image of our own,
// one request a frame and no round trip.
#pragma once

#include <SDL_video.h>

#include <memory>

#include "quarnix/window/platform/presenter.hpp"

namespace quarnix::x11 {

class ShmImage;

class ShmPresenter final : public Presenter {
public:
  // Empty when the window is not on X11, or its X server cannot share memory with this process
  // (a display on another machine) or shows it in other than 24-bit true colour. The window must
  // outlive the presenter.
  static std::unique_ptr<ShmPresenter> open(SDL_Window* window);
  ~ShmPresenter() override;
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;

  int scale() const override { return 1; }

protected:
  Frame frame() override;
  void present(PixelRect dirty, std::span<const PixelRect> parts) override;
  void repaint() override;

private:
  explicit ShmPresenter(std::unique_ptr<ShmImage> image);
  std::unique_ptr<ShmImage> image_;
};

} // namespace quarnix::x11

// Puts the picture on an X11 window above scale 1: the shared-memory image goes to a pixmap of
// the picture's size, and the X server enlarges it into the window through Render.
#pragma once

#include <SDL_video.h>
#include <X11/X.h>
#include <X11/extensions/render.h>

#include <memory>

#include "quarnix/window/platform/presenter.hpp"

namespace quarnix::x11 {

class ShmImage;

class RenderPresenter final : public Presenter {
public:
  // Empty where ShmPresenter::open would be, or where the server cannot enlarge (Render before
  // 0.6). The window must outlive the presenter; scale is 2 or more.
  static std::unique_ptr<RenderPresenter> open(SDL_Window* window, int scale);
  ~RenderPresenter() override;
  RenderPresenter(const RenderPresenter&) = delete;
  RenderPresenter& operator=(const RenderPresenter&) = delete;

  int scale() const override { return scale_; }

protected:
  Frame frame() override;
  // Enlarges only the parts the canvas repainted: the server's enlarging costs by the area, a
  // request little.
  void present(PixelRect dirty, std::span<const PixelRect> parts) override;
  void repaint() override;

private:
  RenderPresenter(std::unique_ptr<ShmImage> image, int scale);
  // The pixmap and the pictures that enlarge it by scale, nearest neighbour; false where the
  // server's Render extension cannot.
  bool enlarging();
  // Puts part of the image into the pixmap, then has the server enlarge each of parts (part
  // itself where there are none) into the window.
  void show(PixelRect part, std::span<const PixelRect> parts);

  std::unique_ptr<ShmImage> image_;
  int scale_;
  Pixmap pixmap_ = 0;    // the picture's size, which the segment goes to
  ::Picture source_ = 0; // the pixmap, seen through the enlarging transform
  ::Picture target_ = 0; // the window
};

} // namespace quarnix::x11

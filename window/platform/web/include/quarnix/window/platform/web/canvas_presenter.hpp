// Puts the picture on the page's canvas itself, only the rectangles the canvas repainted: SDL's
// own driver copies the whole frame to the canvas on every update, whatever rectangles it is
// given.
#pragma once

#include <cstdint>
#include <vector>

#include "quarnix/window/draw/frame.hpp"
#include "quarnix/window/platform/presenter.hpp"

namespace quarnix::web {

class CanvasPresenter final : public Presenter {
public:
  // Takes over the page's canvas (emscripten's Module.canvas, SDL's window): its pixels become
  // the picture's 697 × 608 (or a whole-number enlargement of it), and its place and size on
  // the page follow the fit rule (picture_fit.hpp) from now on. SDL's own following of the
  // browser window's size, which would clear the canvas, is turned off.
  CanvasPresenter();

  int scale() const override { return 1; }

protected:
  Frame frame() override { return picture_.frame(); }
  void present(PixelRect dirty, std::span<const PixelRect> parts) override;
  void repaint() override;

private:
  // Converts part of the picture and puts it on the canvas.
  void put(PixelRect part);

  FrameBuffer picture_;               // drawn into by the canvas
  std::vector<std::uint32_t> canvas_; // the canvas's bytes of what was put, for its image data
};

} // namespace quarnix::web

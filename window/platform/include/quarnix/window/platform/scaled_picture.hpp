// A presenter's picture above scale 1, enlarging only its changed pixels into the device image.
#pragma once

#include "quarnix/window/draw/frame.hpp"

namespace quarnix {

class ScaledPicture {
public:
  // A picture of width × height logical pixels, each shown as scale × scale device pixels.
  ScaledPicture(int width, int height, int scale);

  // The logical picture, for the canvas to draw into.
  const Frame& frame() const { return picture_.frame(); }
  int scale() const { return scale_; }

  // Enlarges into device the pixels within dirty (logical pixels) that differ from what this
  // enlarged last; device must hold what it enlarged, as a shared-memory image or a window
  // surface that was not replaced does. Returns the device rectangle written (empty when
  // nothing differed), for showing only that.
  PixelRect update(PixelRect dirty, const Frame& device);
  // Enlarges the whole picture into device, as a new or replaced device image needs; returns
  // the device rectangle written.
  PixelRect repaint(const Frame& device);

private:
  FrameBuffer picture_; // drawn into by the canvas
  FrameBuffer shown_;   // what was last enlarged
  int scale_;
};

} // namespace quarnix

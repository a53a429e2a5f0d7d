// Putting the picture on the screen: the presenter owns the frame the canvas draws into.
#pragma once

#include <span>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/frame.hpp"

namespace quarnix {

// Each way of presenting hands the canvas a frame of 697 × 608 logical pixels and shows the
// rectangles the canvas changed, enlarged by the window's whole scale where it is above 1.
// The order (wait for the frame, draw, show) is the presenter's, in show().
class Presenter {
public:
  virtual ~Presenter() = default;

  // Draws the canvas's picture of the record into the frame and shows what changed; whole
  // shows the whole window afresh, as a new, resized or uncovered one needs: the picture at its
  // upper-left corner and black beyond. Returns whether anything was shown. Throws WindowError
  // when the window cannot be drawn into.
  bool show(Canvas& canvas, const Record& record, const ButtonLook& look, bool whole);

  // How many device pixels across and down each logical pixel covers.
  virtual int scale() const = 0;

protected:
  // The frame to draw into, once nothing reads it any more.
  virtual Frame frame() = 0;
  // Shows dirty, in logical pixels, of the frame last handed out; whatever lies beyond a
  // smaller window is cut off. parts are the rectangles within dirty that the canvas repainted,
  // for a presenter to which a smaller area is worth more than fewer rectangles.
  virtual void present(PixelRect dirty, std::span<const PixelRect> parts) = 0;
  // Shows the whole frame and paints the window black beyond it.
  virtual void repaint() = 0;
};

} // namespace quarnix

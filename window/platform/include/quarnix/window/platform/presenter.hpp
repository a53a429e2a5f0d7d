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

  // How many of the window's units (its size's and the pointer's) across and down each logical
  // pixel covers: the window is that many times the picture's size.
  virtual int scale() const = 0;
  // Whether what the presenter draws into still fits the window: false once the window's pixels
  // per unit have changed under it, and a new presenter is needed.
  virtual bool fits() const { return true; }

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

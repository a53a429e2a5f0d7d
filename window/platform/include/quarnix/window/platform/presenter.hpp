// Putting the canvas on the screen: the ways the window can do it, behind one interface.
#pragma once

#include <SDL_video.h>

#include <memory>

#include "quarnix/window/draw/canvas.hpp"

namespace quarnix {

class Presenter {
public:
  virtual ~Presenter() = default;

  // Has the canvas draw straight into the memory the screen is shown from, where there is such
  // memory laid out as the canvas's pixels, so that presenting copies nothing; elsewhere does
  // nothing. The presenter gives the canvas memory of its own back before letting go of it, so
  // the canvas must outlive the presenter. Lending to another canvas, or presenting another
  // canvas, takes the memory back from the first.
  virtual void lend(Canvas& /*canvas*/) {}
  // Called before the canvas draws: returns once nothing reads the memory lent to it any more.
  virtual void beforedraw() {}

  // Shows the canvas's pixels in dirty in the window, copying them there unless the canvas drew
  // into the presenter's memory; whatever lies beyond a smaller window is cut off. Throws
  // WindowError when the window cannot be drawn into.
  virtual void present(const Canvas& canvas, PixelRect dirty) = 0;
  // Paints the whole window: the canvas at its upper-left corner and black beyond, as a new,
  // resized or uncovered window needs.
  virtual void repaint(const Canvas& canvas) = 0;
};

// The cheapest way measured (bench/window/present_paths): a shared-memory image of its own on
// an X11 display that can share memory with the process, the window's SDL surface elsewhere.
// The window must outlive the presenter.
std::unique_ptr<Presenter> makepresenter(SDL_Window* window);

} // namespace quarnix

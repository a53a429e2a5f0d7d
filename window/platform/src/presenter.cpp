// The one order of a frame: the presenter's frame, the canvas's drawing, then showing it.
#include "quarnix/window/platform/presenter.hpp"

namespace quarnix {

bool Presenter::show(Canvas& canvas, const Record& record, const ButtonLook& look, bool whole) {
  const PixelRect dirty = canvas.draw(frame(), record, look);
  if (whole) {
    repaint();
    return true;
  }
  if (dirty.empty()) {
    return false;
  }
  present(dirty, canvas.repainted());
  return true;
}

} // namespace quarnix

// The window's picture: the record drawn into a plain 32-bit pixel buffer of the inner area.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/draw/frame.hpp"

namespace quarnix {

// What the buttons show besides the record: the button to draw sunken (the input router's
// sunken()) and the element holding the keyboard focus (its focus(); only a button shows it).
struct ButtonLook {
  std::optional<ElementId> pressed;
  std::optional<ElementId> focused;

  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// Draws at 15 twips per pixel: black, then the surface layer (labels and lines), then the top
// layer (pictures and buttons), each in its stacking order; hidden elements are not drawn.
// It draws into whatever frame it is handed and holds no pixels of its own: the presenter owns
// the frame a window shows, and a picture that nothing presents has a FrameBuffer.
class Canvas {
public:
  static constexpr int width = inner_width_pixels;
  static constexpr int height = inner_height_pixels;

  // fonts must outlive the canvas.
  explicit Canvas(Fonts& fonts);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Brings the picture in frame up to date with the record and the look: when frame is the
  // one drawn into last time (the same pixels and pitch), only what changed since is repainted;
  // any other frame, and the first, is painted whole. The pixels are always those a full
  // repaint would give. Returns the bounding box of the pixels that may have changed (empty
  // when nothing did), for presenting only that part. The frame must hold at least width ×
  // height pixels; the canvas touches no pixel beyond those, and only during the call. Throws
  // std::invalid_argument, drawing nothing, for a smaller frame.
  PixelRect draw(const Frame& frame, const Record& record, const ButtonLook& look = {});

  // The rectangles that the last draw repainted, band by band: every pixel that may have
  // changed lies in one of them, and what draw returned is their bounding box. Good until the
  // next draw.
  std::span<const PixelRect> repainted() const;

  // Forgets what was drawn, so that the next draw repaints everything.
  void invalidate();

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace quarnix

// The window's picture: the record drawn into a plain 32-bit pixel buffer of the inner area.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "quarnix/rules/record.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix {

// What the buttons show besides the record: the button to draw sunken (the input router's
// sunken()) and the element holding the keyboard focus (its focus(); only a button shows it).
struct ButtonLook {
  std::optional<ElementId> pressed;
  std::optional<ElementId> focused;

  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// A rectangle of pixels; empty when w or h is 0.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Draws at 15 twips per pixel: black, then the surface layer (labels and lines), then the top
// layer (pictures and buttons), each in its stacking order; hidden elements are not drawn.
// Pixels are 0x00RRGGBB, row-major, pitchbytes() apart (SDL_PIXELFORMAT_XRGB8888), in memory
// of its own or in memory it is given to draw into, such as the memory the screen is shown from.
class Canvas {
public:
  static constexpr int width = 697;
  static constexpr int height = 608;

  // fonts must outlive the canvas. The first draw paints everything.
  explicit Canvas(Fonts& fonts);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Brings the picture up to date with the record and the look, repainting only what changed;
  // the pixels are always those that a full repaint would give. Returns the bounding box of
  // the pixels that may have changed (empty when nothing did), for presenting only that part.
  PixelRect draw(const Record& record, const ButtonLook& look = {});

  // Forgets what was drawn, so that the next draw repaints everything.
  void invalidate();

  // From now on draws into memory that the canvas does not own: height rows of pitch pixels,
  // pitch at least width, of which the first width pixels of each row are the picture. What
  // the canvas holds is copied into it first, so the next draw only repaints what changed.
  // The canvas reads and writes the memory only in its calls, and never from the destructor;
  // it must stay valid until the canvas is given other memory. Given nullptr, the canvas goes
  // back to memory of its own, copying the picture out of the memory it leaves. Throws
  // std::invalid_argument for a pitch below width.
  void drawinto(std::uint32_t* memory, int pitch);
  // Whether the canvas draws into memory it was given.
  bool borrowed() const;

  const std::uint32_t* pixels() const;
  // The pixels from one row to the next.
  int pitch() const;
  int pitchbytes() const { return pitch() * static_cast<int>(sizeof(std::uint32_t)); }
  std::uint32_t at(int x, int y) const { return pixels()[y * pitch() + x]; }

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace quarnix

// A push button as the classic desktop drew it: a two-pixel bevel, the face, a focus mark.
#pragma once

#include "pixel_ops.hpp"
#include "quarnix/window/draw/caption_cache.hpp"

namespace quarnix {

struct ButtonState {
  bool pressed = false;
  bool focused = false;

  friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// rect is the whole button; the caption block, already laid over the face colour, is centred
// on it, one pixel lower and to the right while pressed.
void draw_button(const Target& target, PixelRect rect, std::uint32_t face, const Image& caption,
                 ButtonState state);

} // namespace quarnix

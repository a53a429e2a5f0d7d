// Button bevel, face, caption and focus mark.
#include "button_face.hpp"

namespace quarnix {
namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t light = 0xDFDFDF;
constexpr std::uint32_t shadow = 0x808080;
constexpr std::uint32_t black = 0x000000;

// One ring of the bevel, inset pixels in from the button's edge.
void ring(const Target& target, PixelRect rect, int inset, std::uint32_t upper_left,
          std::uint32_t lower_right) {
  const int x0 = rect.x + inset;
  const int y0 = rect.y + inset;
  const int w = rect.w - 2 * inset;
  const int h = rect.h - 2 * inset;
  if (w <= 0 || h <= 0) {
    return;
  }
  fill_rect(target, {x0, y0, w, 1}, upper_left);
  fill_rect(target, {x0, y0, 1, h}, upper_left);
  fill_rect(target, {x0, y0 + h - 1, w, 1}, lower_right);
  fill_rect(target, {x0 + w - 1, y0, 1, h}, lower_right);
}

// Every other pixel of a rectangle's outline, as the classic focus mark.
void dotted_frame(const Target& target, PixelRect rect, std::uint32_t colour) {
  if (rect.w <= 0 || rect.h <= 0) {
    return;
  }
  const auto dot = [&](int x, int y) {
    if (((x - rect.x) + (y - rect.y)) % 2 == 0) {
      fill_rect(target, {x, y, 1, 1}, colour);
    }
  };
  for (int x = rect.x; x < rect.x + rect.w; ++x) {
    dot(x, rect.y);
    dot(x, rect.y + rect.h - 1);
  }
  for (int y = rect.y + 1; y < rect.y + rect.h - 1; ++y) {
    dot(rect.x, y);
    dot(rect.x + rect.w - 1, y);
  }
}

} // namespace

void draw_button(const Target& target, PixelRect rect, std::uint32_t face, const Image& caption,
                 ButtonState state) {
  fill_rect(target, rect, face);
  if (state.pressed) {
    ring(target, rect, 0, black, white);
    ring(target, rect, 1, shadow, light);
  } else {
    ring(target, rect, 0, white, black);
    ring(target, rect, 1, light, shadow);
  }
  const int shift = state.pressed ? 1 : 0;
  // Centred with the remainder going right and down, as integer halves fall.
  const int x = rect.x + (rect.w - caption.width) / 2 + shift;
  const int y = rect.y + (rect.h - caption.height) / 2 + shift;
  // The caption stays inside the bevel.
  Target inside = target;
  inside.clip = intersection(target.clip, {rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4});
  copy_image(inside, x, y, caption.pixels.data(), caption.width, caption.height, caption.width);
  if (state.focused) {
    dotted_frame(target, {rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8}, black);
  }
}

} // namespace quarnix

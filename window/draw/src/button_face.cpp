// Button bevel, face, caption and focus mark.
#include "button_face.hpp"

namespace quarnix {
namespace {

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t light = 0xDFDFDF;
constexpr std::uint32_t shadow = 0x808080;
constexpr std::uint32_t black = 0x000000;

// One ring of the bevel, inset pixels in from the button's edge.
void ring(const Target& target, PixelRect rect, int inset, std::uint32_t upperleft,
          std::uint32_t lowerright) {
  const int x0 = rect.x + inset;
  const int y0 = rect.y + inset;
  const int w = rect.w - 2 * inset;
  const int h = rect.h - 2 * inset;
  if (w <= 0 || h <= 0) {
    return;
  }
  fillrect(target, {x0, y0, w, 1}, upperleft);
  fillrect(target, {x0, y0, 1, h}, upperleft);
  fillrect(target, {x0, y0 + h - 1, w, 1}, lowerright);
  fillrect(target, {x0 + w - 1, y0, 1, h}, lowerright);
}

// Every other pixel of a rectangle's outline, as the classic focus mark.
void dottedframe(const Target& target, PixelRect rect, std::uint32_t colour) {
  if (rect.w <= 0 || rect.h <= 0) {
    return;
  }
  const auto dot = [&](int x, int y) {
    if (((x - rect.x) + (y - rect.y)) % 2 == 0) {
      fillrect(target, {x, y, 1, 1}, colour);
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

void drawbutton(const Target& target, PixelRect rect, std::uint32_t face, const TextBlock& caption,
                ButtonState state) {
  fillrect(target, rect, face);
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
  copyimage(inside, x, y, caption.pixels.data(), caption.width, caption.height, caption.width);
  if (state.focused) {
    dottedframe(target, {rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8}, black);
  }
}

} // namespace quarnix

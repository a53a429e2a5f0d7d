// Caption rendering: coverage from the font, laid over the background colour once.
#include "quarnix/window/draw/caption_cache.hpp"

#include <algorithm>

namespace quarnix {
namespace {

// Turns a caption into a block of plain pixels and keeps one block for each slot, so that text is
// drawn again only when it changes. A request compares the caption with the one stored in its
// slot; on a difference the access marks are stripped, the font's coverage is mixed into the
// background, and the access letter is underlined.
std::uint32_t channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

std::uint32_t blend(std::uint32_t background, std::uint32_t ink, std::uint32_t coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Adding 127 rounds to nearest: background 0, ink 10 and coverage 250 give 2627 / 255 = 10,
    // where plain division gives 9.
    const std::uint32_t mixed =
        (channel(background, shift) * (255 - coverage) + channel(ink, shift) * coverage + 127) /
        255;
    out |= mixed << shift;
  }
  return out;
}

// The length in bytes of the UTF-8 character that starts with byte.
std::size_t character_length(unsigned char byte) {
  // The tests run from the highest down, because a byte of 0xF0 or more would pass the lower ones
  // too.
  if (byte >= 0xF0) {
    return 4;
  }
  if (byte >= 0xE0) {
    return 3;
  }
  if (byte >= 0xC0) {
    return 2;
  }
  return 1;
}

} // namespace

// The letter is a byte offset into the stripped text, and only the first single mark sets it:
// "Save &As && &go" becomes "Save As & go" with letter 5. A mark at the very end is dropped.
AccessText access_text(std::string_view caption) {
  AccessText out;
  for (std::size_t n = 0; n < caption.size(); ++n) {
    if (caption[n] != '&') {
      out.text += caption[n];
      continue;
    }
    ++n;
    if (n == caption.size()) {
      break;
    }
    if (caption[n] != '&' && out.letter == std::string::npos) {
      out.letter = out.text.size();
    }
    out.text += caption[n];
  }
  return out;
}

const Image& CaptionCache::block(int slot, std::string_view caption, const TextStyle& style) {
  Entry& entry = entries_.at(static_cast<std::size_t>(slot));
  // The style is not compared, so a slot has to keep the same one.
  if (!entry.filled || entry.caption != caption) {
    // Rendering comes before the bookkeeping: if it throws, the old caption stays and the next
    // call tries again.
    entry.text = render(caption, style);
    entry.caption = caption;
    entry.filled = true;
    ++renders_;
  }
  return entry.text;
}

Image CaptionCache::render(std::string_view caption, const TextStyle& style) const {
  AccessText shown{std::string(caption), std::string::npos};
  if (style.access_mark) {
    shown = access_text(caption);
  }
  const TextImage image = fonts_.render(style.face, shown.text);
  Image block;
  block.width = image.width;
  block.height = image.height;
  block.pixels.resize(static_cast<std::size_t>(block.width) *
                      static_cast<std::size_t>(block.height));
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width; ++x) {
      block.pixels[static_cast<std::size_t>(y * block.width + x)] =
          blend(style.background, style.ink, image.at(x, y));
    }
  }
  if (shown.letter != std::string::npos) {
    // One row below the baseline, under the advance of the access letter alone.
    const std::string_view text = shown.text;
    // The prefix must end after a whole character, or the font would measure a broken UTF-8
    // sequence.
    const std::size_t length = character_length(static_cast<unsigned char>(text[shown.letter]));
    const int from = fonts_.text_width(style.face, text.substr(0, shown.letter));
    const int to = fonts_.text_width(style.face, text.substr(0, shown.letter + length));
    const int row = image.baseline + 1;
    if (row < block.height) {
      for (int x = std::max(from, 0); x < std::min(to, block.width); ++x) {
        block.pixels[static_cast<std::size_t>(row * block.width + x)] = style.ink;
      }
    }
  }
  return block;
}

} // namespace quarnix

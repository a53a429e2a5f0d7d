// Each element's caption, rendered once into opaque pixels and kept until the caption changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quarnix/images/image.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix {

struct TextStyle {
  FontFace face = FontFace::label16;
  std::uint32_t ink = 0;
  std::uint32_t background = 0;
  // A button caption: "&" marks the next letter, which is underlined; "&&" is one "&".
  bool access_mark = false;
};

class CaptionCache {
public:
  explicit CaptionCache(const Fonts& fonts) : fonts_(fonts) {}

  // Slot's caption as a line of text already laid over its background, 0x00RRGGBB, so that
  // copying it is drawing it; rendered anew only when the caption differs from the one rendered
  // last for that slot (the style of a slot never changes).
  const Image& block(int slot, std::string_view caption, const TextStyle& style);

  // How many captions have been rendered: a cache that works keeps this still between frames.
  int renders() const { return renders_; }

private:
  struct Entry {
    bool filled = false;
    std::string caption;
    Image text;
  };

  Image render(std::string_view caption, const TextStyle& style) const;

  const Fonts& fonts_;
  std::array<Entry, element_count> entries_{};
  int renders_ = 0;
};

// The text a button shows for caption, and the byte offset of its access letter in that text
// (npos when it has none).
struct AccessText {
  std::string text;
  std::size_t letter = std::string::npos;
};
AccessText access_text(std::string_view caption);

} // namespace quarnix

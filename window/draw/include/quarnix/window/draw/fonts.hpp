// The faces the window writes with, found through fontconfig and opened with SDL_ttf.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarnix {

// No usable font: the message is one line naming what is missing and the package that brings
// it, for the caller to print as "quarnix: <message>".
class FontError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The label faces are "Arial" bold italic (or its metric twin) at 16, 19 and 32 pixels to the
// em, 12, 14.25 and 24 points at 96 dpi; the buttons use the desktop's regular sans-serif face.
enum class FontFace : std::uint8_t { label16, label19, label32, button };

// The label face for a designed font size in pixels (16, 19 or 32); throws
// std::invalid_argument for any other size.
FontFace label_face(int pixels);

// One line of text as coverage, 0 (none) to 255 (full), row-major, width × height. The top
// row is the face's ascent above the baseline, so the image's top goes on the text's top edge.
struct TextImage {
  int width = 0;
  int height = 0;
  int baseline = 0; // rows from the top to the baseline
  std::vector<std::uint8_t> coverage;

  std::uint8_t at(int x, int y) const {
    return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
  }
};

class Fonts {
public:
  // The size of the buttons' face, in pixels to the em: the classic desktop's 8 points at
  // 96 dpi come to 10.7 pixels.
  static constexpr int button_pixels = 11;

  // Finds and opens every face; throws FontError when one is missing or cannot be opened. Needs
  // no display and no SDL video subsystem.
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // text in UTF-8; an empty text gives an empty image of the face's height.
  TextImage render(FontFace face, std::string_view text) const;
  // The advance of text in pixels, as render lays it out.
  int text_width(FontFace face, std::string_view text) const;
  // The font file that fontconfig chose for the face.
  const std::string& file(FontFace face) const;

private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

} // namespace quarnix

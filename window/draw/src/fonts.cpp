// The label and button faces, opened once with SDL_ttf and rendered to coverage images.
#include "quarnix/window/draw/fonts.hpp"

#include <SDL_ttf.h>

#include <array>
#include <cstring>

#include "font_match.hpp"
#include "quarnix/sdl/handles.hpp"

namespace quarnix {
namespace {

using FontHandle = Handle<TTF_Font, TTF_CloseFont>;

constexpr std::array<int, 4> face_pixels = {16, 19, 32, Fonts::button_pixels};

} // namespace

struct Fonts::Faces {
  // SDL_ttf counts its users, so two Fonts objects start and stop it in pairs.
  struct Library {
    Library() {
      if (TTF_Init() != 0) {
        throw FontError(std::string("cannot start the font renderer: ") + TTF_GetError());
      }
    }
    ~Library() { TTF_Quit(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
  };

  Library library;
  std::array<std::string, 4> files;
  std::array<FontHandle, 4> fonts;

  TTF_Font* font(FontFace face) const { return fonts[static_cast<std::size_t>(face)].get(); }
};

FontFace label_face(int pixels) {
  switch (pixels) {
  case 16:
    return FontFace::label16;
  case 19:
    return FontFace::label19;
  case 32:
    return FontFace::label32;
  default:
    throw std::invalid_argument("no label face of " + std::to_string(pixels) + " pixels");
  }
}

Fonts::Fonts() : faces_(std::make_unique<Faces>()) {
  const std::string label = match_label_font();
  const std::string button = match_button_font();
  for (std::size_t n = 0; n < face_pixels.size(); ++n) {
    const bool is_button = n == static_cast<std::size_t>(FontFace::button);
    const std::string& file = is_button ? button : label;
    // SDL_ttf sizes faces at 72 dpi, where a point is a pixel: the size is pixels to the em.
    FontHandle font(TTF_OpenFont(file.c_str(), face_pixels[n]));
    if (!font) {
#ifdef _WIN32
      // Either face may be one shipped in the zip.
      throw FontError("cannot open the font '" + file + "': " + TTF_GetError() +
                      "; unpack the whole zip again, fonts folder included");
#else
      const std::string advice = open_failure_advice(!is_button);
      throw FontError("cannot open the font '" + file + "': " + TTF_GetError() +
                      (advice.empty() ? "" : "; " + advice));
#endif
    }
    faces_->files[n] = file;
    faces_->fonts[n] = std::move(font);
  }
}

// The faces are members after the library, so they close before it stops.
Fonts::~Fonts() = default;

TextImage Fonts::render(FontFace face, std::string_view text) const {
  TTF_Font* font = faces_->font(face);
  TextImage image;
  image.height = TTF_FontHeight(font);
  image.baseline = TTF_FontAscent(font);
  if (text.empty()) {
    return image;
  }
  const std::string line(text);
  // White text, so that the alpha channel alone carries the coverage.
  const SurfaceHandle surface(
      TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface || surface->format->BytesPerPixel != 4) {
    return image;
  }
  const std::uint32_t amask = surface->format->Amask;
  const int ashift = surface->format->Ashift;
  image.width = surface->w;
  image.height = surface->h;
  image.coverage.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, bytes + y * surface->pitch + x * 4, sizeof pixel);
      image.coverage[static_cast<std::size_t>(y * image.width + x)] =
          static_cast<std::uint8_t>((pixel & amask) >> ashift);
    }
  }
  return image;
}

int Fonts::text_width(FontFace face, std::string_view text) const {
  if (text.empty()) {
    return 0;
  }
  const std::string line(text);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(faces_->font(face), line.c_str(), &w, &h) != 0) {
    return 0;
  }
  return w;
}

const std::string& Fonts::file(FontFace face) const {
  return faces_->files[static_cast<std::size_t>(face)];
}

} // namespace quarnix

// fontconfig 2.14 loses a small block while it parses its configuration files, once per
// process, and LeakSanitizer builds would fail on it. Its frames carry no frame pointers, so
// only the library's name can be matched; our own patterns are freed by their handles.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Without this, every such build would also list the suppression on stderr at exit.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

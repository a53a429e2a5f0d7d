// Turns XPM text held in memory into an Image through SDL_image.
#include "quarnix/images/decode_xpm.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "quarnix/sdl/handles.hpp"

namespace quarnix {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string("quarnix: ") + what + ": " + IMG_GetError());
}

std::uint32_t argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | b;
}

// SDL_image gives an indexed surface for up to 256 colours, with "None" as its colour key; the
// key is the only transparency such a surface has.
void copy_indexed(const SDL_Surface& s, Image& image) {
  const SDL_Palette& palette = *s.format->palette;
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(const_cast<SDL_Surface*>(&s), &key) == 0;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      const std::uint8_t index = row[x];
      if (index >= palette.ncolors) {
        throw std::runtime_error("quarnix: XPM pixel outside its palette");
      }
      const SDL_Color& c = palette.colors[index];
      image.pixels[static_cast<std::size_t>(y * s.w + x)] =
          keyed && index == key ? 0u : argb(0xFF, c.r, c.g, c.b);
    }
  }
}

// More colours than that come as 32-bit pixels with "None" as alpha 0.
void copy_converted(SDL_Surface& s, Image& image) {
  if (SDL_HasColorKey(&s)) {
    throw std::runtime_error("quarnix: colour-keyed XPM surface that is not indexed");
  }
  const SurfaceHandle converted{SDL_ConvertSurfaceFormat(&s, SDL_PIXELFORMAT_ARGB8888, 0)};
  if (!converted) {
    fail("cannot convert an XPM surface");
  }
  for (int y = 0; y < converted->h; ++y) {
    std::memcpy(&image.pixels[static_cast<std::size_t>(y * converted->w)],
                static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch,
                static_cast<std::size_t>(converted->w) * sizeof(std::uint32_t));
  }
}

} // namespace

Image decode_xpm(const char* const* xpm) {
  // SDL_image only reads the strings; its signature merely lacks the const. It needs no
  // SDL_Init for this: it parses the text and allocates a surface.
  const SurfaceHandle surface{IMG_ReadXPMFromArray(const_cast<char**>(xpm))};
  if (!surface) {
    fail("cannot decode a built-in XPM image");
  }
  Image image;
  image.width = surface->w;
  image.height = surface->h;
  image.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  // A fresh surface from SDL_image is never RLE-encoded, so its pixels need no lock.
  if (surface->format->BytesPerPixel == 1 && surface->format->palette != nullptr) {
    copy_indexed(*surface, image);
  } else {
    copy_converted(*surface, image);
  }
  return image;
}

} // namespace quarnix

// Build tool: writes the built-in window icon as a Windows .ico for the program's icon resource:
// 16 and 32 pixels as drawn, 48 and 64 as whole-number enlargements, nearest neighbour, and 256
// (stored as PNG, as Windows expects at that size) for Explorer's largest views.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "quarnix/images/images.hpp"
#include "quarnix/sdl/handles.hpp"

namespace {

constexpr const char* usage = "usage: quarnix-icon-ico OUT.ico";

struct Entry {
  int drawn; // the drawn icon it is made from, 16 or 32
  int times; // enlarged so many times
  bool png;
};
constexpr Entry entries[] = {
    {16, 1, false}, {32, 1, false}, {16, 3, false}, {32, 2, false}, {32, 8, true}};

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

std::vector<std::uint32_t> enlarged(const quarnix::Image& icon, int times) {
  const int side = icon.width * times;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      pixels.push_back(icon.at(x / times, y / times));
    }
  }
  return pixels;
}

// An icon image as a device-independent bitmap: its header (twice the height, for the colour
// rows and the mask's), 32-bit BGRA rows bottom up, then the 1-bit mask, set where transparent.
Bytes bitmap(const std::vector<std::uint32_t>& argb, int side) {
  const std::size_t mask_row = static_cast<std::size_t>((side + 31) / 32 * 4);
  Bytes out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(side));
  put32(out, static_cast<std::uint32_t>(2 * side));
  put16(out, 1);  // planes
  put16(out, 32); // bits per pixel
  put32(out, 0);  // no compression
  put32(out, static_cast<std::uint32_t>(static_cast<std::size_t>(side) * side * 4 +
                                        mask_row * static_cast<std::size_t>(side)));
  for (int n = 0; n < 4; ++n) {
    put32(out, 0); // resolution and palette: none
  }
  for (int y = side - 1; y >= 0; --y) {
    for (int x = 0; x < side; ++x) {
      const std::uint32_t pixel = argb[static_cast<std::size_t>(y * side + x)];
      put32(out, (pixel >> 24) == 0 ? 0 : pixel); // ARGB in little-endian order is B, G, R, A
    }
  }
  for (int y = side - 1; y >= 0; --y) {
    Bytes row(mask_row, 0);
    for (int x = 0; x < side; ++x) {
      if ((argb[static_cast<std::size_t>(y * side + x)] >> 24) == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes png(std::vector<std::uint32_t> argb, int side) {
  const quarnix::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
      argb.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_ARGB8888));
  // Even stored without compression, the image and its PNG framing fit in this room.
  Bytes out(static_cast<std::size_t>(side) * side * 4 + static_cast<std::size_t>(side) + 65536);
  SDL_RWops* memory = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  if (!surface || memory == nullptr || IMG_SavePNG_RW(surface.get(), memory, 0) != 0) {
    if (memory != nullptr) {
      SDL_RWclose(memory);
    }
    throw std::runtime_error(std::string("cannot encode the 256-pixel icon: ") + SDL_GetError());
  }
  out.resize(static_cast<std::size_t>(SDL_RWtell(memory)));
  SDL_RWclose(memory);
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "%s\n", usage);
    return 2;
  }
  try {
    std::vector<Bytes> images;
    for (const Entry& e : entries) {
      const int side = e.drawn * e.times;
      std::vector<std::uint32_t> pixels = enlarged(quarnix::windowicon(e.drawn), e.times);
      images.push_back(e.png ? png(std::move(pixels), side) : bitmap(pixels, side));
    }
    // The directory: a header, then one entry for each image, then the images.
    Bytes file;
    put16(file, 0);
    put16(file, 1); // an icon, not a cursor
    put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t n = 0; n < images.size(); ++n) {
      const int side = entries[n].drawn * entries[n].times;
      file.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side)); // 0 stands for 256
      file.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));
      file.push_back(0); // no palette
      file.push_back(0);
      put16(file, 1);  // planes
      put16(file, 32); // bits per pixel
      put32(file, static_cast<std::uint32_t>(images[n].size()));
      put32(file, offset);
      offset += static_cast<std::uint32_t>(images[n].size());
    }
    for (const Bytes& image : images) {
      file.insert(file.end(), image.begin(), image.end());
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool written =
        out != nullptr && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    const int reason = errno;
    if (out == nullptr || std::fclose(out) != 0 || !written) {
      std::fprintf(stderr, "quarnix-icon-ico: cannot write '%s': %s\n", argv[1],
                   std::strerror(reason != 0 ? reason : errno));
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnix-icon-ico: %s\n", e.what());
    return 1;
  }
  return 0;
}

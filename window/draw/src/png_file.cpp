// PNG encoding through SDL2_image into memory, then one plain file write whose errors we see.
#include "quarnix/window/draw/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "quarnix/sdl/handles.hpp"

namespace quarnix {
namespace {

std::string failure(const std::string& path, const std::string& reason) {
  return "cannot write '" + path + "': " + reason;
}

} // namespace

std::string write_png(const std::uint32_t* pixels, int width, int height, int pitch_bytes,
                      const std::string& path) {
  // The encoder only reads the pixels; SDL's surface type has no const form.
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels),
                                                                 width, height, 32, pitch_bytes,
                                                                 SDL_PIXELFORMAT_XRGB8888));
  if (!surface) {
    return failure(path, SDL_GetError());
  }
  // Even stored without compression, the image and its PNG framing fit in this room.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * 3 * height +
                                   static_cast<std::size_t>(height) + (1 << 16));
  SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  if (memory == nullptr) {
    return failure(path, SDL_GetError());
  }
  if (IMG_SavePNG_RW(surface.get(), memory, 0) != 0) {
    SDL_RWclose(memory);
    return failure(path, std::string("PNG encoding failed: ") + IMG_GetError());
  }
  const Sint64 size = SDL_RWtell(memory);
  SDL_RWclose(memory);

  // Windows refuses a folder with "Permission denied"; the reason is the same on every system.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    return failure(path, std::strerror(EISDIR));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return failure(path, std::strerror(errno));
  }
  const std::size_t written = std::fwrite(bytes.data(), 1, static_cast<std::size_t>(size), file);
  const int write_error = written == static_cast<std::size_t>(size) ? 0 : errno;
  const bool closed = std::fclose(file) == 0;
  if (write_error != 0 || !closed) {
    return failure(path, std::strerror(write_error != 0 ? write_error : errno));
  }
  return {};
}

} // namespace quarnix

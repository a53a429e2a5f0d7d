// Owning handles for SDL's objects, each freed by SDL's own call when its handle goes.
#pragma once

#include <SDL_surface.h>
#include <SDL_video.h>

#include <memory>

namespace quarnix {

// Frees a pointer with the given function; as a deleter it costs no storage.
template <auto free_function> struct FreeWith {
  template <typename T> void operator()(T* object) const { free_function(object); }
};

// A unique_ptr that frees its object with free_function, for SDL objects and those of its
// companion libraries (a font: Handle<TTF_Font, TTF_CloseFont>).
template <typename T, auto free_function>
using Handle = std::unique_ptr<T, FreeWith<free_function>>;

using SurfaceHandle = Handle<SDL_Surface, SDL_FreeSurface>;
using WindowHandle = Handle<SDL_Window, SDL_DestroyWindow>;

} // namespace quarnix

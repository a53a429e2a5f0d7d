// Choosing the way of presenting.
#include "quarnix/window/platform/presenter.hpp"

#include "quarnix/window/platform/shm_presenter.hpp"
#include "quarnix/window/platform/surface_presenter.hpp"

namespace quarnix {

std::unique_ptr<Presenter> makepresenter(SDL_Window* window) {
  if (auto shm = ShmPresenter::open(window)) {
    return shm;
  }
  return std::make_unique<SurfacePresenter>(window);
}

} // namespace quarnix

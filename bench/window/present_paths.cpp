// The ways of putting the canvas on the screen, each in a process of its own at 64 frames a
// second with all 85 enemies moving every frame: a shared-memory image of our own that the
// canvas draws into (shm), SDL's window surface with and without framebuffer acceleration, and
// a streaming texture through SDL's default renderer and through its software renderer (on the
// plain window surface).
// Prints the CPU time of all the process's threads, its memory and its threads. Run under an
// X display: measure.sh.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

#include "proc_usage.hpp"
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/draw/frame.hpp"
#include "quarnix/window/platform/surface_presenter.hpp"
#include "quarnix/window/platform/x11/shm_presenter.hpp"
#include "states.hpp"

namespace {

using namespace std::chrono_literals;

// The streaming-texture way: the canvas's changed rows uploaded, the whole texture drawn.
class TexturePresenter final : public quarnix::Presenter {
public:
  TexturePresenter(SDL_Window* window, Uint32 flags) {
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (renderer_ == nullptr) {
      throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 quarnix::Canvas::width, quarnix::Canvas::height);
    if (texture_ == nullptr) {
      throw std::runtime_error(std::string("no texture: ") + SDL_GetError());
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name;
  }
  ~TexturePresenter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  int scale() const override { return 1; }
  const std::string& name() const { return name_; }

protected:
  quarnix::Frame frame() override { return picture_.frame(); }
  void repaint() override { present({0, 0, quarnix::Canvas::width, quarnix::Canvas::height}, {}); }
  void present(quarnix::PixelRect dirty, std::span<const quarnix::PixelRect> /*parts*/) override {
    const SDL_Rect part{dirty.x, dirty.y, dirty.w, dirty.h};
    const quarnix::Frame& from = picture_.frame();
    SDL_UpdateTexture(texture_, &part, &from.at(dirty.x, dirty.y), from.pitch_bytes());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect whole{0, 0, quarnix::Canvas::width, quarnix::Canvas::height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
    SDL_RenderPresent(renderer_);
  }

private:
  quarnix::FrameBuffer picture_{quarnix::Canvas::width, quarnix::Canvas::height};
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string name_;
};

} // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  if (path != "shm" && path != "surface" && path != "surface-accelerated" && path != "texture" &&
      path != "texture-software") {
    std::fprintf(stderr, "usage: present_paths shm|surface|surface-accelerated|texture|"
                         "texture-software [SECONDS]\n");
    return 2;
  }
  try {
    // Without the hint SDL backs the window surface with a texture of its default renderer;
    // the software renderer draws into the window surface, so it gets the plain one.
    if (path == "surface" || path == "texture-software") {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(SDL_GetError());
    }
    SDL_Window* window =
        SDL_CreateWindow("present_paths", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         quarnix::Canvas::width, quarnix::Canvas::height, 0);
    if (window == nullptr) {
      throw std::runtime_error(SDL_GetError());
    }
    quarnix::Fonts fonts;
    quarnix::Canvas canvas(fonts);
    quarnix::DefaultRandom random;
    quarnix::Game game(random);
    quarnix::bench::full_flight(game); // the ship out of the enemies' reach: no game over

    std::unique_ptr<quarnix::Presenter> presenter;
    std::string name = path;
    if (path == "shm") {
      presenter = quarnix::x11::ShmPresenter::open(window);
      if (!presenter) {
        throw std::runtime_error("this display cannot share memory with the process");
      }
    } else if (path.rfind("surface", 0) == 0) {
      presenter = std::make_unique<quarnix::SurfacePresenter>(window, 1);
    } else {
      auto texture = std::make_unique<TexturePresenter>(
          window, path == "texture" ? 0u : Uint32{SDL_RENDERER_SOFTWARE});
      name += " (" + texture->name() + ")";
      presenter = std::move(texture);
    }
    presenter->show(canvas, game.record, {}, true);
    // Which renderer, if any, SDL put behind the window surface.
    SDL_RendererInfo behind;
    if (path.rfind("surface", 0) == 0 && SDL_GetRenderer(window) != nullptr &&
        SDL_GetRendererInfo(SDL_GetRenderer(window), &behind) == 0) {
      name += std::string(" (") + behind.name + ")";
    }

    const auto period = std::chrono::nanoseconds(15'625'000);
    auto next = std::chrono::steady_clock::now();
    const auto start = next + 1s;
    const auto end = start + std::chrono::duration<double>(seconds);
    quarnix::bench::ProcUsage first;
    auto started = start;
    bool measuring = false;
    long frames = 0;
    for (auto now = next; now < end; now = std::chrono::steady_clock::now()) {
      if (!measuring && now >= start) {
        measuring = true;
        first = quarnix::bench::proc_usage();
        started = std::chrono::steady_clock::now();
        frames = 0;
      }
      SDL_Event e;
      while (SDL_PollEvent(&e) == 1) {
      }
      game.maintick();
      presenter->show(canvas, game.record, {}, false);
      ++frames;
      next += period;
      std::this_thread::sleep_until(next);
    }
    const auto last = quarnix::bench::proc_usage();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double cpu = last.run_seconds - first.run_seconds;
    std::printf("%-30s %7.3f %% of one core, %7.1f us a frame, %5.1f frames/s, VmHWM %6.1f MB, "
                "%d threads\n",
                name.c_str(), quarnix::bench::percent_of_core(0, cpu, wall),
                1e6 * cpu / static_cast<double>(frames), static_cast<double>(frames) / wall,
                last.peak_rss_kb / 1024.0, last.threads);
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "present_paths: %s\n", e.what());
    return 1;
  }
}

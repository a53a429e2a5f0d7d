// The game's window taking fingers from a file, for the real-window tests of a desktop's
// touchscreen: Xvfb and Wine have none, so each line that the test appends to the file becomes
// the SDL finger event that a touchscreen's driver would queue, in the real window and loop.
// Usage: quarnix_touch_host FILE, with lines "down|move|up FINGER X Y", the place in the
// window's own units (fractions of the window's size, as SDL gives them).
#include <SDL_events.h>
#include <SDL_timer.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host_window.hpp"
#include "sdl_events.hpp"

namespace {

// The lines appended since the last look, queued as SDL's finger events.
class FingerFile {
public:
  explicit FingerFile(std::string path) : path_(std::move(path)) {}

  void push_new(quarnix::GameWindow& window) {
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
      read_ += end + 1;
      push(window, text.substr(0, end));
    }
  }

private:
  void push(quarnix::GameWindow& window, const std::string& line) {
    std::istringstream words(line);
    std::string kind;
    long long finger = 0;
    double x = 0, y = 0;
    words >> kind >> finger >> x >> y;
    const Uint32 type = kind == "down"   ? SDL_FINGERDOWN
                        : kind == "move" ? SDL_FINGERMOTION
                        : kind == "up"   ? SDL_FINGERUP
                                         : 0;
    if (!words || type == 0) {
      std::fprintf(stderr, "quarnix_touch_host: cannot read the line '%s'\n", line.c_str());
      return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdl_window(), &w, &h);
    SDL_Event e = quarnix::testing::finger_event(type, finger, static_cast<float>(x / w),
                                                 static_cast<float>(y / h), SDL_GetTicks());
    e.tfinger.windowID = SDL_GetWindowID(window.sdl_window());
    SDL_PushEvent(&e);
  }

  std::string path_;
  std::size_t read_ = 0;
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quarnix_touch_host FILE\n");
    return 2;
  }
  FingerFile fingers(argv[1]);
  quarnix::WindowSetup setup;
  setup.before_step = [&fingers](quarnix::GameWindow& window) { fingers.push_new(window); };
  return quarnix::testing::run_host_window("quarnix_touch_host", setup);
}

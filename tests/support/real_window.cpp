// The real-window fixture: starting the program, comparing what it shows with the canvas.
#include "real_window.hpp"

#include <cstdlib>
#include <sstream>

#include "quarnix/images/images.hpp"
#include "quarnix/rules/constants.hpp"
#include "quarnix/rules/game.hpp"
#include "quarnix/rules/random_source.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/draw/fonts.hpp"

namespace quarnix::testing {

using namespace std::chrono_literals;

void RealWindow::SetUp() {
  needs(XSession::unavailable());
  if (!IsSkipped() && !HasFatalFailure()) {
    x.emplace();
  }
}

void RealWindow::needs(const std::string& missing) {
  if (missing.empty()) {
    return;
  }
  if (std::getenv("CI") != nullptr) {
    FAIL() << missing;
  }
  GTEST_SKIP() << missing;
}

void RealWindow::TearDown() {
  game.reset();
  x.reset();
}

void RealWindow::launch() { launch(QUARNIX_PROGRAM); }

void RealWindow::launch(const std::string& program) {
  auto env = x->env();
  // SDL's session-bus connection keeps a buffer to the end, on purpose.
  env["LSAN_OPTIONS"] = "suppressions=" QUARNIX_LSAN_SUPPRESSIONS;
  game = std::make_unique<ChildProcess>(std::vector<std::string>{program}, env);
  const auto w = x->windowof(game->pid(), 10s);
  ASSERT_TRUE(w) << "no window from quarnix; its errors: " << game->err();
  window = *w;
  // The title's first pixels on the frame's top line: the first frame has been presented.
  ASSERT_TRUE(seen([](const Pixels& p) { return p.width >= 697 && p.at(8, 48) == 0xFFFF00; },
                   "the first frame"));
}

void RealWindow::pointerto(int px, int py) { x->pointerto(window, px, py); }

Pixels drawn(const Record& record, std::optional<ElementId> focused,
             std::optional<ElementId> pressed) {
  static Fonts fonts;
  Canvas canvas(fonts);
  FrameBuffer picture(Canvas::width, Canvas::height);
  canvas.draw(picture.frame(), record, ButtonLook{pressed, focused});
  Pixels p{Canvas::width, Canvas::height, {}};
  for (int y = 0; y < Canvas::height; ++y) {
    for (int x = 0; x < Canvas::width; ++x) {
      p.rgb.push_back(picture.at(x, y) & 0xFFFFFFu);
    }
  }
  return p;
}

const Pixels& startscreen() {
  static const Pixels picture = [] {
    DefaultRandom random;
    Game game(random);
    game.loadgame();
    return drawn(game.record, element::Cmdstart);
  }();
  return picture;
}

const Pixels& startscreenpressed() {
  static const Pixels picture = [] {
    DefaultRandom random;
    Game game(random);
    game.loadgame();
    return drawn(game.record, element::Cmdstart, element::Cmdstart);
  }();
  return picture;
}

std::string differs(const Pixels& got, int gx, int gy, const Pixels& want, int wx, int wy, int w,
                    int h) {
  if (gx + w > got.width || gy + h > got.height || wx + w > want.width || wy + h > want.height) {
    return "the area lies outside the picture";
  }
  long count = 0;
  std::ostringstream first;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = got.at(gx + x, gy + y), b = want.at(wx + x, wy + y);
      if (a != b && count++ == 0) {
        first << std::hex << "at (" << std::dec << gx + x << ", " << gy + y << ") 0x" << std::hex
              << a << " instead of 0x" << b;
      }
    }
  }
  if (count == 0) {
    return "";
  }
  return std::to_string(count) + " pixels differ, the first " + first.str();
}

std::string shipat(const Pixels& got, int left) {
  const Image& ship = shipimage();
  Pixels want{ship.width, ship.height, {}};
  for (std::uint32_t argb : ship.pixels) {
    want.rgb.push_back(argb & 0xFFFFFFu);
  }
  const int top = static_cast<int>(shiptop) / twipsperpixel;
  return differs(got, left, top, want, 0, 0, ship.width, ship.height);
}

} // namespace quarnix::testing

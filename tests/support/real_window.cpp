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
  const XSessionSetup setup = session_setup();
  needs(XSession::unavailable(setup));
  if (!IsSkipped() && !HasFatalFailure()) {
    session.emplace(setup);
    x.emplace(*session);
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
  session.reset();
}

void RealWindow::launch() { launch({QUARNIX_PROGRAM}, 1); }

void RealWindow::launch(const std::string& program) { launch({program}, 1); }

void RealWindow::launch(const std::vector<std::string>& argv, int scale) {
  auto env = session->env();
  // SDL's session-bus connection keeps a buffer to the end, on purpose.
  env["LSAN_OPTIONS"] = "suppressions=" QUARNIX_LSAN_SUPPRESSIONS;
  game = std::make_unique<ChildProcess>(argv, env);
  const auto w = x->window_of(game->pid(), 10s);
  ASSERT_TRUE(w) << "no window from " << argv[0] << "; its errors: " << game->err();
  window = *w;
  // The first pixels of the playfield's frame: the first frame has been presented.
  ASSERT_TRUE(seen(
      [scale](const Pixels& p) {
        return p.width >= Canvas::width * scale && p.height >= Canvas::height * scale &&
               p.at(8 * scale, 48 * scale) == 0xFFFF00;
      },
      "the first frame"));
}

void RealWindow::pointer_to(int px, int py) { x->pointer_to(window, px, py); }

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

const Pixels& start_screen() {
  static const Pixels picture = [] {
    DefaultRandom random;
    Game game(random);
    game.loadgame();
    return drawn(game.record, element::Cmdstart);
  }();
  return picture;
}

const Pixels& start_screen_pressed() {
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

std::optional<Pixels> descaled(const Pixels& got, int scale, std::string* why) {
  const int w = Canvas::width, h = Canvas::height;
  if (got.width < w * scale || got.height < h * scale) {
    if (why != nullptr) {
      *why = "the picture is " + std::to_string(got.width) + " x " + std::to_string(got.height);
    }
    return std::nullopt;
  }
  Pixels small{w, h, {}};
  small.rgb.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t colour = got.at(x * scale, y * scale);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if (got.at(x * scale + dx, y * scale + dy) != colour) {
            if (why != nullptr) {
              std::ostringstream text;
              text << "the block of pixel (" << x << ", " << y << ") is not one colour: 0x"
                   << std::hex << got.at(x * scale + dx, y * scale + dy) << " beside 0x" << colour;
              *why = text.str();
            }
            return std::nullopt;
          }
        }
      }
      small.rgb.push_back(colour);
    }
  }
  return small;
}

std::string differs_at_scale(const Pixels& got, int scale, const Pixels& want) {
  std::string why;
  const auto small = descaled(got, scale, &why);
  return small ? differs(*small, 0, 0, want, 0, 0, Canvas::width, Canvas::height) : why;
}

std::string ship_at(const Pixels& got, int left) {
  const Image& ship = shipimage();
  Pixels want{ship.width, ship.height, {}};
  for (std::uint32_t argb : ship.pixels) {
    want.rgb.push_back(argb & 0xFFFFFFu);
  }
  const int top = static_cast<int>(shiptop) / twips_per_pixel;
  return differs(got, left, top, want, 0, 0, ship.width, ship.height);
}

} // namespace quarnix::testing

// The storm's mix: mostly pointer and buttons, some keys, fingers and window events, few resizes.
#include "event_storm.hpp"

#include <SDL_video.h>

#include <array>

#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/timer_pacer.hpp"

namespace quarnix::stress {
namespace {

// The buttons are small; without aiming at them now and then, a storm would rarely start a game.
SDL_Point inside(ElementId id, int jitter, std::mt19937_64& random) {
  // The design is in twips, so the box is divided down to pixels first. The jitter is in pixels
  // and widens the box on all four sides, so with a jitter of 4 some points land just outside the
  // button and try its edge.
  const ElementDesign& d = design(id);
  std::uniform_int_distribution<int> dx(-jitter, d.width / twips_per_pixel + jitter);
  std::uniform_int_distribution<int> dy(-jitter, d.height / twips_per_pixel + jitter);
  return {d.left / twips_per_pixel + dx(random), d.top / twips_per_pixel + dy(random)};
}

constexpr std::array<SDL_Keycode, 16> keys{
    SDLK_TAB, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_s, SDLK_n, SDLK_a, SDLK_ESCAPE,
    SDLK_F4,  SDLK_LEFT,  SDLK_LALT,   SDLK_LSHIFT,   SDLK_q, SDLK_w, SDLK_0, SDLK_UNKNOWN};

// key() may OR two of these together. Its second pick uses the literal last index 8, so a change
// in the number of entries must be carried there too.
constexpr std::array<Uint16, 9> modifiers{KMOD_NONE, KMOD_LSHIFT, KMOD_RSHIFT,
                                          KMOD_LALT, KMOD_RALT,   KMOD_LCTRL,
                                          KMOD_LGUI, KMOD_CAPS,   KMOD_NUM};

// Every window event SDL defines but the close request, which the storm keeps for its end.
constexpr std::array<Uint8, 15> window_events{
    SDL_WINDOWEVENT_SHOWN,      SDL_WINDOWEVENT_HIDDEN,     SDL_WINDOWEVENT_EXPOSED,
    SDL_WINDOWEVENT_MOVED,      SDL_WINDOWEVENT_RESIZED,    SDL_WINDOWEVENT_SIZE_CHANGED,
    SDL_WINDOWEVENT_MINIMIZED,  SDL_WINDOWEVENT_MAXIMIZED,  SDL_WINDOWEVENT_RESTORED,
    SDL_WINDOWEVENT_ENTER,      SDL_WINDOWEVENT_LEAVE,      SDL_WINDOWEVENT_FOCUS_GAINED,
    SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_TAKE_FOCUS, SDL_WINDOWEVENT_HIT_TEST};

} // namespace

void EventStorm::pointer(WindowRig& rig) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  if (chance(0.5)) {
    // Anywhere, far outside the window too.
    e.motion.x = uniform(-3000, 3000);
    e.motion.y = uniform(-3000, 3000);
  } else {
    // Two pixels of margin make the pointer cross the window's edges often, which the wide range
    // above rarely does.
    e.motion.x = uniform(-2, inner_width_pixels + 2);
    e.motion.y = uniform(-2, inner_height_pixels + 2);
  }
  e.motion.xrel = uniform(-50, 50);
  e.motion.yrel = uniform(-50, 50);
  // SDL's motion state holds one bit for each of five buttons. It is drawn regardless of the
  // presses queued, so a motion may claim buttons that never went down.
  e.motion.state = static_cast<Uint32>(uniform(0, 31));
  rig.push(e);
}

// Gives unscaled pixels, which finger() multiplies by the window's scale. One draw in ten aims at
// each of the two buttons; the other eight keep the wide draw, up to 100 pixels outside.
SDL_Point EventStorm::press_place() {
  SDL_Point at{uniform(-100, inner_width_pixels + 100), uniform(-100, inner_height_pixels + 100)};
  const int aim = uniform(0, 9);
  if (aim == 0) {
    at = inside(element::Cmdstart, 4, random_);
  } else if (aim == 1) {
    at = inside(element::Cmdnew, 4, random_);
  }
  return at;
}

// Presses and releases are drawn independently, so a release may come without a press and a press
// may repeat. The left button gets 64 in 100: 60 outright, and 4 from the 0 to 9 draw.
void EventStorm::mouse_button(WindowRig& rig) {
  SDL_Event e{};
  e.type = chance(0.5) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  // Left, middle, right, the two side buttons, and numbers no mouse of ours has.
  e.button.button = static_cast<Uint8>(chance(0.6) ? SDL_BUTTON_LEFT : uniform(0, 9));
  e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<Uint8>(uniform(1, 3));
  const SDL_Point at = press_place();
  e.button.x = at.x;
  e.button.y = at.y;
  rig.push(e);
}

// A touchscreen's fingers, of two devices, landing, moving and lifting in any order, anywhere
// on the window and around it; a finger's place is a fraction of the window's size.
void EventStorm::finger(WindowRig& rig) {
  SDL_Event e{};
  const int kind = uniform(0, 9);
  // Out of ten, three land, five move and two lift.
  e.type = kind < 3 ? SDL_FINGERDOWN : kind < 8 ? SDL_FINGERMOTION : SDL_FINGERUP;
  e.tfinger.touchId = uniform(1, 2);
  e.tfinger.fingerId = uniform(0, 3);
  const SDL_Point at = press_place();
  // The size is read each time because window_change() alters it. A size left at zero takes the
  // middle, 0.5, instead of dividing by zero. With x 300, scale 2 and width 1200 the fraction is
  // 0.5; a place outside gives one below 0 or above 1.
  int w = 0, h = 0;
  SDL_GetWindowSize(rig.window().sdl_window(), &w, &h);
  const int scale = rig.window().scale();
  e.tfinger.x = w > 0 ? static_cast<float>(at.x * scale) / static_cast<float>(w) : 0.5f;
  e.tfinger.y = h > 0 ? static_cast<float>(at.y * scale) / static_cast<float>(h) : 0.5f;
  e.tfinger.pressure = 1;
  rig.push(e);
}

void EventStorm::key(WindowRig& rig) {
  SDL_Event e{};
  e.type = chance(0.7) ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = static_cast<Uint8>(chance(0.2) ? 1 : 0);
  e.key.keysym.sym = keys[static_cast<std::size_t>(uniform(0, keys.size() - 1))];
  // Looked up from the key chosen, so that both describe the same key in the current layout.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  Uint16 mod = modifiers[static_cast<std::size_t>(uniform(0, modifiers.size() - 1))];
  if (chance(0.2)) {
    mod = static_cast<Uint16>(mod | modifiers[static_cast<std::size_t>(uniform(0, 8))]);
  }
  e.key.keysym.mod = mod;
  rig.push(e);
}

// Only announces a change: the window itself stays as it is, and the two data values need not
// match its real size or position.
void EventStorm::window_event(WindowRig& rig) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = window_events[static_cast<std::size_t>(uniform(0, window_events.size() - 1))];
  e.window.data1 = uniform(-5000, 5000);
  e.window.data2 = uniform(-5000, 5000);
  rig.push(e);
}

void EventStorm::window_change(WindowRig& rig) {
  SDL_Window* w = rig.window().sdl_window();
  switch (uniform(0, 4)) {
  case 0:
    // The limits 1600 and 1200 also set largest_surface in storm_test.cpp, so raise them together.
    SDL_SetWindowSize(w, uniform(1, 1600), uniform(1, 1200));
    break;
  case 1:
    SDL_SetWindowSize(w, inner_width_pixels, inner_height_pixels);
    break;
  case 2:
    SDL_MinimizeWindow(w);
    break;
  case 3:
    SDL_RestoreWindow(w);
    break;
  default:
    SDL_MaximizeWindow(w);
    break;
  }
  ++counts_.window_changes;
}

void EventStorm::ignored(WindowRig& rig) {
  SDL_Event e{};
  switch (uniform(0, 2)) {
  case 0:
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = uniform(-3, 3);
    break;
  case 1:
    e.type = SDL_TEXTINPUT;
    e.text.text[0] = static_cast<char>(uniform(32, 126));
    break;
  default:
    e.type = SDL_KEYMAPCHANGED;
    break;
  }
  rig.push(e);
}

// The bounds are cumulative: 36 in 100 are pointer motions, 28 buttons, 15 keys, 8 fingers, 7
// window events, 2 real changes and 4 ignored kinds.
void EventStorm::one(WindowRig& rig) {
  const int kind = uniform(0, 99);
  if (kind < 36) {
    pointer(rig);
  } else if (kind < 64) {
    mouse_button(rig);
  } else if (kind < 79) {
    key(rig);
  } else if (kind < 87) {
    finger(rig);
  } else if (kind < 94) {
    window_event(rig);
  } else if (kind < 96) {
    window_change(rig);
    // Leaves before the count below, since nothing was pushed here; step() reads that count to
    // tell whether an event is queued.
    return;
  } else {
    ignored(rig);
  }
  ++counts_.events;
}

void EventStorm::advance(WindowRig& rig, bool queued) {
  using std::chrono::microseconds;
  FakeClock& clock = rig.clock();
  const int kind = uniform(0, 99);
  if (kind < 60) {
    clock.advance(microseconds(uniform(0, 16'000)));
  } else if (kind < 90) {
    // Lands exactly on the deadline, or leaves the clock alone if it has already passed.
    clock.atleast(rig.window().core().next_deadline());
  } else if (kind < 99) {
    clock.advance(microseconds(uniform(16'000, 100'000)));
  } else {
    // The program was busy or stopped for a while: the ticks due meanwhile merge.
    clock.advance(microseconds(uniform(1'000'000, 3'000'000)));
    ++counts_.busy;
  }
  // Must follow the random jump: a jump of 0 with nothing queued would otherwise leave the clock
  // short of the deadline.
  if (!queued) {
    clock.atleast(rig.window().core().next_deadline());
  }
}

bool EventStorm::step(WindowRig& rig) {
  const std::int64_t before = counts_.events;
  const int n = uniform(0, 4);
  for (int i = 0; i < n; ++i) {
    one(rig);
  }
  // A step that drew only window changes counts as having nothing queued, just like one with n at
  // 0.
  advance(rig, counts_.events > before);
  return rig.step();
}

} // namespace quarnix::stress

// The game's window on the desktop: the SDL window around the canvas, its event loop, the
// timers' pace and the pointer. The whole program is `GameWindow(...).run()`.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/sdl/handles.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/dispatcher.hpp"
#include "quarnix/window/core/input_event.hpp"
#include "quarnix/window/draw/canvas.hpp"
#include "quarnix/window/draw/fonts.hpp"
#include "quarnix/window/platform/desktop.hpp"
#include "quarnix/window/platform/event_wait.hpp"
#include "quarnix/window/platform/pointer_counter.hpp"
#include "quarnix/window/platform/presenter.hpp"
#include "quarnix/window/platform/sdl_video.hpp"

namespace quarnix {

class GameWindow;

struct WindowSetup {
  // Runs after loadgame and before the window is shown, for a test or a benchmark that starts
  // from a record of its own.
  std::function<void(Game&)> after_load;
  // Every designed pixel drawn as scale × scale device pixels (1 to max_scale); 0 for the scale
  // the desktop asks for.
  int scale = 0;
  // For a test: the scale the desktop asks for, given in place of asking the desktop, whenever
  // the window asks.
  std::function<int()> desktop_scale = nullptr;
  // For a test: runs at the start of every step, before the events are gathered, so that what
  // it queues (SDL_PushEvent) is taken by that step's pass.
  std::function<void(GameWindow&)> before_step = nullptr;
  // For a test: runs after every handler of the game, once the window has applied what it
  // changed (the pointer's counter included).
  std::function<void(GameWindow&)> after_handler = nullptr;
  // Told of every pass and handler, to record the game (Dispatcher::observe); it must outlive
  // the window.
  PassObserver* observer = nullptr;
  // Where the passes come from in place of input and timers, to play a recorded game back
  // (Dispatcher::play): the window then draws no focus and no pressed button, as the console's
  // pictures do. It must outlive the window.
  Playback* playback = nullptr;
};

class GameWindow {
public:
  // Creates the window hidden, runs loadgame, shows the window centred on the screen, starts
  // the timers at the clock's now and presents the first frame, each the desktop's way where it
  // has one (the program's is this_desktop()). The game, the clock, the fonts and the desktop
  // must outlive the window. Throws WindowError when the window cannot be made.
  GameWindow(Game& game, Clock& clock, Fonts& fonts, const Desktop& desktop,
             const WindowSetup& setup = {});
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Runs steps until the window is closed.
  void run();
  // Sleeps until an event arrives or the next tick falls due, whichever is first, then runs
  // one pass with every event pending by then. Returns false, running no pass, once the window
  // has been closed.
  bool step();
  // One pass with these events, without waiting: their handlers, then the timers due by the
  // clock, then drawing and presenting when anything visible changed (or the window needs
  // repainting). Returns whether a frame was presented.
  bool pass(std::span<const InputEvent> events);

  // Takes one SDL event into the next pass: window events here, input translated for the core.
  void take(const SDL_Event& event);
  // Takes the core's input into the next pass, from a source other than SDL's events (the
  // page's mouse and touches): after what SDL has queued by now, so that every source is
  // handled in the order it arrived.
  void take_input(const InputEvent& event);

  bool closed() const { return closed_; }
  Game& game() { return game_; }
  const Dispatcher& core() const { return *core_; }
  const PointerCounter& pointer() const { return pointer_; }
  SDL_Window* sdl_window() const { return window_.get(); }
  // The window's own units (SDL's window coordinates) across and down each designed pixel: the
  // scale on X11; on Wayland the part of it that the output's buffer scale does not give.
  int scale() const { return presenter_->scale(); }
  // Frames presented since the window was shown, the first one included.
  long presents() const { return presents_; }

private:
  ButtonLook look() const;
  // The units per designed pixel that the scale asked for, or the desktop's, comes to now.
  int wanted_units() const;
  // Takes the scale the desktop asks for now, if it has changed: the window takes the size
  // that goes with it and is drawn afresh.
  void follow_scale();

  Game& game_;
  Clock& clock_;
  const Desktop& desktop_;
  int asked_scale_;                    // 0: the desktop's
  std::function<int()> desktop_scale_; // empty: asked of the desktop
  std::function<void(GameWindow&)> before_step_;
  SdlVideo video_;
  WindowHandle window_;
  Canvas canvas_;
  PointerCounter pointer_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<EventWait> waiter_;
  std::optional<Dispatcher> core_;
  std::vector<InputEvent> pending_;
  bool repaint_ = false;
  bool closed_ = false;
  long presents_ = 0;
  // Until when (SDL's milliseconds) to wait for the frame's size to centre the window; 0 once
  // done. A window manager tells it within milliseconds, other platforms never.
  static constexpr Uint64 placing_time = 1000;
  Uint64 place_until_ = 0;
};

} // namespace quarnix

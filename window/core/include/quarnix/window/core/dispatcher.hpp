// Runs every handler of the window, from input and from timer ticks, one at a time, and applies
// what each changed in the record when it returns: the timers' flags, the focus, the pointer.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <vector>

#include "quarnix/rules/game.hpp"
#include "quarnix/window/core/clock.hpp"
#include "quarnix/window/core/finger_roles.hpp"
#include "quarnix/window/core/input_event.hpp"
#include "quarnix/window/core/input_router.hpp"
#include "quarnix/window/core/pass_observer.hpp"
#include "quarnix/window/core/playback.hpp"
#include "quarnix/window/core/timer_pacer.hpp"

namespace quarnix {

// The event loop's whole use of the core:
//   game.loadgame(); show the window; Dispatcher core(game, clock);
//   loop: wait for an event or until core.next_deadline(); gather the pending events;
//         if (core.pass(events)) redraw and present.
class Dispatcher {
public:
  // The timers start now, as the record's flags have them.
  Dispatcher(Game& game, Clock& clock);

  // Routes one event to its handler, if any. A finger's input first becomes the pointer input of
  // the fingers' roles, with the record as it is at that moment, which may run two handlers (a
  // tap's lift moves the ship and fires): the last one run is returned.
  Routed input(const InputEvent& event);
  // Serves the timers that are due now (see TimerPacer::serve). Returns whether anything drawn
  // may have changed.
  bool serve();
  // The pending input first, then the timers: one pass of the loop. Returns whether anything
  // drawn may have changed.
  bool pass(std::span<const InputEvent> events);

  // When the loop should wake at the latest: the next tick of a timer whose tick would change
  // something, or `heartbeat` after the last pass. A tick that would change nothing drawn (a
  // random tick, a main tick with no enemy in play) is no reason to wake; the next pass serves
  // the ticks slept through first, one by one in their order, as if the loop had woken for
  // each, so the game draws from its random source exactly as often.
  std::chrono::nanoseconds next_deadline() const;
  // The longest sleep between passes: a platform may finish some of its work only while it is
  // asked for events.
  static constexpr std::chrono::milliseconds heartbeat{100};

  // The timers that the last serve() ran, in order.
  const std::vector<TimerId>& last_served() const { return last_served_; }
  // How many ticks slept through the last pass served before its input.
  std::int64_t last_caught_up() const { return last_caught_up_; }

  const InputRouter& router() const { return router_; }
  const FingerRoles& fingers() const { return fingers_; }
  const TimerPacer& pacer() const { return pacer_; }

  // The pointer-hidden flag as of the last handler's return.
  bool pointerhidden() const { return pointerhidden_; }
  // Called at a handler's return with the flag's new value whenever it has changed since the
  // last call, so hide and show requests come in the order the game made them.
  std::function<void(bool hidden)> on_pointerhidden;
  // Called after every handler, input's and timers', once what it changed has been applied,
  // for a test that looks at the record between handlers.
  std::function<void()> after_each_handler;

  // Told of every pass and handler from now on (none: nullptr); it must outlive the
  // dispatcher or be taken away first.
  void observe(PassObserver* observer);
  // From now on the passes are the playback's, each run once it is due, and the input of a pass
  // is ignored; the timers stay as they are. The playback must outlive the dispatcher.
  void play(Playback* playback) { playback_ = playback; }
  bool playing() const { return playback_ != nullptr; }

private:
  Routed route(const InputEvent& event);
  Routed route_all(const std::vector<InputEvent>& events);
  std::vector<InputEvent> touched(const FingerEvent& finger);
  void pointer_follows();
  // Whether t's ticks may wait for the next pass: they change nothing drawn.
  bool quiet(TimerId t) const;
  void after_handler();
  bool play_pass();

  Game& game_;
  Clock& clock_;
  InputRouter router_;
  FingerRoles fingers_;
  TimerPacer pacer_;
  bool pointerhidden_;
  std::vector<TimerId> last_served_;
  std::int64_t last_caught_up_ = 0;
  std::chrono::nanoseconds start_;
  std::chrono::nanoseconds last_pass_;
  PassObserver* observer_ = nullptr;
  Playback* playback_ = nullptr;
  bool settled_ = false; // a handler's return changed the focus or the armed button
};

} // namespace quarnix

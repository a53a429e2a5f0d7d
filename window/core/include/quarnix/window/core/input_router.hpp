// Turns pointer, button and key input into calls of the handlers, as the element under the
// pointer and the keyboard focus decide; keeps the push buttons' pressed state and the focus.
#pragma once

#include <cstdint>
#include <optional>

#include "quarnix/rules/game.hpp"
#include "quarnix/window/core/element_id.hpp"
#include "quarnix/window/core/input_event.hpp"

namespace quarnix {

enum class HandlerCall : std::uint8_t { none, pointermove, clickfire, startgame, newgame };

struct Routed {
  HandlerCall handler = HandlerCall::none;
  // Something drawn may look different now: the record, the focus or a button's pressed look.
  bool changed = false;
  // The x that pointermove was given, in twips.
  float x = 0.0f;
};

// What each input does:
// - Pointer moved: pointermove(x × 15) when the window itself is under the pointer (its
//   background, also beyond the designed area, a line, or a hidden element); nothing over a
//   shown label, picture box or button. While a button is armed, whether it looks pressed
//   follows whether the pointer is over it.
// - Primary press: clickfire at once over the window, a shown label but Lblgameover, or a
//   picture box, at every press; over a shown button it arms the button and gives it the focus.
//   Other mouse buttons do nothing.
// - Primary release: over the armed button it clicks it (startgame for Cmdstart, newgame for
//   Cmdnew); anywhere else it only disarms.
// - S or N, with or without Alt: the focus goes to that button and it is clicked, if shown.
//   Space or Enter: clicks the focused element if it is a button. Tab moves the focus forward
//   along the tab order, Shift+Tab back, skipping hidden elements and wrapping round. Keys held
//   with Ctrl do nothing, nor do Alt+Space, Alt+Enter and Alt+Tab, which belong to the desktop.
// - A held key's repeats move the focus on with Tab but never click, so that holding Enter or
//   N at the game over cannot run on into the next game.
// - A finger's input: nothing here. The dispatcher hands the router the pointer input that the
//   fingers' roles make of it (finger_roles.hpp), one event at a time.
// After every handler, and whenever settle() is called: an armed button that is now hidden is
// disarmed, and a focused element that is now hidden passes the focus on to the next shown one
// along the tab order, so a button that hides itself by its own click hands the focus on (Start
// hands it to Picenemy(0), New game to Cmdstart, and the game over from Picown to Cmdnew).
// With no focus, the first shown element of the tab order takes it.
class InputRouter {
public:
  // The focus starts on the first shown element of the tab order.
  explicit InputRouter(Game& game);

  Routed handle(const InputEvent& event);

  // For changes the router did not make (timer ticks): returns whether the focus or the
  // pressed state changed.
  bool settle();

  std::optional<ElementId> focus() const { return focus_; }
  // The button pressed with the mouse and not yet released.
  std::optional<ElementId> armed() const { return armed_; }
  // The armed button while the pointer is over it: the one to draw sunken.
  std::optional<ElementId> sunken() const {
    return over_armed_ ? armed_ : std::optional<ElementId>{};
  }

private:
  struct Call {
    HandlerCall handler = HandlerCall::none;
    float x = 0.0f;
  };
  struct State {
    std::optional<ElementId> focus, armed;
    bool over_armed = false;
    bool operator==(const State&) const = default;
  };

  Call route(const PointerMoved& event);
  Call route(const MousePressed& event);
  Call route(const MouseReleased& event);
  Call route(const KeyPressed& event);
  template <class Touch> Call route(const Touch& /*touch*/) { return {}; }
  State state() const { return {focus_, armed_, over_armed_}; }

  Game& game_;
  std::optional<ElementId> focus_;
  std::optional<ElementId> armed_;
  bool over_armed_ = false;
};

} // namespace quarnix

// Input routing: the element under the pointer and the focus pick the handler.
#include "quarnix/window/core/input_router.hpp"

#include "quarnix/window/core/element_at.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/focus_order.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix {
namespace {

// Every event goes through handle(): a route() overload picks at most one handler and may change
// the focus or the armed button, the handler then runs on the game, and settle() repairs what the
// new record has hidden. The routes only read the record, so record changes come from the handlers
// alone.
constexpr ElementId buttons[] = {element::Cmdstart, element::Cmdnew};

bool is_button(ElementId id) { return id == element::Cmdstart || id == element::Cmdnew; }

// Whatever is not Cmdstart counts as Cmdnew, so callers must pass one of the two buttons.
HandlerCall click_of(ElementId button) {
  return button == element::Cmdstart ? HandlerCall::startgame : HandlerCall::newgame;
}

} // namespace

InputRouter::InputRouter(Game& game) : game_(game), focus_(first_focus(game.record)) {}

Routed InputRouter::handle(const InputEvent& event) {
  const State before = state();
  const Call call = std::visit([this](const auto& e) { return route(e); }, event);
  Routed routed{call.handler, false, call.x};
  if (call.handler != HandlerCall::none) {
    // Compared after the handler, so a pointermove that leaves the ship where it was reports no
    // change.
    const Record snapshot = game_.record;
    switch (call.handler) {
    case HandlerCall::pointermove:
      pointermove(game_, call.x);
      break;
    case HandlerCall::clickfire:
      clickfire(game_);
      break;
    case HandlerCall::startgame:
      game_.startgame();
      break;
    case HandlerCall::newgame:
      game_.newgame();
      break;
    case HandlerCall::none:
      break;
    }
    routed.changed = !(snapshot == game_.record);
  }
  // The result can be dropped: `before` was taken ahead of the routing, so the comparison below
  // covers both.
  settle();
  routed.changed = routed.changed || state() != before;
  return routed;
}

bool InputRouter::settle() {
  const State before = state();
  const Record& r = game_.record;
  if (armed_ && !element_shown(r, *armed_)) {
    armed_.reset();
    over_armed_ = false;
  }
  if (!focus_ || !element_shown(r, *focus_)) {
    // The walk starts from the hidden element's own place, not from the front. If nothing is shown
    // the focus becomes empty, and a later settle() tries again.
    focus_ = next_focus(r, focus_, true);
  }
  return state() != before;
}

InputRouter::Call InputRouter::route(const PointerMoved& event) {
  const ElementId under = element_at_pixel(game_.record, event.x, event.y);
  if (armed_) {
    // Leaving the button keeps it armed, so coming back presses it in again.
    over_armed_ = under == *armed_;
  }
  if (under == element::Frmquarnix) {
    return {HandlerCall::pointermove, static_cast<float>(event.x * twips_per_pixel)};
  }
  return {};
}

InputRouter::Call InputRouter::route(const MousePressed& event) {
  if (event.button != MouseButton::primary) {
    return {};
  }
  const ElementId under = element_at_pixel(game_.record, event.x, event.y);
  if (is_button(under)) {
    armed_ = under;
    over_armed_ = true;
    focus_ = under;
    return {};
  }
  if (under == element::Lblgameover) {
    return {};
  }
  // Sent even while the ship is hidden; clickfire itself checks that.
  return {HandlerCall::clickfire};
}

InputRouter::Call InputRouter::route(const MouseReleased& event) {
  if (event.button != MouseButton::primary || !armed_) {
    return {};
  }
  // Copied because the arming ends here, whether or not a click follows.
  const ElementId button = *armed_;
  armed_.reset();
  over_armed_ = false;
  // A cancelled finger releases at (-1, -1) to miss the button on purpose.
  if (element_at_pixel(game_.record, event.x, event.y) == button) {
    return {click_of(button)};
  }
  return {};
}

InputRouter::Call InputRouter::route(const KeyPressed& event) {
  if (event.ctrl) {
    return {};
  }
  switch (event.key) {
  case Key::tab:
    if (!event.alt) {
      // No handler runs for Tab; handle() sees the moved focus by comparing states.
      focus_ = next_focus(game_.record, focus_, !event.shift);
    }
    return {};
  case Key::space:
  case Key::enter:
    if (event.alt || event.repeat || !focus_ || !is_button(*focus_) ||
        !element_shown(game_.record, *focus_)) {
      return {};
    }
    return {click_of(*focus_)};
  case Key::s:
  case Key::n: {
    if (event.repeat) {
      return {};
    }
    const char letter = event.key == Key::s ? 'S' : 'N';
    for (ElementId button : buttons) {
      if (design(button).access_key == letter && element_shown(game_.record, button)) {
        // Set before the click, so if the click hides the button, settle() moves the focus on from
        // here.
        focus_ = button;
        return {click_of(button)};
      }
    }
    return {};
  }
  case Key::other:
    break;
  }
  return {};
}

} // namespace quarnix

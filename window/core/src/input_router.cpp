// Input routing: the element under the pointer and the focus pick the handler.
#include "quarnix/window/core/input_router.hpp"

#include "quarnix/window/core/element_at.hpp"
#include "quarnix/window/core/element_design.hpp"
#include "quarnix/window/core/element_view.hpp"
#include "quarnix/window/core/focus_order.hpp"
#include "quarnix/window/core/handlers.hpp"

namespace quarnix {
namespace {

constexpr ElementId buttons[] = {element::Cmdstart, element::Cmdnew};

bool isbutton(ElementId id) { return id == element::Cmdstart || id == element::Cmdnew; }

HandlerCall clickof(ElementId button) {
  return button == element::Cmdstart ? HandlerCall::startgame : HandlerCall::newgame;
}

} // namespace

InputRouter::InputRouter(Game& game) : game_(game), focus_(firstfocus(game.record)) {}

Routed InputRouter::handle(const InputEvent& event) {
  const State before = state();
  const Call call = std::visit([this](const auto& e) { return route(e); }, event);
  Routed routed{call.handler, false};
  if (call.handler != HandlerCall::none) {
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
  settle();
  routed.changed = routed.changed || state() != before;
  return routed;
}

bool InputRouter::settle() {
  const State before = state();
  const Record& r = game_.record;
  if (armed_ && !elementshown(r, *armed_)) {
    armed_.reset();
    overarmed_ = false;
  }
  if (!focus_ || !elementshown(r, *focus_)) {
    focus_ = nextfocus(r, focus_, true);
  }
  return state() != before;
}

InputRouter::Call InputRouter::route(const PointerMoved& event) {
  const ElementId under = elementatpixel(game_.record, event.x, event.y);
  if (armed_) {
    overarmed_ = under == *armed_;
  }
  if (under == element::Frmquarnix) {
    return {HandlerCall::pointermove, static_cast<float>(event.x * twipsperpixel)};
  }
  return {};
}

InputRouter::Call InputRouter::route(const MousePressed& event) {
  if (event.button != MouseButton::primary) {
    return {};
  }
  const ElementId under = elementatpixel(game_.record, event.x, event.y);
  if (isbutton(under)) {
    armed_ = under;
    overarmed_ = true;
    focus_ = under;
    return {};
  }
  if (under == element::Lblgameover) {
    return {};
  }
  return {HandlerCall::clickfire};
}

InputRouter::Call InputRouter::route(const MouseReleased& event) {
  if (event.button != MouseButton::primary || !armed_) {
    return {};
  }
  const ElementId button = *armed_;
  armed_.reset();
  overarmed_ = false;
  if (elementatpixel(game_.record, event.x, event.y) == button) {
    return {clickof(button)};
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
      focus_ = nextfocus(game_.record, focus_, !event.shift);
    }
    return {};
  case Key::space:
  case Key::enter:
    if (event.alt || event.repeat || !focus_ || !isbutton(*focus_) ||
        !elementshown(game_.record, *focus_)) {
      return {};
    }
    return {clickof(*focus_)};
  case Key::s:
  case Key::n: {
    if (event.repeat) {
      return {};
    }
    const char letter = event.key == Key::s ? 'S' : 'N';
    for (ElementId button : buttons) {
      if (design(button).accesskey == letter && elementshown(game_.record, button)) {
        focus_ = button;
        return {clickof(button)};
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

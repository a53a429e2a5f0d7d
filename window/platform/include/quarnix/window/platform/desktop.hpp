// What a desktop does its own way beside the portable SDL path: each desktop's folder implements
// it, and the one this system has is chosen above the platform, in window/platform/desktops/.
#pragma once

#include <SDL_video.h>

#include <memory>
#include <optional>
#include <string_view>

#include "quarnix/window/platform/event_wait.hpp"
#include "quarnix/window/platform/presenter.hpp"

namespace quarnix {

// Whatever must stay in place while SDL's video driver runs.
struct DesktopHooks {
  virtual ~DesktopHooks() = default;
};

// Every member gives the portable answer, so that a desktop overrides only what it does
// otherwise, and a system with no desktop of its own uses this class as it is. Each answer is
// for the window as it stands now: a desktop whose way does not fit the window (a Wayland window
// on a Linux desktop whose way is X11's) gives the portable answer for it.
class Desktop {
public:
  virtual ~Desktop() = default;

  // Sets the SDL hints the desktop depends on, before SDL's video subsystem starts.
  virtual void prepare_video() const {}
  // What a player who cannot get a window is told to do, after SDL's reason.
  virtual std::string_view start_advice() const { return "start it from the desktop"; }
  // What must stay in place while SDL's video driver of that name runs; empty where nothing.
  virtual std::unique_ptr<DesktopHooks> hook(std::string_view /*driver*/) const { return nullptr; }

  // A cheaper way of presenting than the window's SDL surface, at scale (1 or more); empty
  // where there is none. The window must outlive the presenter.
  virtual std::unique_ptr<Presenter> presenter(SDL_Window* /*window*/, int /*scale*/) const {
    return nullptr;
  }
  // The whole scale the desktop asks for, in device pixels per designed pixel; empty where it
  // says nothing beyond the device pixels SDL gives each of the window's units.
  virtual std::optional<int> scale(SDL_Window* /*window*/) const { return std::nullopt; }
  // A cheaper sleep than SDL's wait; empty where there is none. The window must outlive it.
  virtual std::unique_ptr<EventWait> event_wait(SDL_Window* /*window*/) const { return nullptr; }
  // Gives the window the icons that SDL's one icon leaves out (the small one as drawn).
  virtual void add_icons(SDL_Window* /*window*/) const {}
};

// The desktop's presenter, else the window's SDL surface.
std::unique_ptr<Presenter> make_presenter(const Desktop& desktop, SDL_Window* window, int scale);

// The desktop's scale, else buffer_scale, the device pixels SDL gives each of the window's units
// (a Wayland output's scale).
int desktop_scale(const Desktop& desktop, SDL_Window* window, int buffer_scale);

// The desktop's sleep, else SDL's wait.
std::unique_ptr<EventWait> make_event_wait(const Desktop& desktop, SDL_Window* window);

} // namespace quarnix

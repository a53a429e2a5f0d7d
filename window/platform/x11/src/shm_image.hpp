// The picture's shared-memory image on an X11 connection of its own, which the presenters put on
// the window: the canvas draws straight into the segment.
#pragma once

#include <SDL_video.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <xcb/xcb.h>

#include <memory>

#include "quarnix/window/draw/frame.hpp"

namespace quarnix::x11 {

// A request that shows part of the image is sent without waiting for the X server's answer; the
// server reports when it has read the segment, and the segment is only written again once the
// one before has been read.
class ShmImage {
public:
  // Empty when the window is not on X11, or its X server cannot share memory with this process
  // (a display on another machine) or shows it in other than 24-bit true colour. The window
  // must outlive the image. Until take_events_from_xcb(), the caller may still make requests
  // that have replies on display().
  static std::unique_ptr<ShmImage> open(SDL_Window* window);
  ~ShmImage();
  ShmImage(const ShmImage&) = delete;
  ShmImage& operator=(const ShmImage&) = delete;

  // From here on the connection's events, the completions and any error for a request that has
  // no reply, are read straight from xcb, without Xlib looking for them at every flush.
  void take_events_from_xcb();

  Display* display() const { return display_; }
  ::Window window() const { return window_; }
  Visual* visual() const { return visual_; }

  // The frame the canvas draws into, the picture's width of the image, once the server has read
  // what was last shown.
  Frame frame();
  // Waits until the server has read what the last request put in the segment.
  void settle();
  // Puts part (logical pixels, within the picture) of the image into to at the same place; sent
  // with the next send().
  void put(Drawable to, PixelRect part);
  // Sends what was asked since the last time; the server reads the segment from then on.
  void send();
  // Paints the window black beyond the picture shown at scale, as a larger window needs.
  void clear_beyond(int scale);

private:
  ShmImage() = default;

  Display* display_ = nullptr;
  xcb_connection_t* connection_ = nullptr; // the display's, which reads its events itself
  SDL_Window* sdl_window_ = nullptr;
  ::Window window_ = 0;
  Visual* visual_ = nullptr;
  GC gc_ = nullptr;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
  bool attached_ = false;
  int completion_ = 0;   // the event type that says the server has read the segment
  bool reading_ = false; // the server may still be reading the segment
};

// The part of dirty (logical pixels) within the picture; empty when none. The server clips to
// the window; a rectangle put from the image must only stay within the picture.
PixelRect within_picture(PixelRect dirty);

} // namespace quarnix::x11

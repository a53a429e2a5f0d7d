// The shared-memory image: its segment attached on a connection of our own, one request to show
// a part, and the server's answer taken from xcb directly.
#include "shm_image.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "quarnix/window/draw/canvas.hpp"

namespace quarnix::x11 {
namespace {

// Set by the error handler that is in place while the segment is being attached.
bool attach_failed = false;
int trap_attach(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}

// The canvas's pixels are 0x00RRGGBB words in the machine's byte order; an image takes them
// unchanged, and the canvas can draw into it, when it has the same layout with rows a whole
// number of words apart.
bool takes_canvas_pixels(const XImage& image, const Visual& visual) {
  const bool little_endian = [] {
    const std::uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
  }();
  return image.bits_per_pixel == 32 && image.byte_order == (little_endian ? LSBFirst : MSBFirst) &&
         visual.red_mask == 0xFF0000 && visual.green_mask == 0x00FF00 &&
         visual.blue_mask == 0x0000FF && image.bytes_per_line % 4 == 0;
}

} // namespace

std::unique_ptr<ShmImage> ShmImage::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  std::unique_ptr<ShmImage> s(new ShmImage);
  // A connection of its own, so that the server's answers never mix with SDL's events.
  s->display_ = XOpenDisplay(DisplayString(info.info.x11.display));
  if (s->display_ == nullptr || !XShmQueryExtension(s->display_)) {
    return nullptr;
  }
  s->sdl_window_ = window;
  s->window_ = info.info.x11.window;
  XWindowAttributes attributes;
  // SDL picks a direct-colour visual where there is one and fills its colour map with a
  // straight ramp, so a pixel means the same as in true colour.
  if (XGetWindowAttributes(s->display_, s->window_, &attributes) == 0 || attributes.depth != 24 ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
    return nullptr;
  }
  s->visual_ = attributes.visual;
  // The image's rows are a little wider than the picture, so that each starts on a 64-byte
  // cache line and the canvas's 16-pixel tiles fill whole lines: a line written whole need not
  // be read first.
  constexpr int line_pixels = 64 / static_cast<int>(sizeof(std::uint32_t));
  constexpr int image_width = (Canvas::width + line_pixels - 1) / line_pixels * line_pixels;
  s->image_ = XShmCreateImage(s->display_, attributes.visual, 24, ZPixmap, nullptr, &s->segment_,
                              image_width, Canvas::height);
  if (s->image_ == nullptr || !takes_canvas_pixels(*s->image_, *attributes.visual)) {
    return nullptr;
  }
  s->segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(s->image_->bytes_per_line) * s->image_->height,
             IPC_CREAT | 0600);
  if (s->segment_.shmid < 0) {
    return nullptr;
  }
  void* memory = shmat(s->segment_.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(s->segment_.shmid, IPC_RMID, nullptr);
    return nullptr;
  }
  s->segment_.shmaddr = static_cast<char*>(memory);
  s->image_->data = s->segment_.shmaddr;
  s->segment_.readOnly = False;
  // A server on another machine refuses the segment; only the answer to a round trip tells.
  attach_failed = false;
  XErrorHandler before = XSetErrorHandler(trap_attach);
  XShmAttach(s->display_, &s->segment_);
  XSync(s->display_, False);
  XSetErrorHandler(before);
  // Marked for removal now, the segment goes once both sides have let go, whatever happens.
  shmctl(s->segment_.shmid, IPC_RMID, nullptr);
  if (attach_failed) {
    return nullptr;
  }
  s->attached_ = true;
  s->gc_ = XCreateGC(s->display_, s->window_, 0, nullptr);
  XSetForeground(s->display_, s->gc_, 0); // black, for the part of a larger window beyond
  XSetGraphicsExposures(s->display_, s->gc_, False);
  s->completion_ = XShmGetEventBase(s->display_) + ShmCompletion;
  return s;
}

ShmImage::~ShmImage() {
  if (display_ == nullptr) {
    return;
  }
  if (attached_) {
    XShmDetach(display_, &segment_);
  }
  if (gc_ != nullptr) {
    XFreeGC(display_, gc_);
  }
  XSync(display_, False);
  if (image_ != nullptr) {
    image_->data = nullptr; // the segment, not Xlib's to free
    XDestroyImage(image_);
  }
  if (segment_.shmaddr != nullptr) {
    shmdt(segment_.shmaddr);
  }
  XCloseDisplay(display_);
}

void ShmImage::take_events_from_xcb() {
  connection_ = XGetXCBConnection(display_);
  XSetEventQueueOwner(display_, XCBOwnsEventQueue);
}

Frame ShmImage::frame() {
  settle();
  // The whole image, the padding of its rows included, less the columns beyond the picture.
  return {reinterpret_cast<std::uint32_t*>(image_->data),
          image_->bytes_per_line / static_cast<int>(sizeof(std::uint32_t)), Canvas::width,
          image_->height};
}

// The server answers at once; should it never answer, drawing goes on after a second. A request
// the server refused (the window gone) gets an error in place of the answer, and the game's own
// connection to the window hears of it too and ends the game.
void ShmImage::settle() {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (reading_) {
    while (reading_) {
      xcb_generic_event_t* event = xcb_poll_for_event(connection_);
      if (event == nullptr) {
        break;
      }
      const int type = event->response_type & 0x7F;
      reading_ = type != completion_ && type != 0;
      std::free(event);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    if (!reading_ || left.count() <= 0) {
      reading_ = false;
      break;
    }
    pollfd socket{ConnectionNumber(display_), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
}

void ShmImage::put(Drawable to, PixelRect part) {
  XShmPutImage(display_, to, gc_, image_, part.x, part.y, part.x, part.y,
               static_cast<unsigned>(part.w), static_cast<unsigned>(part.h), True);
}

void ShmImage::send() {
  // Only sends: with xcb reading the events, Xlib's flush no longer looks for any.
  XFlush(display_);
  reading_ = true;
}

void ShmImage::clear_beyond(int scale) {
  // The window's size as SDL has it from the server's notices, not asked of the server: with
  // xcb owning this connection's events, Xlib would take a refused request that has a reply
  // (the window destroyed by another program) for a broken connection. A window that is gone
  // refuses the drawing, and the game's own connection hears of it (see settle()).
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(sdl_window_, &width, &height);
  const auto w = static_cast<unsigned>(std::max(width, 0));
  const auto h = static_cast<unsigned>(std::max(height, 0));
  // Black only beyond the picture: it covers the rest.
  const auto pw = static_cast<unsigned>(Canvas::width * scale);
  const auto ph = static_cast<unsigned>(Canvas::height * scale);
  if (w > pw) {
    XFillRectangle(display_, window_, gc_, static_cast<int>(pw), 0, w - pw, h);
  }
  if (h > ph) {
    XFillRectangle(display_, window_, gc_, 0, static_cast<int>(ph), std::min(w, pw), h - ph);
  }
}

PixelRect within_picture(PixelRect dirty) {
  const int x0 = std::max(dirty.x, 0), y0 = std::max(dirty.y, 0);
  const int x1 = std::min(dirty.x + dirty.w, Canvas::width);
  const int y1 = std::min(dirty.y + dirty.h, Canvas::height);
  if (x1 <= x0 || y1 <= y0) {
    return {};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace quarnix::x11

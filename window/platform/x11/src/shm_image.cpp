// Presenting through a shared-memory image of our own: one request and no round trip.
#include "quarnix/window/platform/x11/shm_presenter.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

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

struct ShmPresenter::State {
  Display* display = nullptr;
  xcb_connection_t* connection = nullptr; // the display's, which reads its events itself
  SDL_Window* sdl_window = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  bool attached = false;
  int completion = 0;   // the event type that says the server has read the segment
  bool reading = false; // the server may still be reading the segment
  int scale = 1;
  // Above scale 1 the segment goes to a pixmap of the picture's size, from which the server
  // enlarges each changed rectangle into the window through the Render extension.
  Pixmap pixmap = 0;
  Picture source = 0; // the pixmap, seen through the enlarging transform
  Picture target = 0; // the window

  // The whole image: the picture and the padding of its rows.
  Frame image_frame() const {
    return {reinterpret_cast<std::uint32_t*>(image->data),
            image->bytes_per_line / static_cast<int>(sizeof(std::uint32_t)), image->width,
            image->height};
  }

  ~State() {
    if (display == nullptr) {
      return;
    }
    if (source != 0) {
      XRenderFreePicture(display, source);
    }
    if (target != 0) {
      XRenderFreePicture(display, target);
    }
    if (pixmap != 0) {
      XFreePixmap(display, pixmap);
    }
    if (attached) {
      XShmDetach(display, &segment);
    }
    if (gc != nullptr) {
      XFreeGC(display, gc);
    }
    XSync(display, False);
    if (image != nullptr) {
      image->data = nullptr; // the segment, not Xlib's to free
      XDestroyImage(image);
    }
    if (segment.shmaddr != nullptr) {
      shmdt(segment.shmaddr);
    }
    XCloseDisplay(display);
  }

  // Waits until the server has read what the last request put in the segment. It answers at
  // once; should it never answer, drawing goes on after a second. A request the server refused
  // (the window gone) gets an error in place of the answer, and the game's own connection to
  // the window hears of it too and ends the game.
  void settle() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (reading) {
      while (reading) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
          break;
        }
        const int type = event->response_type & 0x7F;
        reading = type != completion && type != 0;
        std::free(event);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          give_up - std::chrono::steady_clock::now());
      if (!reading || left.count() <= 0) {
        reading = false;
        break;
      }
      pollfd socket{ConnectionNumber(display), POLLIN, 0};
      poll(&socket, 1, static_cast<int>(left.count()));
    }
  }

  // Shows part of the picture (logical pixels, within it): straight from the segment at scale
  // 1; above, into the pixmap and from there enlarged into the window, only the parts given
  // where there are any (the server's enlarging costs by the area, a request little).
  void put(PixelRect part, std::span<const PixelRect> parts = {}) {
    const Drawable to = pixmap != 0 ? pixmap : window;
    XShmPutImage(display, to, gc, image, part.x, part.y, part.x, part.y,
                 static_cast<unsigned>(part.w), static_cast<unsigned>(part.h), True);
    if (pixmap != 0) {
      for (const PixelRect& r : parts.empty() ? std::span<const PixelRect>(&part, 1) : parts) {
        XRenderComposite(display, PictOpSrc, source, None, target, r.x * scale, r.y * scale, 0, 0,
                         r.x * scale, r.y * scale, static_cast<unsigned>(r.w * scale),
                         static_cast<unsigned>(r.h * scale));
      }
    }
    // Only sends: with xcb reading the events, Xlib's flush no longer looks for any.
    XFlush(display);
    reading = true;
  }

  // The pixmap and the pictures that enlarge it by scale, nearest neighbour; false where the
  // server's Render extension cannot.
  bool enlarging(const XWindowAttributes& attributes) {
    int event = 0, error = 0, major = 0, minor = 0;
    // Transforms and filters came with version 0.6.
    if (!XRenderQueryExtension(display, &event, &error) ||
        XRenderQueryVersion(display, &major, &minor) == 0 || (major == 0 && minor < 6)) {
      return false;
    }
    XRenderPictFormat* window_format = XRenderFindVisualFormat(display, attributes.visual);
    XRenderPictFormat* pixmap_format = XRenderFindStandardFormat(display, PictStandardRGB24);
    if (window_format == nullptr || pixmap_format == nullptr) {
      return false;
    }
    pixmap = XCreatePixmap(display, window, Canvas::width, Canvas::height, 24);
    source = XRenderCreatePicture(display, pixmap, pixmap_format, 0, nullptr);
    target = XRenderCreatePicture(display, window, window_format, 0, nullptr);
    // The window's pixel (x, y) takes the pixmap's (x / scale, y / scale).
    const XFixed unit = XDoubleToFixed(1.0);
    const XFixed part = XDoubleToFixed(1.0 / scale);
    XTransform shrink{{{part, 0, 0}, {0, part, 0}, {0, 0, unit}}};
    XRenderSetPictureTransform(display, source, &shrink);
    XRenderSetPictureFilter(display, source, FilterNearest, nullptr, 0);
    return true;
  }
};

std::unique_ptr<ShmPresenter> ShmPresenter::open(SDL_Window* window, int scale) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  auto s = std::make_unique<State>();
  s->scale = std::max(scale, 1);
  // A connection of its own, so that the server's answers never mix with SDL's events.
  s->display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (s->display == nullptr || !XShmQueryExtension(s->display)) {
    return nullptr;
  }
  s->sdl_window = window;
  s->window = info.info.x11.window;
  XWindowAttributes attributes;
  // SDL picks a direct-colour visual where there is one and fills its colour map with a
  // straight ramp, so a pixel means the same as in true colour.
  if (XGetWindowAttributes(s->display, s->window, &attributes) == 0 || attributes.depth != 24 ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
    return nullptr;
  }
  // The image's rows are a little wider than the picture, so that each starts on a 64-byte
  // cache line and the canvas's 16-pixel tiles fill whole lines: a line written whole need not
  // be read first.
  constexpr int line_pixels = 64 / static_cast<int>(sizeof(std::uint32_t));
  constexpr int image_width = (Canvas::width + line_pixels - 1) / line_pixels * line_pixels;
  s->image = XShmCreateImage(s->display, attributes.visual, 24, ZPixmap, nullptr, &s->segment,
                             image_width, Canvas::height);
  if (s->image == nullptr || !takes_canvas_pixels(*s->image, *attributes.visual)) {
    return nullptr;
  }
  s->segment.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(s->image->bytes_per_line) * s->image->height,
             IPC_CREAT | 0600);
  if (s->segment.shmid < 0) {
    return nullptr;
  }
  void* memory = shmat(s->segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(s->segment.shmid, IPC_RMID, nullptr);
    return nullptr;
  }
  s->segment.shmaddr = static_cast<char*>(memory);
  s->image->data = s->segment.shmaddr;
  s->segment.readOnly = False;
  // A server on another machine refuses the segment; only the answer to a round trip tells.
  attach_failed = false;
  XErrorHandler before = XSetErrorHandler(trap_attach);
  XShmAttach(s->display, &s->segment);
  XSync(s->display, False);
  XSetErrorHandler(before);
  // Marked for removal now, the segment goes once both sides have let go, whatever happens.
  shmctl(s->segment.shmid, IPC_RMID, nullptr);
  if (attach_failed) {
    return nullptr;
  }
  s->attached = true;
  s->gc = XCreateGC(s->display, s->window, 0, nullptr);
  XSetForeground(s->display, s->gc, 0); // black, for the part of a larger window beyond
  XSetGraphicsExposures(s->display, s->gc, False);
  s->completion = XShmGetEventBase(s->display) + ShmCompletion;
  if (s->scale > 1 && !s->enlarging(attributes)) {
    return nullptr;
  }
  // From here on the connection's events, the completions and any error for a request that
  // has no reply, are read straight from xcb, without Xlib looking for them at every flush.
  s->connection = XGetXCBConnection(s->display);
  XSetEventQueueOwner(s->display, XCBOwnsEventQueue);
  return std::unique_ptr<ShmPresenter>(new ShmPresenter(std::move(s)));
}

ShmPresenter::ShmPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}

ShmPresenter::~ShmPresenter() = default;

int ShmPresenter::scale() const { return state_->scale; }

Frame ShmPresenter::frame() {
  State& s = *state_;
  // The canvas draws into the segment itself, once the server has read what was last shown.
  s.settle();
  Frame whole = s.image_frame();
  whole.width = Canvas::width;
  return whole;
}

void ShmPresenter::present(PixelRect dirty, std::span<const PixelRect> parts) {
  // The server clips to the window; the rectangle must only stay within the picture.
  const int x0 = std::max(dirty.x, 0), y0 = std::max(dirty.y, 0);
  const int x1 = std::min(dirty.x + dirty.w, Canvas::width);
  const int y1 = std::min(dirty.y + dirty.h, Canvas::height);
  if (x1 <= x0 || y1 <= y0) {
    return;
  }
  state_->settle();
  state_->put({x0, y0, x1 - x0, y1 - y0}, parts);
}

void ShmPresenter::repaint() {
  State& s = *state_;
  // The window's size as SDL has it from the server's notices, not asked of the server: with
  // xcb owning this connection's events, Xlib would take a refused request that has a reply
  // (the window destroyed by another program) for a broken connection. A window that is gone
  // refuses the drawing below, and the game's own connection hears of it (see settle()).
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(s.sdl_window, &width, &height);
  const auto w = static_cast<unsigned>(std::max(width, 0));
  const auto h = static_cast<unsigned>(std::max(height, 0));
  // Black only beyond the picture: it covers the rest.
  const auto pw = static_cast<unsigned>(Canvas::width * s.scale);
  const auto ph = static_cast<unsigned>(Canvas::height * s.scale);
  if (w > pw) {
    XFillRectangle(s.display, s.window, s.gc, static_cast<int>(pw), 0, w - pw, h);
  }
  if (h > ph) {
    XFillRectangle(s.display, s.window, s.gc, 0, static_cast<int>(ph), std::min(w, pw), h - ph);
  }
  s.settle();
  s.put({0, 0, Canvas::width, Canvas::height});
}

} // namespace quarnix::x11

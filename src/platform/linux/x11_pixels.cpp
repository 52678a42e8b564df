#include "platform/x11_pixels.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace kelvane {

struct WindowPixels::State {
  Display* display = nullptr;
  std::uint64_t window = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool shared = false;
  bool refused = false;  // the window's visual takes no 32-bit BGRA pixels
  // A shared put went that the server may not have read yet.
  bool put_unread = false;
  std::vector<std::uint8_t> own;  // the picture when no memory is shared

  void release() {
    if (image) {
      if (shared) {
        XShmDetach(display, &shm);
        XSync(display, False);
      }
      image->data = nullptr;  // the bytes are the segment's or `own`'s, not Xlib's to free
      XDestroyImage(image);
      image = nullptr;
    }
    if (shared) {
      shmdt(shm.shmaddr);
      shared = false;
    }
    put_unread = false;
    if (gc) XFreeGC(display, gc);
    gc = nullptr;
    own.clear();
    own.shrink_to_fit();
  }

  // The server handles a client's requests in order: the answer to the pointer's question asked
  // after the put means it has read the put's pixels. The game asks it with every put, so this
  // seldom waits itself.
  void wait_put_read() {
    if (!put_unread) return;
    XSync(display, False);
    put_unread = false;
  }

  ~State() { release(); }
};

namespace {

// A shared segment the server attached, or none; marked for removal at once, so it goes with the
// last of the two that detaches.
bool attach_shared(Display* display, XShmSegmentInfo& shm, std::size_t bytes) {
  if (!XShmQueryExtension(display)) return false;
  shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (shm.shmid < 0) return false;
  shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  if (shm.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(shm.shmid, IPC_RMID, nullptr);
    return false;
  }
  shm.readOnly = True;
  // A server on another machine cannot attach: an error, not an answer, so it is caught.
  static thread_local bool failed = false;
  failed = false;
  XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) -> int {
    failed = true;
    return 0;
  });
  const Bool attached = XShmAttach(display, &shm);
  XSync(display, False);
  XSetErrorHandler(before);
  shmctl(shm.shmid, IPC_RMID, nullptr);
  if (!attached || failed) {
    shmdt(shm.shmaddr);
    return false;
  }
  return true;
}

}  // namespace

WindowPixels::WindowPixels() : state_(std::make_unique<State>()) {}
WindowPixels::~WindowPixels() = default;

std::span<std::uint8_t> WindowPixels::picture(const DesktopHandle& handle, std::uint32_t width, std::uint32_t height,
                                              bool& fresh) {
  State& s = *state_;
  auto* display = static_cast<Display*>(handle.display);
  if (!display || width == 0 || height == 0) return {};
  if (s.display == display && s.window == handle.window && s.width == width && s.height == height) {
    if (s.refused) return {};
    s.wait_put_read();
    return {reinterpret_cast<std::uint8_t*>(s.image->data), std::size_t{width} * height * 4};
  }
  if (s.display) s.release();
  fresh = true;
  s.display = display;
  s.window = handle.window;
  s.width = width;
  s.height = height;
  s.refused = true;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, handle.window, &attributes)) return {};
  const Visual* visual = attributes.visual;
  if ((attributes.depth != 24 && attributes.depth != 32) || visual->red_mask != 0xff0000 ||
      visual->green_mask != 0xff00 || visual->blue_mask != 0xff || ImageByteOrder(display) != LSBFirst) {
    return {};
  }
  const std::size_t bytes = std::size_t{width} * height * 4;
  if (attach_shared(display, s.shm, bytes)) {
    s.image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, s.shm.shmaddr,
                              &s.shm, width, height);
    s.shared = s.image != nullptr;
    if (!s.shared) {
      XShmDetach(display, &s.shm);
      shmdt(s.shm.shmaddr);
    }
  }
  if (!s.image) {
    s.own.assign(bytes, 0);
    s.image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                           reinterpret_cast<char*>(s.own.data()), width, height, 32, static_cast<int>(width * 4));
  }
  if (!s.image || s.image->bits_per_pixel != 32 || s.image->bytes_per_line != static_cast<int>(width * 4)) {
    s.release();
    return {};
  }
  s.gc = XCreateGC(display, handle.window, 0, nullptr);
  s.refused = false;
  return {reinterpret_cast<std::uint8_t*>(s.image->data), bytes};
}

std::optional<PointerAnswer> WindowPixels::put(const DesktopHandle& handle, std::span<const ScreenRect> rects) {
  State& s = *state_;
  if (!s.image || s.refused || s.window != handle.window) return std::nullopt;
  // Shared puts go through xcb, as the pointer's question does: Xlib and xcb each write what they
  // hold to the server as the other takes the connection, and each write wakes it.
  xcb_connection_t* connection = XGetXCBConnection(s.display);
  for (const ScreenRect& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    if (s.shared) {
      xcb_shm_put_image(connection, xcb_drawable_t(handle.window), xcb_gcontext_t(XGContextFromGC(s.gc)),
                        std::uint16_t(s.width), std::uint16_t(s.height), std::uint16_t(r.x), std::uint16_t(r.y),
                        std::uint16_t(r.width), std::uint16_t(r.height), std::int16_t(r.x), std::int16_t(r.y),
                        std::uint8_t(s.image->depth), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, xcb_shm_seg_t(s.shm.shmseg), 0);
      // The server reads shared memory when it gets to the request: the next frame may not write
      // it before then (`picture` makes sure).
      s.put_unread = true;
    } else {
      XPutImage(s.display, handle.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.width),
                static_cast<unsigned>(r.height));
    }
  }
  const std::uint32_t asked = ask_pointer(handle);
  // Sent now, so the window shows this frame now.
  XFlush(s.display);
  xcb_flush(connection);
  std::optional<PointerAnswer> answer = answer_pointer(handle, asked);
  // The server answers in order: it has read the put's pixels too.
  if (answer) s.put_unread = false;
  return answer;
}

}  // namespace kelvane

// The desktop's clipboard as another program on the test's display sees it: what the game copied,
// read the way a chat window would paste it, and a text of the test's own put there for the game to
// paste, served for as long as the test holds it.
#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Status
#undef Bool

namespace kelvane::test {

// The clipboard's text as UTF-8, once its owner has answered within the limit; none when nobody
// holds it or no answer came.
inline std::optional<std::string> clipboard_text(const XDisplay& x,
                                                 std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  Display* display = XOpenDisplay(x.name().c_str());
  if (!display) return std::nullopt;
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom into = XInternAtom(display, "KELVANE_TEST_PASTE", False);
  std::optional<std::string> text;
  if (XGetSelectionOwner(display, clipboard) != 0) {
    XConvertSelection(display, clipboard, utf8, into, window, CurrentTime);
    XFlush(display);
    const auto end = std::chrono::steady_clock::now() + limit;
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < end) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionNotify || event.xselection.requestor != window) continue;
        answered = true;
        if (event.xselection.property == 0) break;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
          text = std::string(reinterpret_cast<const char*>(data), count);
          XFree(data);
        }
        break;
      }
      if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return text;
}

// A text the test puts on the clipboard: it answers every program that asks to paste, until it is
// destroyed or another program copies.
class ClipboardText {
 public:
  ClipboardText(const XDisplay& x, std::string text) : text_(std::move(text)) {
    display_ = XOpenDisplay(x.name().c_str());
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    targets_ = XInternAtom(display_, "TARGETS", False);
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    XSync(display_, False);
    owned_ = XGetSelectionOwner(display_, clipboard_) == window_;
    server_ = std::jthread([this](std::stop_token stop) { serve(stop); });
  }
  ~ClipboardText() {
    if (server_.joinable()) {
      server_.request_stop();
      server_.join();
    }
    if (display_) XCloseDisplay(display_);
  }
  ClipboardText(const ClipboardText&) = delete;
  ClipboardText& operator=(const ClipboardText&) = delete;

  bool ok() const { return owned_; }

 private:
  void serve(std::stop_token stop) {
    while (!stop.stop_requested()) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) answer(event.xselectionrequest);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  void answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // An old client names no property: the target is the property then.
    const Atom property = request.property != 0 ? request.property : request.target;
    reply.property = 0;
    if (request.target == targets_) {
      const Atom offered[] = {targets_, utf8_, XA_STRING};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 3);
      reply.property = property;
    } else if (request.target == utf8_ || request.target == XA_STRING) {
      XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
      reply.property = property;
    }
    XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(display_);
  }

  std::string text_;
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom clipboard_ = 0, utf8_ = 0, targets_ = 0;
  bool owned_ = false;
  std::jthread server_;
};

}  // namespace kelvane::test

/*
 * Asks the X server about the program's window and the desktop around it, and sends it changes
 * such as icons, focus and stacking. The free functions work on the Xlib connection in a
 * DesktopHandle and do nothing, or give an empty or false answer, when it is null. The pointer is
 * read in one go by query_pointer, or asked for by ask_pointer and fetched later by
 * answer_pointer; read_pointer turns either answer into window coordinates. Windows are often
 * compared by their top-level, since a window manager may put a frame around them. DisplayWait
 * sleeps until an event, a wake or a deadline.
 */
#include "platform/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

namespace kelvane {

namespace {

Display* display_of(const DesktopHandle& handle) { return static_cast<Display*>(handle.display); }

struct XFreeDeleter {
  void operator()(void* data) const {
    if (data) XFree(data);
  }
};

// One property of `window` as 32-bit items (longs on the client side); none when it is missing or
// of another format.
std::optional<std::vector<long>> long_property(Display* display, Window window, const char* name, Atom type) {
  // True looks the atom up without creating it: a name the server has never heard of cannot be a
  // property of any window.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return std::nullopt;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads at most 1024 items from the start; a longer property is cut there.
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actual, &format, &count, &after, &data) !=
      Success)
    return std::nullopt;
  // Owned before the checks, so the data is freed on the early return as well.
  std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
  if (actual != type || format != 32 || !data) return std::nullopt;
  // Xlib hands over 32-bit items as longs, 8 bytes each on 64-bit Linux. A property that exists
  // but is empty gives an empty vector, which active_window tells apart from a missing one.
  const long* items = reinterpret_cast<const long*>(data);
  return std::vector<long>(items, items + count);
}

// The top-level child of the root that holds `window` (the window itself, or its manager's frame).
Window top_level(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  Window at = window;
  // Climbs one parent at a time: for window 5 in frame 9 on the root, the answer is 9. A failed
  // query, as for a window that has gone, falls back to the window asked about, and the bound
  // keeps the walk finite.
  for (int depth = 0; depth < 64; ++depth) {
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root || parent == None) return at;
    at = parent;
  }
  return at;
}

// The pointer is asked after every frame: the window's top-level is remembered, and looked up again
// only when the pointer is over another one (a window manager came or went and framed it anew).
Window window_top_level(Display* display, Window window, Window under_pointer) {
  struct Known {
    Display* display = nullptr;
    Window window = None;
    Window top = None;
  };
  static thread_local Known known;
  // A new frame under the pointer does not match the remembered one, so the tree is walked again.
  // While the pointer is over some other window, nothing matches and each call walks. The memory
  // is per thread and needs no lock.
  if (known.display == display && known.window == window && known.top == under_pointer) return known.top;
  known = Known{display, window, top_level(display, window)};
  return known.top;
}

}  // namespace

std::optional<DesktopPrepared> prepare_x11_desktop() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  DesktopPrepared prepared;
  XVisualInfo info{};
  // A 32-bit TrueColor visual has room for alpha beside 24 bits of colour. Without one,
  // argb_visual keeps its default.
  if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info)) prepared.argb_visual = info.visualid;
  // SDL sets its undecorated hint only through an atom that already exists on the server.
  XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XSync(display, False);
  // font_dpi looks only at the display, so a window of 0 will do.
  prepared.dpi = font_dpi(DesktopHandle{display, 0});
  XCloseDisplay(display);
  return prepared;
}

bool compositor_running(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return false;
  // A compositing manager owns a selection named after its screen, _NET_WM_CM_S0 for screen 0, so
  // an owner means that one is running.
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  const Atom atom = XInternAtom(display, name.c_str(), False);
  return XGetSelectionOwner(display, atom) != None;
}

bool display_answers(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

std::optional<bool> compositor_on_display(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  // No value means that the display could not be opened; false means that it opened and has no
  // compositor.
  if (!display) return std::nullopt;
  const bool running = compositor_running(DesktopHandle{display, 0});
  XCloseDisplay(display);
  return running;
}

std::optional<ScreenRect> work_area(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return std::nullopt;
  // The window manager keeps this on the root, with four numbers for each virtual desktop. The
  // whole list is handed on to work_area_of.
  const auto values = long_property(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
  if (!values) return std::nullopt;
  return work_area_of(*values);
}

std::optional<float> font_dpi(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return std::nullopt;
  // Xlib fetched this string when the connection was opened and owns it, so it is not freed here
  // and does not follow later changes.
  const char* resources = XResourceManagerString(display);
  if (!resources) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return std::nullopt;
  std::optional<float> dpi;
  char* type = nullptr;
  XrmValue value{};
  // value.addr points into the database, so the number is read before the database is destroyed.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) dpi = font_dpi_of(value.addr);
  XrmDestroyDatabase(database);
  return dpi;
}

void set_input_passes(const DesktopHandle& handle, bool passes) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  int event_base = 0;
  int error_base = 0;
  if (!XShapeQueryExtension(display, &event_base, &error_base)) return;
  const Window window = handle.window;
  if (passes) {
    // Zero rectangles make an empty input region: the window is still drawn, but clicks go to
    // whatever lies beneath it.
    XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  } else {
    // No mask: the input region is the whole window again.
    XShapeCombineMask(display, window, ShapeInput, 0, 0, None, ShapeSet);
  }
  // No call above waits for a reply to the change, so without a flush it could sit in Xlib's
  // buffer.
  XFlush(display);
}

void set_undecorated(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // Format 32 data is passed as longs whatever their size, so a 32-bit type would be misread on a
  // 64-bit system.
  const long hints[5] = {2 /* decorations given */, 0, 0 /* no decorations */, 0, 0};
  XChangeProperty(display, handle.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(display);
}

void set_window_icons(const DesktopHandle& handle, std::span<const IconPicture> pictures) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  // All pictures go into one list, each as width, height and then its pixels: 16 by 16 takes 258
  // items. Writing it replaces the icons set before.
  std::vector<long> items;
  for (const IconPicture& picture : pictures) {
    items.push_back(long(picture.width));
    items.push_back(long(picture.height));
    for (std::uint32_t pixel : picture.argb) items.push_back(long(pixel));
  }
  const Atom atom = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, handle.window, atom, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), int(items.size()));
  XFlush(display);
}

std::optional<double> idle_seconds(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return std::nullopt;
  int event_base = 0;
  int error_base = 0;
  if (!XScreenSaverQueryExtension(display, &event_base, &error_base)) return std::nullopt;
  std::unique_ptr<XScreenSaverInfo, XFreeDeleter> info(XScreenSaverAllocInfo());
  if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info.get())) return std::nullopt;
  // The server counts milliseconds since the last input, so 2500 gives 2.5.
  return double(info->idle) / 1000.0;
}

bool screen_saver_on(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return false;
  int event_base = 0;
  int error_base = 0;
  if (!XScreenSaverQueryExtension(display, &event_base, &error_base)) return false;
  std::unique_ptr<XScreenSaverInfo, XFreeDeleter> info(XScreenSaverAllocInfo());
  if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info.get())) return false;
  // A saver that is disabled or still waiting reports another state. A monitor sent to sleep by
  // DPMS is a separate matter, which display_off asks about.
  return info->state == ScreenSaverOn;
}

bool display_off(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return false;
  int event_base = 0;
  int error_base = 0;
  if (!DPMSQueryExtension(display, &event_base, &error_base) || !DPMSCapable(display)) return false;
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  // With DPMS disabled the level is not considered, and the display counts as on.
  if (!DPMSInfo(display, &level, &enabled) || !enabled) return false;
  // Standby and suspend count as off too, not only the deepest level.
  return level != DPMSModeOn;
}

namespace {

// A window of another client may go at any moment: its errors are expected and ignored while a
// foreign window is asked about.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// Swaps in ignore_error for as long as the object lives. Xlib has one error handler for the whole
// process, so errors from other connections are ignored during that time too.
class IgnoredErrors {
 public:
  explicit IgnoredErrors(Display* display) : display_(display) {
    // Errors arrive later than the requests that caused them. This wait lets those of earlier
    // requests reach the old handler first.
    XSync(display_, False);
    before_ = XSetErrorHandler(ignore_error);
  }
  ~IgnoredErrors() {
    // The same wait at the end: errors from requests made in the scope must come in before the old
    // handler is back, or they would reach it.
    XSync(display_, False);
    XSetErrorHandler(before_);
  }
  IgnoredErrors(const IgnoredErrors&) = delete;
  IgnoredErrors& operator=(const IgnoredErrors&) = delete;

 private:
  Display* display_;
  XErrorHandler before_ = nullptr;
};

std::optional<ScreenRect> root_rect(Display* display, Window window) {
  Window root = None;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth)) return std::nullopt;
  // The x and y from XGetGeometry are relative to the parent, which may be a frame, so the corner
  // is translated to the root: a window at 4,24 in a borderless frame at 100,50 lies at 104,74.
  // The size leaves out the border.
  int root_x = 0, root_y = 0;
  Window child = None;
  if (!XTranslateCoordinates(display, window, root, 0, 0, &root_x, &root_y, &child)) return std::nullopt;
  return ScreenRect{root_x, root_y, std::int32_t(width), std::int32_t(height)};
}

// What the foreground check reads of a window another program owns.
WindowHints hints_of(Display* display, Window window) {
  // A missing property becomes an empty list, the same as a window that sets no hints.
  return WindowHints{long_property(display, window, "_NET_WM_STATE", XA_ATOM).value_or(std::vector<long>{}),
                     long_property(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM).value_or(std::vector<long>{})};
}

// An atom the server already knows, 0 (None) for one it does not.
long known_atom(Display* display, const char* name) { return long(XInternAtom(display, name, True)); }

// One look at the property: the game's own window asks at every frame.
bool maximised_both_ways(Display* display, Window window) {
  const auto values = long_property(display, window, "_NET_WM_STATE", XA_ATOM);
  if (!values) return false;
  const auto holds = [&](const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    return atom != None && std::find(values->begin(), values->end(), long(atom)) != values->end();
  };
  // Both are needed: a window stretched in one direction only does not count as maximised.
  return holds("_NET_WM_STATE_MAXIMIZED_VERT") && holds("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// The active window: the window manager's answer when one gives it, else the focus.
Window active_window(Display* display) {
  const Window root = DefaultRootWindow(display);
  // An empty list or a None from the manager means that no window is active, and the focus is then
  // not asked.
  if (const auto active = long_property(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW))
    return active->empty() ? None : Window((*active)[0]);
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // Focus that follows the pointer or rests on the root names no program's window.
  if (focus == PointerRoot || focus == root) return None;
  return focus;
}

}  // namespace

ForegroundAnswer foreground_of(const DesktopHandle& handle, std::span<const ScreenRect> monitors) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return {};
  // Set before the first question about a foreign window and kept until the return. A window that
  // closes midway then makes a query fail, where Xlib's default handler would end the program.
  IgnoredErrors ignored(display);
  const Window active = active_window(display);
  if (active == None) return {};
  const Window front = top_level(display, active);
  // Top-levels are compared because the active window may sit inside a frame. An empty answer
  // means that our own window is in front or that none is active.
  if (front == top_level(display, Window(handle.window))) return {};
  ForegroundAnswer answer{std::uint64_t(front), 0};
  const HintAtoms atoms{known_atom(display, "_NET_WM_STATE_FULLSCREEN"), known_atom(display, "_NET_WM_STATE_MAXIMIZED_VERT"),
                        known_atom(display, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                        known_atom(display, "_NET_WM_WINDOW_TYPE_DESKTOP"), known_atom(display, "_NET_WM_WINDOW_TYPE_DOCK")};
  // Hints are set on the client's own window, while `front` may be the manager's frame around it,
  // so both are read.
  const std::array<WindowHints, 2> hints{hints_of(display, active), hints_of(display, front)};
  if (hints_make_ordinary(hints, atoms)) return answer;
  std::vector<ScreenRect> screens(monitors.begin(), monitors.end());
  // With no monitors given, the whole default screen is used as the only one.
  if (screens.empty()) {
    const int screen = DefaultScreen(display);
    screens.push_back(ScreenRect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
  }
  const std::optional<ScreenRect> theirs = root_rect(display, front);
  const std::optional<ScreenRect> ours = root_rect(display, top_level(display, Window(handle.window)));
  // kind stays 0 for a window that is in front without covering our monitor, and also when either
  // rectangle cannot be read.
  if (theirs && ours && covers_our_monitor(*theirs, *ours, screens)) answer.kind = 1;
  return answer;
}

void hand_focus_back(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == None || focus == PointerRoot) return;
  const Window ours = top_level(display, Window(handle.window));
  IgnoredErrors ignored(display);
  // Focus held by another program's window is left alone.
  if (top_level(display, focus) != ours) return;
  // With PointerRoot, the keyboard goes to whichever window is under the pointer.
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XFlush(display);
}

void raise_window(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  // Stacking is decided among siblings. Raising a window inside its own frame would not move it
  // above other programs, so the top-level is raised.
  XRaiseWindow(display, top_level(display, Window(handle.window)));
  XFlush(display);
}

bool window_hidden(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, handle.window, &attributes)) return false;
  // This covers a window that is not mapped and one that is mapped inside an unmapped parent.
  if (attributes.map_state != IsViewable) return true;
  const Atom wm_state = XInternAtom(display, "WM_STATE", True);
  if (wm_state == None) return false;
  // WM_STATE is both the name and the type of the property. It catches a window that the manager
  // calls iconic although it is still viewable.
  const auto state = long_property(display, handle.window, "WM_STATE", wm_state);
  return state && !state->empty() && (*state)[0] == IconicState;
}

bool window_maximised(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return false;
  return maximised_both_ways(display, Window(handle.window));
}

void ask_maximised(const DesktopHandle& handle, bool maximised) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window(handle.window);
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = maximised ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 1;  // asked by an application
  // The state of a mapped window is the manager's to change, so the request goes to the root,
  // where the manager listens, and the property is not written here. The manager may refuse;
  // window_maximised shows the outcome.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

std::optional<PointerQuery> query_pointer(const DesktopHandle& handle, std::optional<RootCorner>& corner) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return std::nullopt;
  Window root = None;
  Window child = None;
  int root_x = 0, root_y = 0, on_root_x = 0, on_root_y = 0;
  unsigned int mask = 0;
  PointerAnswer answer;
  // This waits for the server's answer. False means that the pointer is on another screen, and
  // read_pointer then gives no value.
  answer.same_screen = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &on_root_x,
                                     &on_root_y, &mask) != False;
  answer.root_x = root_x;
  answer.root_y = root_y;
  answer.child = child;
  answer.mask = static_cast<std::uint16_t>(mask);
  return read_pointer(handle, answer, corner);
}

std::uint32_t ask_pointer(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return 0;
  // Returns without waiting for the reply. The sequence number identifies it for answer_pointer,
  // which must use the same display, as the number means nothing on another connection.
  return xcb_query_pointer(XGetXCBConnection(display), xcb_window_t(DefaultRootWindow(display))).sequence;
}

std::optional<PointerAnswer> answer_pointer(const DesktopHandle& handle, std::uint32_t asked) {
  Display* display = display_of(handle);
  if (!display) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  // A cookie holds only the sequence number, so it can be rebuilt here. The call blocks if the
  // reply has not come yet, and a reply can be fetched only once.
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(XGetXCBConnection(display), xcb_query_pointer_cookie_t{asked}, &error);
  std::free(error);  // xcb allocates both with malloc
  if (!reply) return std::nullopt;
  PointerAnswer answer;
  answer.root_x = reply->root_x;
  answer.root_y = reply->root_y;
  answer.child = reply->child;
  answer.mask = reply->mask;
  answer.same_screen = reply->same_screen != 0;
  std::free(reply);
  return answer;
}

std::optional<PointerQuery> read_pointer(const DesktopHandle& handle, const PointerAnswer& answer,
                                         std::optional<RootCorner>& corner) {
  Display* display = display_of(handle);
  if (!display || !handle.window || !answer.same_screen) return std::nullopt;
  const Window root = DefaultRootWindow(display);
  // The caller keeps the corner between calls, which saves a round trip. It has to be emptied when
  // the window moves, or positions are measured from the old place; window_change_of marks the
  // events that can mean a move.
  if (!corner) {
    Window inner = None;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(display, static_cast<Window>(handle.window), root, 0, 0, &x, &y, &inner))
      return std::nullopt;
    corner = RootCorner{x, y};
  }
  const auto child = static_cast<Window>(answer.child);
  PointerQuery query;
  // A pointer at 500,300 with the corner at 104,74 gives 396,226. Left of or above the window the
  // numbers are negative.
  query.x = answer.root_x - corner->x;
  query.y = answer.root_y - corner->y;
  // Only the first three buttons count; the wheel, which X reports as buttons 4 and 5, does not.
  query.button_down = (answer.mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
  // `child` is the root's direct child under the pointer, so it is compared with our top-level and
  // not with the window itself. None means bare root.
  query.over_window = child != None && child == window_top_level(display, Window(handle.window), child);
  return query;
}

WindowChange window_change_of(const DesktopHandle& handle, const void* x_event) {
  WindowChange change;
  Display* display = display_of(handle);
  if (!display || !handle.window || !x_event) return change;
  const XEvent& event = *static_cast<const XEvent*>(x_event);
  const Window ours = Window(handle.window);
  // An event about any other window leaves both flags as they were, since each case compares with
  // our own.
  switch (event.type) {
    // A reparenting manager moves its frame and tells the window by a sent ConfigureNotify.
    case ConfigureNotify: change.place = event.xconfigure.window == ours; break;
    case ReparentNotify: change.place = event.xreparent.window == ours; break;
    case MapNotify: change.place = event.xmap.window == ours; break;
    case GravityNotify: change.place = event.xgravity.window == ours; break;
    case PropertyNotify: {
      static thread_local Display* known = nullptr;
      static thread_local Atom state = None;
      // The atom is remembered per thread and looked up again only when the display differs, so a
      // stream of property events does not ask each time.
      if (known != display) {
        known = display;
        state = XInternAtom(display, "_NET_WM_STATE", False);
      }
      change.state = event.xproperty.window == ours && event.xproperty.atom == state;
      break;
    }
    default: break;
  }
  return change;
}

// Non-blocking, so reading an empty counter returns at once. If eventfd fails, the descriptor is
// negative: wake then does nothing and wait watches the display alone.
DisplayWait::DisplayWait() : wake_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DisplayWait::~DisplayWait() {
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void DisplayWait::wake() {
  // Only the first wake since the last take_wakes writes; later ones find woken_ already set and
  // skip the system call.
  if (wake_fd_ < 0 || woken_.exchange(true)) return;
  const std::uint64_t one = 1;
  // A full counter already wakes the wait: a failed write loses nothing.
  (void)!::write(wake_fd_, &one, sizeof one);
}

void DisplayWait::take_wakes() {
  // Until this clears woken_, further calls of wake write nothing, so it has to run after a wait
  // that was woken. With no wake marked, the read is skipped.
  if (wake_fd_ < 0 || !woken_.exchange(false)) return;
  std::uint64_t count = 0;
  (void)!::read(wake_fd_, &count, sizeof count);  // nothing to read (EAGAIN) is no wake
}

bool DisplayWait::queued(const DesktopHandle& handle) {
  auto* display = static_cast<Display*>(handle.display);
  // QueuedAlready counts the events Xlib has already read and does not touch the connection.
  return display && XEventsQueued(display, QueuedAlready) > 0;
}

// True means that the caller should look for work, even after an error or without a display. False
// means only that the deadline passed first. With no deadline the wait has no limit.
bool DisplayWait::wait(const DesktopHandle& handle, std::optional<std::chrono::steady_clock::time_point> deadline) {
  auto* display = static_cast<Display*>(handle.display);
  if (!display || queued(handle)) return true;
  // Requests still in the buffer would wait with us. The flush also reads what the server has sent
  // into the queue, leaving the socket quiet: an event read so is taken now, not at the deadline.
  XFlush(display);
  if (queued(handle)) return true;
  std::array<pollfd, 2> fds{pollfd{ConnectionNumber(display), POLLIN, 0}, pollfd{wake_fd_, POLLIN, 0}};
  for (;;) {
    timespec left{};
    const timespec* timeout = nullptr;
    if (deadline) {
      // Worked out afresh on each pass, so an interrupted wait still ends at the same moment. A
      // deadline already past is held at 0, as ppoll rejects a negative time.
      const auto ns = std::max<std::int64_t>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - std::chrono::steady_clock::now()).count(), 0);
      // With 1.5 seconds left, 1,500,000,000 ns split into 1 second and 500,000,000 ns.
      left.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
      left.tv_nsec = static_cast<long>(ns % 1'000'000'000);
      timeout = &left;
    }
    // Without an eventfd only the first entry is passed, and fds[1].revents keeps its initial 0.
    const int got = ::ppoll(fds.data(), wake_fd_ >= 0 ? 2 : 1, timeout, nullptr);
    if (got > 0) {
      // A wake written after `take_wakes` looked is read here, or it would end every later wait.
      if ((fds[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        (void)!::read(wake_fd_, &count, sizeof count);
      }
      return true;
    }
    if (got == 0) return false;
    // A signal only interrupts the sleep, so EINTR goes round again.
    if (errno != EINTR) return true;  // the caller looks for itself
  }
}

}  // namespace kelvane

#include "platform/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/extensions/shape.h>

#include <cstdlib>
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
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return std::nullopt;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actual, &format, &count, &after, &data) !=
      Success)
    return std::nullopt;
  std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
  if (actual != type || format != 32 || !data) return std::nullopt;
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
  for (int depth = 0; depth < 64; ++depth) {
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root || parent == None) return at;
    at = parent;
  }
  return at;
}

}  // namespace

std::optional<DesktopPrepared> prepare_x11_desktop() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  DesktopPrepared prepared;
  XVisualInfo info{};
  if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info)) prepared.argb_visual = info.visualid;
  // SDL sets its undecorated hint only through an atom that already exists on the server.
  XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XSync(display, False);
  prepared.dpi = font_dpi(DesktopHandle{display, 0});
  XCloseDisplay(display);
  return prepared;
}

bool compositor_running(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return false;
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  const Atom atom = XInternAtom(display, name.c_str(), False);
  return XGetSelectionOwner(display, atom) != None;
}

std::optional<bool> compositor_on_display(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return std::nullopt;
  const bool running = compositor_running(DesktopHandle{display, 0});
  XCloseDisplay(display);
  return running;
}

std::optional<ScreenRect> work_area(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return std::nullopt;
  const auto values = long_property(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
  if (!values || values->size() < 4 || (*values)[2] <= 0 || (*values)[3] <= 0) return std::nullopt;
  return ScreenRect{std::int32_t((*values)[0]), std::int32_t((*values)[1]), std::int32_t((*values)[2]),
                    std::int32_t((*values)[3])};
}

std::optional<float> font_dpi(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return std::nullopt;
  const char* resources = XResourceManagerString(display);
  if (!resources) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return std::nullopt;
  std::optional<float> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    char* end = nullptr;
    const float read = std::strtof(value.addr, &end);
    if (end != value.addr && read > 0.0f && read < 10000.0f) dpi = read;
  }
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
    XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  } else {
    // No mask: the input region is the whole window again.
    XShapeCombineMask(display, window, ShapeInput, 0, 0, None, ShapeSet);
  }
  XFlush(display);
}

void set_undecorated(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  const long hints[5] = {2 /* decorations given */, 0, 0 /* no decorations */, 0, 0};
  XChangeProperty(display, handle.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(display);
}

void set_window_icons(const DesktopHandle& handle, std::span<const IconPicture> pictures) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return;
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
  if (!DPMSInfo(display, &level, &enabled) || !enabled) return false;
  return level != DPMSModeOn;
}

std::uint8_t foreground_kind(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display) return 2;
  const auto active = long_property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (!active || active->empty()) return 2;
  const Window window = Window((*active)[0]);
  if (window == None) return 2;
  return window == handle.window ? 0 : 1;
}

bool window_hidden(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, handle.window, &attributes)) return false;
  if (attributes.map_state != IsViewable) return true;
  const Atom wm_state = XInternAtom(display, "WM_STATE", True);
  if (wm_state == None) return false;
  const auto state = long_property(display, handle.window, "WM_STATE", wm_state);
  return state && !state->empty() && (*state)[0] == IconicState;
}

bool cursor_over_window(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return false;
  Window root = None;
  Window child = None;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y, &mask))
    return false;
  return child != None && child == top_level(display, handle.window);
}

std::optional<PointerQuery> query_pointer(const DesktopHandle& handle) {
  Display* display = display_of(handle);
  if (!display || !handle.window) return std::nullopt;
  Window root = None;
  Window child = None;
  int root_x = 0, root_y = 0, on_root_x = 0, on_root_y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &on_root_x, &on_root_y,
                     &mask))
    return std::nullopt;
  Window inner = None;
  int x = 0, y = 0;
  if (!XTranslateCoordinates(display, root, static_cast<Window>(handle.window), root_x, root_y, &x, &y, &inner))
    return std::nullopt;
  PointerQuery query;
  query.x = x;
  query.y = y;
  query.button_down = (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
  query.over_window = child != None && child == top_level(display, handle.window);
  return query;
}

}  // namespace kelvane

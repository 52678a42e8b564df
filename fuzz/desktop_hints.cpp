// What other programs set on the X desktop that the desktop watch reads, without a display: the
// window manager's `_NET_WORKAREA` (any 32-bit items) as bring-to-front centres a lost window in it,
// Xft.dpi's text, and the foreground window's `_NET_WM_STATE` and `_NET_WM_WINDOW_TYPE` atoms with
// the top-levels' rectangles (X's 16-bit coordinates and sizes) as the foreground check reads them.
// Input: the atoms, the two windows' hints, the rectangles and monitors, the work area's items, our
// window's rectangle, then the dpi text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/x11_desktop.h"
#include "window/placement.h"

using namespace kelvane;

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t u32() {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n = n << 8 | byte();
    return n;
  }
  // A property's 32-bit item as Xlib hands it over in a long: either extension of the 32 bits.
  long item() {
    const std::uint32_t n = u32();
    return byte() & 1 ? long(n) : long(std::int32_t(n));
  }
  // An atom: mostly one of a few small numbers, so the hints meet the atoms they are compared with.
  long atom() { return long(byte() % 8); }
  std::vector<long> atoms() {
    std::vector<long> out(byte() % 6);
    for (long& a : out) a = atom();
    return out;
  }
  // A rectangle as the X server gives one: 16-bit signed corner, 16-bit unsigned size.
  ScreenRect rect() {
    const auto x = std::int16_t(u32());
    const auto y = std::int16_t(u32());
    return ScreenRect{x, y, std::int32_t(std::uint16_t(u32())), std::int32_t(std::uint16_t(u32()))};
  }
  std::string rest() {
    std::string out(reinterpret_cast<const char*>(data_ + std::min(at_, size_)), size_ - std::min(at_, size_));
    at_ = size_;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  HintAtoms atoms{in.atom(), in.atom(), in.atom(), in.atom(), in.atom()};
  std::vector<WindowHints> windows(2);
  for (WindowHints& w : windows) {
    w.state = in.atoms();
    w.type = in.atoms();
  }
  const bool ordinary = hints_make_ordinary(windows, atoms);
  if (atoms.fullscreen != 0 && !windows[0].state.empty() && windows[0].state[0] == atoms.fullscreen)
    fuzz::check(!ordinary, "a full-screen active window counted ordinary by its other hints");

  const ScreenRect theirs = in.rect();
  const ScreenRect ours = in.rect();
  std::vector<ScreenRect> monitors(in.byte() % 4);
  for (ScreenRect& m : monitors) m = in.rect();
  if (covers_our_monitor(theirs, ours, monitors))
    fuzz::check(!monitors.empty() && theirs.width > 0 && theirs.height > 0, "covering no monitor");

  std::vector<long> items(in.byte() % 9);
  for (long& item : items) item = in.item();
  const std::optional<ScreenRect> area = work_area_of(items);
  if (area) fuzz::check(area->width > 0 && area->height > 0, "a work area without room");
  const ScreenRect window = in.rect();
  if (const std::optional<PixelCorner> corner = bring_to_front(window, monitors, area)) {
    const ScreenRect& into = area ? *area : *primary_monitor(monitors);
    fuzz::check(corner->x >= into.x && corner->y >= into.y, "a lost window put before the area's corner");
  }

  const std::string dpi_text = in.rest();
  if (const std::optional<float> dpi = font_dpi_of(dpi_text.c_str()))
    fuzz::check(*dpi > 0.0f && *dpi < 10000.0f, "a dpi out of its range");
  return 0;
}

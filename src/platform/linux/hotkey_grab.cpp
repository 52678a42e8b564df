#include "platform/hotkey_grab.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
// The XKB header names a field `explicit`, a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <array>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>
#include <vector>

namespace kelvane {

namespace {

// X keycodes are the evdev codes, which are the PC scan codes plus 8.
constexpr std::uint32_t keycode_offset = 8;
constexpr xcb_keysym_t num_lock_keysym = 0xff7f;

std::uint16_t x_modifiers(std::uint32_t mods) {
  std::uint16_t out = 0;
  if (mods & hotkey_mod_shift) out |= XCB_MOD_MASK_SHIFT;
  if (mods & hotkey_mod_ctrl) out |= XCB_MOD_MASK_CONTROL;
  if (mods & hotkey_mod_alt) out |= XCB_MOD_MASK_1;
  if (mods & hotkey_mod_win) out |= XCB_MOD_MASK_4;
  return out;
}

// The modifier bit that Num Lock sets, read from the server's maps; Mod2 where it cannot be found.
std::uint16_t num_lock_mask(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const std::uint8_t first = setup->min_keycode;
  const std::uint8_t count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  std::uint16_t mask = XCB_MOD_MASK_2;
  auto* keys = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr);
  auto* mods = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
  if (keys && mods) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys);
    const int per = keys->keysyms_per_keycode;
    std::vector<xcb_keycode_t> num_lock_codes;
    for (int k = 0; k < count; ++k)
      for (int s = 0; s < per; ++s)
        if (syms[k * per + s] == num_lock_keysym) num_lock_codes.push_back(static_cast<xcb_keycode_t>(first + k));
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(mods);
    const int per_mod = mods->keycodes_per_modifier;
    for (int m = 0; m < 8; ++m)
      for (int i = 0; i < per_mod; ++i)
        for (const xcb_keycode_t code : num_lock_codes)
          if (code != 0 && map[m * per_mod + i] == code) mask = static_cast<std::uint16_t>(1u << m);
  }
  std::free(keys);
  std::free(mods);
  return mask;
}

// Without this an autorepeating key sends a release and a press every few tens of milliseconds;
// with it only presses repeat, and the release ends the hold.
void detect_auto_repeat(xcb_connection_t* c) {
  std::free(xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
  std::free(xcb_xkb_per_client_flags_reply(
      c,
      xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                               XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
      nullptr));
}

class XcbHotkeyGrab final : public HotkeyGrab {
 public:
  explicit XcbHotkeyGrab(int stop_fd) : stop_fd_(stop_fd) {}
  ~XcbHotkeyGrab() override {
    const std::uint64_t one = 1;
    (void)!::write(stop_fd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    ::close(stop_fd_);
  }
  XcbHotkeyGrab(const XcbHotkeyGrab&) = delete;
  XcbHotkeyGrab& operator=(const XcbHotkeyGrab&) = delete;

  int stop_fd_;
  std::jthread thread_;
};

struct Grabbed {
  xcb_window_t root = 0;
  xcb_keycode_t code = 0;
  std::vector<std::uint16_t> combos;
};

// Each chord with Caps Lock, Num Lock and both too, or nothing when any of them is refused.
std::optional<Grabbed> grab_all(xcb_connection_t* c, const HotkeyStart& start) {
  if (start.scan_code == 0 || start.scan_code + keycode_offset > 255) return std::nullopt;
  Grabbed g;
  g.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  g.code = static_cast<xcb_keycode_t>(start.scan_code + keycode_offset);
  const std::uint16_t base = x_modifiers(start.modifiers);
  const std::uint16_t num = num_lock_mask(c);
  for (const std::uint16_t extra : {std::uint16_t{0}, std::uint16_t{XCB_MOD_MASK_LOCK}, num,
                                    static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | num)}) {
    const std::uint16_t combo = static_cast<std::uint16_t>(base | extra);
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_grab_key_checked(c, 1, g.root, combo, g.code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error) {
      std::free(error);
      for (const std::uint16_t done : g.combos) xcb_ungrab_key(c, g.code, g.root, done);
      xcb_flush(c);
      return std::nullopt;
    }
    g.combos.push_back(combo);
  }
  return g;
}

void hotkey_thread(xcb_connection_t* c, int stop_fd, Grabbed grabbed, std::uint8_t slot,
                   const std::function<void(std::uint8_t)>& on_press) {
  bool held = false;
  // A repeat that still comes as a release and a press (a loaded server may let one through) has
  // both at the same server time.
  std::optional<xcb_timestamp_t> released_at;
  // While the grab is active every key's events come here: the modifier let go first (xdotool
  // lets Shift go before Escape) must not end the hold, or a repeat of the key still down in
  // between would count as a second press. Only the grabbed key itself starts or ends a hold.
  std::array<pollfd, 2> fds{pollfd{xcb_get_file_descriptor(c), POLLIN, 0}, pollfd{stop_fd, POLLIN, 0}};
  while (!xcb_connection_has_error(c)) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (press->detail == grabbed.code) {
          if (!held && released_at != press->time) on_press(slot);
          held = true;
        }
      } else if (type == XCB_KEY_RELEASE) {
        const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        if (release->detail == grabbed.code) {
          held = false;
          released_at = release->time;
        }
      }
      std::free(event);
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[1].revents & POLLIN) break;
    if (fds[0].revents & (POLLERR | POLLHUP)) break;
  }
  for (const std::uint16_t combo : grabbed.combos) xcb_ungrab_key(c, grabbed.code, grabbed.root, combo);
  xcb_flush(c);
  xcb_disconnect(c);
}

}  // namespace

std::unique_ptr<HotkeyGrab> grab_hotkey(const HotkeyStart& start, std::function<void(std::uint8_t)> on_press) {
  if (start.scan_code == 0) return nullptr;
  const int stop_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stop_fd < 0) return nullptr;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    ::close(stop_fd);
    return nullptr;
  }
  auto grab = std::make_unique<XcbHotkeyGrab>(stop_fd);
  std::promise<bool> report;
  std::future<bool> registered = report.get_future();
  grab->thread_ = std::jthread([c, stop_fd, start, on_press = std::move(on_press), report = std::move(report)]() mutable {
    detect_auto_repeat(c);
    std::optional<Grabbed> grabbed = grab_all(c, start);
    if (!grabbed) {
      xcb_disconnect(c);
      report.set_value(false);
      return;
    }
    report.set_value(true);
    hotkey_thread(c, stop_fd, std::move(*grabbed), start.slot, on_press);
  });
  if (!registered.get()) return nullptr;
  return grab;
}

}  // namespace kelvane

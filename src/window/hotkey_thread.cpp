/*
 * Turns a chord of the settings into the record that the grab is started with, then starts it. The
 * key goes through fixed scan code tables, so it is bound to a place on the keyboard rather than
 * to the player's layout. Each press comes back through the callback, which hands its slot to
 * `post_hotkey_event`.
 */
#include "window/hotkey_thread.h"

#include <string_view>

#include "window/desktop.h"
#include "window/user_events.h"

namespace kelvane {

namespace {

std::uint32_t scan_code_of(const HotkeyKey& key) {
  switch (key.kind) {
    case HotkeyKey::Kind::Space: return 0x39;
    case HotkeyKey::Kind::Esc: return 0x01;
    case HotkeyKey::Kind::F:
      // F1 to F10 run on from 0x3B to 0x44; F11 and F12 lie apart from them, hence their own
      // lines.
      if (key.value >= 1 && key.value <= 10) return 0x3A + key.value;
      if (key.value == 11) return 0x57;
      if (key.value == 12) return 0x58;
      return 0;
    case HotkeyKey::Kind::Char: break;
  }
  const char c = static_cast<char>(key.value);
  if (c >= '1' && c <= '9') return 0x02 + static_cast<std::uint32_t>(c - '1');
  if (c == '0') return 0x0B;
  if (c == '`') return 0x29;
  // The letter rows of a US keyboard, each row's scan codes running on from its first.
  for (const auto& [row, first] : {std::pair{std::string_view("qwertyuiop"), 0x10u},
                                   std::pair{std::string_view("asdfghjkl"), 0x1Eu},
                                   std::pair{std::string_view("zxcvbnm"), 0x2Cu}}) {
    // The place in the row is the offset: 'd' is at 2 in its row, so 0x1E + 2 gives 0x20.
    const auto at = row.find(c);
    if (at != std::string_view::npos) return first + static_cast<std::uint32_t>(at);
  }
  // No entry for the key, as with a capital letter: the rows hold small ones only.
  return 0;
}

}  // namespace

HotkeyStart hotkey_start(const Hotkey& hotkey, std::uint8_t slot) {
  HotkeyStart start;
  start.scan_code = scan_code_of(hotkey.key);
  // Counted from 1, so slot 0 does not give an id of 0.
  start.id = slot + 1;
  if (hotkey.alt) start.modifiers |= hotkey_mod_alt;
  if (hotkey.ctrl) start.modifiers |= hotkey_mod_ctrl;
  if (hotkey.shift) start.modifiers |= hotkey_mod_shift;
  if (hotkey.win) start.modifiers |= hotkey_mod_win;
  start.slot = slot;
  return start;
}

std::unique_ptr<HotkeyGrab> start_hotkey_thread(const Hotkey& hotkey, std::uint8_t slot, HotkeyFlags& flags,
                                                Desktop& desktop) {
  return grab_hotkey(hotkey_start(hotkey, slot),
                     [&flags, &desktop](std::uint8_t pressed) { post_hotkey_event(flags, desktop, pressed); });
}

}  // namespace kelvane

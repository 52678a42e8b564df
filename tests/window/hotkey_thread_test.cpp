/*
 * Checks how a parsed chord becomes the numbers a hotkey is registered with: a scan code for the
 * key's place, modifier flags, and an id made from its slot.
 */
#include "window/hotkey_thread.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The codes do not run on evenly, so the cases sit at the breaks: F1 to F10 go from 0x3B to 0x44
// but F11 jumps to 0x57, and 0 follows 9 at 0x0B instead of preceding 1.
TEST(HotkeyStart, TheKeyIsItsPlaceOnAUsKeyboardAndTheModifiersAreFlags) {
  struct Case {
    const char* chord;
    std::uint32_t scan_code;
    std::uint32_t modifiers;
  };
  // X adds 8 to these: Escape is keycode 9, l 46 and F11 95.
  const Case cases[] = {
      {"shift+esc", 0x01, hotkey_mod_shift},
      {"ctrl+alt+l", 0x26, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+f11", 0x57, hotkey_mod_ctrl | hotkey_mod_alt},
      {"alt+f1", 0x3B, hotkey_mod_alt},
      {"alt+f10", 0x44, hotkey_mod_alt},
      {"alt+f12", 0x58, hotkey_mod_alt},
      {"ctrl+shift+space", 0x39, hotkey_mod_ctrl | hotkey_mod_shift},
      {"ctrl+alt+1", 0x02, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+9", 0x0A, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+0", 0x0B, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+`", 0x29, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+q", 0x10, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+p", 0x19, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+a", 0x1E, hotkey_mod_ctrl | hotkey_mod_alt},
      {"ctrl+alt+z", 0x2C, hotkey_mod_ctrl | hotkey_mod_alt},
      {"shift+meta+m", 0x32, hotkey_mod_shift | hotkey_mod_win},
  };
  for (const Case& c : cases) {
    const auto chord = parse_hotkey(c.chord);
    ASSERT_TRUE(chord) << c.chord;
    // Ids are the slot plus one, so slot 1 gives id 2 whatever the chord.
    const HotkeyStart start = hotkey_start(*chord, 1);
    EXPECT_EQ(start.scan_code, c.scan_code) << c.chord;
    EXPECT_EQ(start.modifiers, c.modifiers) << c.chord;
    EXPECT_EQ(start.id, 2) << c.chord;
    EXPECT_EQ(start.slot, 1) << c.chord;
  }
}

TEST(HotkeyStart, AKeyWithNoPlaceHasScanCodeZero) {
  Hotkey odd = default_back_keys;
  odd.key = {HotkeyKey::Kind::Char, '!'};
  EXPECT_EQ(hotkey_start(odd, 0).scan_code, 0u);
  // F13 is one past F12, the last function key with a place above.
  odd.key = {HotkeyKey::Kind::F, 13};
  EXPECT_EQ(hotkey_start(odd, 0).scan_code, 0u);
  EXPECT_EQ(hotkey_start(default_back_keys, 0).id, 1);
}

}  // namespace
}  // namespace kelvane

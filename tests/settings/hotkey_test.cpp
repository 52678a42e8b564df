#include "settings/hotkey.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(HotkeyTest, ReadsAndWritesChords) {
  struct Case {
    std::string_view text;
    std::optional<std::string> written;  // nothing: the text does not read
    std::string shown;
  };
  const Case cases[] = {
      {"shift+esc", "shift+esc", "Shift+Esc"},
      {"ctrl+alt+l", "ctrl+alt+l", "Ctrl+Alt+L"},
      {" Control + Option + SHIFT + F5 ", "shift+ctrl+alt+f5", "Ctrl+Alt+Shift+F5"},
      {"cmd+command+win+meta+escape", "meta+esc", "Win+Esc"},
      {"ctrl+alt+space", "ctrl+alt+space", "Ctrl+Alt+Space"},
      {"ctrl+shift+`", "shift+ctrl+`", "Ctrl+Shift+`"},
      {"alt+f012", "alt+f12", "Alt+F12"},
      {"alt+f000000000000000000012", "alt+f12", "Alt+F12"},  // leading zeros never overflow
      {"alt+f4294967301", std::nullopt, ""},                  // past 32 bits, not wrapped round to 5
      {"alt+f+5", std::nullopt, ""},  // two keys: f and 5
      {"ctrl+7", "ctrl+7", "Ctrl+7"},
      {"alt+f13", std::nullopt, ""},
      {"alt+f0", std::nullopt, ""},
      {"alt+f256", std::nullopt, ""},
      {"alt+f-1", std::nullopt, ""},
      {"alt+f", "alt+f", "Alt+F"},  // a lone f is the letter
      {"ctrl+alt", std::nullopt, ""},
      {"ctrl++a", std::nullopt, ""},
      {"ctrl+a+b", std::nullopt, ""},
      {"ctrl+tab", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto hotkey = parse_hotkey(c.text);
    ASSERT_EQ(hotkey.has_value(), c.written.has_value()) << c.text;
    if (!hotkey) continue;
    EXPECT_EQ(hotkey_setting_text(*hotkey), *c.written) << c.text;
    EXPECT_EQ(hotkey_text(*hotkey), c.shown) << c.text;
    EXPECT_EQ(parse_hotkey(*c.written), hotkey) << c.text;
  }
  EXPECT_EQ(hotkey_label(default_lock_in_keys), (std::vector<std::string>{"Ctrl", "Alt", "L"}));
}

TEST(HotkeyTest, RefusedChords) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> refusal;
  };
  const Case cases[] = {
      {"esc", "needs a modifier key"},
      {"ctrl+a", "that key needs two modifiers"},
      {"meta+a", "that key needs two modifiers"},
      {"shift+space", "that key needs two modifiers"},
      {"ctrl+meta+a", "the system uses that one"},
      {"meta+esc", "the system uses that one"},
      {"meta+f1", "the system uses that one"},
      {"ctrl+esc", "the system uses that one"},
      {"alt+esc", "the system uses that one"},
      {"shift+ctrl+esc", "the system uses that one"},
      {"ctrl+alt+esc", "the system uses that one"},
      {"shift+esc", std::nullopt},
      {"alt+f4", std::nullopt},
      {"ctrl+alt+l", std::nullopt},
      {"shift+alt+esc", std::nullopt},
  };
  for (const Case& c : cases) {
    auto hotkey = parse_hotkey(c.text);
    ASSERT_TRUE(hotkey) << c.text;
    EXPECT_EQ(check_hotkey(*hotkey), c.refusal) << c.text;
  }
}

TEST(HotkeyTest, EqualityIgnoresTheValueOfKeysWithoutOne) {
  Hotkey a = default_back_keys, b = default_back_keys;
  b.key.value = 9;
  EXPECT_EQ(a, b);
  Hotkey c = default_lock_in_keys, d = default_lock_in_keys;
  d.key.value = 'h';
  EXPECT_NE(c, d);
  d = c;
  d.shift = true;
  EXPECT_NE(c, d);
}

}  // namespace
}  // namespace kelvane

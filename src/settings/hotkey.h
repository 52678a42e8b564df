#pragma once
// Key chords of the two global hotkeys (the back keys and the lock-in keys): the `Hotkey` record,
// its settings text, labels and shown text, the reader of the settings text and the rules that
// refuse a chord. Pure data and text: registering a chord with the system is the window's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

struct HotkeyKey {
  enum class Kind : std::uint8_t { Char, Space, Esc, F };
  Kind kind = Kind::Esc;
  std::uint8_t value = 0;  // Char: a-z, 0-9 or "`"; F: 1 to 12; otherwise 0
};

struct Hotkey {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool win = false;  // written "meta" in the settings text, shown "Win"
  HotkeyKey key;
  // The value byte counts only for keys that carry one (Char and F).
  friend bool operator==(const Hotkey& a, const Hotkey& b);
};

// Shift+Esc, the back keys' default.
inline constexpr Hotkey default_back_keys{true, false, false, false, {HotkeyKey::Kind::Esc, 0}};
// Ctrl+Alt+L, the lock-in keys' default.
inline constexpr Hotkey default_lock_in_keys{false, true, true, false, {HotkeyKey::Kind::Char, 'l'}};

// "shift", "ctrl", "alt", "meta" (those set, in that order) and the key, joined by "+":
// shift+esc, ctrl+alt+l, shift+ctrl+alt+f5.
std::string hotkey_setting_text(const Hotkey& hotkey);
// The key-cap labels: "Ctrl", "Alt", "Shift", "Win" (those set), then the key ("L", "Space", "F5").
std::vector<std::string> hotkey_label(const Hotkey& hotkey);
// The labels joined by "+": Ctrl+Alt+Shift+F5.
std::string hotkey_text(const Hotkey& hotkey);

// Reads a chord: parts split at "+", each trimmed and lower-cased; modifier words (shift; ctrl,
// control; alt, option; win, meta, cmd, command) may repeat; exactly one key: a-z, 0-9, "`",
// esc, escape, space, or f1 to f12.
std::optional<Hotkey> parse_hotkey(std::string_view text);

// Why the chord cannot be a global hotkey, or nothing when it can.
std::optional<std::string_view> check_hotkey(const Hotkey& hotkey);

}  // namespace kelvane

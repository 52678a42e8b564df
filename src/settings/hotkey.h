#pragma once
// Key chords of the two global hotkeys (the back keys and the lock-in keys): the `Hotkey` record,
// its settings text, labels and shown text, the reader of the settings text, the rules that refuse a
// chord, and the capture of a new chord from the keyboard. Pure data and text: registering a chord
// with the system and reading the keyboard are the window's.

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

// The two hotkeys: slot 0 the back keys (`hotkey`), slot 1 the lock-in keys (`lock_in_keys`).
enum class HotkeySlot : std::uint8_t { BackKeys, LockInKeys };

// A chord being captured from the keyboard for one slot; the menu state holds one.
struct KeyCapture {
  std::optional<HotkeySlot> slot;  // none while no capture runs
  std::string_view message;        // shown on the capturing row; empty when a capture starts
  friend bool operator==(const KeyCapture&, const KeyCapture&) = default;
};

// What one key press gives while a capture runs: a modifier alone is Ignored (keep waiting), a key
// that can be part of a hotkey gives its Chord, any other key is Unusable.
struct CaptureInput {
  enum class Kind : std::uint8_t { Ignored, Chord, Unusable };
  Kind kind = Kind::Unusable;
  Hotkey chord;  // read only for Chord
};

// The modifiers held at a key press.
struct HeldModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool win = false;
};

// The press of a physical key, given by its USB HID usage number (the numbering SDL's scancodes
// use), so a chord is the same whatever keyboard layout is active: A-Z, 0-9, the backquote, space,
// Escape and F1-F12 give a chord with the held modifiers; Shift, Ctrl, Alt, the Windows key and
// Caps Lock give Ignored; every other key, an unknown one included, Unusable.
CaptureInput chord_of_key(std::uint32_t usage, HeldModifiers held);

// One key press during a capture. A press that cannot be a hotkey, that is the other slot's chord
// or that check_hotkey refuses keeps the capture going with its message; Escape alone cancels it;
// an accepted chord ends it and is given back for the slot. Nothing happens without a capture.
std::optional<Hotkey> accept_captured_chord(KeyCapture& capture, const CaptureInput& input, const Hotkey& other);

}  // namespace kelvane

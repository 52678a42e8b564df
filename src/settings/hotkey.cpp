/*
 * Turns key chords into settings text and labels and back, judges which chords may be global
 * hotkeys, and takes a new one from the keyboard. During a capture a key press goes first through
 * chord_of_key, which only translates it, and then through accept_captured_chord, which weighs it
 * against the other hotkey and the rules of check_hotkey. Nothing is remembered here between
 * calls: the progress of a capture lives in the caller's KeyCapture, and a set slot means it is
 * still running.
 */
#include "settings/hotkey.h"

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

// Gives words that parse_key accepts, so a chord written to the settings reads back as the same
// chord.
std::string key_word(const HotkeyKey& key) {
  switch (key.kind) {
    case HotkeyKey::Kind::Char: return std::string(1, static_cast<char>(key.value));
    case HotkeyKey::Kind::Space: return "space";
    case HotkeyKey::Kind::Esc: return "esc";
    case HotkeyKey::Kind::F: return fmt::format("f{}", key.value);
  }
  return "";
}

std::string key_label(const HotkeyKey& key) {
  switch (key.kind) {
    case HotkeyKey::Kind::Char: {
      char c = static_cast<char>(key.value);
      // Only a to z are shifted to capitals, 'l' to 'L'; digits and the backquote are shown as
      // they are.
      return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    case HotkeyKey::Kind::Space: return "Space";
    case HotkeyKey::Kind::Esc: return "Esc";
    case HotkeyKey::Kind::F: return fmt::format("F{}", key.value);
  }
  return "";
}

// Expects a part already trimmed and lower-cased, as parse_hotkey hands it over; a capital letter
// is refused.
std::optional<HotkeyKey> parse_key(std::string_view part) {
  // Single characters are settled first, so "f" alone is the letter and "f5" goes on to the
  // function keys.
  if (part.size() == 1) {
    char c = part[0];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '`')
      return HotkeyKey{HotkeyKey::Kind::Char, static_cast<std::uint8_t>(c)};
  }
  if (part == "esc" || part == "escape") return HotkeyKey{HotkeyKey::Kind::Esc, 0};
  if (part == "space") return HotkeyKey{HotkeyKey::Kind::Space, 0};
  // Leading zeros are allowed: f012 is f12.
  if (part.starts_with('f'))
    if (auto n = read_whole_u32(part.substr(1)); n && *n >= 1 && *n <= 12)
      return HotkeyKey{HotkeyKey::Kind::F, static_cast<std::uint8_t>(*n)};
  return std::nullopt;
}

}  // namespace

bool operator==(const Hotkey& a, const Hotkey& b) {
  if (a.shift != b.shift || a.ctrl != b.ctrl || a.alt != b.alt || a.win != b.win) return false;
  if (a.key.kind != b.key.kind) return false;
  // Space and Esc are compared by kind alone, so a stray value byte cannot make two equal chords
  // differ.
  bool carries_value = a.key.kind == HotkeyKey::Kind::Char || a.key.kind == HotkeyKey::Kind::F;
  return !carries_value || a.key.value == b.key.value;
}

std::string hotkey_setting_text(const Hotkey& hotkey) {
  std::string out;
  for (auto [set, word] : {std::pair{hotkey.shift, "shift+"}, std::pair{hotkey.ctrl, "ctrl+"},
                           std::pair{hotkey.alt, "alt+"}, std::pair{hotkey.win, "meta+"}})
    if (set) out += word;
  return out + key_word(hotkey.key);
}

std::vector<std::string> hotkey_label(const Hotkey& hotkey) {
  std::vector<std::string> labels;
  for (auto [set, label] : {std::pair{hotkey.ctrl, "Ctrl"}, std::pair{hotkey.alt, "Alt"},
                            std::pair{hotkey.shift, "Shift"}, std::pair{hotkey.win, "Win"}})
    if (set) labels.emplace_back(label);
  labels.push_back(key_label(hotkey.key));
  return labels;
}

std::string hotkey_text(const Hotkey& hotkey) {
  std::string out;
  for (const std::string& label : hotkey_label(hotkey)) {
    if (!out.empty()) out += '+';
    out += label;
  }
  return out;
}

// The parts may come in any order: "l+alt+ctrl" reads as Ctrl+Alt+L. Only the form is judged, so a
// bare "esc" is read although check_hotkey would refuse it.
std::optional<Hotkey> parse_hotkey(std::string_view text) {
  Hotkey hotkey;
  bool have_key = false;
  for (std::string_view piece : split_at(text, '+')) {
    std::string part = ascii_lower(trim_unicode(piece));
    if (part == "shift") hotkey.shift = true;
    else if (part == "ctrl" || part == "control") hotkey.ctrl = true;
    else if (part == "alt" || part == "option") hotkey.alt = true;
    else if (part == "win" || part == "meta" || part == "cmd" || part == "command") hotkey.win = true;
    else {
      auto key = parse_key(part);
      // A second key or an unknown word refuses the whole text, and the half-read chord is
      // dropped.
      if (have_key || !key) return std::nullopt;
      hotkey.key = *key;
      have_key = true;
    }
  }
  if (!have_key) return std::nullopt;
  return hotkey;
}

// The first rule broken gives the message, so Win+L is told it needs two modifiers, while
// Win+Shift+L is told the system uses it. The messages are literals, so the view stays valid after
// the call.
std::optional<std::string_view> check_hotkey(const Hotkey& hotkey) {
  int modifiers = hotkey.shift + hotkey.ctrl + hotkey.alt + hotkey.win;
  if (modifiers == 0) return "needs a modifier key";
  bool plain_key = hotkey.key.kind == HotkeyKey::Kind::Char || hotkey.key.kind == HotkeyKey::Kind::Space;
  // Ctrl+L is refused and Ctrl+Alt+L passes; Esc and the function keys need just one modifier.
  if (plain_key && modifiers == 1) return "that key needs two modifiers";
  if (hotkey.win) return "the system uses that one";
  // Each text listed must be one parse_hotkey can read, since its result is used without a test.
  for (std::string_view reserved : {"ctrl+esc", "alt+esc", "shift+ctrl+esc", "ctrl+alt+esc"})
    if (hotkey == *parse_hotkey(reserved)) return "the system uses that one";
  return std::nullopt;
}

namespace {

// USB HID usage numbers of the keys a capture knows.
constexpr std::uint32_t usage_a = 4, usage_z = 29;
constexpr std::uint32_t usage_1 = 30, usage_0 = 39;  // 1 to 9, then 0
constexpr std::uint32_t usage_escape = 41, usage_space = 44, usage_backquote = 53;
constexpr std::uint32_t usage_caps_lock = 57, usage_f1 = 58, usage_f12 = 69;
constexpr std::uint32_t usage_left_ctrl = 224, usage_right_gui = 231;  // Ctrl, Shift, Alt, GUI, left then right

}  // namespace

CaptureInput chord_of_key(std::uint32_t usage, HeldModifiers held) {
  if (usage == usage_caps_lock || (usage >= usage_left_ctrl && usage <= usage_right_gui))
    return {CaptureInput::Kind::Ignored, {}};
  HotkeyKey key;
  if (usage >= usage_a && usage <= usage_z) {
    // Usage 15 gives 'a' + 11, the letter l.
    key = {HotkeyKey::Kind::Char, static_cast<std::uint8_t>('a' + (usage - usage_a))};
  } else if (usage >= usage_1 && usage < usage_0) {
    // The range stops before usage 39, which by this sum would give ':' instead of '0'.
    key = {HotkeyKey::Kind::Char, static_cast<std::uint8_t>('1' + (usage - usage_1))};
  } else if (usage == usage_0) {
    key = {HotkeyKey::Kind::Char, '0'};
  } else if (usage == usage_backquote) {
    key = {HotkeyKey::Kind::Char, '`'};
  } else if (usage == usage_space) {
    key = {HotkeyKey::Kind::Space, 0};
  } else if (usage == usage_escape) {
    key = {HotkeyKey::Kind::Esc, 0};
  } else if (usage >= usage_f1 && usage <= usage_f12) {
    key = {HotkeyKey::Kind::F, static_cast<std::uint8_t>(1 + (usage - usage_f1))};
  } else {
    return {CaptureInput::Kind::Unusable, {}};
  }
  // A letter without modifiers is a Chord too; refusing it is left to check_hotkey.
  return {CaptureInput::Kind::Chord, Hotkey{held.shift, held.ctrl, held.alt, held.win, key}};
}

// An empty result means refused, ignored, cancelled or not capturing, and the slot tells whether
// the capture goes on. Acceptance clears the slot, so a caller that needs to know which hotkey was
// captured must read it before the call.
std::optional<Hotkey> accept_captured_chord(KeyCapture& capture, const CaptureInput& input, const Hotkey& other) {
  if (!capture.slot) return std::nullopt;
  switch (input.kind) {
    case CaptureInput::Kind::Unusable:
      capture.message = "that key cannot be a hotkey";
      return std::nullopt;
    case CaptureInput::Kind::Ignored:
      return std::nullopt;
    case CaptureInput::Kind::Chord:
      break;
  }
  const Hotkey& chord = input.chord;
  const bool modified = chord.shift || chord.ctrl || chord.alt || chord.win;
  // Tested ahead of the rules, because check_hotkey would answer a bare Escape with "needs a
  // modifier key" and the capture could not be cancelled.
  if (chord.key.kind == HotkeyKey::Kind::Esc && !modified) {
    capture.slot.reset();
    return std::nullopt;
  }
  if (chord == other) {
    capture.message = "the other hotkey has that one";
    return std::nullopt;
  }
  if (auto refusal = check_hotkey(chord)) {
    capture.message = *refusal;
    return std::nullopt;
  }
  capture.slot.reset();
  return chord;
}

}  // namespace kelvane

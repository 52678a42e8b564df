#include "settings/hotkey.h"

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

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
      return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    case HotkeyKey::Kind::Space: return "Space";
    case HotkeyKey::Kind::Esc: return "Esc";
    case HotkeyKey::Kind::F: return fmt::format("F{}", key.value);
  }
  return "";
}

std::optional<HotkeyKey> parse_key(std::string_view part) {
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
      if (have_key || !key) return std::nullopt;
      hotkey.key = *key;
      have_key = true;
    }
  }
  if (!have_key) return std::nullopt;
  return hotkey;
}

std::optional<std::string_view> check_hotkey(const Hotkey& hotkey) {
  int modifiers = hotkey.shift + hotkey.ctrl + hotkey.alt + hotkey.win;
  if (modifiers == 0) return "needs a modifier key";
  bool plain_key = hotkey.key.kind == HotkeyKey::Kind::Char || hotkey.key.kind == HotkeyKey::Kind::Space;
  if (plain_key && modifiers == 1) return "that key needs two modifiers";
  if (hotkey.win) return "the system uses that one";
  for (std::string_view reserved : {"ctrl+esc", "alt+esc", "shift+ctrl+esc", "ctrl+alt+esc"})
    if (hotkey == *parse_hotkey(reserved)) return "the system uses that one";
  return std::nullopt;
}

}  // namespace kelvane

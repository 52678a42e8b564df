#pragma once
// The style every text operation takes, apart from the fonts: what records text without measuring it
// (the panel's draw list) needs no more.

#include <cstdint>

namespace kelvane {

enum class TextKind : std::uint8_t { Title = 0, Label = 1, Body = 2, Display = 3, Slim = 4 };

// Every text operation takes one. Sizes are in points; the em square is `size` points tall.
struct TextStyle {
  float size = 16.0f;
  float line = 24.0f;     // line height, for callers stepping from one line to the next
  float spacing = 0.0f;   // letter spacing, added after every character
  TextKind kind = TextKind::Body;
  bool operator==(const TextStyle&) const = default;
};

inline constexpr TextStyle BODY{16.0f, 24.0f, 1.0f, TextKind::Body};
inline constexpr TextStyle LABEL{16.0f, 24.0f, 2.0f, TextKind::Label};
inline constexpr TextStyle TITLE{32.0f, 40.0f, 2.0f, TextKind::Title};
inline constexpr TextStyle DISPLAY{27.0f, 32.0f, 0.0f, TextKind::Display};
// The catch and glance cards.
inline constexpr TextStyle CARD_26{26.0f, 32.0f, 0.0f, TextKind::Slim};
inline constexpr TextStyle CARD_15{15.0f, 32.0f, 0.0f, TextKind::Slim};
inline constexpr TextStyle CARD_13{13.0f, 32.0f, 0.0f, TextKind::Slim};
inline constexpr TextStyle CARD_12{12.0f, 20.0f, 0.0f, TextKind::Slim};

}  // namespace kelvane

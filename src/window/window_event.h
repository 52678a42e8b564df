#pragma once
// The window's input as the desktop hands it to the App, free of any toolkit's types: keys, typed
// text, the pointer, its buttons and wheel, focus and the window being moved.

#include <cstdint>
#include <string>

namespace kelvane {

// The keys the game reads by name; every other key is `Other` with its character, if any.
enum class NamedKey : std::uint8_t { Other, Enter, Space, Tab, PageUp, PageDown, Escape, Backspace };

struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool super = false;  // the Windows key
  bool any() const { return shift || control || alt || super; }
};

enum class MouseButton : std::uint8_t { Left, Middle, Right, Back, Other };

struct WindowEvent {
  enum class Kind : std::uint8_t { Key, Text, PointerMoved, PointerEntered, PointerLeft, Button, Wheel, Focus, Moved };
  Kind kind = Kind::Key;
  NamedKey key = NamedKey::Other;
  // Key: the key's own character read without modifiers ("m"), empty for keys without one.
  // Text: the text the press produced.
  std::string text;
  KeyModifiers modifiers;
  std::uint32_t usage = 0;  // Key: the physical key's USB HID usage number, 0 when unknown
  bool repeat = false;
  bool down = false;  // Key: a press; Button: the button went down; Focus: gained
  MouseButton button = MouseButton::Left;
  float x = 0.0f;  // PointerMoved, Button: pixels from the inner top left; Wheel: the vertical amount
  float y = 0.0f;
  bool lines = true;  // Wheel: `x` counts lines (positive up), else pixels
};

}  // namespace kelvane

#pragma once
// What the widget tests share: the fonts, a canvas over a fresh frame, and the frame's commands of
// one kind.

#include <vector>

#include "ui/canvas.h"
#include "text/fonts.h"

namespace kelvane::test {

// The built-in fonts without the system ones, as the program's panel measures with; loaded once.
inline UiFonts& test_fonts() {
  static UiFonts fonts = load_ui_fonts({});
  return fonts;
}

inline Canvas canvas_on(PanelFrame& frame, bool light = false, std::uint32_t glass_look = glass_look_liquid) {
  LookState look;
  look.light = light;
  return {frame, test_fonts(), look, glass_look};
}

template <class T>
std::vector<T> commands_of(const PanelFrame& frame) {
  std::vector<T> out;
  for (const DrawCommand& command : frame.draw) {
    if (const T* c = std::get_if<T>(&command)) out.push_back(*c);
  }
  return out;
}

}  // namespace kelvane::test

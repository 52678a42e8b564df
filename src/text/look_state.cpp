#include "text/look_state.h"

namespace kelvane {

LookState& look_state() {
  thread_local LookState look;
  return look;
}

float backdrop_brightness(const LookState& look) {
  switch (look.backdrop) {
    case Backdrop::Opaque: return 0.014701743f;
    case Backdrop::Measured: return look.measured_brightness;
    case Backdrop::None: return 0.0f;
  }
  return 0.0f;
}

const ThemePalette& menu_palette() { return palette_for(look_state().light); }

std::uint32_t theme_colour(std::uint8_t role, std::uint8_t index) { return theme_colour(menu_palette(), role, index); }

}  // namespace kelvane

#include "text/look_state.h"

namespace kelvane {

float backdrop_brightness(const LookState& look) {
  switch (look.backdrop) {
    case Backdrop::Opaque: return 0.014701743f;
    case Backdrop::Measured: return look.measured_brightness;
    case Backdrop::None: return 0.0f;
  }
  return 0.0f;
}

const ThemePalette& menu_palette(const LookState& look) { return palette_for(look.light); }

}  // namespace kelvane

/*
 * Chooses the brightness by backdrop kind; the last return catches an enum value outside the three
 * cases.
 */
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


}  // namespace kelvane

#pragma once
// The look state: a small record the scene owns (the window's or a recording's) and hands to the
// text layer, the panel's widgets and the renderer.

#include <cstdint>

#include "theme/look.h"
#include "theme/palette.h"

namespace kelvane {

// What lies behind the glass: the window's own water, a measured desktop, or a see-through window
// with nothing measured yet.
enum class Backdrop : std::uint8_t { Opaque, Measured, None };

struct LookState {
  bool see_through = false;          // the tank is drawn over the desktop
  Font font = Font::Mixed;
  RingStyle ring_style = RingStyle::Auto;
  bool light = false;                // the menu's look: false Depth, true Light
  Backdrop backdrop = Backdrop::Opaque;
  float measured_brightness = 0.0f;  // 0 to 1, read when the backdrop is Measured
  Look aquarium_look = Look::Depth;  // what is drawn over the tank
  FishOutline fish_outline = FishOutline::Natural;
  NewFishOutline new_fish_outline = NewFishOutline::Ring;
  CatchOutline catch_outline = CatchOutline::Rarity;
  bool blue_ink = false;             // the blue ink art pack
};

// The brightness the glass reads: 0.014701743 over the window's own water, the measured value, or
// 0 for a see-through window with nothing measured.
float backdrop_brightness(const LookState& look);


}  // namespace kelvane

#pragma once
// The marks over the tank while the player works at catching a visitor: the pip ring that fills as
// the catch opens, the crosshair on the fish, the arrowhead pointing back at it while the pointer
// strays, and the shards and popping pips when the fish breaks free. Drawn in tank points.
//
// What the overlay reads of the catch (`Catch`, the world's `catch_`):
// - the ring level and the frost are both `frost`; the level when the ring broke is `frost_at_dart`;
// - the ring breaks when a dart starts: while the phase is `Dart` or `FinalRun` it is broken, the
//   time since it broke is `dart_time` and the point where it broke is `dart_aim.position`;
// - the shards' half step is set for an odd `darts_made`, so bursts alternate their angles;
// - the tell is `PhaseCode::Flash`, timed by `flash_timer`;
// - the sparkle ring is a legend's phase-two explosion: shown while `burst_on` (with the fight's
//   phases on), at `burst_at`, its progress `burst_time` over the fight's `burst_for`, out to `burst`.

#include <cstdint>

#include "catch/catch_state.h"
#include "ui/canvas.h"
#include "menu/cards/glance_marks.h"
#include "tuning/tune.h"

namespace kelvane {

struct World;

// How far pip i of n shows at ring level f: 0 hidden to 1 whole, a quarter of the level after it
// starts at i × 0.75 / (n − 1).
float pip_appearance(float level, std::uint64_t i, std::uint64_t n);

// The pips' palette: the ring style's bubble set with the rim in the pip colour, which follows the
// look's fish outline setting and greens with the frost (or lights up while flashing).
MaskPalette pip_palette(const LookState& look, float frost, bool flashing);

// The whole overlay for the catch in progress; `tune` is the live catch tuning.
void draw_catch_overlay(Canvas& canvas, const World& world, const Catch& record, const Tune& tune);

}  // namespace kelvane

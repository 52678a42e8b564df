#pragma once
// The View both shader programs read, chosen for one frame from the target's size and the look.

#include "render/gpu_types.h"
#include "settings/dials.h"
#include "text/look_state.h"

namespace kelvane {

// The shared glass and lens dials as read this frame; each is read under its own lock by the
// caller, so this only sees copies.
struct ViewDials {
  LiquidGlass glass;
  Lens lens;
};

View frame_view(float width, float height, float dpr, const LookState& look, const ViewDials& dials);

}  // namespace kelvane

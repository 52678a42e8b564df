#pragma once
// The View both shader programs read, chosen for one frame from the target's size and the look.

#include <optional>

#include "render/gpu_types.h"
#include "text/look_state.h"

namespace kelvane {

// The glass and lens dials as the shaders read them, filled by the caller from the player's glass
// (copies: each dial is read under its own lock). The defaults are the built-in captain glass with
// the lens off, which a panel drawn alone uses.
struct ViewDials {
  Vec4f liquid{0.71f, 1.6f, 2.35f, 3.0f};  // liquid, rim, glow, depth
  float bend = 3.0f;
  std::optional<Vec4f> lens;               // width, bend, split, frost; none while the lens is off
  friend bool operator==(const ViewDials&, const ViewDials&) = default;
};

View frame_view(float width, float height, float dpr, const LookState& look, const ViewDials& dials);

}  // namespace kelvane

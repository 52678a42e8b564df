#pragma once
// The scene's glance cards, once a frame after the world's step: the catch card follows the
// landing bubble, then the fish glance moves on with the frame's pointer and the panel's hit
// regions of the frame. Once a glance's card has flowed out the pointer is told (a recording's
// dwell place then wins over its tracking hand).

#include <optional>
#include <span>

#include "ui/panel_frame.h"

namespace kelvane {

struct Scene;

// The catch card follows its bubble.
void step_scene_cards(Scene& scene);

// The fish glance moves on with the frame's pointer and the hit regions the frame laid out (none
// when it laid out none).
void step_scene_glance(Scene& scene, std::span<const HitRegion> hits);

}  // namespace kelvane

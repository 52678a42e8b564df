#pragma once
// Zazirav in a scene: his start, and each frame his bubble's step, the visitor cues with the
// catch lab's notes on the terminal, and the triggers that may make him speak.
//
// A recording starts as if the player had answered his tips "off" and heard every once-only hint,
// so he says only what its options ask; the visitor cues run in every recording, the lab's notes
// only while the catch lab is on.

#include "base/error.h"
#include "scene/scene_description.h"
#include "visitors/lab_effects.h"

namespace kelvane {

struct Scene;

// Zazirav as a scene starts: as if the player had answered his tips "off" and heard every once-only
// hint, away with --zazirav-away.
void set_up_guide_defaults(Scene& scene, const SceneDescription& options);

// After the driver's openings: the cues' show frequencies as the world's, and his mode for the
// bubble he shows or waits with.
void settle_guide_start(Scene& scene);

// Once a frame, after the world's step and a landed catch.
void step_scene_guide(Scene& scene);

// A landed catch's shards, bubbles and ripples join the visitor cues' sprites, it arms the menu's
// cues, and the world takes its greeting and herald.
void join_catch_cues(Scene& scene, const CatchEffects& effects);

}  // namespace kelvane

#pragma once
// Zazirav in a recorded scene: the words the options ask of him at set-up (--guide, --hint,
// --move-offer, --offer, --update), and each frame his bubble's step, the visitor cues with the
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

// After --select. --guide fails "--guide: Zazirav is away when the recording starts (leave out
// --zazirav-away)" while he is away, and "--guide: Zazirav is not swimming when the recording starts
// (try --demo 0)" when the school swimming holds no Zazirav.
Status set_up_scene_guide(Scene& scene, const SceneDescription& options);

// Once a frame, after the world's step and a landed catch.
void step_scene_guide(Scene& scene);

// A landed catch's shards, bubbles and ripples join the visitor cues' sprites, it arms the menu's
// cues, and the world takes its greeting and herald.
void join_catch_cues(Scene& scene, const CatchEffects& effects);

}  // namespace kelvane

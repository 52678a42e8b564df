#pragma once
// The scene's glance cards, once a frame after the world's step: the catch card follows the
// landing bubble (and --pop presses the bubble when due), then the fish glance moves on with the
// frame's pointer and the panel's hit regions while one shows. Once a glance's card has flowed out
// the pointer is told (a recording's dwell place then wins over its tracking hand).

#include <optional>

namespace kelvane {

struct Scene;

struct SceneGlance {
  std::optional<float> pop_at;  // --pop: seconds after the catch, until it fires
};

void step_scene_glance(Scene& scene);

}  // namespace kelvane

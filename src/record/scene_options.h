#pragma once
// The scene a recording describes, each part from its option; the bait's as the scene's own record.
// What the options name only through the built-in data (the cast, the caught and seen species, the
// stock) and the Admin state are the start-up's to add.

#include "cli/options.h"
#include "scene/scene_description.h"

namespace kelvane {

SceneDescription describe_recorded_scene(const Options& options);

}  // namespace kelvane

#pragma once
// The scene a recording describes: every field of the scene's description that the command line
// names, taken from the options as given. What the options name only through the built-in data
// (the cast, the caught and seen species, the stock) and the Admin state are the start-up's to add.

#include "cli/options.h"
#include "scene/scene_description.h"

namespace kelvane {

SceneDescription describe_recorded_scene(const Options& options);

}  // namespace kelvane

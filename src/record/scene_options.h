#pragma once
// The scene a recording describes: the scene's choices (cli/scene_choices.h) as the options give
// them. What the options name only through the built-in data (the cast, the caught and seen
// species, the stock) and the Admin state are the start-up's to add.

#include "cli/options.h"
#include "scene/scene_description.h"

namespace kelvane {

SceneDescription describe_recorded_scene(const Options& options);

}  // namespace kelvane

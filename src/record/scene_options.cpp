#include "record/scene_options.h"

namespace kelvane {

SceneDescription describe_recorded_scene(const Options& o) {
  SceneDescription d;
  static_cast<SceneChoices&>(d) = o;
  return d;
}

}  // namespace kelvane

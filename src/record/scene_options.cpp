#include "record/scene_options.h"

namespace kelvane {

SceneDescription describe_recorded_scene(const Options& o) {
  SceneDescription d;
  static_cast<SceneChoices&>(d) = o;
  // --guide finds Zazirav, and --catch the visitor, where they swim as the recording starts.
  d.school_at_once = o.guide.has_value();
  d.school_at_once_with_visitor = o.catch_;
  return d;
}

}  // namespace kelvane

#pragma once
// What the start-up hands a scene, apart from the scene itself, so a start-up can fill it without
// the whole scene's headers.

#include "scene/scene_description.h"
#include "text/fonts.h"

namespace kelvane {

class TuningHost;
class LiveTune;

// What the start-up hands a scene beside its school source: the description and the services.
struct SceneArgs {
  SceneDescription description;
  TuningHost* tuning_host = nullptr;         // the catch tuning's host
  // The live tuning the scenes of one run share (the performance check's); none: the scene makes its
  // own over the host (KELVANE_TUNE, or the playtest tune.toml in test mode).
  LiveTune* tuning = nullptr;
  FontFileReader font_reader;  // the window's system UI font; a recording keeps to the built-in faces
};

}  // namespace kelvane

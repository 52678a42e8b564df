#pragma once
// The App's scene opened at its start (app_open.cpp): the one part of the start that holds a scene.

#include "base/error.h"

namespace kelvane {

struct App;
struct WindowStart;

// The window (when there is one), the GPU and the scene from the start, the player's settings and
// saves brought to it, then the warm-up; after a crash last time, the report form's offer.
Status open_app_scene(App& app, WindowStart& start);

}  // namespace kelvane

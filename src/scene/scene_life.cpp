// A Scene's members made and ended here alone: see scene.h.
#include "scene/scene.h"

namespace kelvane {

Scene::Scene() = default;
Scene::~Scene() = default;

}  // namespace kelvane

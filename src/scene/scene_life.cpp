// A Scene's members made and ended here alone: see scene.h.
#include "scene/scene.h"

namespace kelvane {

// The panel reads the focus timer and the visitors where the scene keeps them.
Scene::Scene() {
  menu.inputs.focus = &props.focus;
  menu.inputs.visitors = &visitors.wild;
  menu.inputs.school = &school.entries;
  menu.inputs.settings_rows = &menu.settings;
  menu.inputs.lab_overlay = &menu.lab_overlay;
  menu.inputs.link = &menu.link;
  menu.inputs.floor = &props.floor;
}
Scene::~Scene() = default;

}  // namespace kelvane

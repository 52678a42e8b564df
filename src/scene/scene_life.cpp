// A Scene's members made and ended here alone: see scene.h.
#include "scene/scene.h"

namespace kelvane {

// The panel reads the focus timer, the visitors, the bait and the rest of what it shows where the
// scene keeps them.
Scene::Scene() {
  menu.inputs.focus = &props.focus;
  menu.inputs.visitors = &visitors.wild;
  menu.inputs.school = &school.entries;
  menu.inputs.settings_rows = &menu.settings;
  menu.inputs.lab_overlay = &menu.lab_overlay;
  menu.inputs.link = &menu.link;
  menu.inputs.floor = &props.floor;
  menu.inputs.bait = &props.offer;
  menu.inputs.lab = &menu.lab;
  menu.inputs.prestige = &menu.prestige_count;
  menu.inputs.aquarium_choices = &panel_collection.aquarium_choices;
}
Scene::~Scene() = default;

}  // namespace kelvane

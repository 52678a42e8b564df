// A Scene's members made and ended here alone: see scene.h. And its parts one at a time
// (scene_parts.h).
#include "scene/scene.h"

#include "scene/scene_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_panel.h"
#include "scene/scene_parts.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"

namespace kelvane {

// The panel reads the focus timer, the visitors, the bait and the rest of what it shows where the
// scene keeps them.
Scene::Scene()
    : panel(std::make_unique<ScenePanel>()),
      visitors(std::make_unique<SceneVisitors>()),
      menu(std::make_unique<SceneMenu>()),
      props(std::make_unique<SceneProps>()),
      events(std::make_unique<SceneEvents>()) {
  // The inputs keep bare pointers into the scene, so the parts behind them must not be replaced,
  // only changed in place. school and panel_collection are the scene's own members, so the Scene
  // itself must also stay at its address.
  menu->inputs.focus = &props->focus;
  menu->inputs.visitors = &visitors->wild;
  menu->inputs.school = &school.entries;
  menu->inputs.settings_rows = &menu->settings;
  menu->inputs.lab_overlay = &menu->lab_overlay;
  menu->inputs.link = &menu->link;
  menu->inputs.floor = &props->floor;
  menu->inputs.bait = &props->offer;
  menu->inputs.lab = &menu->lab;
  menu->inputs.prestige = &menu->prestige_count;
  menu->inputs.aquarium_choices = &panel_collection.aquarium_choices;
  menu->inputs.cards = &panel_collection.cards;
  menu->inputs.school_view = &panel_collection.school_view;
}
// Defined where the parts' types are complete, which their unique_ptr members need in order to
// delete them.
Scene::~Scene() = default;

World& scene_world(Scene& scene) { return scene.world; }
Renderer& scene_renderer(Scene& scene) { return scene.renderer; }
float scene_dpr(const Scene& scene) { return scene.drawing.dpr; }
const FrameSize& scene_frame(const Scene& scene) { return scene.frame; }
Cast& scene_cast(Scene& scene) { return scene.school.cast; }
const Cast& scene_cast(const Scene& scene) { return scene.school.cast; }
const std::vector<std::string>& scene_hidden(const Scene& scene) { return scene.catches.hidden; }
MenuState& scene_menu_state(Scene& scene) { return scene.menu->menu; }
PanelInputs& scene_panel_inputs(Scene& scene) { return scene.menu->inputs; }
GuideState& scene_guide(Scene& scene) { return scene.menu->guide; }
// The Admin state sits inside the settings rows, which set_up_scene_menu assigns whole: anything
// set here before that call is lost.
AdminState& scene_admin(Scene& scene) { return scene.menu->settings.admin; }
LabState& scene_lab(Scene& scene) { return scene.menu->lab; }
// Returns a copy, while the panel inputs point at the member itself and see later changes.
std::optional<std::uint32_t> scene_prestige_count(const Scene& scene) { return scene.menu->prestige_count; }
WildState& scene_wild(Scene& scene) { return scene.visitors->wild; }
// Looks at props->bait, not at props->offer, which is what the panel inputs point to.
bool scene_holds_bait(const Scene& scene) { return scene.props->bait.has_value(); }

}  // namespace kelvane

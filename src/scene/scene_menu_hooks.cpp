/*
 * Passes the scene's menu to the panel's scroll steps and builds the list of fish sprites for a
 * drawn frame.
 */
#include "scene/scene_menu_hooks.h"

#include "menu/panel_layout.h"
#include "ui/panel_motion.h"
#include "menu/panel_sprites.h"
#include "menu/visitor_cues.h"
#include "scene/scene_menu.h"

namespace kelvane {

void step_scene_scroll(SceneMenu& scene, std::optional<PanelPoint> pointer, const std::optional<Reach>& reach,
                       float dt) {
  step_edge_scroll(scene.menu, pointer, reach, dt);
  ease_page_scroll(scene.menu, dt);
}

std::vector<OverlaySprite> scene_panel_fish(const SceneMenu& scene, std::span<const std::uint64_t> owned,
                                           const PanelFrame& frame, double time, float dpr) {
  // The highlight and tile fill are worked out from the menu at each call, so nothing is kept
  // here.
  return scene_item_list(frame, time, dpr, new_fish_highlight(scene.menu, owned), shown_tile_fill(scene.menu, scene.inputs));
}

}  // namespace kelvane

/*
 * Turns a share of the open page into a scroll position, building the panel first to learn its
 * largest scroll.
 */
#include "scene/scene_scroll.h"

#include <cmath>

namespace kelvane {

Status scroll_scene_menu(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                         std::uint32_t glass_look, std::optional<float> share) {
  if (!share) return {};
  const PanelFrame frame = build_scene_panel(scene, world, fonts, look, glass_look);
  if (!scene.menu.open || !frame.scroll)
    return fail("--scroll: the collection's dive or list is not open (--panel --tab collection)");
  // Half of a largest scroll of 301 is 150.5, rounded to 151.
  scene.menu.scroll.at = std::round(*share * frame.scroll->largest);
  scene.menu.scroll.target = scene.menu.scroll.at;
  return {};
}

}  // namespace kelvane

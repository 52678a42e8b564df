/*
 * Puts the open menu where a recording wants it, by scrolling it to a share or by pressing through
 * a list of steps. Scrolling and pressing both work on a panel frame built from the current state,
 * since that frame holds the scroll's extent and the regions that can be hit. A step changes the
 * menu state that the next frame is built from, so order matters. The first failure ends the walk
 * and leaves the earlier steps in place.
 */
#include "record/recorded_walk.h"

#include <algorithm>
#include <cmath>

#include "menu/guide/guide_bubble.h"
#include "menu/menu_actions.h"
#include "menu/panel_action.h"
#include "menu/panel_pointer.h"
#include "scene/scene.h"
#include "scene/scene_presses.h"

namespace kelvane {

namespace {

// What a --steps item presses.
PanelAction step_target(const MenuStep& step) {
  // The more specific field wins: a settings page or a place's sub-tab is tested before the plain
  // place, which is the fallback.
  if (step.kind == MenuStep::Kind::Back) return act::NavBack{};
  if (step.settings_page) return act::SubTab{{SubTabChoice::Kind::Settings, *step.settings_page}};
  if (step.place_tab) return act::SubTab{{SubTabChoice::Kind::Collection, Category::Window, *step.place_tab}};
  return act::MenuTab{step.place};
}

}  // namespace

Status scroll_scene_menu(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                         std::uint32_t glass_look, std::optional<float> share) {
  if (!share) return {};
  const PanelFrame frame = build_scene_panel(scene, world, fonts, look, glass_look);
  if (!scene.menu.open || !frame.scroll)
    return fail("--scroll: the collection's dive or list is not open (--panel --tab collection)");
  // The share becomes a whole offset: 0.5 of a largest scroll of 301 gives 151. Position and
  // target get the same value, so neither keeps an older offset.
  scene.menu.scroll.at = std::round(*share * frame.scroll->largest);
  scene.menu.scroll.target = scene.menu.scroll.at;
  return {};
}

Status walk_scene_menu(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                       std::uint32_t glass_look, std::span<const MenuStep> steps) {
  MenuState& menu = scene.menu;
  for (const MenuStep& step : steps) {
    if (step.kind == MenuStep::Kind::Page) {
      // Steps count pages from 1 and the menu from 0, so page 3 is stored as 2; 0 stays 0 instead
      // of going below the first page.
      menu.page = step.page > 0 ? step.page - 1 : 0;
      continue;
    }
    const PanelFrame frame = build_scene_panel(scene, world, fonts, look, glass_look);
    if (step.kind == MenuStep::Kind::Scroll) {
      if (!frame.scroll) return fail("--steps scroll: the collection's dive or list is not open");
      menu.scroll.at = std::round(step.share * frame.scroll->largest);
      menu.scroll.target = menu.scroll.at;
      continue;
    }
    const PanelAction target = step_target(step);
    // The whole action is compared, sub-tab included, and the first match in hit order is pressed.
    const auto region =
        std::ranges::find_if(frame.hits, [&](const HitRegion& r) { return r.action == target; });
    if (region == frame.hits.end()) return fail("--steps: {} is not on screen", action_text(target));
    // The walk shows where the menu goes; what a press asks of the game is not carried out.
    (void)click_at(menu, rect_middle(region->rect), frame.hits, world, scene.inputs);
    // Settled inside the loop, so the next step's frame sees the result of this press.
    settle_presses(scene, world, [](const Command&) {});
  }
  return {};
}

Status walk_recorded_menu(Scene& scene, const Options& options) {
  // A failed scroll returns before a step is pressed.
  if (Status s = scroll_scene_menu(*scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look, options.scroll); !s)
    return s;
  return walk_scene_menu(*scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look, options.steps);
}

}  // namespace kelvane

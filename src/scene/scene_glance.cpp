#include "scene/scene_glance.h"

#include <fmt/format.h>

#include <span>
#include <vector>

#include "base/decimal.h"
#include "base/program_line.h"
#include "menu/catch_card.h"
#include "menu/glance.h"
#include "render/panel_action.h"
#include "scene/scene.h"
#include "school/visitor_motion.h"

namespace kelvane {

namespace {

std::vector<HitRegion> panel_hits(Scene& scene) {
  return build_scene_panel(scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look).hits;
}

// --pop: once the card's clock reaches its time, the bubble's middle is pressed as a click would.
void fire_pop(Scene& scene) {
  MenuState& menu = scene.menu.menu;
  if (!scene.cards.pop_at || !menu.catch_card || menu.catch_card->age < *scene.cards.pop_at) return;
  const float at = *std::exchange(scene.cards.pop_at, std::nullopt);
  const std::vector<HitRegion> hits = panel_hits(scene);
  const LandingBubble bubble = landing_bubble(scene.world, menu.landing);
  std::optional<PanelAction> pressed;
  if (menu.catch_card->state == 0 && bubble.phase == first_leg) {
    const PanelPoint middle{bubble.centre.x, bubble.centre.y};
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
      if (!it->rect.holds(middle)) continue;
      pressed = it->action;
      break;
    }
  }
  if (pressed && action_is<act::CatchBubble>(*pressed)) {
    write_program_line(fmt::format("--pop clicked the bubble at t={:.2f}s", scene.pointer->clock));
    pop_release_bubbles(scene.world);
    return;
  }
  const std::string result = pressed ? fmt::format("Some({})", action_text(*pressed)) : "None";
  write_program_line(fmt::format("--pop {}: the click popped no bubble ({})", shortest_decimal(at), result));
}

}  // namespace

void step_scene_cards(Scene& scene) {
  MenuState& menu = scene.menu.menu;
  const Tune tune = scene.tuning ? scene.tuning->get() : shipped_tune();
  menu.landing = tune.landing;
  menu.ring_size = tune.ring_size;
  if (menu.catch_card && !step_catch_card(*menu.catch_card, float(scene.dt), scene.world, menu.landing))
    menu.catch_card.reset();
  fire_pop(scene);
}

void step_scene_glance(Scene& scene, std::span<const HitRegion> hits) {
  MenuState& menu = scene.menu.menu;
  const std::optional<Vec2> pointer = scene.pointer->shown(scene.world.width, scene.world.height);
  update_glance(menu, float(scene.dt), pointer, hits, scene.world, {scene.school.cast.caught, menu.landing.splash_for});
  if (menu.glance && menu.glance->phase == glance_open && glance_look(*menu.glance, false).size >= 0.6f)
    scene.pointer->card_out();
}

}  // namespace kelvane

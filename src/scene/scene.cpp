#include "scene/scene.h"

#include "menu/menu_actions.h"
#include "menu/panel_pointer.h"
#include "menu/guide/visitor_spot.h"
#include "render/glass_passes.h"
#include "scene/fish_sprites.h"
#include "scene/scene_commands.h"
#include "scene/scene_events.h"
#include "scene/scene_glance.h"
#include "scene/scene_guide.h"
#include "scene/scene_menu.h"
#include "scene/scene_menu_hooks.h"
#include "scene/scene_panel.h"
#include "scene/scene_presses.h"
#include "scene/scene_props.h"
#include "scene/scene_schools.h"
#include "scene/scene_visitors.h"
#include "ui/ui_build.h"
#include "tuning/tuning_host.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

// The pointer over the tank, as the panel sees it.
std::optional<PanelPoint> tank_pointer(const Scene& scene) {
  const std::optional<Vec2> at = scene.pointer->shown(scene.world.width, scene.world.height);
  if (!at) return std::nullopt;
  return PanelPoint{at->x, at->y};
}

// The wild visitors slow-motion focus may take this frame, and the one a catch holds, stay on past
// their time.
void hold_focus_targets(Scene& scene) {
  std::vector<std::string>& names = scene.visitors->wild.held_names;
  names.clear();
  for (const std::string& key : collect_focus_targets(scene.world.fish, scene.world, chase_focus_key(scene.world)))
    names.push_back(key.substr(visitor_prefix.size()));
}

// The focus targets, the focus timer, then the --arrive visitor when due, breakouts, the clock and the lab on the
// paced step, the worm and the props, the roster rebuilt on a change, then this frame's arrivals
// as sightings.
void step_visitors(Scene& scene) {
  SceneVisitors& v = *scene.visitors;
  hold_focus_targets(scene);
  step_scene_focus(scene);
  if (step_scene_visitors(v, scene.world, *scene.pointer, scene.tuning.live->get(), float(scene.dt) * scene.props->pace,
                          *scene.events))
    rebuild_visitor_roster(scene);
  if (step_scene_bait(scene)) rebuild_visitor_roster(scene);
  scene.visitors->arrivals = mark_arrivals_seen(v.wild, scene.collection);
  update_scene_chest(scene);
  scene.world.lab_paused = v.catch_lab && v.wild.lab_paused;
}

// Zazirav swims exactly when the roster's mode lets him: when he has gone or come back behind its
// back (swum off, or a fish that took his place), the roster is made again.
void check_zazirav(Scene& scene) {
  if (guide_presence_differs(scene.world, scene.school.roster_mode)) rebuild_scene_roster(scene);
}

// The menu panel; the highlight comes with the menu panel's fish.
PanelFrame prepare_panel(Scene& scene) {
  refresh_panel_collection(scene);
  return build_scene_panel(*scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look);
}

// The pointer on the panel: the glance and the hovering pointer's hover (its rests press what they
// rest on), on the regions of the frame last drawn, so the panel is laid out once a frame. Before
// the first drawn frame (the warm-up) the panel is laid out here, at most once a step and only when
// one of them needs its regions.
void press_with_pointer(Scene& scene) {
  MenuState& menu = scene.menu->menu;
  const float dt = float(scene.dt);
  const bool dwells = scene.pointer->dwells();
  scene.drawn.step_hits.reset();
  step_scene_glance(scene, dwells || menu.glance.card ? step_hit_regions(scene) : std::span<const HitRegion>{});
  if (dwells) {
    const std::optional<Vec2> shown = scene.pointer->shown(scene.world.width, scene.world.height);
    std::optional<PanelPoint> at;
    if (shown) at = PanelPoint{shown->x, shown->y};
    press_done(scene, step_panel_pointer(menu, at, step_hit_regions(scene), dt, scene.world, scene.menu->inputs));
  }
}

}  // namespace

std::span<const HitRegion> step_hit_regions(Scene& scene) {
  if (scene.drawn.hits) return *scene.drawn.hits;
  if (!scene.drawn.step_hits) scene.drawn.step_hits = prepare_panel(scene).hits;
  return *scene.drawn.step_hits;
}

void step_scene_to_cards(Scene& scene) {
  age_scene_menu(*scene.menu, float(scene.dt));
  step_visitors(scene);
  const std::span<const HitRegion> controls = scene.drawn.hits ? std::span<const HitRegion>(*scene.drawn.hits)
                                                                 : std::span<const HitRegion>{};
  step_scene_world(scene.school, scene.world, *scene.pointer, *scene.tuning.live, scene.dt, controls);
  land_reported_catch(scene);
  step_scene_guide(scene);
  drop_gone_selection(scene.menu->menu, scene.world);
  step_scene_scroll(*scene.menu, tank_pointer(scene), scene.drawn.reach, float(scene.dt));
  age_toasts(scene.menu->menu, float(scene.dt));
  step_scene_cards(scene);
}

void step_scene_pointer(Scene& scene) {
  spot_visible_visitor(scene.menu->spotted, float(scene.dt), scene.world);
  check_zazirav(scene);
  press_with_pointer(scene);
}

void step_scene(Scene& scene) {
  step_scene_to_cards(scene);
  step_scene_pointer(scene);
}

void look_at_tuning_file(Scene& scene) { scene.tuning.live->poll(float(scene.dt)); }

PanelFrame scene_menu_panel(Scene& scene) { return prepare_panel(scene); }

void keep_drawn_panel(Scene& scene, PanelFrame& panel) {
  scene.drawn.hits = std::move(panel.hits);
  scene.drawn.pages = panel.page_count;
  scene.drawn.panel_hits = panel.panel_hits;
  scene.drawn.hits_generation = scene.drawn.generation;
}

const std::vector<HitRegion>* current_drawn_hits(const Scene& scene) {
  if (!scene.drawn.hits || scene.drawn.hits_generation != scene.drawn.generation) return nullptr;
  return &*scene.drawn.hits;
}

std::size_t draw_offscreen(Scene& scene) {
  PanelFrame panel = scene_menu_panel(scene);
  const std::size_t fish = draw_offscreen(scene, panel);
  // The next step's presses go by the regions this frame showed, as the window's do.
  keep_drawn_panel(scene, panel);
  return fish;
}

std::size_t draw_offscreen(Scene& scene, PanelFrame& panel) {
  const std::optional<Vec2> pointer = scene.pointer->shown(scene.world.width, scene.world.height);
  const std::vector<std::uint8_t> tinted = tinted_fish(scene.world, scene.school.entries);
  SpriteScene sprites;
  sprites.dpr = scene.drawing.dpr;
  sprites.opacity = scene.drawing.opacity;
  sprites.full_detail = scene.drawing.full_detail;
  sprites.tinted = tinted;
  sprites.visitors = scene.menu->cues.marks;
  build_sprites(scene.world, sprites, scene.drawing.sprites);
  const View view = frame_view(float(scene.frame.w_px), float(scene.frame.h_px), sprites.dpr, scene.look, scene.drawing.dials);
  scene.drawing.panel_fish = scene_panel_fish(*scene.menu, scene.school.cast.owned, panel, scene.world.time, scene.drawing.dpr);
  lay_out_frame(scene.renderer, FishFrame{scene.drawing.sprites.sprites, scene.drawing.panel_fish, view});
  std::optional<PanelPoint> ring;
  if (pointer) ring = PanelPoint{pointer->x, pointer->y};
  draw_scene_panel(*scene.panel, scene.glass, scene.fonts, scene.look, panel, ring, scene.frame.w_px, scene.frame.h_px,
                   scene.drawing.dpr, scene.drawing.dials);
  take_damage(scene.damage, view, scene.renderer, scene.glass, scene.panel->quads().quads);
  // Only the tiles of the fish the passes draw where the frame changed; live, those of the fish seen
  // only through a frost's blur worked out coarse.
  const FrameDamage& damage = scene.damage;
  std::vector<GpuRect> blurred_only;
  if (damage.keep_frost && scene.glass.frost) blurred_only = covered_middles(scene.panel->quads().quads);
  if (damage.whole)
    work_out_tiles(scene.renderer, std::nullopt, std::nullopt, blurred_only);
  else
    work_out_tiles(scene.renderer, std::span<const GpuRect>(damage.tank_rects), std::span<const GpuRect>(damage.rects),
                   blurred_only);
  keep_panel_motion(*scene.menu, panel, float(scene.dt));
  scene.drawn.reach = reach_of(panel);
  apply_scroll_requests(scene.menu->menu, scene.drawn.reach);
  return scene.drawing.sprites.sprites.size();
}

bool apply_quality_dials(Scene& scene, const RenderDials& dials) {
  scene.drawing.quality_dials = dials;
  scene.drawing.full_detail = dials.full_detail;
  scene.world.show_size = show_budget(dials.show_size);
  const bool fewer_or_more = scene.world.most_fish != dials.most_fish;
  scene.world.most_fish = dials.most_fish;
  return fewer_or_more;
}

void draw_scene_passes(Scene& scene) {
  const FrameDamage& damage = scene.damage;
  if (unchanged(damage)) return;
  DrawWithin tank, within;
  if (!damage.whole) {
    tank = std::span<const GpuRect>(damage.tank_rects);
    within = std::span<const GpuRect>(damage.rects);
  }
  draw_fish_passes(scene.renderer, scene.glass.frost ? scene.glass.targets.scene_target : scene.target, tank);
  draw_glass_passes(scene.glass, scene.target, &scene.renderer, within, damage.blur);
}

void draw_scene_timed(Scene& scene, std::optional<Stopwatch>& stopwatch) {
  if (!stopwatch) return draw_scene_passes(scene);
  const std::optional<std::size_t> slot = stopwatch_start(*stopwatch);
  draw_scene_passes(scene);
  if (!slot) return;
  stopwatch_stop(*stopwatch, *slot);
  stopwatch_request_readback(*stopwatch, *slot);
}

void rebuild_scene_roster(Scene& scene) {
  const float ring_size = scene.tuning.live ? scene.tuning.live->get().ring_size : shipped_tune().ring_size;
  rebuild_school_roster(scene.school, scene.world, scene.school.roster_mode, ring_size);
}

void rebuild_visitor_roster(Scene& scene) {
  scene.school.visitors = school_visitors(scene.visitors->wild);
  rebuild_scene_roster(scene);
}

void resize_scene_tank(Scene& scene, PointSize size) {
  resize_world(scene.world, size.width, size.height);
}

}  // namespace kelvane

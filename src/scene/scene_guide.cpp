#include "scene/scene_guide.h"

#include <algorithm>
#include <utility>

#include "base/program_line.h"
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "menu/visitor_cues.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

GuideState recording_guide(const SceneDescription& o) {
  GuideState g;
  g.away = o.zazirav_away;
  g.tips = Tips::Off;
  g.visitor_hint_given = true;
  g.dart_hint_given = true;
  g.quiet = true;
  return g;
}

// While he is away the roster calls him in for a bubble shown or waiting.
void refresh_guide_mode(Scene& scene) {
  const GuideState& guide = scene.menu->guide;
  const GuideMode mode = guide_mode(guide.away, guide_wants_him(guide), false);
  if (mode == scene.school.roster_mode) return;
  scene.school.roster_mode = mode;
  rebuild_scene_roster(scene);
}

}  // namespace

void set_up_guide_defaults(Scene& scene, const SceneDescription& o) { scene.menu->guide = recording_guide(o); }

void settle_guide_start(Scene& scene) {
  // The settings' show frequencies as the recording set them; the chime and the legend ring on.
  scene.menu->cue_settings.every = scene.world.every;
  refresh_guide_mode(scene);
}

void step_scene_guide(Scene& scene) {
  SceneMenu& m = *scene.menu;
  World& world = scene.world;
  const float dt = static_cast<float>(scene.dt);
  // The pointer held him until he froze: his tour opens (or the cog shows) before the bubble steps.
  if (std::exchange(world.guide_called, false)) open_guide_on_hover(m.guide, m.menu, world);
  step_guide_line(m.guide, dt, world);
  // A recording plays no sound; where the lab notes go is the driver's.
  for (const CueEvent& event : step_visitor_cues(m.cues, m.guide, m.menu, m.inputs, dt, world, scene.visitors->wild.visitors,
                                                 scene.collection, m.settings.settings.mark_new_species,
                                                 m.cue_settings)) {
    if (event.kind == CueEvent::Kind::LabNote) scene.events->driver->lab_note(scene, event.line);
    if (event.kind == CueEvent::Kind::Sound) queue_event<scene_event::Chime>(*scene.events);
  }
  GuideTriggerInputs triggers;
  triggers.update = m.update ? &*m.update : nullptr;
  // The first-visitor hint waits for a visitor seen whole, not one still beyond the glass.
  triggers.visitor_in_tank = m.spotted.has_value();
  // The dart the step reported is taken, so one dart is told once.
  if (const std::optional<std::string> darted = std::exchange(world.breakout_key, std::nullopt)) {
    const std::vector<Visitor>& visitors = scene.visitors->wild.visitors;
    triggers.beginner_darted = is_beginner_visitor(visitors, *darted);
    const auto found = std::ranges::find(visitors, *darted, [](const Visitor& v) -> const std::string& { return v.fish.key; });
    if (found != visitors.end()) queue_event<scene_event::Darted>(*scene.events, found->species);
  }
  // A recording saves nothing: what the triggers ask to keep stays in the guide state.
  if (run_guide_triggers(m.guide, triggers, world).update != UpdateOutcome::Waits) m.update.reset();
  world.guide_holds = guide_talking(m.guide);
  refresh_guide_mode(scene);
}

void join_catch_cues(Scene& scene, const CatchEffects& effects) {
  arm_catch_cues(scene.menu->cues, scene.menu->menu, effects);
  World& world = scene.world;
  if (effects.greeting)
    world.guide_greeting = GuideGreeting{std::string(visitor_prefix) + effects.greeting->name,
                                         effects.greeting->position, effects.greeting->timer};
  if (effects.herald) world.herald = effects.herald;
}

}  // namespace kelvane

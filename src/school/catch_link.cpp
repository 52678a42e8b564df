/*
 * Connects the pointer and the visitor being caught to the catch's state, one step at a time.
 * run_catch_link picks the visitor, measures where the pointer stands, advances the catch, records
 * the outcome in the world and turns a darting visitor from the walls. catch_course changes
 * nothing: it reads the same world.catch_ and sums it up as headings, pace, bend and struggle. The
 * catch names its fish by key, so the fish is looked up anew and may be gone.
 */
#include "school/catch_link.h"

#include <cmath>
#include <numbers>
#include <string>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "catch/catch_motion.h"
#include "catch/catch_step.h"
#include "school/fish_scale.h"
#include "school/focus.h"
#include "school/step.h"
#include "school/pick.h"
#include "school/visitor_motion.h"
#include "school/world.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float default_near = 120.0f;  // the near band of a visitor without fight numbers

bool darting(const Catch& c) { return c.phase.code == PhaseCode::Dart || c.phase.code == PhaseCode::FinalRun; }

float reduce(float angle) { return rem_euclid(angle, 2.0f * pi); }

// Whether a course along `heading` from `pos` runs into a wall closer than `reach`, per axis.
struct WallHit {
  bool sides = false;   // left or right wall
  bool ends = false;    // top or bottom wall
};

// The signs of cosine and sine select the wall the course leads toward. At x 750 in a width of 800
// with reach 100, heading 0 hits the side and heading pi does not, so a fish that has just turned
// away isn't turned back.
WallHit walls_ahead(Vec2 pos, float heading, float reach, float width, float height) {
  const float c = steady_cos(heading), s = steady_sin(heading);
  return {(c < 0.0f && pos.x < reach) || (c > 0.0f && pos.x > width - reach),
          (s < 0.0f && pos.y < reach) || (s > 0.0f && pos.y > height - reach)};
}

// While it darts, the visitor turns back from the walls: its dart course is mirrored on the axes
// where it would hit a wall within its look-ahead, and its own heading is reflected likewise.
void bounce_off_walls(World& world, const StepPlan& plan) {
  // The caller must make sure that world.catch_ holds a value.
  Catch& c = *world.catch_;
  if (!darting(c)) return;
  Fish* fish = find_fish(world, c.key);
  if (fish == nullptr || fish->species >= species_count) return;
  const float v = catch_speed_scale(c, focus_time_scale(world.tracker, fish->id));
  const std::optional<SwimCourse> pace = catch_swim_course(c, v);
  const float travel = plan.cruise_speed * plan.dt * fish->size;
  const float body = 2.0f * species_length(fish->species) * fish_display_scale(world, *fish);
  // Looks ahead one body length, capped at a quarter of the tank's shorter side, plus the distance
  // swum in this step. In an 800 by 600 tank, a body of 90, speed 2 and travel 3 give 90 + 6 = 96.
  const float reach = min_num(0.25f * min_num(world.width, world.height), body) + (pace ? pace->speed : 1.0f) * travel;
  if (pace) {
    const WallHit hit = walls_ahead(fish->pos, pace->heading, reach, world.width, world.height);
    // The flag is flipped, not set, so a later hit on the same axis undoes the earlier mirroring.
    if (hit.sides) c.dart_mirror[0] = !c.dart_mirror[0];
    if (hit.ends) c.dart_mirror[1] = !c.dart_mirror[1];
  }
  const WallHit hit = walls_ahead(fish->pos, fish->heading, reach, world.width, world.height);
  float heading = fish->heading;
  // pi - heading reverses the horizontal part and -heading the vertical one. In a corner both
  // apply: 0.5 becomes 2.64, then -2.64, which reduces to 3.64, the opposite direction.
  if (hit.sides) heading = pi - heading;
  if (hit.ends) heading = -heading;
  if (hit.sides || hit.ends) {
    fish->heading = reduce(heading);
    fish->dir = {steady_cos(fish->heading), steady_sin(fish->heading)};
  }
}

// breakout_key and caught_key hold just the latest key, while thawed_keys collects every breakout.
void keep_outcome(World& world, StepResult result, const std::string& key) {
  switch (result) {
    case StepResult::None: return;
    case StepResult::DartStarted: world.breakout_key = key; return;
    case StepResult::Caught:
      start_release_swim(world, key);
      world.caught_key = key;
      return;
    case StepResult::Breakout: world.thawed_keys.push_back(key); return;
  }
}

// The tug: a short wriggle toward the escape heading now and then while the frost holds, never
// while the visitor braces, darts or bursts in its last struggle.
StruggleBeat struggle_beat(const Catch& c) {
  const FightNumbers& f = c.fight;
  StruggleBeat beat;
  const PhaseCode phase = c.phase.code;
  // Besides the chase, a dart phase whose dart_time has reached dart_length may tug too.
  if (phase != PhaseCode::Chase && !(darting(c) && c.dart_time >= dart_length(c))) return beat;
  if (!(f.tug > 0.0f) || c.struggling || !(c.frost > 0.0f)) return beat;
  const float clock = c.tug_clock;
  const float within = std::fmod(clock, f.tug_every);
  const float progress = within / f.tug_for;
  // With tug_every 2 and tug_for 0.5, clock 4.2 is 0.2 into the third period: progress 0.4, count
  // 2. At 4.8 progress is 1.6 and the beat is off. The negated test also turns away a NaN, which
  // fmod gives for a zero period.
  if (!(progress < 1.0f)) return beat;
  beat.on = true;
  beat.progress = progress;
  beat.count = clock > 0.0f ? saturate_cast<std::uint32_t>(std::floor(clock / f.tug_every)) : 0;
  beat.length = f.tug_for;
  const float amplitude = c.spent && f.run_on ? 0.4f * f.tug : f.tug;
  beat.strength = amplitude * (0.7f + 0.3f * c.frost);
  return beat;
}

}  // namespace

// What the second value means depends on the relation. With zone 20, ring 60 and near 100,
// distance 5 gives OnZone 0.75, 40 gives InRing -20 (a plain distance, not a share), 110 gives
// Near 0.5 and 260 gives Away 2. The tests run from the inside out, so the order matters.
PointerStanding pointer_relation(std::optional<Vec2> pointer, Vec2 centre, float zone, float ring_size, float near) {
  if (!pointer) return {};
  const float d = norm(*pointer - centre);
  const float past = d - ring_size;
  // The floor keeps the Away division finite when near is 0.
  const float band = max_num(near, 0.001f);
  if (d <= zone) return {PointerRelation::OnZone, 1.0f - d / zone};
  if (past <= 0.0f) return {PointerRelation::InRing, past};
  if (past <= near) return {PointerRelation::Near, past / band};
  return {PointerRelation::Away, past / band};
}

float catch_near_distance(const World& world, std::string_view key) {
  // A catch made from the calm default has no grace of its own: only one made from the visitor's
  // numbers (which the record's presence shows) carries it.
  const VisitorReach* reach = find_visitor_reach(world, key);
  if (reach == nullptr) return default_near;
  if (world.catch_ && world.catch_->key == key) return world.catch_->fight.grace;
  return reach->fight.grace;
}

std::optional<std::size_t> visitor_to_work_on(World& world, float frost_from) {
  std::optional<std::size_t> focused;
  std::optional<std::size_t> own;
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    const Fish& fish = world.fish[i];
    if (!is_catchable_visitor(fish)) continue;
    if (!focused && focus_share(world.tracker, fish.id) >= frost_from) focused = i;
    if (!own && world.catch_ && fish.key == world.catch_->key) own = i;
  }
  if (!world.catch_) return focused;
  if (own) {
    // A running catch keeps its visitor even when another has the focus. It gives way just in the
    // chase phase, once its own focus share is exactly 0 and another visitor has reached
    // frost_from.
    const bool lost = world.catch_->phase.code == PhaseCode::Chase && focus_share(world.tracker, world.fish[*own].id) == 0.0f;
    return lost && focused ? focused : own;
  }
  // The caught visitor is no longer in the tank. With nobody in focus the catch ends here;
  // otherwise the focused visitor is returned.
  if (!focused) world.catch_.reset();
  return focused;
}

void run_catch_link(World& world, const StepPlan& plan) {
  const Tune& tune = plan.tune;
  const std::optional<std::size_t> index = visitor_to_work_on(world, tune.focus.frost_from);
  if (!index) return;
  const Fish& visitor = world.fish[*index];
  const PointerStanding standing = pointer_relation(water_pointer(world), fish_pick_offsets(world, visitor, 0.0f, 0.0f),
                                                    tune.zone, tune.ring_size, catch_near_distance(world, visitor.key));
  const std::optional<school::CatchView> view = visitor_heading(world, *index);
  if (!view) return;
  const StepResult result = step_catch(view->catch_, tune, plan.dt, standing.relation, standing.closeness, view->aim);
  // The key is passed as a copy of its own, so it stays valid whatever keep_outcome changes in the
  // world.
  keep_outcome(world, result, std::string(view->catch_.key));
  bounce_off_walls(world, plan);
}

std::optional<CatchCourse> catch_course(const World& world, const StepPlan&) {
  if (!world.catch_) return std::nullopt;
  const Catch& c = *world.catch_;
  const Fish* fish = find_fish(world, c.key);
  if (fish == nullptr || fish->species >= species_count) return std::nullopt;
  const DartAim aim = escape_aim(world, *fish);

  CatchCourse course;
  course.key = c.key;
  course.speed_factor = catch_speed_scale(c, focus_time_scale(world.tracker, fish->id));
  course.escape_heading = aim.dart_heading;
  course.pace = catch_swim_course(c, course.speed_factor);
  course.pace_step = c.phase.code == PhaseCode::FinalRun ? 0.15f : 0.04f;
  // The dart fields are filled in while the visitor braces and keep their defaults in other
  // phases. Progress is capped at 1 because the timer may pass the tell time: 0.6 of 0.8 gives
  // 0.75.
  if (c.phase.code == PhaseCode::Brace) {
    const BraceState& brace = c.phase.brace;
    const float tell = dart_tell_time(c, brace.kind);
    course.dart_step = static_cast<std::uint32_t>(brace.mode);
    course.dart_turn = brace_coil_pose(c);
    course.dart_duration = tell;
    course.dart_progress = min_num(brace.tell_timer / tell, 1.0f);
    course.dart_heading = facing_target(c.fight.pattern, aim.dart_heading, aim.dive_heading, cue_side(c));
  }
  if (const std::optional<TellCue> cue = dart_tell_cue(c, aim)) {
    course.bend = BendRequest{true, cue->strength, cue->side, cue->amplitude};
  }
  course.beat = struggle_beat(c);
  // The same formula as the body length in bounce_off_walls; change both together.
  course.body_length = 2.0f * species_length(fish->species) * fish_display_scale(world, *fish);
  const bool backward = c.fight.pattern == DartPattern::Reverse || c.fight.pattern == DartPattern::Tailflip;
  // True until dart_time reaches dart_length, which is where struggle_beat starts to allow a tug,
  // so a backward turn and a tug don't overlap.
  course.turn = backward && darting(c) && c.dart_time < dart_length(c);
  return course;
}

}  // namespace kelvane

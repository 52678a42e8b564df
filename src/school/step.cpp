/*
 * Moves the world on by one step in a fixed order: moods and focus, the catch and the close look,
 * shows and groups, neighbours and steering, then the movement. Phases hand their results on
 * through a StepPlan and the per-fish lists of a StepScratch, so one moved ahead of what it reads
 * would work from blank values. Those lists go by a fish's place in the world's list, which is why
 * fish that are gone are dropped last.
 */
#include "school/step.h"

#include <cmath>
#include <utility>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/catch_link.h"
#include "school/focus.h"
#include "school/formations.h"
#include "school/membership.h"
#include "school/motion.h"
#include "school/neighbours.h"
#include "school/shows.h"
#include "school/steering.h"
#include "school/tempo.h"
#include "school/visitor_motion.h"
#include "school/walkers.h"
#include "school/world.h"
#include "tuning/live_tune.h"

namespace kelvane {
namespace {

constexpr float longest_step = 0.1f;
constexpr float gone_margin = 120.0f;

float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }

// The numbers that follow from the crowd factor: a crowded tank swims faster and turns sharper.
void crowd_numbers(const World& world, StepPlan& plan) {
  const float c = clamp_num(world.crowd, 0.0f, 1.0f);
  const Tempo t = tempo(world.crowd);
  plan.cruise_speed = 95.0f * t.pace;
  plan.turn_limit = 2.6f * t.pace * t.agility;
  plan.align_factor = 1.5f * t.order;
  plan.wander_factor = t.jitter;
  // Runs from 0.4 in a calm tank to 1 in a full one; the clamp on c holds that range even if an
  // override drives the crowd outside 0 to 1.
  plan.dart_factor = 0.4f + 0.6f * c;
}

// Sizes follow the tank within limits. At 800 by 600, m is 600: the edge margin is 72, the return
// margin 48 by 36, the clear band 144. A shorter side under 200 keeps the edge margin at 24, one
// over 800 at 96.
void layout_numbers(const World& world, StepPlan& plan) {
  const float w = world.width, h = world.height, m = min_num(w, h);
  plan.edge_margin = clamp_num(0.12f * m, 24.0f, 96.0f);
  plan.return_margin = {clamp_num(0.06f * w, 20.0f, 80.0f), clamp_num(0.06f * h, 20.0f, 80.0f)};
  plan.clear_half = {0.3f * w, 0.3f * h};
  plan.clear_corner = 0.15f * m;
  plan.clear_band = clamp_num(0.24f * m, 48.0f, 160.0f);
  plan.centre = {w / 2.0f, h / 2.0f};
}

// A leaving fish gives null just like an unknown key, so a look is dropped as soon as its fish
// starts to leave.
const Fish* swimming_with_key(const World& world, const std::string& key) {
  const Fish* fish = find_fish(world, key);
  return fish != nullptr && !fish->leaving ? fish : nullptr;
}

// The close look: the held fish, or Zazirav once focus on him is full, is drawn larger and slows
// to a stop as the look blends in. A look stays on its fish until it has faded out.
void update_look(World& world, float dt) {
  const Fish* guide = nullptr;
  for (const Fish& fish : world.fish) {
    if (fish.species == zazirav_species && !fish.leaving) {
      guide = &fish;
      break;
    }
  }
  const bool guide_full = guide != nullptr && focus_share(world.tracker, guide->id) >= 1.0f;

  const Fish* on = world.look_key ? swimming_with_key(world, *world.look_key) : nullptr;
  float blend = world.look_blend;
  if (on == nullptr) {
    const Fish* held = world.held_key ? swimming_with_key(world, *world.held_key) : nullptr;
    if (held != nullptr || guide_full) {
      // A held fish wins over the guide. The new look starts at 0 and takes its first rise below
      // in this same step.
      on = held != nullptr ? held : guide;
      blend = 0.0f;
    } else {
      world.look_key.reset();
      world.look_blend = 0.0f;
      return;
    }
  }

  const float old = blend;
  // Tested before the guide, so a guide who is held blends in at the held rate: 1 s to full,
  // against 1.5 s by focus. Fading out takes 0.6 s from full.
  if (world.held_key && on->key == *world.held_key) {
    blend += dt;
  } else if (on == guide) {
    blend += guide_full ? dt / 1.5f : -dt / 0.6f;
  } else {
    blend -= dt / 0.6f;
  }
  blend = clamp_num(blend, 0.0f, 1.0f);
  // Comparing with the old blend raises the flag only on the step that reaches 1, not on each step
  // the look stays full.
  if (on == guide && blend == 1.0f && old < 1.0f) world.guide_called = true;

  // Letting go of the key at 0 frees the next step to pick another fish.
  if (blend == 0.0f) {
    world.look_key.reset();
    world.look_blend = 0.0f;
  } else {
    world.look_key = on->key;
    world.look_blend = blend;
  }
}

// Leaves plain sums: a group with no fish has a count of 0, so a reader must check it before
// dividing. A group index past the list counts as no group.
void group_centroids(const World& world, std::vector<GroupCentroid>& centroids) {
  centroids.assign(world.groups.size(), GroupCentroid{});
  for (const Fish& fish : world.fish) {
    if (fish.leaving || fish.group >= centroids.size()) continue;
    centroids[fish.group].sum += fish.pos;
    centroids[fish.group].count += 1;
  }
}

}  // namespace

float crowd_target(const World& world) {
  if (world.crowd_override) return *world.crowd_override;
  // The cast comes before the subtraction, so fewer than 8 fish give a negative number whatever
  // the count's type. 16 fish give 0.25, eased to about 0.16.
  return ease01((static_cast<float>(world.crowd_count) - 8.0f) / 32.0f);
}

void move_world_pointer(World& world, std::optional<Vec2> to) {
  if (to && world.pointer) world.excitement += norm(*to - *world.pointer);
  world.pointer = to;
}

std::optional<Vec2> water_pointer(const World& world) {
  if (world.pointer_on_control) return std::nullopt;
  return world.pointer;
}

float pointer_shy_level(const World& world) {
  // The caller adds the pointer's travel to the excitement: 60 points of recent motion scare fully.
  return world.pointer ? min_num(world.excitement / 60.0f, 1.0f) : 0.0f;
}

void step_simulation(World& world, float dt_in, const LiveTune& tuning) {
  if (!(dt_in > 0.0f)) return;
  StepPlan plan;
  plan.dt = min_num(dt_in, longest_step);
  const float dt = plan.dt;
  world.time += dt;

  // The school's moods.
  world.crowd += (crowd_target(world) - world.crowd) * (1.0f - steady_exp(-dt / 3.0f));
  // Halves about every 0.35 s. Against this drain, a pointer moving steadily at about 120 points a
  // second holds the excitement near 60, the level of full fright.
  world.excitement *= steady_exp(-2.0f * dt);
  if (const float level = pointer_shy_level(world); level > 0.0f) {
    plan.shy_level = level;
    plan.shy_pointer = world.pointer;
  }

  // Slow-motion focus, with the live tuning's window, floor and ramp.
  {
    const Tune tune = tuning.get();
    world.tracker.window = tune.focus.window;
    world.tracker.floor = tune.focus.floor;
    world.tracker.ramp = tune.focus.ramp;
    // Runs before update_look, which reads the guide's focus from this tracker.
    update_focus_tracker(world.tracker, dt, world.slow_motion ? water_pointer(world) : std::nullopt, world.fish, world);
  }
  crowd_numbers(world, plan);

  // The catch reads the tuning afresh, so an edit reaches a visitor already being caught.
  plan.tune = tuning.get();
  run_catch_link(world, plan);
  update_look(world, dt);

  layout_numbers(world, plan);
  const float clear_target = world.clear_centre ? 1.0f : 0.0f;
  // Moves at a constant rate, 2 s from one end to the other; the easing is applied only to the
  // copy in the plan, so reversing midway causes no jump.
  world.clear_level += clamp_num(clear_target - world.clear_level, -0.5f * dt, 0.5f * dt);
  plan.zone_strength = ease01(world.clear_level);

  // Taken out of the world so phases can read a const World while filling the lists. It must be
  // put back at the end: a return in between would lose the kept capacity and heading directions.
  StepScratch scratch = std::move(world.scratch);

  // Shows and formations.
  schedule_shows(world, plan);
  keep_arrangement(world, plan);
  // A blank desire has weight 0, and there is one per fish before any phase below writes by place.
  scratch.group_desires.assign(world.fish.size(), Desire{});
  scratch.show_desires.assign(world.fish.size(), Desire{});
  keep_murmuration(world, plan, scratch);
  write_figure_desires(world, plan, scratch);
  const ShowEnvelopes envelopes = show_envelopes(world);
  plan.murmuration_envelope = envelopes.murmuration;
  plan.arrangement_envelope = envelopes.arrangement;
  form_groups(world, plan, scratch);
  plan.guide = resolve_guide(world);
  group_centroids(world, scratch.centroids);
  plan.murmuration_ring = murmuration_ring(world, plan.tune);
  plan.legend_ring = legend_ring(world, plan.tune);

  // Neighbours and steering.
  scratch.grid.entries.clear();
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    const Fish& fish = world.fish[i];
    // Leaving fish are entered too, so entry i belongs to fish i.
    scratch.grid.entries.push_back(neighbour_entry(world, fish, fish_heading_dir(scratch, i, fish.heading)));
  }
  gather_neighbours(scratch.grid, world.width, world.height);
  steer_school(world, plan, scratch);
  plan.course = catch_course(world, plan);
  walker_lines(world, scratch.floor_lines);

  move_school(world, plan, scratch);

  clear_scratch(scratch);
  world.scratch = std::move(scratch);
  // The drawn position trails the real one by a time constant of 0.15 s: a fish cruising at 95
  // points a second is drawn about 14 points behind.
  const float trail = 1.0f - steady_exp(-dt / 0.15f);
  for (Fish& fish : world.fish) fish.drawn += (fish.pos - fish.drawn) * trail;
  drop_gone_fish(world.fish, gone_margin, world.width, world.height);
}

}  // namespace kelvane

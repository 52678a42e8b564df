/*
 * Moves the scene on by one step: a school newly handed out is placed and made into a roster, then
 * the time is cut into slices, and in each the pointer moves before the world. The last school is
 * kept, so a roster can be rebuilt between reads.
 */
#include "scene/scene_world.h"

#include <algorithm>
#include <unordered_map>

#include "school/focus.h"
#include "school/step.h"
#include "tuning/live_tune.h"

namespace kelvane {

std::vector<double> step_slices(double dt) {
  std::vector<double> slices;
  // 0.04 s gives two slices of 1/60 and one of about 0.0067. The threshold drops rounding remains;
  // zero or negative time gives no slice.
  for (double left = dt; left > 1e-6;) {
    const double slice = std::min(left, scene_slice);
    slices.push_back(slice);
    left -= slice;
  }
  return slices;
}

void step_scene_world(SceneSchool& school, World& world, ScenePointer& pointer, const LiveTune& tuning, double dt,
                      std::span<const HitRegion> controls) {
  world.held_key = held_fish_key(world);
  std::optional<School> fed = step_school_feed(school.source, dt);
  if (fed) {
    // Placed before it is stored, so later rebuilds reuse the placed fish.
    place_school_fish(*fed, school.cast);
    school.feed = *fed;
    rebuild_school_roster(school, world, school.roster_mode, tuning.get().ring_size);
  }
  for (const double slice : step_slices(dt)) {
    pointer.step_slice(world, slice);
    world.pointer_on_control = world.pointer && std::ranges::any_of(controls, [&](const HitRegion& hit) {
      return hit.rect.holds(PanelPoint{world.pointer->x, world.pointer->y});
    });
    step_simulation(world, static_cast<float>(slice), tuning);
  }
}

void rebuild_school_roster(SceneSchool& school, World& world, GuideMode mode, float ring_size) {
  if (!school.feed) return;
  school.entries = build_roster(*school.feed, school.visitors, mode);
  apply_roster(world, school.roster, *school.feed, school.visitors, {}, school.cast.allowed, mode, ring_size);
}

std::vector<std::uint8_t> tinted_fish(const World& world, std::span<const CastFish> entries) {
  std::unordered_map<std::string_view, bool> tinted;
  // For a repeated key the first entry counts; a fish without an entry gets 0.
  for (const CastFish& entry : entries) tinted.emplace(entry.key, entry.tinted);
  std::vector<std::uint8_t> out(world.fish.size(), 0);
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    const auto found = tinted.find(world.fish[i].key);
    out[i] = found != tinted.end() && found->second ? 1 : 0;
  }
  return out;
}

}  // namespace kelvane

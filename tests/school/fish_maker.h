#pragma once
// Fish for tests, made the way the school makes them but placed by hand.

#include <cmath>
#include <string>

#include "school/cast_fish.h"
#include "school/swim_motion.h"
#include "school/world.h"

namespace kelvane::test {

inline Fish& add_fish(World& world, std::string key, std::uint64_t species, Vec2 pos, float heading = 0.0f) {
  Fish f;
  f.key = std::move(key);
  f.species = species;
  f.id = ++world.id_counter;
  f.pos = pos;
  f.drawn = pos;
  f.heading = heading;
  f.dir = {std::cos(heading), std::sin(heading)};
  f.presence = 1.0f;
  f.motion = init_swim_motion(f.key, heading, 95.0f, species == floor_walker_species);
  f.temper = temper_factors(species, f.key);
  world.fish.push_back(std::move(f));
  return world.fish.back();
}

// A school of one home, "kelp", spread across the middle of the tank: bare fish, no swim motion.
inline World kelp_school(std::uint64_t n, float width = 1000, float height = 600) {
  World world = new_world(width, height, 3);
  world.groups = {"kelp"};
  world.group_moves.resize(1);
  for (std::uint64_t i = 0; i < n; ++i) {
    Fish fish;
    fish.key = "kelp/" + std::to_string(i);
    fish.id = std::uint32_t(i + 1);
    fish.species = 1;
    fish.presence = 1;
    fish.pos = {width * float(i + 1) / float(n + 1), height / 2};
    world.fish.push_back(fish);
  }
  return world;
}

// A cast entry of the group "g" (or the given group); fixed entries carry their species.
inline CastFish cast_entry(std::string name, std::uint64_t species, bool fixed = false, std::string group = "g") {
  CastFish e;
  e.key = group + "/" + name;
  e.name = std::move(name);
  e.group = std::move(group);
  e.species = species;
  e.fixed = fixed;
  return e;
}

}  // namespace kelvane::test

/*
 * Builds and resizes the world of fish, finds fish and visitor records by key, and judges from a
 * fish's key and state what it may take part in. A new world draws its three random states from
 * one seed, and a reset puts such a world in place of the used one. Lookups walk their lists from
 * the front and return pointers into them, which may dangle once the list grows or shrinks.
 */
#include "school/world.h"

#include <algorithm>

#include "base/hash.h"
#include "base/numeric.h"
#include "species/species_table.h"

namespace kelvane {

bool is_visitor_key(std::string_view key) { return key.starts_with(visitor_prefix); }
bool is_figure_key(std::string_view key) { return key.starts_with(figure_prefix); }

OrbitShow orbit_show(const Murmuration& murmuration) {
  return OrbitShow{{murmuration.start_centre.x, murmuration.start_centre.y},
                   murmuration.members,
                   murmuration.elapsed,
                   murmuration.swing,
                   murmuration.phase};
}

World::World(World&& other) noexcept = default;
World& World::operator=(World&& other) noexcept = default;
World::~World() = default;

World new_world(float width, float height, std::uint64_t seed) {
  World world;
  world.width = width;
  world.height = height;
  world.rng_wander = seed;
  // Mixing the seed differently for each state keeps the three random streams apart, while the
  // same seed still gives the same world.
  world.rng_darts = splitmix64(seed ^ splitmix_gamma);
  world.rng_shows = splitmix64(splitmix64(seed) ^ splitmix_gamma);
  return world;
}

void reset_world(World& world, float width, float height, std::uint64_t seed) {
  world = new_world(width, height, seed);
}

bool is_catchable_visitor(const Fish& fish) {
  return !fish.leaving && fish.phase == swimming_free && is_visitor_key(fish.key);
}

bool takes_part_in_shows(const World& world, const Fish& fish) {
  // With no fish held, held_key is empty and compares unequal to every key, so it rules nobody
  // out.
  return !fish.leaving && fish.phase == swimming_free && fish.species != zazirav_species &&
         fish.species != floor_walker_species && !is_visitor_key(fish.key) && fish.key != world.held_key;
}

namespace {
template <class Fishes>
auto* first_with_key(Fishes& fish, std::string_view key) {
  const auto it = std::find_if(fish.begin(), fish.end(), [&](const Fish& f) { return f.key == key; });
  return it == fish.end() ? nullptr : &*it;
}
}  // namespace

Fish* find_fish(World& world, std::string_view key) { return first_with_key(world.fish, key); }
const Fish* find_fish(const World& world, std::string_view key) { return first_with_key(world.fish, key); }

const VisitorReach* find_visitor_reach(const World& world, std::string_view key) {
  for (const VisitorReach& reach : world.visitor_reach) {
    if (reach.key == key) return &reach;
  }
  return nullptr;
}

void resize_world(World& world, float width, float height) {
  world.width = max_num(width, 1.0f);
  world.height = max_num(height, 1.0f);
  // A side of 1000 gives a band of 60; 200 would give 12 and is raised to 20, 2000 would give 120
  // and is cut to 80.
  const float mx = clamp_num(0.06f * world.width, 20.0f, 80.0f);
  const float my = clamp_num(0.06f * world.height, 20.0f, 80.0f);
  for (Fish& fish : world.fish) {
    // A leaving fish that fades in place is still brought back.
    if (fish.leaving && !fish.staying) continue;
    fish.pos.x = clamp_num(fish.pos.x, -mx, world.width + mx);
    fish.pos.y = clamp_num(fish.pos.y, -my, world.height + my);
  }
}

}  // namespace kelvane

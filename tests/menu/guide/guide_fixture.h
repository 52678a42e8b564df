#pragma once
// A tank for Zazirav's tests: the world with him swimming (or not), and wild visitors.

#include <string>

#include "school/world.h"
#include "species/species_table.h"
#include "visitors/wild_state.h"

namespace kelvane::test {

inline Fish swimming_fish(std::string key, std::uint64_t species, Vec2 at, float presence = 1.0f) {
  Fish f;
  f.key = std::move(key);
  f.species = species;
  f.pos = at;
  f.drawn = at;
  f.presence = presence;
  return f;
}

// An 800 × 600 tank with Zazirav at `at` (presence 0: he is out of view).
inline World tank_with_zazirav(Vec2 at = {400.0f, 300.0f}, float presence = 1.0f) {
  World w = new_world(800.0f, 600.0f, 1);
  w.fish.push_back(swimming_fish("mascot/Zazirav", zazirav_species, at, presence));
  return w;
}

inline std::string visitor_key(std::string_view name) { return std::string(visitor_prefix) + std::string(name); }

// A wild visitor and its fish in the world.
inline Visitor bring(World& w, std::string_view name, std::uint64_t species, Vec2 at) {
  Visitor v;
  v.fish.key = visitor_key(name);
  v.fish.name = std::string(name);
  v.species = species;
  v.stay = 60.0f;
  w.fish.push_back(swimming_fish(v.fish.key, species, at));
  w.fish.back().id = static_cast<std::uint32_t>(w.fish.size());
  return v;
}

}  // namespace kelvane::test

#pragma once
// A seeded school for tests and the benchmarks: a few hundred fish of a few kinds scattered over a
// tank, the guide fish and a floor walker, and a pointer that sweeps through them now and then.
// school_trace.h writes such a school's steps as JSON lines; a unit that only steps one takes this.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "base/hash.h"
#include "fish_maker.h"
#include "school/step.h"
#include "school/world.h"
#include "species/species_table.h"

namespace kelvane::test {

struct SchoolSetup {
  std::uint64_t seed = 1;
  std::size_t fish = 300;  // school fish, besides the guide fish and the walker
  float width = 1280.0f;
  float height = 720.0f;
  bool guide = true;
  bool walker = true;
};

// The kinds the school is made of, one group each.
inline constexpr std::string_view school_kinds[] = {"koi", "neon-tetra", "blue-tang", "clownfish", "zebra-danio",
                                                    "yellow-tang"};

inline World seeded_school(const SchoolSetup& setup) {
  World w = new_world(setup.width, setup.height, setup.seed);
  std::uint64_t stream = splitmix64(setup.seed ^ 0x5C4001ULL);
  const auto u = [&] { return splitmix_draw(stream); };
  for (std::string_view kind : school_kinds) {
    w.groups.emplace_back(kind);
    w.group_moves.emplace_back();
  }
  for (std::size_t i = 0; i < setup.fish; ++i) {
    const std::size_t group = i % std::size(school_kinds);
    const std::string_view kind = school_kinds[group];
    const Vec2 pos{setup.width * (0.12f + 0.76f * u()), setup.height * (0.12f + 0.76f * u())};
    const float heading = 2.0f * std::numbers::pi_v<float> * u();
    Fish& f = add_fish(w, std::string(kind) + "/" + std::to_string(i), *find_species(kind), pos, heading);
    f.group = group;
    f.size = 0.94f + 0.12f * u();
    f.jitter = 2.0f * u() - 1.0f;
  }
  // The walker and the guide fish each swim in a group of their own.
  const auto alone = [&](std::string key, std::uint64_t species, Vec2 pos, float heading) {
    w.groups.push_back(key.substr(0, key.find('/')));
    w.group_moves.emplace_back();
    add_fish(w, std::move(key), species, pos, heading).group = w.groups.size() - 1;
  };
  if (setup.walker) alone("floor/lobster", floor_walker_species, {setup.width * 0.3f, setup.height - 40.0f}, 0.0f);
  if (setup.guide) alone("mascot/Zazirav", zazirav_species, {setup.width * 0.5f, setup.height * 0.5f}, 2.0f);
  w.crowd_count = w.fish.size();
  w.crowd = 1.0f;
  return w;
}

// The pointer of a player sweeping through the school: a figure of eight round the tank's middle,
// one loop every 4 seconds.
inline Vec2 sweeping_pointer(double time, float width, float height) {
  const double a = 2.0 * std::numbers::pi * time / 4.0;
  return {static_cast<float>(width * (0.5 + 0.3 * std::sin(a))), static_cast<float>(height * (0.5 + 0.25 * std::sin(2.0 * a)))};
}

// Moves the pointer as a player would: present, it stirs the school up by the distance it travels.
inline void move_pointer(World& w, std::optional<Vec2> to) { move_world_pointer(w, to); }

// One fish's state after step `step` as one JSON line, numbers in their shortest decimals.

}  // namespace kelvane::test

#pragma once
// What the lab's catch ideas do at the moment a catch lands (shards, a ripple, bubbles, the school
// and Zazirav reacting, the count and tile filling in, the title naming it), and the lab spot line
// kept in lab-spot.txt for whoever watches a playtest.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/collection.h"
#include "school/cue_slots.h"
#include "school/vec2.h"
#include "tuning/tuning_host.h"

namespace kelvane {

enum class EffectKind : std::uint8_t { Shard = 0, Bubble = 1, Ripple = 2 };

struct EffectEntry {
  EffectKind kind = EffectKind::Shard;
  bool big = false;     // shards
  float size = 0.0f;    // bubbles 2 or 3, ripple 80
  Vec2 position;        // points
  float start = 0.0f;   // seconds; below 0 delays the entry
  float life = 0.0f;    // seconds
  Vec2 motion;
  friend bool operator==(const EffectEntry&, const EffectEntry&) = default;
};

// A fish the world should keep in the school, greet or have Zazirav herald.
struct StayInSchool {
  std::string name;
  std::uint64_t species = 0;
  std::uint32_t count = 3;
};
struct CatchGreeting {
  std::string name;
  Vec2 position;
  float timer = 0.0f;
};

// What one landed catch asks of the world and the window; each part is theirs to carry out.
struct CatchEffects {
  std::vector<EffectEntry> effects;
  std::optional<StayInSchool> stay_in_school;
  std::optional<CatchGreeting> greeting;
  std::optional<CatchHerald> herald;
  bool cog_dot = false;
  std::optional<std::uint32_t> count_tick_from;  // caught wild species less this one
  std::optional<std::uint64_t> tile_fill;        // the species whose tile fills in
  std::optional<std::string> catch_title;        // the species' name, shown for 60 s
};

inline constexpr float catch_title_seconds = 60.0f;

// The catch ideas in force for a catch just recorded in the working collection.
CatchEffects catch_effects(std::uint32_t ideas, const Collection& working, std::string_view fish_name,
                           std::uint64_t species_index, Vec2 position);

// The species of the wild pool the collection has caught at least once.
std::uint32_t caught_wild_species(const Collection& working);

// The title the window shows, and a recording writes: the base ("Kelvane"), with " · new: {name}"
// while the title-names-it idea holds a caught species' name, else with " · a visitor" while the
// window-title idea is in force and a visitor swims.
std::string window_title(std::uint32_t ideas, std::string_view base, std::optional<std::string_view> new_name,
                         bool visitor_swims);

// "kelvane lab: {text}\n": every lab line said on the terminal.
std::string lab_line(std::string_view text);

// The line in lab-spot.txt: "{seconds} {text}\n", seconds 0 without a clock or before 1970.
std::string lab_spot_line(std::string_view text, std::optional<std::int64_t> unix_seconds);

// Says the lab line on the terminal and replaces lab-spot.txt in the data folder with it.
void lab_spot(TuningHost& host, std::string_view text, std::optional<std::int64_t> unix_seconds);

}  // namespace kelvane

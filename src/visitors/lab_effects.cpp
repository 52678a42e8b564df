/*
 * Turns one recorded catch into plain data for the world and the window to act on, and builds the
 * terminal, file and title text. catch_effects reads the ideas mask through `has`, which looks
 * codes up in the idea table, so no bit number appears here. The scatter of the shards comes from
 * hashes, so the same species gives the same shards each time. lab_spot is the one function here
 * that writes anything out.
 */
#include "visitors/lab_effects.h"

#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "base/hash.h"
#include "catch/wild_pool.h"
#include "visitors/lab_ideas.h"

namespace kelvane {

namespace {

bool has(std::uint32_t ideas, std::string_view code) {
  for (const LabIdea& idea : lab_idea_table()) {
    if (idea.code == code) return (ideas & (1u << idea.bit)) != 0;
  }
  return false;
}

float hash_fraction(std::uint64_t value) { return top24_fraction(splitmix64(value)); }


}  // namespace

std::uint32_t caught_wild_species(const Collection& working) {
  std::uint32_t count = 0;
  for (const WildSpecies& wild : builtin_wild_pool()) {
    if (caught_count(working, wild.species) > 0) ++count;
  }
  return count;
}

std::string lab_line(std::string_view text) { return fmt::format("kelvane lab: {}\n", text); }

CatchEffects catch_effects(std::uint32_t ideas, const Collection& working, std::string_view fish_name,
                           std::uint64_t species_index, Vec2 position) {
  CatchEffects out;
  // The catch is already in the collection, so a count of 1 means the first of its species.
  const bool first = caught_count(working, species_index) == 1;
  if (has(ideas, "c2") && first) {
    for (std::uint64_t k = 0; k < 10; ++k) {
      const float h1 = hash_fraction(species_index + (k << 32));
      const float h2 = hash_fraction((k << 32) + 11);
      // Shard k stays in its own tenth of the circle, so the ten spread all round: k 3 with h1 0.5
      // gives 3.5 / 10 of a turn, 126 degrees.
      const float angle = (h1 + static_cast<float>(k)) * 2.0f * std::numbers::pi_v<float> / 10.0f;
      const float g = h2 * 30.0f + 30.0f;
      out.effects.push_back({EffectKind::Shard, k % 3 == 0, 0.0f, position, 0.0f, 1.2f,
                             {std::cos(angle) * g, std::sin(angle) * g + 10.0f}});
    }
  }
  if (has(ideas, "c3") && first) out.effects.push_back({EffectKind::Ripple, false, 80.0f, position, 0.0f, 1.6f, {}});
  if (has(ideas, "c4")) {
    static constexpr std::array<float, 6> sizes{3, 2, 2, 3, 3, 3};
    static constexpr std::array<float, 6> sway{0.0947f, -0.7791f, -0.6357f, 2.9068f, 0.0811f, 4.2099f};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      // Starts go below 0 by 0.15 s a bubble, so the six leave one after another, the last 0.75 s
      // late.
      out.effects.push_back({EffectKind::Bubble, false, sizes[i], position, -0.15f * static_cast<float>(i), 1.6f,
                             {sway[i], -50.0f}});
    }
  }
  // From here on a repeat catch asks for nothing more; of the ideas above, only c4's bubbles
  // answer it.
  if (!first) return out;
  const std::string name(fish_name);
  if (has(ideas, "c5")) out.stay_in_school = StayInSchool{name, species_index, 3};
  if (has(ideas, "c6")) out.greeting = CatchGreeting{name, position, 0.0f};
  if (has(ideas, "c7")) out.herald = CatchHerald{name, 1, position, 3.0f, true};
  if (has(ideas, "c8")) out.cog_dot = true;
  if (has(ideas, "c9")) {
    const std::uint32_t caught = caught_wild_species(working);
    // Ticks from 2 when this is the third wild species; the test for 0 keeps the unsigned count
    // from wrapping.
    out.count_tick_from = caught > 0 ? caught - 1 : 0;
  }
  if (has(ideas, "c10")) out.tile_fill = species_index;
  // Set whatever the ideas are: window_title checks c11 before it shows a name.
  out.catch_title = std::string(species(species_index).display_name);
  return out;
}

std::string lab_spot_line(std::string_view text, std::optional<std::int64_t> unix_seconds) {
  const std::int64_t seconds = unix_seconds && *unix_seconds > 0 ? *unix_seconds : 0;
  return fmt::format("{} {}\n", seconds, text);
}

void lab_spot(TuningHost& host, std::string_view text, std::optional<std::int64_t> unix_seconds) {
  host.write_line(lab_line(text));
  const auto folder = host.data_folder();
  if (!folder) return;
  // A whole-file save, so a watcher never reads half a line.
  if (auto saved = host.save_file(*folder / "lab-spot.txt", lab_spot_line(text, unix_seconds)); !saved) {
    host.write_line(lab_line(fmt::format("could not write lab-spot.txt: {}", saved.error().message)));
  }
}

std::string window_title(std::uint32_t ideas, std::string_view base, std::optional<std::string_view> new_name,
                         bool visitor_swims) {
  std::string title(base);
  if (has(ideas, "c11") && new_name) {
    title += " \u00b7 new: ";
    title += *new_name;
  } else if (has(ideas, "f2") && visitor_swims) {
    title += " \u00b7 a visitor";
  }
  return title;
}

}  // namespace kelvane

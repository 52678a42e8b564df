/*
 * Sums up the tank in one JSON object taken from a call's snapshot, and holds the number rounding
 * and word tables that the fish tools use as well. The summary counts the fish in one walk over
 * the rows, derives the tempo from the volatility, and copies or converts the rest. Parts of the
 * snapshot that may be absent are written as null, so they can be told from a zero.
 */
#include "remote/get_tank.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "catch/catch_level.h"
#include "remote/tank_snapshot.h"
#include "school/tempo.h"
#include "settings/settings.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

}  // namespace

// Halves go away from zero: 0.125 to 2 decimals is 12.5, then 13, then 0.13, and -0.125 gives
// -0.13.
json rounded(float value, int decimals) {
  const double wide = value;
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(wide)) return nullptr;
  const double scale = std::pow(10.0, decimals);
  const double result = std::round(wide * scale) / scale;
  // Checked again because a very large number of decimals makes the scale infinite even when the
  // value is finite.
  return std::isfinite(result) ? json(result) : json(nullptr);
}

// The position in the table is the kind's number, and list_fish turns a word back into a number
// through it, so reordering the words changes both the answers and the filter.
std::string_view fish_kind_word(std::uint8_t kind) {
  static constexpr std::array<std::string_view, 4> words{"zazirav", "school", "visitor", "agent"};
  return kind < words.size() ? words[kind] : "school";
}

std::string_view visitor_variant_word(std::uint8_t variant) {
  static constexpr std::array<std::string_view, 6> words{"normal", "albino", "melanistic", "leucistic", "xanthic",
                                                         "shiny"};
  return variant < words.size() ? words[variant] : "normal";
}

ToolAnswer get_tank(const ToolCall& call) {
  const TankSnapshot& s = *call.snapshot;
  std::uint64_t fish = 0, live = 0;
  for (const FishRow& row : s.fish) {
    // A leaving fish counts neither as fish nor as live; live is then the part of fish whose kind
    // is not 0.
    if (row.leaving) continue;
    ++fish;
    if (row.kind != 0) ++live;
  }
  std::vector<std::size_t> wild_species;
  // caught_species is given plain table indexes, so they are copied out of the wild entries first.
  wild_species.reserve(s.wild.size());
  for (const WildSpecies& entry : s.wild) wild_species.push_back(std::size_t(entry.species));
  const Tempo t = tempo(s.volatility);

  json answer = json::object();
  answer["above"] = s.above;
  answer["agents_connected"] = s.agents_connected;
  answer["aquarium"] = aquarium_setting_text(s.settings.aquarium, settings_aquarium_ids());
  // Null means there is no bank, while 0 means an empty one.
  answer["banked"] = s.bank ? json(s.bank->size()) : json(nullptr);
  answer["catch_level"] = word(s.settings.catch_level);
  answer["catches"] = collection_catch_total(s.collection);
  answer["caught"] = caught_species(wild_species, s.collection).size();
  answer["clicks_pass_through"] = s.clicks_pass_through;
  answer["fish"] = fish;
  answer["frame"] = s.frame;
  answer["idle"] = !s.player_present;
  answer["level"] = word(call.tier);
  answer["live"] = live;
  answer["on_screen"] = s.on_screen;
  answer["pace"] = s.school_dials ? json(word(s.school_dials->pace)) : json(nullptr);
  answer["paused"] = s.paused;
  answer["size"] = json{{"h", rounded(s.window_h, 1)}, {"w", rounded(s.window_w, 1)}};
  answer["sizes"] = s.school_dials ? json(word(s.school_dials->sizes)) : json(nullptr);
  answer["tempo"] = json{{"agility", rounded(t.agility, 2)},
                         {"jitter", rounded(t.jitter, 2)},
                         {"order", rounded(t.order, 2)},
                         {"pace", rounded(t.pace, 2)}};
  answer["visitors"] = s.visitors.size();
  answer["volatility"] = rounded(s.volatility, 2);
  return answer;
}

}  // namespace kelvane

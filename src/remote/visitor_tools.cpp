/*
 * Builds three JSON answers, each from the one snapshot the call carries, so the figures in an
 * answer belong together. A visitor row is joined to a fish row by key and to the wild species by
 * number, and a join that finds nothing leaves null instead of failing the call. The collection
 * and species answers both take the school's list from in_school and hand it on to the collection
 * code, which makes their rows.
 */
#include "remote/visitor_tools.h"

#include <nlohmann/json.hpp>

#include "collection/collection_json.h"
#include "base/json_io.h"
#include "remote/get_tank.h"
#include "remote/tank_snapshot.h"
#include "school/cast.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

// The pointer leads into snapshot.fish, so it holds only while the snapshot lives and that vector
// is unchanged.
const FishRow* fish_of(const TankSnapshot& snapshot, const std::string& key) {
  for (const FishRow& row : snapshot.fish) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// The bound is tested before the number is used as an index: in a table of 40 species, 39 is the
// last valid number and 40 gives an empty slug.
std::string_view slug_of(std::uint64_t number) {
  return number < species_table().size() ? species(std::size_t(number)).slug : std::string_view{};
}

// The school's species that are also caught wild ones: what swims in the school of the collection.
std::vector<std::uint64_t> in_school(const TankSnapshot& snapshot) {
  return keep_listed_ids(snapshot.school_species, snapshot.caught_wild);
}

}  // namespace

json visitor_json(const VisitorRow& row, const TankSnapshot& snapshot) {
  const FishRow* fish = fish_of(snapshot, row.key);
  // Stays null when the visitor's species is not among the snapshot's wild ones.
  json tier = nullptr;
  for (const WildSpecies& entry : snapshot.wild) {
    if (entry.species == row.species) {
      tier = rarity_word(entry.rarity);
      break;
    }
  }
  json out = json::object();
  out["albino"] = row.albino;
  out["breakout_limit"] = row.breakout_limit ? json(*row.breakout_limit) : json(nullptr);
  out["breakouts"] = row.breakouts;
  out["brought"] = row.brought;
  out["freeze"] = fish ? rounded(fish->frozen, 2) : json(nullptr);
  out["key"] = row.key;
  out["name"] = row.species < species_table().size() ? species(std::size_t(row.species)).display_name : "";
  out["species"] = slug_of(row.species);
  out["stays_for"] = row.stay_left ? rounded(*row.stay_left, 1) : json(nullptr);
  out["tier"] = std::move(tier);
  out["variant"] = visitor_variant_word(row.variant);
  out["x"] = fish ? rounded(fish->x, 1) : json(nullptr);
  out["y"] = fish ? rounded(fish->y, 1) : json(nullptr);
  return out;
}

ToolAnswer get_visitors(const ToolCall& call) {
  const TankSnapshot& s = *call.snapshot;
  json waiting = json::array();
  // Without a bank the list stays empty; "on" tells that case from a bank with nothing waiting.
  if (s.bank) {
    for (const std::uint64_t number : *s.bank) waiting.push_back(slug_of(number));
  }
  json visitors = json::array();
  for (const VisitorRow& row : s.visitors) visitors.push_back(visitor_json(row, s));
  // paused is derived, not stored: either an idle or a stopped clock makes it true.
  return json{{"bank", {{"on", s.bank.has_value()}, {"waiting", std::move(waiting)}}},
              {"clock",
               {{"idle", s.clock_idle},
                {"next_in", rounded(s.next_in, 1)},
                {"paused", s.clock_idle || s.clock_stopped},
                {"stopped", s.clock_stopped}}},
              {"visitors", std::move(visitors)}};
}

ToolAnswer get_collection(const ToolCall& call) {
  const TankSnapshot& s = *call.snapshot;
  const std::vector<std::uint64_t> school = in_school(s);
  const CollectionFigures figures = collection_figures(s.collection, s.wild);
  return json{{"catches", figures.catches},
              {"caught", figures.caught},
              {"legends_seen", s.legends_seen},
              {"of", figures.of},
              {"prestige", s.prestige ? json(*s.prestige) : json(nullptr)},
              {"species", parse_json(collection_species_json(s.collection, s.wild, school))}};
}

ToolAnswer list_species(const ToolCall& call) {
  const TankSnapshot& s = *call.snapshot;
  const std::vector<std::uint64_t> school = in_school(s);
  return json{{"species", parse_json(list_species_rows(s.collection, s.wild, s.owned, school))}};
}

}  // namespace kelvane

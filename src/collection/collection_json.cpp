#include "collection/collection_json.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "base/json_pretty.h"
#include "species/variants.h"

namespace kelvane {

// Written through the small document writer rather than a JSON library: the objects are small and
// fixed, and their members stand in byte order of their names, as the tools answer.
namespace {

bool listed(std::span<const std::uint64_t> list, std::size_t s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The species' tier in the pool as a string, or null outside it.
JsonValue tier(std::span<const WildSpecies> pool, std::size_t s) {
  const auto entry = std::ranges::find(pool, static_cast<std::uint64_t>(s), &WildSpecies::species);
  return entry == pool.end() ? json_null() : json_string(rarity_word(entry->rarity));
}

std::optional<JsonValue> species_object(const Collection& collection, std::span<const WildSpecies> pool,
                                        std::span<const std::uint64_t> school, std::size_t s) {
  const std::uint32_t caught = caught_count(collection, s);
  const std::uint32_t seen = std::max(seen_count(collection, s), caught);
  if (seen == 0 && caught == 0) return std::nullopt;
  std::map<std::string, std::uint32_t> counts;  // by name; a later count of a name replaces it
  for (const auto& [variant, count] : variants_caught(collection, s))
    counts[std::string(variant_info(variant).name)] = count;
  std::vector<JsonMember> variants;
  for (const auto& [name, count] : counts) variants.push_back({name, json_number(count)});
  const std::optional<std::uint64_t> first = first_catch(collection, s);
  return json_object({{"caught", json_number(caught)},
                      {"first", first ? json_number(*first) : json_null()},
                      {"in_school", json_bool(listed(school, s))},
                      {"name", json_string(species(s).display_name)},
                      {"seen", json_number(seen)},
                      {"species", json_string(species(s).slug)},
                      {"tier", tier(pool, s)},
                      {"variants", json_object(std::move(variants))}});
}

}  // namespace

std::optional<std::string> species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                        std::span<const std::uint64_t> school, std::size_t s) {
  const std::optional<JsonValue> object = species_object(collection, pool, school, s);
  if (!object) return std::nullopt;
  return compact_json_text(*object);
}

std::string collection_species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                    std::span<const std::uint64_t> school) {
  std::vector<JsonValue> array;
  for (std::size_t s = 0; s < species_count; ++s)
    if (std::optional<JsonValue> object = species_object(collection, pool, school, s)) array.push_back(std::move(*object));
  return compact_json_text(json_array(std::move(array)));
}

std::string list_species_rows(const Collection& collection, std::span<const WildSpecies> pool,
                              std::span<const std::uint64_t> owned, std::span<const std::uint64_t> school) {
  std::vector<JsonValue> array;
  for (std::size_t s = 0; s < species_count; ++s) {
    const bool caught = caught_count(collection, s) > 0;
    array.push_back(json_object({{"caught", json_bool(caught)},
                                 {"in_school", json_bool(listed(school, s))},
                                 {"mascot", json_bool(s == zazirav_species)},
                                 {"name", json_string(species(s).display_name)},
                                 {"owned", json_bool(listed(owned, s))},
                                 {"seen", json_bool(caught || seen_count(collection, s) > 0)},
                                 {"species", json_string(species(s).slug)},
                                 {"wild", tier(pool, s)}}));
  }
  return compact_json_text(json_array(std::move(array)));
}

CollectionFigures collection_figures(const Collection& collection, std::span<const WildSpecies> pool) {
  CollectionFigures figures;
  figures.of = static_cast<std::uint32_t>(pool.size());
  for (const WildSpecies& entry : pool)
    if (caught_count(collection, entry.species) > 0) ++figures.caught;
  for (const CaughtEntry& entry : collection.caught) figures.catches = add_counts(figures.catches, entry.count);
  return figures;
}

}  // namespace kelvane

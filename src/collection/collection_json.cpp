#include "collection/collection_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "species/variants.h"

namespace kelvane {

namespace {

using Json = nlohmann::json;  // members kept sorted by name, as the tools answer

bool listed(std::span<const std::uint64_t> list, std::size_t s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

Json tier_json(std::span<const WildSpecies> pool, std::size_t s) {
  const auto entry = std::ranges::find(pool, static_cast<std::uint64_t>(s), &WildSpecies::species);
  if (entry == pool.end()) return nullptr;
  return std::string(rarity_word(entry->rarity));
}

std::optional<Json> species_object(const Collection& collection, std::span<const WildSpecies> pool,
                                   std::span<const std::uint64_t> school, std::size_t s) {
  const std::uint32_t caught = caught_count(collection, s);
  const std::uint32_t seen = std::max(seen_count(collection, s), caught);
  if (seen == 0 && caught == 0) return std::nullopt;
  Json variants = Json::object();
  for (const auto& [variant, count] : variants_caught(collection, s))
    variants[std::string(variant_info(variant).name)] = count;
  const std::optional<std::uint64_t> first = first_catch(collection, s);
  return Json{{"caught", caught},
              {"first", first ? Json(*first) : Json(nullptr)},
              {"in_school", listed(school, s)},
              {"name", species(s).display_name},
              {"seen", seen},
              {"species", species(s).slug},
              {"tier", tier_json(pool, s)},
              {"variants", std::move(variants)}};
}

}  // namespace

std::optional<std::string> species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                        std::span<const std::uint64_t> school, std::size_t s) {
  const std::optional<Json> object = species_object(collection, pool, school, s);
  if (!object) return std::nullopt;
  return object->dump();
}

std::string collection_species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                    std::span<const std::uint64_t> school) {
  Json array = Json::array();
  for (std::size_t s = 0; s < species_count; ++s)
    if (std::optional<Json> object = species_object(collection, pool, school, s)) array.push_back(std::move(*object));
  return array.dump();
}

std::string list_species_rows(const Collection& collection, std::span<const WildSpecies> pool,
                              std::span<const std::uint64_t> owned, std::span<const std::uint64_t> school) {
  Json array = Json::array();
  for (std::size_t s = 0; s < species_count; ++s) {
    const bool caught = caught_count(collection, s) > 0;
    array.push_back(Json{{"caught", caught},
                         {"in_school", listed(school, s)},
                         {"mascot", s == zazirav_species},
                         {"name", species(s).display_name},
                         {"owned", listed(owned, s)},
                         {"seen", caught || seen_count(collection, s) > 0},
                         {"species", species(s).slug},
                         {"wild", tier_json(pool, s)}});
  }
  return array.dump();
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

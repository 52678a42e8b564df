#pragma once
// The collection as the agent link reports it: one JSON object per species for the collection tool
// and for the species list, and the collection's figures. Objects keep their members sorted by
// name. JSON crosses this boundary as text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {

// {"caught", "first", "in_school", "name", "seen", "species", "tier", "variants"} of one species;
// nothing when it was neither seen nor caught. `school` lists the species swimming in the school.
std::optional<std::string> species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                        std::span<const std::uint64_t> school, std::size_t species);

// The array of species_json objects over the species table in order, the unmet left out.
std::string collection_species_json(const Collection& collection, std::span<const WildSpecies> pool,
                                    std::span<const std::uint64_t> school);

// The array of every species' row {"caught", "in_school", "mascot", "name", "owned", "seen",
// "species", "wild"}, in table order.
std::string list_species_rows(const Collection& collection, std::span<const WildSpecies> pool,
                              std::span<const std::uint64_t> owned, std::span<const std::uint64_t> school);

struct CollectionFigures {
  std::uint32_t caught = 0;   // wild species with a catch
  std::uint32_t catches = 0;  // every caught entry's count added up (foreign keys too), held at the top
  std::uint32_t of = 0;       // wild species in all
  friend bool operator==(const CollectionFigures&, const CollectionFigures&) = default;
};

CollectionFigures collection_figures(const Collection& collection, std::span<const WildSpecies> pool);

}  // namespace kelvane

#pragma once
// The collection: the species and colour variants the player has caught (with the time of each
// first catch and a count) and the species seen swimming past. Collection keys name a species by
// its slug, or a colour variant by the slug, "--" and the variant's code ("tuna--alb").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "species/species_table.h"

namespace kelvane {

struct CaughtEntry {
  std::string key;
  std::uint64_t first = 0;  // Unix seconds of the first catch of this key
  std::uint32_t count = 0;  // held at the top rather than wrapping
  friend bool operator==(const CaughtEntry&, const CaughtEntry&) = default;
};

struct SeenEntry {
  std::string key;  // a slug: sightings are never kept per colour
  std::uint32_t count = 0;
  friend bool operator==(const SeenEntry&, const SeenEntry&) = default;
};

// Each list in the order its keys first appeared; no key twice in one list.
struct Collection {
  std::vector<CaughtEntry> caught;
  std::vector<SeenEntry> seen;
  friend bool operator==(const Collection&, const Collection&) = default;
};

struct SpeciesKey {
  std::string_view slug;  // not looked up in the species table
  Variant variant = Variant::Normal;
};

// A key without "--" is a plain slug; otherwise what follows the first "--" must be exactly one of
// the five variant codes. Anything else is no key (none).
std::optional<SpeciesKey> parse_species_key(std::string_view key);

// The catches of a species summed over its plain and colour keys, held at 4,294,967,295.
std::uint32_t caught_count(const Collection& collection, std::size_t species);

// The species of the list that have been caught, in list order.
std::vector<std::size_t> caught_species(std::span<const std::size_t> species_list,
                                        const Collection& collection);

// One fish a school may swim: a species in one of its colours.
struct FishChoice {
  std::uint64_t species = 0;
  Variant variant = Variant::Normal;
  bool tinted = false;
  friend bool operator==(const FishChoice&, const FishChoice&) = default;
};

// For each species of the list in order, one choice per caught colour (the plain fish as
// Normal), colours in ascending order, never tinted.
std::vector<FishChoice> caught_pairs(const Collection& collection, std::span<const std::size_t> species_list);

// Hands out `count` fish over the choices of one species as evenly as the order allows: choice i
// gets count / k, one more while i < count % k; a choice whose share is 0 is passed over.
struct CountSplit {
  std::span<const FishChoice> choices;
  std::uint64_t count = 0;
  std::size_t index = 0;  // the next choice to look at
};

struct CountShare {
  FishChoice choice;
  std::uint64_t count = 0;
};

// The next choice with its share, or none at the end.
std::optional<CountShare> split_count_next(CountSplit& split);

}  // namespace kelvane

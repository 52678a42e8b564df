#pragma once
// The collection: the species and colour variants the player has caught (with the time of each
// first catch and a count) and the species seen swimming past. Collection keys name a species by
// its slug, or a colour variant by the slug, "--" and the variant's code ("tuna--alb"). A key that
// names no species, or no valid colour, is kept and written back but counted by nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "school/fish_choice.h"
#include "species/species_table.h"

namespace kelvane {

inline constexpr std::uint32_t max_collection_count = 4294967295u;  // counts stay here, never wrap

// a + b, held at max_collection_count.
constexpr std::uint32_t add_counts(std::uint32_t a, std::uint32_t b) {
  return b > max_collection_count - a ? max_collection_count : a + b;
}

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

// Each list in the order its keys first appeared; no key twice in one list. Only ever emptied
// whole (a start-over).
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

// The caught count and the earliest first catch of a species from one pass over the caught list,
// for callers that need both.
struct CaughtSummary {
  std::uint32_t count = 0;
  std::optional<std::uint64_t> first;
};
CaughtSummary caught_summary(const Collection& collection, std::size_t species);

// Whether the caught list holds exactly the key of this species in this colour.
bool variant_caught_count(const Collection& collection, std::size_t species, Variant variant);

// The earliest first catch over the species' keys; none when it has none.
std::optional<std::uint64_t> first_catch(const Collection& collection, std::size_t species);

// How many caught keys belong to the species (0 to 6).
std::uint32_t keys_caught(const Collection& collection, std::size_t species);

// (variant, count) of the species' caught colours, plain fish left out, ascending by variant.
std::vector<std::pair<Variant, std::uint32_t>> variants_caught(const Collection& collection, std::size_t species);

// The count of the seen entry keyed by the species' slug; 0 without one.
std::uint32_t seen_count(const Collection& collection, std::size_t species);

// The larger of the seen count and the caught count: a caught fish was seen at least as often.
std::uint32_t times_seen(const Collection& collection, std::size_t species);

// The species of the list that have been caught (or not), in list order.
std::vector<std::size_t> caught_species(std::span<const std::size_t> species_list, const Collection& collection);
std::vector<std::size_t> uncaught_species(std::span<const std::size_t> species_list, const Collection& collection);

// For each species of the list in order, one choice per caught colour (the plain fish as
// Normal), colours in ascending order, never tinted.
std::vector<FishChoice> caught_pairs(const Collection& collection, std::span<const std::size_t> species_list);

// A landed catch: the key's count goes up by one (its first catch stays), or a new entry with
// `first` = the time given and count 1 is appended.
void record_catch(Collection& collection, std::size_t species, Variant variant, std::uint64_t time);

// A sighting: the species' seen count becomes the larger of it and the caught count, plus one.
void mark_seen(Collection& collection, std::size_t species);

// The collection as the game shows it: with real_fish_only, the caught entries of made-up colours
// (shiny) are left out; everything else (unparsed keys too) is copied.
Collection visible_collection(const Collection& collection, bool real_fish_only);

}  // namespace kelvane

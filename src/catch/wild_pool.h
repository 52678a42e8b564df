#pragma once
// The wild pool: every species that can visit, with its fixed rarity tier (the built-in
// assets/wild.pool), and the draw that picks a visitor's species and colour variant from it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "species/packs.h"
#include "species/species_table.h"

namespace kelvane {

enum class Rarity : std::uint8_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

inline constexpr std::size_t rarity_count = 5;

// "common", "uncommon", "rare", "epic", "legendary".
std::string_view rarity_word(Rarity rarity);
std::optional<Rarity> parse_rarity(std::string_view word);

struct WildSpecies {
  std::uint64_t species = 0;  // 0 to 106
  Rarity rarity = Rarity::Common;
  friend bool operator==(const WildSpecies&, const WildSpecies&) = default;
};

// In file order; no species twice, never Zazirav, never a pack's species.
using WildPool = std::vector<WildSpecies>;

// Lines `wild SLUG TIER`; "#" comments and blank lines are skipped but counted. The error is
// "line {n}: ..." for the first line that does not read.
Result<WildPool> read_wild_pool(std::string_view text, std::span<const Pack> packs);

// The built-in pool, read once on first use (with the built-in packs); broken built-in data stops
// the program.
const WildPool& builtin_wild_pool();

// The tier of a species in the built-in pool; nothing for a species that is not wild.
std::optional<Rarity> wild_rarity(std::uint64_t species);

// A wild species of the built-in pool named loosely: its slug or display name, any case, with
// spaces, dashes or neither ("Napoleon Wrasse", "napoleonwrasse"). The refusal quotes the text.
Result<std::uint64_t> find_wild_species(std::string_view text);

// What an arrival asks of the draw.
enum class VisitorAsk : std::uint8_t {
  Any = 0,      // the clock, a plain worm, a summons
  Rarer = 1,    // a golden worm
  Species = 2,  // a habitat worm: the draw prefers the listed species within the drawn tier
};

struct VisitorRequest {
  VisitorAsk ask = VisitorAsk::Any;
  std::vector<std::uint64_t> species;  // Species only
};

inline constexpr std::uint8_t no_forced_variant = 255;

// The part of the wild state the draw reads and moves on: its own copy of the pool, the two
// random streams (A: tiers and species; B: variants), the legendaries drawn so far, and the
// variant switches.
struct VisitorDraw {
  WildPool pool;
  std::uint64_t stream_a = 0;
  std::uint64_t stream_b = 0;
  std::vector<std::uint64_t> legends_seen;  // in the order drawn
  std::uint8_t forced_variant = no_forced_variant;
  bool real_only = false;
};

struct VisitorEntry {
  std::uint64_t species = 0;
  Variant variant = Variant::Normal;
  friend bool operator==(const VisitorEntry&, const VisitorEntry&) = default;
};

// The tier weights, Common to Legendary, of a plain and of a rarer draw.
inline constexpr std::array<std::uint64_t, rarity_count> tier_weights{1103, 480, 267, 66, 4};
inline constexpr std::array<std::uint64_t, rarity_count> rarer_tier_weights{1103, 480, 801, 396, 40};

// A tier by weight, then a species of it; legendaries take turns. Nothing when the pool is empty
// (and then stream A is left alone).
std::optional<std::uint64_t> choose_visitor(VisitorDraw& draw, const VisitorRequest& request);

// The colour variant for a fraction u in [0, 1): the wild-rolled rows of the variant table in turn.
Variant roll_variant(std::uint64_t species, float u, bool real_only);

// The forced variant when one is set, else a roll on stream B.
VisitorEntry visitor_entry(VisitorDraw& draw, std::uint64_t species);

// The legendary memory to and from its settings form: slugs in order. Reading keeps the slugs of
// the pool's legendaries and drops anything else.
std::vector<std::uint64_t> legends_from_slugs(std::span<const std::string> slugs, const WildPool& pool);
std::vector<std::string> species_slugs(std::span<const std::uint64_t> species);

}  // namespace kelvane

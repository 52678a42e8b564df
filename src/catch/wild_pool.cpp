/*
 * Turns the text of a wild species list into a pool of species and tiers, and draws visitors from
 * such a pool. Lookups by number or loose name use the built-in pool, parsed once and shared,
 * while a draw reads the pool carried in VisitorDraw. choose_visitor picks a tier by weight and
 * then a species, both from stream A; visitor_entry then settles the colour, rolling on stream B,
 * so colour rolls never shift which species come next. The draw moves its streams and its memory
 * of legendaries on in place, so the caller has to keep the same VisitorDraw between visitors.
 */
#include "catch/wild_pool.h"

#include <algorithm>

#include <fmt/format.h>
#include <utf8proc.h>

#include "base/assets.h"
#include "base/capped_value.h"
#include "base/hash.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/toml_record.h"
#include "base/utf8.h"
#include "base/word_table.h"
#include "species/variants.h"

namespace kelvane {

namespace {

constexpr std::string_view pool_asset = "assets/wild.pool";

// Used both ways, by rarity_word to write and by parse_rarity to read, so the two cannot drift
// apart.
constexpr std::array<Spelling<Rarity>, rarity_count> rarity_words{{
    {"common", Rarity::Common},
    {"uncommon", Rarity::Uncommon},
    {"rare", Rarity::Rare},
    {"epic", Rarity::Epic},
    {"legendary", Rarity::Legendary},
}};

// The letters and digits of a name, lower-cased: what a loose name and a slug or display name are
// compared by. A byte that does not decode is no letter.
std::string name_key(std::string_view text) {
  std::string key;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<char32_t> cp = decode_utf8(text, pos);
    if (!cp) {
      // Steps over one byte after a failed decode; if pos stayed put, the loop would never end.
      ++pos;
      continue;
    }
    // Spaces and dashes drop out here, so "Napoleon Wrasse" and "napoleon-wrasse" both become
    // "napoleonwrasse".
    if (is_letter_or_digit(*cp)) {
      append_utf8(key, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(*cp))));
    }
  }
  return key;
}

std::uint64_t next_output(std::uint64_t& state) {
  // The state is a reference, so the caller's stream itself moves on; with a copy, every call
  // would give the same number.
  state += splitmix_gamma;
  return splitmix64(state);
}

bool listed(std::span<const std::uint64_t> list, std::uint64_t species) {
  return std::ranges::find(list, species) != list.end();
}

}  // namespace

std::string_view rarity_word(Rarity rarity) { return written(rarity, rarity_words); }

std::optional<Rarity> parse_rarity(std::string_view word) { return match_exact(word, rarity_words); }

Result<WildPool> read_wild_pool(std::string_view text, std::span<const Pack> packs) {
  WildPool pool;
  std::uint32_t number = 0;
  while (auto line = next_line(text, number)) {
    const std::string_view trimmed = trim_ascii(line->text);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    const std::vector<std::string_view> words = split_words(trimmed);
    // Exactly three words, so a "#" note after the tier makes the line fail; comments need a line
    // of their own.
    if (words.size() != 3 || words[0] != "wild") return fail("line {}: not `wild SLUG TIER`", line->number);
    const std::string_view slug = words[1];
    const std::optional<std::size_t> species = find_species(slug);
    if (!species || *species == zazirav_species) return fail("line {}: no species {}", line->number, slug);
    const std::optional<Rarity> rarity = parse_rarity(words[2]);
    if (!rarity) {
      return fail("line {}: tier is common, uncommon, rare, epic or legendary", line->number);
    }
    // Keeps each species to one entry, which lets wild_rarity stop at the first match.
    if (std::ranges::find(pool, *species, &WildSpecies::species) != pool.end()) {
      return fail("line {}: {} named twice", line->number, slug);
    }
    for (const Pack& pack : packs) {
      if (listed(pack.species, *species)) {
        return fail("line {}: {} is in pack {}: a species is wild or in a pack, never both", line->number,
                    slug, pack.name);
      }
    }
    pool.push_back(WildSpecies{*species, *rarity});
  }
  return pool;
}

const WildPool& builtin_wild_pool() {
  // A local static is filled on the first call, once even if threads race to it, and the returned
  // reference stays good afterwards.
  static const WildPool pool = [] {
    Result<WildPool> read = read_wild_pool(builtin_asset(pool_asset), load_builtin_packs());
    if (!read) fatal(fmt::format("{}: {}", pool_asset, read.error().message));
    return std::move(*read);
  }();
  return pool;
}

std::optional<Rarity> wild_rarity(std::uint64_t species) {
  const WildPool& pool = builtin_wild_pool();
  const auto entry = std::ranges::find(pool, species, &WildSpecies::species);
  if (entry == pool.end()) return std::nullopt;
  return entry->rarity;
}

Result<std::uint64_t> find_wild_species(std::string_view text) {
  const std::string key = name_key(text);
  // Text with no letter or digit, like "--", gives an empty key and goes straight to the refusal.
  if (!key.empty()) {
    for (const WildSpecies& entry : builtin_wild_pool()) {
      const Species& row = species(entry.species);
      if (name_key(row.slug) == key || name_key(row.display_name) == key) return entry.species;
    }
  }
  return fail("no wild species {} (a slug like napoleon-wrasse)", quoted_found_text(capped_value(text)));
}

std::optional<std::uint64_t> choose_visitor(VisitorDraw& draw, const VisitorRequest& request) {
  const auto& weights = request.ask == VisitorAsk::Rarer ? rarer_tier_weights : tier_weights;
  std::array<bool, rarity_count> present{};
  std::uint64_t total = 0;
  for (const WildSpecies& entry : draw.pool) present[static_cast<std::size_t>(entry.rarity)] = true;
  for (std::size_t tier = 0; tier < rarity_count; ++tier) {
    // Only tiers that have a species in the pool count. With just Common and Rare the plain total
    // is 1103 + 267 = 1370, so an absent tier can't be drawn.
    if (present[tier]) total += weights[tier];
  }
  // Must come before the modulo below, which would divide by zero.
  if (total == 0) return std::nullopt;

  std::uint64_t r = next_output(draw.stream_a) % total;
  Rarity chosen = Rarity::Common;
  for (std::size_t tier = 0; tier < rarity_count; ++tier) {
    if (!present[tier]) continue;
    chosen = static_cast<Rarity>(tier);
    // Walks the weights in turn. With Common and Rare present, r = 1200 is past Common's 1103,
    // leaves 97, and 97 < 267 picks Rare.
    if (r < weights[tier]) break;
    r -= weights[tier];
  }

  std::vector<std::uint64_t> candidates;
  for (const WildSpecies& entry : draw.pool) {
    if (entry.rarity == chosen) candidates.push_back(entry.species);
  }
  if (request.ask == VisitorAsk::Species) {
    std::vector<std::uint64_t> kept;
    for (std::uint64_t s : candidates) {
      if (listed(request.species, s)) kept.push_back(s);
    }
    // The list steers the species, never the tier: a tier without a listed species draws from all.
    if (!kept.empty()) candidates = std::move(kept);
  }
  const bool legendary = chosen == Rarity::Legendary;
  if (legendary) {
    std::vector<std::uint64_t> fresh;
    for (std::uint64_t s : candidates) {
      if (!listed(draw.legends_seen, s)) fresh.push_back(s);
    }
    if (fresh.empty()) {
      // Every candidate has had its turn, so a new round starts with all of them. Only these are
      // forgotten: after a draw narrowed to listed species, other legendaries stay marked as seen.
      std::erase_if(draw.legends_seen, [&](std::uint64_t s) { return listed(candidates, s); });
    } else {
      candidates = std::move(fresh);
    }
  }
  const float u = splitmix_draw(draw.stream_a);
  // With 4 candidates, u = 0.5 gives index 2. The cap guards against the float product rounding up
  // to the size; the list is never empty, because the chosen tier has a species.
  const std::size_t index = std::min(saturate_cast<std::size_t>(static_cast<float>(candidates.size()) * u),
                                     candidates.size() - 1);
  const std::uint64_t species = candidates[index];
  if (legendary) draw.legends_seen.push_back(species);
  return species;
}

Variant roll_variant(std::uint64_t species, float u, bool real_only) {
  double left = u;
  for (const VariantInfo* info : variant_species_items(species)) {
    // Each row takes a slice 1/odds wide of the range 0 to 1. With odds of 4 and then 10, u = 0.3
    // passes the first 0.25, leaves about 0.05 and lands in the second slice of 0.1.
    const double chance = 1.0 / info->odds;
    // A made-up colour turns plain rather than passing the roll on, so the real colours keep their
    // own odds.
    if (left < chance) return real_only && !info->real ? Variant::Normal : info->variant;
    left -= chance;
  }
  return Variant::Normal;
}

VisitorEntry visitor_entry(VisitorDraw& draw, std::uint64_t species) {
  // Any number above Shiny's, no_forced_variant included, means a roll. A forced variant leaves
  // stream B where it is and ignores real_only.
  if (draw.forced_variant <= static_cast<std::uint8_t>(Variant::Shiny)) {
    return VisitorEntry{species, static_cast<Variant>(draw.forced_variant)};
  }
  return VisitorEntry{species, roll_variant(species, splitmix_draw(draw.stream_b), draw.real_only)};
}

std::vector<std::uint64_t> legends_from_slugs(std::span<const std::string> slugs, const WildPool& pool) {
  std::vector<std::uint64_t> legends;
  for (const std::string& slug : slugs) {
    const auto entry = std::ranges::find_if(pool, [&](const WildSpecies& e) {
      return e.rarity == Rarity::Legendary && species(e.species).slug == slug;
    });
    if (entry != pool.end()) legends.push_back(entry->species);
  }
  return legends;
}

std::vector<std::string> species_slugs(std::span<const std::uint64_t> list) {
  std::vector<std::string> slugs;
  slugs.reserve(list.size());
  for (std::uint64_t s : list) slugs.emplace_back(species(s).slug);
  return slugs;
}

}  // namespace kelvane

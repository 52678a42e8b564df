/*
 * Turns the text of list options into typed lists. Some readers split one value at its separator
 * themselves; those for --caught and --seen get pieces already split and look each slug up through
 * wild_species, which needs the wild pool. Results gather in a local vector that is returned only
 * when every piece has read, so a refusal hands back no partial list. Order and repeats stay as
 * typed.
 */
#include "cli/option_lists.h"

#include <array>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "base/capped_value.h"

namespace kelvane {

// Repeats are not merged: "albino,albino" gives two entries.
Result<std::vector<Variant>> parse_variant_list(std::string_view value) {
  std::vector<Variant> variants;
  for (std::string_view piece : split_at(value, ',')) {
    if (piece != "albino") {
      return fail("--variant {}: not a variant visitors come as (variant)", capped_value(piece));
    }
    variants.push_back(Variant::Albino);
  }
  return variants;
}

namespace {

// X,Y, X,Y@T or off@T; the seconds are 0 without "@".
std::optional<PointerStep> read_pointer_step(std::string_view piece) {
  PointerStep step;
  std::string_view place = piece;
  // The time comes off first, so that only a place is left. "300,90@4" gives seconds 4, then x 300
  // and y 90; "off@6" gives seconds 6 and off, with x and y left at 0.
  if (const auto cut = cut_first(piece, '@')) {
    const std::optional<double> seconds = read_decimal_f64(trim_unicode(cut->second));
    if (!seconds) return std::nullopt;
    step.seconds = *seconds;
    place = cut->first;
  }
  place = trim_unicode(place);
  // Tested before the comma cut, since "off" has no comma and would be refused there.
  if (place == "off") {
    step.off = true;
    return step;
  }
  const auto xy = cut_first(place, ',');
  if (!xy) return std::nullopt;
  const std::optional<float> x = read_decimal_f32(trim_unicode(xy->first));
  const std::optional<float> y = read_decimal_f32(trim_unicode(xy->second));
  if (!x || !y) return std::nullopt;
  step.x = *x;
  step.y = *y;
  return step;
}

}  // namespace

Result<std::vector<PointerStep>> parse_timed_list(std::string_view value) {
  std::vector<PointerStep> steps;
  // Steps split at ";" because a step has a comma of its own.
  for (std::string_view piece : split_at(value, ';')) {
    const std::optional<PointerStep> step = read_pointer_step(piece);
    if (!step) {
      return fail("--dwell takes X,Y in points, like 40,660, or a path like 40,660;300,90@4;off@6");
    }
    steps.push_back(*step);
  }
  return steps;
}

Result<std::vector<MenuStep>> parse_place_list(std::string_view value) {
  std::vector<MenuStep> steps;
  for (std::string_view piece : split_at(value, ',')) {
    Result<MenuStep> step = parse_menu_step(piece);
    // parse_menu_step words its own refusal, which is passed on unchanged.
    if (!step) return std::unexpected(step.error());
    steps.push_back(*step);
  }
  return steps;
}

std::optional<PickChip> read_pick_chip(std::string_view piece) {
  struct Name {
    std::string_view text;
    PickChip chip;
  };
  // The size must match the rows: a larger one would leave entries with an empty name, which an
  // empty piece would then match.
  static constexpr std::array<Name, 14> full{{
      {"surface", PickChip::Surface},
      {"shallows", PickChip::Shallows},
      {"reef", PickChip::Reef},
      {"open ocean", PickChip::OpenOcean},
      {"the deep", PickChip::TheDeep},
      {"sea", PickChip::Sea},
      {"fresh water", PickChip::FreshWater},
      {"common", PickChip::Common},
      {"uncommon", PickChip::Uncommon},
      {"rare", PickChip::Rare},
      {"epic", PickChip::Epic},
      {"legendary", PickChip::Legendary},
      {"in the Aquarium", PickChip::InAquarium},
      {"left out", PickChip::LeftOut},
  }};
  static constexpr std::array<Name, 5> short_words{{
      {"open", PickChip::OpenOcean},
      {"deep", PickChip::TheDeep},
      {"fresh", PickChip::FreshWater},
      {"in", PickChip::InAquarium},
      {"out", PickChip::LeftOut},
  }};
  // No short word equals a full name, so the order of the two searches does not change the result.
  for (const Name& name : full) {
    if (name.text == piece) return name.chip;
  }
  for (const Name& name : short_words) {
    if (name.text == piece) return name.chip;
  }
  return std::nullopt;
}

std::optional<std::size_t> wild_species(std::string_view name, std::span<const std::size_t> wild_pool) {
  for (std::size_t index : wild_pool) {
    // The bound comes first: a pool index past the species table is skipped and not handed to
    // species().
    if (index < species_count && species(index).slug == name) return index;
  }
  return std::nullopt;
}

Result<std::vector<std::size_t>> parse_caught_list(std::span<const std::string> names,
                                                   std::span<const std::size_t> wild_pool) {
  std::vector<std::size_t> caught;
  for (const std::string& name : names) {
    const std::optional<std::size_t> index = wild_species(name, wild_pool);
    if (!index) return fail("--caught {}: not a wild species (assets/wild.pool)", capped_value(name));
    caught.push_back(*index);
  }
  return caught;
}

Result<std::vector<SeenOption>> parse_seen_list(std::span<const std::string> pieces,
                                               std::span<const std::size_t> wild_pool) {
  std::vector<SeenOption> seen;
  for (const std::string& piece : pieces) {
    std::string_view slug = piece;
    std::string_view count_text = "1";
    // Without a colon the count stays "1" and goes through the same number test. Only the first
    // colon cuts, so SLUG:2:3 leaves "2:3", which is no whole number.
    if (const auto cut = cut_first(piece, ':')) {
      slug = cut->first;
      count_text = cut->second;
    }
    const std::optional<std::uint32_t> count = read_whole_u32(count_text);
    // The count is tested before the slug, so a piece wrong in both gets this sentence, which
    // quotes the whole piece.
    if (!count || *count == 0) return fail("--seen {}: SLUG or SLUG:N, N from 1", capped_value(piece));
    const std::optional<std::size_t> index = wild_species(slug, wild_pool);
    if (!index) return fail("--seen {}: not a wild species (assets/wild.pool)", capped_value(slug));
    seen.push_back({*index, *count});
  }
  return seen;
}

}  // namespace kelvane

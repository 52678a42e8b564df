/*
 * Lists the species the picker can offer and decides which of them pass the filter. Entries are
 * gathered rarity by rarity from the wild pool, each filled in from the school or the Aquarium
 * depending on the mode, then tested against the find text and the chips. Chips are translated
 * between their place in the enumeration and a kind with a value, so the enumeration's order is
 * part of the logic here. The list of shown species uses the same test as the column's summary,
 * which keeps the two in agreement.
 */
#include "menu/cards/picker_entries.h"

#include <algorithm>
#include <array>

#include "base/utf8.h"
#include "collection/collection.h"
#include "collection/collection_lists.h"
#include "menu/cards/showcase_rows.h"
#include "species/facts.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

// These mark where the origin and rarity chips begin; reordering the enumeration would change the
// kind and value of chips.
constexpr std::size_t first_origin = static_cast<std::size_t>(PickChip::Sea);
constexpr std::size_t first_rarity = static_cast<std::size_t>(PickChip::Common);
constexpr std::uint64_t zazirav = 107;

// The list must be in ascending order; in an unsorted one the binary search can miss a species
// that is there.
bool contains_sorted(std::span<const std::uint64_t> list, std::uint64_t species) {
  return std::ranges::binary_search(list, species);
}

bool in_pool(std::span<const WildSpecies> pool, std::uint64_t species) {
  return std::ranges::any_of(pool, [&](const WildSpecies& w) { return w.species == species; });
}

bool chip_holds(PickChip chip, const PickerEntry& entry) {
  const std::uint8_t value = chip_value(chip);
  switch (chip_kind(chip)) {
    case ChipKind::Depth: return entry.zone == value;
    case ChipKind::Origin: return static_cast<std::uint8_t>(entry.origin) == value;
    case ChipKind::Rarity: return entry.rarity == value;
    case ChipKind::In: return entry.in;
    case ChipKind::Out: return !entry.in;
  }
  return false;
}

}  // namespace

ChipKind chip_kind(PickChip chip) {
  const auto n = static_cast<std::size_t>(chip);
  if (n < first_origin) return ChipKind::Depth;
  if (n < first_rarity) return ChipKind::Origin;
  // The two show chips are picked out by name first, because everything left over counts as a
  // rarity.
  if (chip == PickChip::InAquarium) return ChipKind::In;
  if (chip == PickChip::LeftOut) return ChipKind::Out;
  return ChipKind::Rarity;
}

std::uint8_t chip_value(PickChip chip) {
  const auto n = static_cast<std::size_t>(chip);
  switch (chip_kind(chip)) {
    case ChipKind::Depth: return static_cast<std::uint8_t>(n);
    case ChipKind::Origin: return static_cast<std::uint8_t>(n - first_origin);
    case ChipKind::Rarity: return static_cast<std::uint8_t>(n - first_rarity);
    default: return 0;
  }
}

// The inverse of chip_kind and chip_value. Values out of range still land inside their group: a
// depth or rarity of 9 becomes 4, and an origin keeps only its lowest bit, so 3 becomes 1.
PickChip make_chip(ChipKind kind, std::uint8_t value) {
  switch (kind) {
    case ChipKind::Depth: return static_cast<PickChip>(std::min<std::uint8_t>(value, 4));
    case ChipKind::Origin: return static_cast<PickChip>(first_origin + (value & 1));
    case ChipKind::Rarity: return static_cast<PickChip>(first_rarity + std::min<std::uint8_t>(value, 4));
    case ChipKind::In: return PickChip::InAquarium;
    case ChipKind::Out: return PickChip::LeftOut;
  }
  return PickChip::LeftOut;
}

std::string_view chip_label(PickChip chip, bool school_mode) {
  return showcase_chip_label(static_cast<std::uint8_t>(chip_kind(chip)), chip_value(chip), school_mode);
}

std::span<const FilterGroup> filter_groups() {
  // Built once on the first call and kept, so the span handed out stays valid.
  static const std::array<FilterGroup, 4> groups{{
      {"depth", {PickChip::Surface, PickChip::Shallows, PickChip::Reef, PickChip::OpenOcean, PickChip::TheDeep}},
      {"origin", {PickChip::Sea, PickChip::FreshWater}},
      {"rarity", {PickChip::Common, PickChip::Uncommon, PickChip::Rare, PickChip::Epic, PickChip::Legendary}},
      {"show", {PickChip::InAquarium, PickChip::LeftOut}},
  }};
  return groups;
}

PickerEntry make_picker_entry(const PickerInputs& in, bool school_mode, std::span<const std::size_t> recent,
                              std::uint64_t species, std::uint8_t tier) {
  PickerEntry entry;
  entry.species = species;
  entry.rarity = tier;
  // A species without facts keeps the entry's default zone and origin, and the depth and origin
  // chips judge it by those.
  if (const Fact* fact = species_fact(species)) {
    entry.zone = static_cast<std::uint8_t>(fact->zone);
    entry.origin = fact->fresh ? PickOrigin::Fresh : PickOrigin::Sea;
  }
  if (school_mode) {
    // A species that is not a member keeps its initial count; being in the school means a count
    // above 0.
    for (const SchoolMember& m : in.school_members)
      if (m.species == species) entry.count = m.count;
    entry.in = entry.count > 0;
  } else {
    entry.in = std::ranges::find(in.cast.allowed, species) != in.cast.allowed.end();
    const auto stored = std::ranges::find(in.cast.counts, species, &SchoolMember::species);
    entry.count = stored != in.cast.counts.end() ? stored->count : default_count(in.cast, species);
    // New means recently caught with no count stored yet, so storing a count ends the mark.
    entry.is_new = stored == in.cast.counts.end() && std::ranges::find(recent, species) != recent.end();
  }
  entry.caught = caught_count(in.page.collection, species);
  return entry;
}

std::vector<PickerEntry> picker_entries(const PickerInputs& in, bool school_mode) {
  const std::vector<std::size_t> recent = recent_species(in.page);
  // A school may draw on all owned species, the Aquarium list only on caught ones.
  const std::span<const std::uint64_t> candidates = school_mode ? in.cast.owned : in.cast.caught;
  std::vector<PickerEntry> out;
  // One pass per tier orders the list by rarity while keeping the pool's order within each.
  for (std::uint8_t tier = 0; tier < rarity_count; ++tier) {
    for (const WildSpecies& w : in.page.pool)
      if (static_cast<std::uint8_t>(w.rarity) == tier && contains_sorted(candidates, w.species))
        out.push_back(make_picker_entry(in, school_mode, recent, w.species, tier));
    // Owned species below the bound that the pool lacks are offered for schools only, after the
    // pool's tier 0 species. The pool check prevents listing one twice.
    if (school_mode && tier == 0)
      for (std::uint64_t s : in.cast.owned)
        if (s < zazirav && !in_pool(in.page.pool, s)) out.push_back(make_picker_entry(in, true, recent, s, 0));
  }
  return out;
}

std::string_view trimmed_find(std::string_view find) {
  constexpr std::string_view space = " \t\n\r\f\v";
  const auto start = find.find_first_not_of(space);
  // Text of blanks alone gives an empty view. Otherwise "  eel " starts at 2 and ends at 4, a
  // length of 3. The result points into the caller's text and must not outlive it.
  if (start == std::string_view::npos) return {};
  return find.substr(start, find.find_last_not_of(space) - start + 1);
}

bool picker_entry_matches(const PickerFilter& filter, const PickerEntry& entry) {
  const std::string query = unicode_lower(trimmed_find(filter.find));
  // Both sides are lower-cased, and the query may match anywhere in the name.
  if (!query.empty() && unicode_lower(species(entry.species).display_name).find(query) == std::string::npos)
    return false;
  for (const FilterGroup& group : filter_groups()) {
    bool any_on = false, held = false;
    for (PickChip chip : group.chips) {
      if (std::ranges::find(filter.chips, chip) == filter.chips.end()) continue;
      any_on = true;
      if (chip_holds(chip, entry)) {
        held = true;
        break;
      }
    }
    // Chips within a group widen the choice, while groups narrow it together: with Reef, Rare and
    // Epic on, a rare reef fish passes and a rare surface fish does not. A group with no chip on
    // lets everything through.
    if (any_on && !held) return false;
  }
  return true;
}

std::vector<PickerEntry> filter_picker_entries(std::span<const PickerEntry> entries, const PickerFilter& filter) {
  std::vector<PickerEntry> out;
  for (const PickerEntry& e : entries)
    if (picker_entry_matches(filter, e)) out.push_back(e);
  return out;
}

std::vector<ShownSpecies> shown_picker_species(const PickerInputs& in, bool school_mode) {
  std::vector<ShownSpecies> out;
  for (const PickerEntry& e : picker_entries(in, school_mode))
    if (picker_entry_matches(in.filter(), e)) out.push_back({e.species, e.rarity});
  return out;
}

// Keeps the given order; every_tier takes the whole list.
std::vector<std::uint64_t> shown_of_tier(std::span<const ShownSpecies> shown, std::uint64_t tier) {
  std::vector<std::uint64_t> out;
  for (const ShownSpecies& s : shown)
    if (tier == every_tier || s.tier == tier) out.push_back(s.species);
  return out;
}

}  // namespace kelvane

#include "collection/collection_lists.h"

#include <algorithm>

#include "base/numeric.h"
#include "base/utf8.h"
#include "species/facts.h"
#include "species/variants.h"

namespace kelvane {

namespace {

const WildSpecies* find_wild(std::span<const WildSpecies> pool, std::size_t s) {
  const auto entry = std::ranges::find(pool, static_cast<std::uint64_t>(s), &WildSpecies::species);
  return entry == pool.end() ? nullptr : &*entry;
}

bool in_school(const CollectionPage& page, std::size_t s) {
  return std::ranges::find(page.school, static_cast<std::uint64_t>(s)) != page.school.end();
}

// The colour a caught tile pictures: plain when the plain fish is caught, else the lowest colour.
Variant pictured_variant(const Collection& collection, std::size_t s) {
  if (variant_caught_count(collection, s, Variant::Normal)) return Variant::Normal;
  const auto colours = variants_caught(collection, s);
  return colours.empty() ? Variant::Normal : colours.front().first;
}

constexpr std::uint64_t max_school_count = max_member_count;

}  // namespace

std::vector<std::size_t> recent_species(const CollectionPage& page) {
  std::vector<std::size_t> recent;
  for (auto entry = page.collection.caught.rbegin(); entry != page.collection.caught.rend() && recent.size() < 3;
       ++entry) {
    const std::optional<SpeciesKey> key = parse_species_key(entry->key);
    if (!key) continue;
    for (const WildSpecies& wild : page.pool) {
      const std::size_t s = wild.species;
      if (species(s).slug != key->slug) continue;
      if (std::ranges::find(recent, s) == recent.end()) recent.push_back(s);
      break;
    }
  }
  return recent;
}

std::vector<GridTile> grid_group_counts(const CollectionPage& page, std::uint8_t group) {
  const std::vector<std::size_t> recent = recent_species(page);
  std::vector<GridTile> tiles;
  for (const WildSpecies& wild : page.pool) {
    if (static_cast<std::uint8_t>(wild.rarity) != group) continue;
    const std::size_t s = wild.species;
    GridTile tile{.species = s};
    const std::uint32_t caught = caught_count(page.collection, s);
    const std::uint32_t seen = std::max(seen_count(page.collection, s), caught);
    if (caught > 0) {
      tile = GridTile{TileStatus::Caught, s, pictured_variant(page.collection, s), group, in_school(page, s),
                      std::ranges::find(recent, s) != recent.end(), caught, seen};
    } else if (seen > 0) {
      tile = GridTile{.status = TileStatus::Seen, .species = s, .group = group, .times_seen = seen};
    }
    tiles.push_back(tile);
  }
  return tiles;
}

bool passes_collection_filters(const CollectionFilter& filter, const CollectionPage& page, std::size_t s) {
  std::optional<Rarity> tier = wild_rarity(s);
  if (!tier) {
    const WildSpecies* listed = find_wild(page.pool, s);
    if (!listed) return false;
    tier = listed->rarity;
  }
  if (!filter.tiers[static_cast<std::size_t>(*tier)]) return false;
  const std::uint32_t caught = caught_count(page.collection, s);
  const std::string search = is_valid_utf8(filter.search) ? unicode_lower(trim_unicode(filter.search))
                                                          : unicode_lower(trim_ascii(filter.search));
  if (!search.empty()) {
    if (caught == 0 && seen_count(page.collection, s) == 0) return false;
    if (unicode_lower(species(s).display_name).find(search) == std::string::npos) return false;
  }
  if (filter.caught_only && caught == 0) return false;
  if (filter.has_patterns && keys_caught(page.collection, s) < 2) return false;
  if (filter.in_my_school && (caught == 0 || !in_school(page, s))) return false;
  return true;
}

std::uint8_t depth_group(const WildSpecies& entry) {
  if (entry.rarity == Rarity::Legendary) return depth_group_count - 1;
  const Fact* fact = species_fact(entry.species);
  return fact ? static_cast<std::uint8_t>(fact->zone) : no_depth_group;
}

FilterBar build_filter_bar(const CollectionPage& page, CollectionSort sort) {
  FilterBar bar;
  auto add = [&](FilterAction action, std::string_view label, float y, float height, std::uint8_t group = 0) {
    bar.rows.push_back(FilterRow{action, std::string(label), group, 0, 0, y, height});
    return &bar.rows.back();
  };
  auto count = [&](FilterRow& row, auto in_row) {
    for (const WildSpecies& wild : page.pool) {
      if (!in_row(wild)) continue;
      ++row.total;
      if (caught_count(page.collection, wild.species) > 0) ++row.caught;
    }
  };
  add(FilterAction::DiveSearch, "", 0, 44);
  add(FilterAction::AllTiers, "RARITY", 60, 36)->heading = true;
  // A tier without wild species gets no row; everything below moves up.
  float y = 96;
  for (std::uint8_t t = 0; t < rarity_count; ++t) {
    FilterRow row{FilterAction::Tier, std::string(rarity_word(static_cast<Rarity>(t))), t, 0, 0, y, 44};
    count(row, [&](const WildSpecies& wild) { return static_cast<std::uint8_t>(wild.rarity) == t; });
    if (row.total == 0) continue;
    bar.rows.push_back(std::move(row));
    y += 44;
  }
  const float d = y + 16;
  add(FilterAction::None, "DEPTH", d, 36)->heading = true;
  for (std::uint8_t g = 0; g < depth_group_count; ++g) {
    const std::string_view label = g < zone_count ? zone_card_words(static_cast<Zone>(g)) : "legendary";
    FilterRow* row = add(FilterAction::Depth, label, d + 36 + 36.0f * g, 36, g);
    count(*row, [&](const WildSpecies& wild) { return depth_group(wild) == g; });
  }
  add(FilterAction::None, "SHOW", d + 268, 36)->heading = true;
  constexpr std::array<std::string_view, 3> show_labels{"caught only", "has patterns", "in my school"};
  for (std::uint8_t i = 0; i < show_labels.size(); ++i)
    add(FilterAction::Show, show_labels[i], d + 304 + 48.0f * i, 48, i);
  add(FilterAction::None, "SORT", d + 464, 36)->heading = true;
  add(FilterAction::Sort, collection_sort_label(sort), d + 500, 48);
  add(FilterAction::None, collection_sort_description(sort), d + 548, 24);
  bar.height = bar.rows.back().y + 32;
  return bar;
}

std::uint64_t school_count_limit(const Collection& collection, std::size_t s) {
  return std::clamp<std::uint64_t>(caught_count(collection, s), 1, max_school_count);
}

std::vector<SchoolMember> limit_school_counts(std::span<const SchoolMember> counts, const Collection& collection) {
  std::vector<SchoolMember> limited;
  for (const SchoolMember& member : counts) {
    const std::uint64_t most = school_count_limit(collection, member.species);
    limited.push_back(SchoolMember{member.species, std::min(member.count, most)});
  }
  return limited;
}

std::vector<SchoolMember> caught_species_counts(std::span<const SchoolMember> counts, const Collection& collection) {
  std::vector<SchoolMember> kept = limit_school_counts(counts, collection);
  std::erase_if(kept, [&](const SchoolMember& member) { return caught_count(collection, member.species) == 0; });
  return kept;
}

void trim_school_lists(std::vector<SchoolMember>& school_counts, std::vector<SchoolMember>& school_mine,
                       std::vector<SavedSchool>& school_saved, const Collection& collection) {
  school_counts = caught_species_counts(school_counts, collection);
  school_mine = limit_school_counts(school_mine, collection);
  for (SavedSchool& school : school_saved) school.fish = limit_school_counts(school.fish, collection);
}

std::vector<SchoolEditorRow> school_species_fold(std::span<const SavedSchool> saved, const CollectionPage& page) {
  std::vector<SchoolEditorRow> rows;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    SchoolEditorRow row;
    row.number = i;
    row.name = saved[i].name;
    for (const SchoolMember& member : saved[i].fish) {
      const bool owned = std::binary_search(page.owned.begin(), page.owned.end(), member.species);
      row.members.push_back(
          EditorMember{member.species, member.count, owned, caught_count(page.collection, member.species) > 0});
      row.has_owned = row.has_owned || owned;
    }
    row.swimming = page.aquarium == AquariumKind{AquariumMember::Saved, i};
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kelvane

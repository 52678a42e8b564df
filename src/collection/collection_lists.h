#pragma once
// The lists the collection feeds: the grid's tiles, the collection filter and its test, the filter
// column with its counts, the Caught aquarium's fish, the start-up trim of the saved school lists,
// the school editor's rows, the visitor label rows and the recording's species picks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "collection/grid_tile.h"
#include "school/cast.h"
#include "school/schools.h"

namespace kelvane {

// The wild species caught last: walking the caught list from its end, the first three different
// wild species of the pool list met (fewer when fewer exist).
std::vector<std::size_t> recent_species(const CollectionPage& page);

// The tile of every species of the pool list whose tier is the group, in pool order.
std::vector<GridTile> grid_group_counts(const CollectionPage& page, std::uint8_t group);

// Whether the species shows under the filter: a wild species of a tier switched on, met and
// named by the search when there is one, and passing each show switch that is on.
bool passes_collection_filters(const CollectionFilter& filter, const CollectionPage& page, std::size_t species);

// The depth group of a wild species: 5 for a legendary one, else its fish facts' zone; none
// (no_depth_group) without facts.
inline constexpr std::uint8_t depth_group_count = 6;
inline constexpr std::uint8_t no_depth_group = 255;
std::uint8_t depth_group(const WildSpecies& entry);

enum class FilterAction : std::uint8_t { None, DiveSearch, AllTiers, Tier, Depth, Show, Sort };

struct FilterRow {
  FilterAction action = FilterAction::None;
  std::string label;
  std::uint8_t group = 0;  // Tier: the tier, Depth: the group, Show: the switch (0 to 2)
  std::uint32_t caught = 0;
  std::uint32_t total = 0;
  float y = 0.0f;  // points from the column's top
  float height = 0.0f;
  bool heading = false;  // a section's title ("RARITY" with its "all" button, "DEPTH", "SHOW", "SORT")
  friend bool operator==(const FilterRow&, const FilterRow&) = default;
};

struct FilterBar {
  std::vector<FilterRow> rows;
  float height = 0.0f;
};

// The filter column, top to bottom; the counts ignore the filter. `sort` is the chosen order. A
// tier without wild species has no row, and the rows below it move up.
FilterBar build_filter_bar(const CollectionPage& page, CollectionSort sort);

// How many fish of a species a saved list may ask for: its caught count held between 1 and 80.
std::uint64_t school_count_limit(const Collection& collection, std::size_t species);
// The pairs of caught species, each count limited as above.
std::vector<SchoolMember> caught_species_counts(std::span<const SchoolMember> counts, const Collection& collection);
// Every pair, each count limited as above.
std::vector<SchoolMember> limit_school_counts(std::span<const SchoolMember> counts, const Collection& collection);

// The start-up trim of the settings' school lists to the collection: `school_counts` keeps the
// caught species, `school_mine` and the saved schools keep every member; all counts are limited.
void trim_school_lists(std::vector<SchoolMember>& school_counts, std::vector<SchoolMember>& school_mine,
                       std::vector<SavedSchool>& school_saved, const Collection& collection);

struct EditorMember {
  std::uint64_t species = 0;
  std::uint64_t count = 0;
  bool owned = false;
  bool caught = false;
  friend bool operator==(const EditorMember&, const EditorMember&) = default;
};

struct SchoolEditorRow {
  std::size_t number = 0;  // the saved school's place in the list
  std::string name;
  std::vector<EditorMember> members;
  std::string_view subtitle = "your own";
  bool swimming = false;   // the aquarium swims this saved school
  bool has_owned = false;  // at least one member is owned
};

// One row per saved school, in order.
std::vector<SchoolEditorRow> school_species_fold(std::span<const SavedSchool> saved, const CollectionPage& page);

}  // namespace kelvane

#pragma once
// The fish picker's list: one entry per species that may be chosen (the caught species in the
// Aquarium, the owned ones while a custom school is edited), its filter of FIND text and chips,
// and the species the change-many controls act on. Rebuilt on every call; nothing is kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catch/wild_pool.h"
#include "settings/words.h"
#include "collection/collection_page.h"
#include "collection/tile_details.h"
#include "menu/cards/picker_shown.h"
#include "school/aquarium.h"
#include "school/cast.h"
#include "school/schools.h"

namespace kelvane {

inline constexpr std::size_t find_text_limit = 24;  // characters
inline constexpr std::uint8_t every_tier = 255;

enum class PickOrigin : std::uint8_t { Sea = 0, Fresh = 1 };

struct PickerEntry {
  std::uint64_t species = 0;
  std::uint64_t count = 0;  // swimming (Aquarium) or in the school
  std::uint32_t caught = 0;
  std::uint8_t zone = no_zone;  // without a fact card
  std::uint8_t rarity = 0;
  PickOrigin origin = PickOrigin::Sea;
  bool in = false;
  bool is_new = false;
  friend bool operator==(const PickerEntry&, const PickerEntry&) = default;
};

// A filter chip's group and the value inside the group:
enum class ChipKind : std::uint8_t { Depth = 0, Origin = 1, Rarity = 2, In = 3, Out = 4 };
ChipKind chip_kind(PickChip chip);
std::uint8_t chip_value(PickChip chip);  // 0 for In and Out
PickChip make_chip(ChipKind kind, std::uint8_t value);
// "in the Aquarium", or "in the school" in school mode.
std::string_view chip_label(PickChip chip, bool school_mode);

struct FilterGroup {
  std::string_view name;
  std::vector<PickChip> chips;
};
// "depth", "origin", "rarity", "show", in that order.
std::span<const FilterGroup> filter_groups();

enum class SwimTargetKind : std::uint8_t { Shown, Shelf, Group, Fish };
struct SwimTarget {
  SwimTargetKind kind = SwimTargetKind::Shown;
  std::uint64_t value = 0;  // the tier, the group byte or the species
  friend bool operator==(const SwimTarget&, const SwimTarget&) = default;
};

// The FIND text and its focus are the menu state's `picker_search` and `picker_search_focus`.
struct PickerState {
  std::optional<std::uint64_t> selected;
  std::vector<PickChip> chips;  // in the order turned on, once each
  std::optional<SwimTarget> refused_target;
  float scroll = 0.0f;
  friend bool operator==(const PickerState&, const PickerState&) = default;
};

struct PickerFilter {
  std::string_view find;
  std::span<const PickChip> chips;
};

// What the picker reads beside its own state.
struct PickerInputs {
  const PickerState& state;
  const Cast& cast;
  const CollectionPage& page;                    // the collection, catch log and wild pool
  std::optional<AquariumKind> aquarium;          // none: no choice made yet
  std::span<const SchoolMember> school_members;  // the edited school's (or its draft's) members
  std::uint64_t count_for_all = 1;               // the school editor's "Set all shown to"
  bool text_focus = false;                       // the menu takes typed text now
  std::string_view find{};                       // the FIND text
  bool find_focused = false;                     // FIND was pressed last
  PickerFilter filter() const { return {find, state.chips}; }
};

std::vector<PickerEntry> picker_entries(const PickerInputs& in, bool school_mode);
PickerEntry make_picker_entry(const PickerInputs& in, bool school_mode, std::span<const std::size_t> recent,
                              std::uint64_t species, std::uint8_t tier);
// FIND trimmed and lower-cased is a substring of the lower-cased name; chips "or" inside a group
// and "and" across groups.
bool picker_entry_matches(const PickerFilter& filter, const PickerEntry& entry);
std::vector<PickerEntry> filter_picker_entries(std::span<const PickerEntry> entries, const PickerFilter& filter);
// The species the filter shows, with their tiers, in entry order. The frame keeps them in the school
// book, since a press of a "many" button reaches only the menu state.
std::vector<ShownSpecies> shown_picker_species(const PickerInputs& in, bool school_mode);
// Of the shown species, those of one tier, or all of them for every_tier.
std::vector<std::uint64_t> shown_of_tier(std::span<const ShownSpecies> shown, std::uint64_t tier);

// FIND's text with white space trimmed at both ends.
std::string_view trimmed_find(std::string_view find);

}  // namespace kelvane

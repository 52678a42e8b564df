/*
 * Builds the data that picker tests share, from slugs down to the inputs the picker takes. rebuild
 * turns the slug lists into a collection and a cast; page, entries, shown and inputs then read the
 * current members on each call, so edits to state, find, members or aquarium need no rebuild.
 */
#pragma once
// A picker over 12 caught wild species (9 not rare, 3 rare), 5 of them left out (2 of them rare),
// with the built-in packs owned.

#include <algorithm>
#include <string>
#include <vector>

#include "collection/collection.h"
#include "menu/cards/picker_entries.h"
#include "species/packs.h"
#include "species/species_table.h"

namespace kelvane::test {

// The slug must be in the species table, since the result is dereferenced unchecked.
inline std::uint64_t S(std::string_view slug) { return *find_species(slug); }

struct PickerFixture {
  std::vector<std::string> caught_slugs{"kingfish",  "blue-tang", "blue-gold-fusilier", "sergeant-major",
                                        "clownfish", "threadfin-butterflyfish", "lionfish", "moorish-idol",
                                        "mahi-mahi", "trout", "ocean-sunfish", "leafy-sea-dragon"};
  std::vector<std::string> hidden{"clownfish", "lionfish", "mahi-mahi", "ocean-sunfish", "leafy-sea-dragon"};
  Collection collection;
  std::vector<std::uint64_t> school, owned;
  Cast cast;
  PickerState state;
  std::vector<SchoolMember> members;

  PickerFixture() { rebuild(); }
  // Call this after changing caught_slugs or hidden. It replaces the cast, so direct edits to the
  // cast must come later.
  void rebuild() {
    collection = {};
    std::vector<std::uint64_t> caught;
    // Catch times rise in list order, so the last slugs are the latest catches.
    std::uint64_t time = 1;
    for (const std::string& slug : caught_slugs) {
      record_catch(collection, S(slug), Variant::Normal, time++);
      caught.push_back(S(slug));
    }
    std::ranges::sort(caught);
    cast = build_cast(load_builtin_packs(), caught, hidden);
    owned = cast.owned;
  }
  CollectionPage page() const { return CollectionPage{collection, {}, builtin_wild_pool(), school, owned}; }
  std::vector<PickerEntry> entries(bool school_mode) const {
    const CollectionPage p = page();
    return picker_entries(inputs(p), school_mode);
  }
  std::vector<PickerEntry> shown(bool school_mode) const {
    return filter_picker_entries(entries(school_mode), PickerFilter{find, state.chips});
  }
  PickerInputs inputs(const CollectionPage& p) const { return PickerInputs{state, cast, p, aquarium, members, 1, false, find}; }
  std::string find;
  std::optional<AquariumKind> aquarium;
};

}  // namespace kelvane::test

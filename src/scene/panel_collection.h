#pragma once
// The collection as the menu panel's Collection tabs read it, made fresh before the panel is built.

#include <cstdint>
#include <optional>
#include <vector>

#include "catch/catch_log.h"
#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "menu/card_order.h"
#include "menu/pages/school_book.h"
#include "school/aquarium.h"

namespace kelvane {

struct Scene;

// What the closed menu's copies of the collection were worked out from: while the menu stays closed
// and none of it changed, they stand (the menu's own inputs change only while it is open, and
// opening it works them out again).
struct CollectionInputs {
  Collection collection;
  std::vector<std::uint64_t> school;
  std::vector<std::uint64_t> owned;
  std::size_t log_size = 0;
  std::optional<CatchLogEntry> log_last;
  CollectionFilter filter;
  CollectionSort sort = CollectionSort::Depth;
  std::size_t saved_schools = 0;
  friend bool operator==(const CollectionInputs&, const CollectionInputs&) = default;
};

struct PanelCollection {
  std::vector<std::uint64_t> school;  // the species of each fish swimming
  std::optional<CollectionPage> page;
  // What the Aquarium arrows step through, from the saved schools; none before the first refresh.
  std::vector<AquariumKind> aquarium_choices;
  CardOrder cards;  // the collection as the fish cards step through it
  SchoolView school_view;  // the caught counts and the species the school editor's picker shows
  std::optional<CollectionInputs> worked_out;  // none while the menu is open or before the first refresh
};

// Remakes the scene's page and points the panel's inputs at it, and refreshes what the school editor
// reads of the tank (the caught counts, the species the picker shows in either mode), the species
// the fish cards step through, the choices the Aquarium arrows step through and the wild species
// caught; while the menu stays closed and their inputs stand, the last ones stay.
void refresh_panel_collection(Scene& scene);

}  // namespace kelvane

#pragma once
// The collection's five orders: their words, labels and descriptions, the goes-before relation of
// each, and the sorts of grid tiles and of plain species lists. Every key is worked out from the
// collection, the species table and the wild pool at the moment of sorting; nothing is stored.
// Every sort is stable: tiles or species that tie keep their input order, and no order has a
// hidden second key.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "collection/grid_tile.h"

namespace kelvane {

// Kept to a declaration: the settings and the command line read the words here without the
// collection record.
struct Collection;

// How the collection is ordered. "pool" is an older word for depth.
enum class CollectionSort : std::uint8_t { Depth, MostOwned, Name, Newest, Rarity };

std::optional<CollectionSort> parse_collection_sort(std::string_view text);
std::string_view word(CollectionSort value);
// What the page shows: "depth", "most owned", "name", "newest", "rarity".
std::string_view collection_sort_label(CollectionSort value);
// The sort row's line under the label: "by zone, top down", ...
std::string_view collection_sort_description(CollectionSort value);

// The order after (forward) or before this one, wrapping at both ends: the filter sheet's stepper.
CollectionSort step_collection_sort(CollectionSort value, bool forward);

// The order's relation; Depth has none (nothing goes before anything).
bool species_less(CollectionSort order, const Collection& collection, std::size_t a, std::size_t b);

// Puts the tiles into the order's sequence (under Depth they stay as listed).
void sort_tiles(CollectionSort order, std::span<GridTile> tiles, const Collection& collection);
// The same for species indexes 0 to 107.
void sort_species(CollectionSort order, std::span<std::uint64_t> species, const Collection& collection);

}  // namespace kelvane

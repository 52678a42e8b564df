#include "collection/collection_sort.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/word_table.h"
#include "collection/collection.h"
#include "catch/wild_pool.h"

namespace kelvane {

namespace {

constexpr std::array<Spelling<CollectionSort>, 6> collection_sort_words{{
    {"depth", CollectionSort::Depth},
    {"most", CollectionSort::MostOwned},
    {"name", CollectionSort::Name},
    {"newest", CollectionSort::Newest},
    {"rarity", CollectionSort::Rarity},
    {"pool", CollectionSort::Depth},
}};

struct SortText {
  std::string_view label;
  std::string_view description;
};

constexpr std::array<SortText, 5> sort_texts{{
    {"depth", "by zone, top down"},
    {"most owned", "biggest stacks first"},
    {"name", "a to z, one list"},
    {"newest", "latest catch first"},
    {"rarity", "rarest first"},
}};

// Everything any order reads of one species, worked out once per sort: the relation is a pure
// function of these, so sorting by them gives exactly the order the relation gives.
struct SortKey {
  std::uint32_t caught = 0;
  std::optional<std::uint64_t> first;
  bool met = false;
  std::string_view name;
  std::uint8_t tier = 0;
};

std::uint8_t wild_tier(std::size_t species_index) {
  const std::optional<Rarity> rarity = wild_rarity(species_index);
  return rarity ? static_cast<std::uint8_t>(*rarity) : 0;
}

SortKey sort_key(CollectionSort order, const Collection& collection, std::size_t s) {
  SortKey key;
  switch (order) {
    case CollectionSort::Depth: break;
    case CollectionSort::MostOwned: key.caught = caught_count(collection, s); break;
    case CollectionSort::Name:
      key.met = caught_count(collection, s) > 0 || seen_count(collection, s) > 0;
      key.name = species(s).display_name;
      break;
    case CollectionSort::Newest: {
      const CaughtSummary caught = caught_summary(collection, s);
      if (caught.count > 0) key.first = caught.first;
      break;
    }
    case CollectionSort::Rarity: key.tier = wild_tier(s); break;
  }
  return key;
}

bool key_less(CollectionSort order, const SortKey& a, const SortKey& b) {
  switch (order) {
    case CollectionSort::Depth: return false;
    case CollectionSort::MostOwned: return a.caught > b.caught;
    case CollectionSort::Name: return a.met && (!b.met || a.name < b.name);
    case CollectionSort::Newest: return a.first && (!b.first || *b.first < *a.first);
    case CollectionSort::Rarity: return a.tier > b.tier;
  }
  return false;
}

constexpr std::size_t insertion_sort_most = 20;

// Sorts the items stably under the order, each species' keys worked out once. Short lists by
// straight insertion, longer ones by a stable merge sort: both give the one stable order.
template <class T, class SpeciesOf>
void sort_by_order(CollectionSort order, std::span<T> items, const Collection& collection, SpeciesOf species_of) {
  if (order == CollectionSort::Depth || items.size() < 2) return;
  struct Keyed {
    SortKey key;
    T item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (const T& item : items) keyed.push_back(Keyed{sort_key(order, collection, species_of(item)), item});
  const auto less = [order](const Keyed& a, const Keyed& b) { return key_less(order, a.key, b.key); };
  if (keyed.size() <= insertion_sort_most) {
    for (std::size_t i = 1; i < keyed.size(); ++i) {
      Keyed moving = std::move(keyed[i]);
      std::size_t j = i;
      for (; j > 0 && less(moving, keyed[j - 1]); --j) keyed[j] = std::move(keyed[j - 1]);
      keyed[j] = std::move(moving);
    }
  } else {
    std::stable_sort(keyed.begin(), keyed.end(), less);
  }
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].item);
}

}  // namespace

std::optional<CollectionSort> parse_collection_sort(std::string_view text) {
  return match_exact(text, collection_sort_words);
}

std::string_view word(CollectionSort value) { return written(value, collection_sort_words); }

std::string_view collection_sort_label(CollectionSort value) {
  return sort_texts[static_cast<std::size_t>(value)].label;
}

std::string_view collection_sort_description(CollectionSort value) {
  return sort_texts[static_cast<std::size_t>(value)].description;
}

bool species_less(CollectionSort order, const Collection& collection, std::size_t a, std::size_t b) {
  return key_less(order, sort_key(order, collection, a), sort_key(order, collection, b));
}

CollectionSort step_collection_sort(CollectionSort value, bool forward) {
  constexpr int count = static_cast<int>(sort_texts.size());
  const int next = (static_cast<int>(value) + (forward ? 1 : count - 1)) % count;
  return static_cast<CollectionSort>(next);
}

void sort_tiles(CollectionSort order, std::span<GridTile> tiles, const Collection& collection) {
  sort_by_order(order, tiles, collection, [](const GridTile& tile) { return tile.species; });
}

void sort_species(CollectionSort order, std::span<std::uint64_t> species_list, const Collection& collection) {
  sort_by_order(order, species_list, collection, [](std::uint64_t s) { return static_cast<std::size_t>(s); });
}

}  // namespace kelvane

#include "collection/collection_sort.h"

#include <array>

#include "base/word_table.h"

namespace kelvane {

namespace {

constexpr std::array<Spelling<CollectionSort>, 6> collection_sort_words{{
    {"depth", CollectionSort::Depth},
    {"most", CollectionSort::Most},
    {"name", CollectionSort::Name},
    {"newest", CollectionSort::Newest},
    {"rarity", CollectionSort::Rarity},
    {"pool", CollectionSort::Depth},
}};

}  // namespace

std::optional<CollectionSort> parse_collection_sort(std::string_view text) {
  return match_exact(text, collection_sort_words);
}

std::string_view word(CollectionSort value) { return written(value, collection_sort_words); }

}  // namespace kelvane

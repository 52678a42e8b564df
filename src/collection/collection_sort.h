#pragma once
// The collection's sort orders and their words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// How the collection is ordered. "pool" is an older word for depth.
enum class CollectionSort : std::uint8_t { Depth, Most, Name, Newest, Rarity };

std::optional<CollectionSort> parse_collection_sort(std::string_view text);
std::string_view word(CollectionSort value);

}  // namespace kelvane

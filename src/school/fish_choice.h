#pragma once
// One kind of fish a school may swim (a species in one of its colours) and the even split of a
// species' count over its kinds. The collection hands these out for its caught colours; the cast
// and the school sources count fish by them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "species/species_table.h"

namespace kelvane {

struct FishChoice {
  std::uint64_t species = 0;
  Variant variant = Variant::Normal;
  bool tinted = false;
  friend bool operator==(const FishChoice&, const FishChoice&) = default;
};

// Hands out `count` fish over the choices of one species as evenly as the order allows: choice i
// gets count / k, one more while i < count % k; a choice whose share is 0 is passed over.
struct CountSplit {
  std::span<const FishChoice> choices;
  std::uint64_t count = 0;
  std::size_t index = 0;  // the next choice to look at
};

struct CountShare {
  FishChoice choice;
  std::uint64_t count = 0;
};

// The next choice with its share, or none at the end.
std::optional<CountShare> split_count_next(CountSplit& split);

}  // namespace kelvane

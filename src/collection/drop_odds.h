#pragma once
// The drop odds: the exact chance of every fish a store drop brings, as a text table.

#include <cstddef>
#include <span>
#include <string>

#include "collection/store_items.h"

namespace kelvane {

// A double in fixed-point notation with `decimals` digits after the point, rounded from the
// double's exact value to the nearest, a tie to the even digit; no point when `decimals` is 0.
std::string fixed_decimal(double value, int decimals);

// The header, then per tier present a section: its share, and one line per fish of it.
std::string print_odds(std::span<const DropWeight> drops);
std::string print_odds();

}  // namespace kelvane

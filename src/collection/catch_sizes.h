#pragma once
// How a species' logged catches spread over the size classes, for the fish card.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "catch/catch_log.h"

namespace kelvane {

inline constexpr std::uint8_t all_variants = 255;

// Six counts, one per size class 0 to 5 (class 5 takes every larger catch too), of the log's
// catches of the species; with a variant code other than all_variants, of that colour only.
// Keys that are no collection key are passed over.
std::array<std::uint32_t, 6> size_histogram(std::size_t species_index, std::span<const CatchEntry> log,
                                            std::uint8_t variant);

}  // namespace kelvane

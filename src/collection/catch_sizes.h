#pragma once
// What the catch log says of one species: how its logged catches spread over the size classes, its
// longest catch and its average length, for the tiles and the fish card.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "catch/catch_log.h"

namespace kelvane {

// A variant code 0 to 5, or this for every colour of the species.
inline constexpr std::uint8_t all_variants = 255;

// Six counts, one per size class 0 to 5 (class 5 takes every larger catch too), of the log's
// catches of the species; with a variant code other than all_variants, of that colour only.
// Keys that are no collection key are passed over.
std::array<std::uint32_t, 6> size_histogram(std::size_t species_index, std::span<const CatchLogEntry> log,
                                            std::uint8_t variant);

// The longest of the species' logged catches (of one colour, or of all): on equal lengths the
// earlier entry. Nothing when the log has none.
const CatchLogEntry* longest_catch(std::span<const CatchLogEntry> log, std::size_t species_index,
                                   std::uint8_t variant);

// The mean length in centimetres of the species' logged catches (of one colour, or of all);
// nothing when the log has none.
std::optional<float> average_length(std::span<const CatchLogEntry> log, std::size_t species_index,
                                    std::uint8_t variant);

}  // namespace kelvane

#pragma once
// The length of a caught fish, drawn from a fixed random sequence that a catch log carries on, so
// that every run with the same catches logs the same lengths.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "catch/catch_log.h"
#include "species/variants.h"

namespace kelvane {

// The random state a catch log starts from (a recording's, and --stock's).
inline constexpr std::uint64_t stock_log_state = 0x12AE30237B17DF14ULL;

// The length of one caught fish, drawn from the log's random state (which moves on): 0.7 to 1.14
// times the species' typical length, up to 1.25 times for one catch in 40.
CatchLogEntry roll_catch_length(std::uint64_t& log_state, std::size_t species, Variant variant, std::uint64_t time);

// Rolls the length and appends it to the log (the log's caps apply); gives the new entry.
CatchLogEntry log_catch_length(std::vector<CatchLogEntry>& log, std::uint64_t& log_state, std::size_t species,
                               Variant variant, std::uint64_t time);

}  // namespace kelvane

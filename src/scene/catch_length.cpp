/*
 * Reads a few numbered draws beyond the log's random state to roll one length, then moves the
 * state on so the next catch gets fresh draws; logging a catch rolls first and appends the result.
 */
#include "scene/catch_length.h"

#include "base/hash.h"
#include "base/numeric.h"
#include "species/sizes.h"

namespace kelvane {

namespace {

constexpr std::uint64_t G = splitmix_gamma;

// A fraction in [0, 1) from the top 24 bits of the finalised value.
float U(std::uint64_t x) { return top24_fraction(splitmix64(x)); }

}  // namespace

CatchLogEntry roll_catch_length(std::uint64_t& log_state, std::size_t species_index, Variant variant,
                                std::uint64_t time) {
  const std::uint64_t s = log_state;
  const float typical = catch_reference_length(species_index);
  float f = 0.0f;
  std::uint64_t next = 0;
  if (U(s + G) * 40.0f >= 1.0f) {
    // Averaging three draws bunches lengths round the middle: three draws of 0.5 give f = 0.4, so
    // 0.92 of the typical length.
    f = (U(s + 2 * G) + U(s + 3 * G) + U(s + 4 * G)) * 0.8f / 3.0f;
    next = s + 4 * G;
  } else {  // one catch in 40 runs large
    f = 0.8f + 0.2f * U(s + 2 * G);
    next = s + 2 * G;
  }
  // The branches use four draws or two, so the new state is hashed from the position after the
  // last one used.
  log_state = splitmix64(next + G);
  const float cm = round_half_away(typical * (0.7f + 0.55f * f) * 10.0f) / 10.0f;
  return CatchLogEntry{variant_key(species_index, variant), time,
                       saturate_cast<std::uint32_t>(round_half_away(cm * 10.0f))};
}

CatchLogEntry log_catch_length(std::vector<CatchLogEntry>& log, std::uint64_t& log_state, std::size_t species_index,
                               Variant variant, std::uint64_t time) {
  CatchLogEntry entry = roll_catch_length(log_state, species_index, variant, time);
  append_catch(log, entry);
  return entry;
}

}  // namespace kelvane

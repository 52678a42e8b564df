/*
 * Answers size questions about one species with a fresh pass over the catch log for each call.
 * for_each_logged picks the matching entries, and the three queries differ only in what they
 * gather from them; nothing is kept between calls.
 */
#include "collection/catch_sizes.h"

#include <algorithm>
#include <optional>

#include "collection/collection.h"
#include "species/sizes.h"

namespace kelvane {

namespace {

// Calls `use` with every entry of the log whose key names the species (and the colour asked for).
template <class Use>
void for_each_logged(std::span<const CatchLogEntry> log, std::size_t species_index, std::uint8_t variant, Use use) {
  const std::string_view slug = species(species_index).slug;
  for (const CatchLogEntry& entry : log) {
    const std::optional<SpeciesKey> key = parse_species_key(entry.key);
    if (!key || key->slug != slug) continue;
    if (variant != all_variants && static_cast<std::uint8_t>(key->variant) != variant) continue;
    use(entry);
  }
}

}  // namespace

std::array<std::uint32_t, 6> size_histogram(std::size_t species_index, std::span<const CatchLogEntry> log,
                                            std::uint8_t variant) {
  std::array<std::uint32_t, 6> counts{};
  // One reference length serves the whole species, so its colours are all classed on the same
  // scale.
  const float typical = catch_reference_length(species_index);
  for_each_logged(log, species_index, variant, [&](const CatchLogEntry& entry) {
    // The log keeps lengths in tenths of a centimetre: millimetres.
    counts[std::min<std::uint32_t>(size_class(entry.length, typical), 5)] += 1;
  });
  return counts;
}

const CatchLogEntry* longest_catch(std::span<const CatchLogEntry> log, std::size_t species_index,
                                   std::uint8_t variant) {
  const CatchLogEntry* best = nullptr;
  for_each_logged(log, species_index, variant, [&](const CatchLogEntry& entry) {
    // The pointer goes into the caller's log, so the result is good only as long as that storage
    // stays in place.
    if (!best || entry.length > best->length) best = &entry;
  });
  return best;
}

std::optional<float> average_length(std::span<const CatchLogEntry> log, std::size_t species_index,
                                    std::uint8_t variant) {
  float sum = 0.0f;
  std::uint32_t count = 0;
  for_each_logged(log, species_index, variant, [&](const CatchLogEntry& entry) {
    sum += static_cast<float>(entry.length);
    ++count;
  });
  if (count == 0) return std::nullopt;
  // Millimetres to centimetres: lengths 123 and 127 sum to 250, average 125 and give 12.5.
  return sum / static_cast<float>(count) / 10.0f;
}

}  // namespace kelvane

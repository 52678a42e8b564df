#include "collection/catch_sizes.h"

#include <algorithm>
#include <optional>

#include "collection/collection.h"
#include "species/sizes.h"

namespace kelvane {

std::array<std::uint32_t, 6> size_histogram(std::size_t species_index, std::span<const CatchEntry> log,
                                            std::uint8_t variant) {
  std::array<std::uint32_t, 6> counts{};
  const std::string_view slug = species(species_index).slug;
  const float typical = catch_reference_length(species_index);
  for (const CatchEntry& entry : log) {
    const std::optional<SpeciesKey> key = parse_species_key(entry.key);
    if (!key || key->slug != slug) continue;
    if (variant != all_variants && static_cast<std::uint8_t>(key->variant) != variant) continue;
    // The log keeps lengths in tenths of a centimetre: millimetres.
    counts[std::min<std::uint32_t>(size_class(entry.tenths, typical), 5)] += 1;
  }
  return counts;
}

}  // namespace kelvane

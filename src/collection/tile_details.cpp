/*
 * Gathers what the card of one species shows from a CollectionPage, or returns nothing when there
 * is no card. tile_details settles the caught, first-catch and pool checks before it fills
 * anything, then works out which colour is selected, because the record, the average and the
 * length bins are all asked for with that colour. Dates go through local_offset, so they share one
 * rule for the time zone.
 */
#include "collection/tile_details.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "collection/catch_date.h"
#include "collection/catch_sizes.h"
#include "species/facts.h"
#include "species/sizes.h"

namespace kelvane {

// A time above the signed maximum would turn negative in the cast below, so it gets offset 0
// without the callback being asked.
std::int64_t local_offset(const CollectionPage& page, std::uint64_t unix_seconds) {
  if (!page.local_offset || unix_seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return 0;
  return page.local_offset(static_cast<std::int64_t>(unix_seconds));
}

std::optional<TileDetails> tile_details(const CollectionPage& page, std::size_t s) {
  const Collection& collection = page.collection;
  const std::uint32_t caught = caught_count(collection, s);
  const std::optional<std::uint64_t> first = first_catch(collection, s);
  const auto wild = std::ranges::find(page.pool, static_cast<std::uint64_t>(s), &WildSpecies::species);
  // The code below dereferences first and wild unchecked and relies on this return.
  if (caught == 0 || !first || wild == page.pool.end()) return std::nullopt;

  TileDetails details;
  details.species = s;
  details.tier = static_cast<std::uint8_t>(wild->rarity);
  details.first_date = format_catch_date(*first, local_offset(page, *first));
  const auto colours = variants_caught(collection, s);
  const bool plain = variant_caught_count(collection, s, Variant::Normal);
  if (plain) {
    const std::string_view slug = species(s).slug;
    // The entry is read without an end test: a caught plain fish is taken to have its slug as a
    // key in collection.caught.
    const auto entry = std::ranges::find(collection.caught, slug, &CaughtEntry::key);
    details.variants.emplace_back(Variant::Normal, entry->count);
  }
  details.variants.insert(details.variants.end(), colours.begin(), colours.end());
  const bool selected_caught = std::ranges::any_of(details.variants, [&](const auto& caught_colour) {
    return static_cast<std::uint8_t>(caught_colour.first) == page.selected_variant;
  });
  details.selected_variant = selected_caught ? page.selected_variant : no_selected_variant;
  details.caught = caught;
  // Seen is raised to caught where it is lower: 2 seen and 5 caught show as 5.
  details.times_seen = std::max(seen_count(collection, s), caught);
  if (const Fact* fact = species_fact(s)) details.zone = static_cast<std::uint8_t>(fact->zone);
  details.school_count = static_cast<std::uint64_t>(std::ranges::count(page.school, static_cast<std::uint64_t>(s)));
  details.in_school = details.school_count > 0;
  details.kept_alone = page.kept_alone.kind == kept_alone_kind && page.kept_alone.species == s;
  // Both 0 and max_collection_count leave the mark off.
  details.school_mark = page.school_mark != 0 && page.school_mark != max_collection_count;
  // 0 is the plain fish, used when it was caught or no colour was; otherwise the first caught
  // colour is shown.
  details.shown_variant = plain || colours.empty() ? 0 : static_cast<std::uint8_t>(colours.front().first);

  const std::uint8_t colour = details.selected_variant;
  if (const CatchLogEntry* record = longest_catch(page.catch_log, s, colour)) {
    // Log lengths are in tenths of a centimetre: 305 becomes 30.5.
    details.record_length = static_cast<float>(record->length) / 10.0f;
    details.record_date = format_catch_date(record->time, local_offset(page, record->time));
  }
  const std::optional<float> average = average_length(page.catch_log, s, colour);
  details.has_average = average ? 1 : 0;
  details.average_length = average.value_or(std::numeric_limits<float>::quiet_NaN());
  details.length_bins = size_histogram(s, page.catch_log, colour);
  details.typical_size = catch_reference_length(s);
  details.start_overs = page.start_overs.value_or(0);
  return details;
}

}  // namespace kelvane

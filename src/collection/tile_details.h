#pragma once
// The fish card's data: everything the card of one caught species shows, gathered from the page.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/collection_page.h"

namespace kelvane {

inline constexpr std::uint8_t no_zone = 255;

struct TileDetails {
  std::string first_date;  // the first catch's date
  // The colours caught: (plain, count) first when the plain fish is caught, then each colour.
  std::vector<std::pair<Variant, std::uint32_t>> variants;
  float record_length = 0.0f;              // cm, of the longest logged catch; 0 without one
  std::optional<std::string> record_date;  // of that catch
  std::uint32_t has_average = 0;           // 1 when a length is logged
  float average_length = 0.0f;             // cm; not a number without lengths
  std::array<std::uint32_t, 6> length_bins{};  // the logged catches per size class
  float typical_size = 30.0f;              // cm
  std::size_t species = 0;
  std::uint64_t school_count = 0;          // fish of the species swimming
  std::uint32_t caught = 0;
  std::uint32_t times_seen = 0;
  std::uint32_t start_overs = 0;
  bool in_school = false;
  bool kept_alone = false;   // the aquarium kept this species because a filter would leave none
  bool school_mark = false;
  std::uint8_t tier = 0;     // 0 common to 4 legendary
  std::uint8_t zone = no_zone;
  std::uint8_t shown_variant = 0;
  std::uint8_t selected_variant = no_selected_variant;
};

// The offset a date is shown with: the page's local offset, or 0 (UTC).
std::int64_t local_offset(const CollectionPage& page, std::uint64_t unix_seconds);

// The card's data; nothing for a species never caught or outside the wild pool (no card).
std::optional<TileDetails> tile_details(const CollectionPage& page, std::size_t species);

}  // namespace kelvane

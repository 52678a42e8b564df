#pragma once
// The collection's dive view as a depth chart: which wild species stand in which band and in what
// order, and every band, row and cell laid out in points with the texts each cell shows. Built
// afresh each frame from the collection page's view; the menu draws it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "render/panel_rect.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {

// Band keys: 0 to 4 the zones top down, 5 the legendary band, 6 the one band of a sort other than
// depth and the no-match band.
inline constexpr std::uint8_t legendary_band = 5;
inline constexpr std::uint8_t flat_band = 6;

inline constexpr std::string_view not_seen_yet = "not seen yet";
inline constexpr std::string_view seen_not_caught = "seen, not caught";

struct DiveSpot {
  std::uint8_t key = 0;
  std::size_t species = 0;
  friend bool operator==(const DiveSpot&, const DiveSpot&) = default;
};

struct DiveBand {
  std::string header;
  std::uint64_t caught = 0;  // species of the band caught in any form
  std::uint64_t total = 0;
  float top = 0.0f;  // points from the chart's top
  float bottom = 0.0f;
  std::uint8_t key = 0;
  friend bool operator==(const DiveBand&, const DiveBand&) = default;
};

struct DiveEntry {
  // A species not caught shows a status ("seen, not caught" or "not seen yet") and no name lines;
  // a caught one shows one or two name lines.
  std::string status;
  std::vector<std::string> name_lines;
  std::vector<std::uint8_t> forms_caught;  // 0 for the plain form, then the variant numbers ascending
  std::optional<std::string> full_name;    // only when the name lines were cut
  float label_top = 0.0f;                  // top of the 48-point label area
  std::uint32_t caught_count = 0;
  float mark_line = 0.0f;  // where the count and the form marks sit inside the box
  std::size_t species = 0;
  PanelRect sprite;
  PanelRect box;
  PanelRect cell;  // a caught species' hit region
  std::uint8_t rarity = 0;
  std::uint8_t display_variant = 0;
  std::uint8_t band_key = 0;
};

struct DiveLayout {
  std::vector<std::size_t> recent;  // newest first, at most 3
  std::vector<DiveBand> bands;
  std::vector<DiveEntry> cells;  // band by band, row by row, left to right
  float height = 0.0f;
};

// The species that pass the filter, grouped by band (zones top down, legendary last, wild pool
// order within a band) under the depth sort, else in the sort's order as one band.
std::vector<DiveSpot> sorted_dive_species(const CollectionPage& page, CollectionSort sort);

// The chart for a width in points; the fonts measure the names.
DiveLayout build_dive_view(const CollectionPage& page, CollectionSort sort, float width, UiFonts& fonts,
                           const LookState& look);

// A caught species' name on one or two lines no wider than `limit`: one line when it fits, else the
// split whose wider line is narrowest, else cut with "…" (then the full name comes back too).
struct NameLines {
  std::vector<std::string> lines;
  std::optional<std::string> full_name;
  friend bool operator==(const NameLines&, const NameLines&) = default;
};
NameLines dive_name_lines(UiFonts& fonts, const LookState& look, std::string_view name, float limit);

// The band's title: the zone's words, "LEGENDARY", or the sort's word for the one flat band.
std::string_view dive_band_header(std::uint8_t key, CollectionSort sort);

}  // namespace kelvane

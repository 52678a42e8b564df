/*
 * Turns the filtered wild pool into a depth chart that is measured but not yet drawn. The species
 * are first put into one flat sequence of band key and species, then cut into runs of equal key;
 * each run becomes a band, each band is filled row by row, and a running y carries the height from
 * one band to the next. Positions count from the chart's own top left corner, so the drawing side
 * has to add its offset. The same font measurements that draw the names decide how they break,
 * which is why the fonts and the look are passed all the way down.
 */
#include "menu/pages/dive_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/text_line.h"
#include "base/utf8.h"
#include "collection/collection_lists.h"
#include "render/species_pictures.h"
#include "species/facts.h"
#include "text/text_layout.h"

namespace kelvane {

namespace {

constexpr float column_width = 160.0f;
constexpr float header_room = 56.0f;
constexpr float row_gap = 8.0f;
constexpr float label_room = 72.0f;
constexpr float band_tail = 20.0f;
constexpr float placeholder_height = 160.0f;
constexpr float no_match_height = 96.0f;

// Takes one point off the measured width and stops at zero. Every fit test for names goes through
// here, so candidates are compared on the same measure.
float ink_width(UiFonts& fonts, const LookState& look, std::string_view text) {
  return std::max(text_width(fonts, look, text, BODY) - 1.0f, 0.0f);
}

std::string joined(std::span<const std::string_view> words) {
  std::string out;
  for (const std::string_view word : words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// A species missing from the pool gives 0. Cells are made from the pool's own species, so for them
// the search finds an entry.
std::uint8_t rarity_in_pool(const CollectionPage& page, std::size_t s) {
  const auto entry = std::ranges::find(page.pool, static_cast<std::uint64_t>(s), &WildSpecies::species);
  return entry == page.pool.end() ? 0 : static_cast<std::uint8_t>(entry->rarity);
}

// True when no filter holds anything back; a search of nothing but blanks counts as none. The
// legendary placeholder depends on it.
bool default_filter(const CollectionFilter& filter) {
  // Text that is not valid UTF-8 goes to the ASCII trim, so the Unicode one is handed only valid
  // text.
  const std::string_view search = is_valid_utf8(filter.search) ? trim_unicode(filter.search) : trim_ascii(filter.search);
  return search.empty() && std::ranges::all_of(filter.tiers, [](bool on) { return on; }) && !filter.caught_only &&
         !filter.has_patterns && !filter.in_my_school;
}

void fill_counts(DiveEntry& cell, const Collection& collection, UiFonts& fonts, const LookState& look, float limit) {
  const std::size_t s = cell.species;
  cell.caught_count = caught_count(collection, s);
  if (variant_caught_count(collection, s, Variant::Normal)) cell.forms_caught.push_back(0);
  for (const auto& [variant, count] : variants_caught(collection, s))
    cell.forms_caught.push_back(static_cast<std::uint8_t>(variant));
  // The plain form is pushed first, so it is the one displayed whenever it has been caught; with
  // only variants 3 and 5 caught, 3 is displayed.
  if (!cell.forms_caught.empty()) cell.display_variant = cell.forms_caught.front();
  // Leaving here keeps the name lines empty for an uncaught species, so a cell has either a status
  // or a name.
  if (cell.caught_count == 0) {
    cell.status = seen_count(collection, s) > 0 ? seen_not_caught : not_seen_yet;
    return;
  }
  NameLines name = dive_name_lines(fonts, look, species(s).display_name, limit);
  cell.name_lines = std::move(name.lines);
  cell.full_name = std::move(name.full_name);
}

}  // namespace

std::string_view dive_band_header(std::uint8_t key, CollectionSort sort) {
  if (key < zone_count) return zone_card_words(static_cast<Zone>(key));
  if (key == legendary_band) return "LEGENDARY";
  return collection_sort_label(sort);
}

// Equal keys must come out next to each other, because the layout starts a new band at each change
// of key.
std::vector<DiveSpot> sorted_dive_species(const CollectionPage& page, CollectionSort sort) {
  std::vector<DiveSpot> order;
  if (sort == CollectionSort::Depth) {
    // Each species' group looked up once, not once a band.
    std::vector<std::uint8_t> groups;
    groups.reserve(page.pool.size());
    for (const WildSpecies& wild : page.pool) groups.push_back(depth_group(wild));
    for (std::uint8_t key = 0; key < depth_group_count; ++key) {
      for (std::size_t i = 0; i < page.pool.size(); ++i) {
        const WildSpecies& wild = page.pool[i];
        if (groups[i] == key && passes_collection_filters(page.filter, page, wild.species))
          order.push_back({key, wild.species});
      }
    }
    return order;
  }
  std::vector<std::uint64_t> shown;
  for (const WildSpecies& wild : page.pool) {
    if (depth_group(wild) != no_depth_group && passes_collection_filters(page.filter, page, wild.species))
      shown.push_back(wild.species);
  }
  // Sorted in place before the spots are made; they then share one key and so form a single band.
  sort_species(sort, shown, page.collection);
  for (const std::uint64_t s : shown) order.push_back({flat_band, static_cast<std::size_t>(s)});
  return order;
}

NameLines dive_name_lines(UiFonts& fonts, const LookState& look, std::string_view name, float limit) {
  const auto fits = [&](std::string_view text) { return ink_width(fonts, look, text) <= limit; };
  if (fits(name)) return {{std::string(name)}, std::nullopt};

  const std::vector<std::string_view> words = split_words(name);
  std::optional<std::pair<std::string, std::string>> best;
  float best_wider = 0.0f;
  // Tries each break between words. If one split measures 50 and 120 and the next 90 and 80, the
  // second wins, as its wider line is 90 against 120.
  for (std::size_t k = 1; k < words.size(); ++k) {
    std::string one = joined(std::span(words).first(k));
    std::string two = joined(std::span(words).subspan(k));
    const float a = ink_width(fonts, look, one), b = ink_width(fonts, look, two);
    if (a > limit || b > limit) continue;
    // Strictly narrower only, so the first split wins a tie.
    if (!best || std::max(a, b) < best_wider) {
      best_wider = std::max(a, b);
      best = {std::move(one), std::move(two)};
    }
  }
  if (best) return {{std::move(best->first), std::move(best->second)}, std::nullopt};

  // No split fits, so the first line takes as many leading words as fit and the second gets the
  // rest, cut. If even the first word is too wide, the whole name becomes one cut line.
  std::size_t run = 0;
  while (run < words.size() && fits(joined(std::span(words).first(run + 1)))) ++run;
  NameLines out;
  if (run == 0) {
    out.lines.push_back(fit_text(fonts, look, joined(words), BODY, limit));
  } else {
    out.lines.push_back(joined(std::span(words).first(run)));
    out.lines.push_back(fit_text(fonts, look, joined(std::span(words).subspan(run)), BODY, limit));
  }
  std::erase_if(out.lines, [](const std::string& line) { return line.empty(); });
  out.full_name = std::string(name);
  return out;
}

DiveLayout build_dive_view(const CollectionPage& page, CollectionSort sort, float width, UiFonts& fonts,
                           const LookState& look) {
  DiveLayout layout;
  layout.recent = recent_species(page);
  // A NaN width would pass through the clamp and make the cast to an integer undefined, so it
  // counts as 0 and gives one column. A width of 700 gives 4 columns of 175; 1200 would give 7 but
  // is held to 6 of 200.
  const float columns_fit = std::isnan(width) ? 0.0f : std::floor(width / column_width);
  const std::size_t n = static_cast<std::size_t>(std::clamp(columns_fit, 1.0f, 6.0f));
  const float c = width / static_cast<float>(n);
  const float limit = c - 24.0f;
  float y = layout.recent.empty() ? 0.0f : 56.0f;

  const std::vector<DiveSpot> order = sorted_dive_species(page, sort);
  for (std::size_t first = 0; first < order.size();) {
    const std::uint8_t key = order[first].key;
    std::size_t end = first;
    while (end < order.size() && order[end].key == key) ++end;

    DiveBand band{std::string(dive_band_header(key, sort)), 0, end - first, y, y, key};
    float row_y = y + header_room;
    for (std::size_t row = first; row < end; row += n) {
      if (row > first) row_y += row_gap;
      const std::size_t row_end = std::min(row + n, end);
      float tallest = 0.0f;
      for (std::size_t i = row; i < row_end; ++i)
        tallest = std::max(tallest, 2.0f * picture_frame(order[i].species).height);
      // The row takes its height from its tallest picture, so its boxes line up. A tallest picture
      // of 70 gives 114, rounded up to 116; one of 30 gives 76, raised to 80.
      const float h = std::max(80.0f, 4.0f * std::ceil((tallest + 44.0f) / 4.0f));
      for (std::size_t i = row; i < row_end; ++i) {
        const std::size_t s = order[i].species;
        const float j = static_cast<float>(i - row);
        const PictureFrame& frame = picture_frame(s);
        DiveEntry cell;
        cell.species = s;
        cell.box = {std::round(c / 2.0f + j * c - 40.0f), row_y + 8.0f, 80.0f, h};
        const float w = 2.0f * frame.width, sh = 2.0f * frame.height;
        // The picture is centred across the box but sits 6 points above its middle, which is at
        // row_y + 8 + h / 2.
        cell.sprite = {std::round(cell.box.x + 40.0f - w / 2.0f), std::round(row_y + h / 2.0f + 2.0f - sh / 2.0f), w, sh};
        // Inset by 4 on both sides, so neighbours stand 8 apart, the same as the gap between rows.
        cell.cell = {j * c + 4.0f, row_y, c - 8.0f, h + 72.0f};
        cell.label_top = row_y + h + 16.0f;
        cell.mark_line = row_y + h - 20.0f;
        cell.rarity = rarity_in_pool(page, s);
        cell.band_key = key;
        fill_counts(cell, page.collection, fonts, look, limit);
        // Reads the count that fill_counts has just set, and must come before the cell is moved
        // away.
        if (cell.caught_count > 0) ++band.caught;
        layout.cells.push_back(std::move(cell));
      }
      row_y += h + label_room;
    }
    band.bottom = row_y + band_tail;
    y = band.bottom;
    layout.bands.push_back(std::move(band));
    first = end;
  }

  // Bands come in ascending key order, so checking the last one tells whether a legendary band
  // exists.
  if (sort == CollectionSort::Depth && default_filter(page.filter) &&
      (layout.bands.empty() || layout.bands.back().key != legendary_band)) {
    layout.bands.push_back({"LEGENDARY", 0, 0, y, y + placeholder_height, legendary_band});
    y += placeholder_height;
  }
  // From here on there is at least one band, which the call to back() below relies on.
  if (layout.bands.empty()) {
    layout.bands.push_back({"NO MATCH", 0, 0, y, y + no_match_height, flat_band});
    y += no_match_height;
  }
  // Only a band with species gets the second tail. The bottom and y move together, so the chart's
  // height stays equal to the last band's bottom.
  if (layout.bands.back().total > 0) {
    y += band_tail;
    layout.bands.back().bottom += band_tail;
  }
  layout.height = y;
  return layout;
}

}  // namespace kelvane

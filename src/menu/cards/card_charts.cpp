/*
 * Pushes rectangles and short texts onto the canvas frame in the order they are to lie over each
 * other. The two length charts work straight from the tile's details on each call. The map splits
 * its work: the first call paints the home range of each species that has a fact and stores cells
 * and runs in a static table, and later calls read that table. Drawing then needs just one
 * rectangle per run, while the boxes round a fresh-water fish's home are worked out afresh from
 * the stored cells.
 */
#include "menu/cards/card_charts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/numeric.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "species/species_table.h"
#include "species/world_map.h"
#include "text/text_layout.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

using Mask = std::array<std::uint8_t, map_cell_count>;

// A run of marked cells along one row of the map.
struct CellRun {
  std::uint32_t row = 0;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// Expects the mask row by row, with a cell at row × map_columns + column. A run ends at the row's
// edge and never goes on into the next row: a row 1 1 0 1 gives runs of 2 cells at column 0 and 1
// cell at column 3.
std::vector<CellRun> runs_of(const Mask& mask) {
  std::vector<CellRun> runs;
  for (std::uint32_t row = 0; row < map_rows; ++row) {
    std::uint32_t column = 0;
    while (column < map_columns) {
      if (!mask[std::size_t{row} * map_columns + column]) {
        ++column;
        continue;
      }
      const std::uint32_t first = column;
      while (column < map_columns && mask[std::size_t{row} * map_columns + column]) ++column;
      // The column already stands just past the run here, so the outer loop goes on from there and
      // no cell is counted twice.
      runs.push_back({row, first, column - first});
    }
  }
  return runs;
}

// What the map shows of each species, worked out once from the built-in map and facts: painting
// a home range tests every cell against every home box, far too slow to repeat every frame.
struct HomeMapTable {
  std::vector<CellRun> land;
  std::array<std::vector<MapCell>, species_count> home;  // empty without a fact
  std::array<std::vector<CellRun>, species_count> home_runs;
};

// The static is filled on the first call, which pays for painting all species; later calls return
// the same table, so references into it stay good for the whole run.
const HomeMapTable& home_map_table() {
  static const HomeMapTable table = [] {
    HomeMapTable t;
    const WorldMap& map = world_map();
    t.land = runs_of(map.cells);
    for (std::size_t s = 0; s < species_count; ++s) {
      const Fact* fact = species_fact(s);
      // A species without a fact keeps its empty lists, so the arrays still line up with the
      // species index.
      if (!fact) continue;
      t.home[s] = paint_home_map(*fact, map);
      // Going through a mask puts the cells in row order and drops duplicates, whatever order the
      // painted list has, as the run search needs.
      Mask painted{};
      for (const MapCell& cell : t.home[s]) painted[std::size_t{cell.row} * map_columns + cell.column] = 1;
      t.home_runs[s] = runs_of(painted);
    }
    return t;
  }();
  return table;
}

// Each run as one quad of s × s cells from (x0, y0).
void push_runs(Canvas& canvas, std::span<const CellRun> runs, float x0, float y0, float s, Vec4f colour) {
  // At s = 2 a run of 4 cells at row 3, column 10 becomes one rectangle of 8 × 2 at (x0 + 20, y0 +
  // 6).
  for (const CellRun& run : runs)
    push_plain(canvas.frame, cmd::GlassRect{{x0 + static_cast<float>(run.first) * s, y0 + static_cast<float>(run.row) * s,
                                             static_cast<float>(run.count) * s, s},
                                            colour, {}, 0.0f, 0.0f});
}

// The reach is added to the far edges and not taken from the near ones, because the unsigned
// coordinates would wrap below 0. With a.right = 10, a box starting at column 17 is near and one
// at 18 is not; overlapping boxes count as near.
bool near(const CellBox& a, const CellBox& b) {
  constexpr std::uint32_t reach = 7;
  return b.left <= a.right + reach && a.left <= b.right + reach && b.top <= a.bottom + reach &&
         a.top <= b.bottom + reach;
}

CellBox joined(const CellBox& a, const CellBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void draw_size_chart(Canvas& canvas, float x, float y, float w, const TileDetails& details) {
  const Vec4f soft = role_colour(canvas, theme_role::muted);
  // The sum is 64 bits wide so that large 32-bit counts cannot wrap round to 0 and pass for an
  // empty log.
  std::uint64_t total = 0;
  for (std::uint32_t count : details.length_bins) total += count;
  if (total == 0) {
    const std::vector<std::string> lines =
        wrap_text(canvas.fonts, canvas.look, "lengths are logged from your next catch", BODY, w, 3);
    for (std::size_t i = 0; i < lines.size(); ++i) push_text(canvas, lines[i], x, y + 24.0f * static_cast<float>(i), soft);
    return;
  }
  // Six bars and five gaps of 8 fill the width: 280 gives (280 − 40) / 6 = 40 for each bar.
  const float bar = std::floor((w - 40.0f) / 6.0f);
  const std::uint32_t most = std::max(*std::ranges::max_element(details.length_bins), 1u);
  const float baseline = y + 72.0f;
  for (std::size_t i = 0; i < details.length_bins.size(); ++i) {
    const std::uint32_t count = details.length_bins[i];
    const float left = x + static_cast<float>(i) * (bar + 8.0f);
    // A class with catches is at least 4 high, so it still stands out from the stub of 2 for an
    // empty one: 1 catch against a peak of 40 would round to 1 and is raised to 4.
    const float height = count == 0 ? 2.0f
                                    : std::max(std::round(48.0f * static_cast<float>(count) / static_cast<float>(most)), 4.0f);
    const float alpha = count == 0 ? 0.2f : (i == 5 ? 1.0f : 0.45f);
    const Vec4f colour = role_colour(canvas, i == 5 ? theme_role::ink : theme_role::accent, alpha);
    push_plain(canvas.frame, cmd::GlassRect{{left, baseline - height, bar, height}, colour, {}, 0.0f, 2.0f});
    if (count == 0) continue;
    std::string text = fmt::format("{}", count);
    const float at = std::round(left + (bar - trimmed_width(canvas, text)) / 2.0f);
    // The text sits 24 above its bar. The tallest bar is 48 high on a baseline at 72, so its count
    // starts exactly at `y`.
    push_text(canvas, std::move(text), at, baseline - height - 24.0f, role_colour(canvas, theme_role::ink));
  }
  // The labels under the baseline are 0.7 and 1.25 times the typical size: 40 gives "28" and "50
  // cm".
  push_text(canvas, fmt::format("{}", saturate_cast<std::int64_t>(std::round(0.7f * details.typical_size))), x, baseline, soft);
  std::string top_end = fmt::format("{} cm", saturate_cast<std::int64_t>(std::round(1.25f * details.typical_size)));
  // Measured before the string is moved into the draw call, which may leave it empty.
  const float end_width = trimmed_width(canvas, top_end);
  push_text(canvas, std::move(top_end), x + w - end_width, baseline, soft);
}

void draw_length_gauge(Canvas& canvas, float x, float y, float w, const TileDetails& details) {
  const Vec4f mark = role_colour(canvas, theme_role::muted, 0.8f);
  push_plain(canvas.frame, cmd::GlassRect{{x, y + 6.0f, w, 2.0f}, mark, {}, 0.0f, 0.0f});
  for (int i = 0; i <= 12; ++i) {
    const float height = i % 4 == 0 ? 8.0f : 4.0f;
    // Spacing runs over w − 2 because a tick is 2 wide, so the last one ends flush with the track.
    // At w = 122 the ticks are 10 apart and the last covers 120 to 122.
    const float at = x + std::round(static_cast<float>(i) * (w - 2.0f) / 12.0f);
    push_plain(canvas.frame, cmd::GlassRect{{at, y + 8.0f - height, 2.0f, height}, mark, {}, 0.0f, 0.0f});
  }
  if (!details.record_date) return;
  // A record of 45 with a typical length of 40 stands at 45 / 50 = 0.9; anything past 1.25 times
  // the typical length stays at the right end.
  const float f = clamp_num(details.record_length / (1.25f * details.typical_size), 0.0f, 1.0f);
  push_plain(canvas.frame, cmd::GlassRect{{std::round(x + (w - 2.0f) * f) - 1.0f, y - 4.0f, 4.0f, 12.0f},
                                          role_colour(canvas, theme_role::bright_accent), {}, 0.0f, 0.0f});
}

std::vector<CellBox> fresh_water_boxes(const Fact& fact, std::span<const MapCell> home) {
  std::vector<CellBox> boxes;
  for (const Region& region : fact.home) {
    const std::vector<const MapCell*> cells = fact_home_regions(home, region);
    if (cells.empty()) continue;
    // Seeded from a real cell, since a default box at 0, 0 would stretch to the map's corner.
    CellBox box{cells.front()->column, cells.front()->row, cells.front()->column, cells.front()->row};
    for (const MapCell* cell : cells) box = joined(box, {cell->column, cell->row, cell->column, cell->row});
    // A grown box may reach boxes it did not reach before: look through the list again after
    // each one it takes in.
    for (auto it = std::ranges::find_if(boxes, [&](const CellBox& b) { return near(box, b); }); it != boxes.end();
         it = std::ranges::find_if(boxes, [&](const CellBox& b) { return near(box, b); })) {
      box = joined(box, *it);
      // Erasing invalidates the iterator, so the loop searches afresh instead of advancing it.
      // Each pass removes one box, so the loop ends.
      boxes.erase(it);
    }
    // No box left in the list is near this one, so the finished boxes are pairwise more than 7
    // cells apart on at least one axis.
    boxes.push_back(box);
  }
  return boxes;
}

void draw_home_map(Canvas& canvas, float x, float y, float w, std::uint64_t species_index) {
  const Fact* fact = species_fact(species_index);
  if (!fact) return;
  // Whole scales keep the cells even: 300 wide gives 2 and 200 gives 1. Below 146 the scale stays
  // 1 and the map is wider than `w`.
  const float s = clamp_num(std::floor(w / 146.0f), 1.0f, 2.0f);
  const PanelRect frame_rect{x, y, 146.0f * s, 74.0f * s};
  const Vec4f sea = canvas.look.light ? panel_colour(0xD3E2EF, 0.45f) : panel_colour(0x06141B, 0.45f);
  push_draw(canvas.frame, cmd::GlassRect{frame_rect, sea, word_colour(canvas, palette_word::glass_rim), 1.0f, 8.0f});
  const float x0 = x + s;
  const float y0 = y + s;

  const HomeMapTable& table = home_map_table();
  push_runs(canvas, table.land, x0, y0, s, role_colour(canvas, theme_role::muted, 0.55f));
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  // Drawn after the land, so that the home colour lies on top where both mark the same cell.
  push_runs(canvas, table.home_runs[species_index], x0, y0, s, accent);

  if (!fact->fresh) return;
  for (const CellBox& box : fresh_water_boxes(*fact, table.home[species_index])) {
    // The outline stands 3 cells outside the home cells but is held inside the frame. At s = 2 a
    // box starting at column 1 would begin at x − 2 and is moved to x.
    const float left = std::max(x0 + static_cast<float>(box.left) * s - 3.0f * s, frame_rect.x);
    const float top = std::max(y0 + static_cast<float>(box.top) * s - 3.0f * s, frame_rect.y);
    // The + 1 takes in the inclusive last cell, so a single cell gets an outline 7 cells wide when
    // the frame does not cut it.
    const float right = std::min(x0 + static_cast<float>(box.right + 1) * s + 3.0f * s, frame_rect.x + frame_rect.w);
    const float bottom = std::min(y0 + static_cast<float>(box.bottom + 1) * s + 3.0f * s, frame_rect.y + frame_rect.h);
    push_plain(canvas.frame, cmd::GlassRect{{left, top, right - left, bottom - top}, {}, accent, 1.0f, 4.0f * s});
  }
}

}  // namespace kelvane

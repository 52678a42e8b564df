/*
 * Draws the card's size chart, length gauge and home map into a bare PanelFrame and checks the
 * commands recorded there, so no GPU is needed. Each test makes a canvas on a frame, calls one
 * drawing function, and picks the GlassRect or Text commands out of the frame. The checks index
 * those lists, so they depend on the order of drawing as well as on the places. The fresh water
 * tests first check how home regions merge into boxes, then count the outlines on a map.
 */
#include "menu/cards/card_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "species/species_table.h"
#include "species/world_map.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

TileDetails with_bins(std::array<std::uint32_t, 6> bins) {
  TileDetails d;
  d.length_bins = bins;
  d.typical_size = 20.0f;
  return d;
}

TEST(CardCharts, EmptyChartIsTheSentenceInThreeLinesAtMost) {
  // The narrow width forces the sentence to wrap and shows that it stops at three lines; lines
  // stand 24 apart.
  for (const float w : {400.0f, 60.0f}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_size_chart(canvas, 10.0f, 100.0f, w, with_bins({}));
    EXPECT_TRUE(commands_of<cmd::GlassRect>(frame).empty());
    const auto texts = commands_of<cmd::Text>(frame);
    ASSERT_FALSE(texts.empty());
    EXPECT_LE(texts.size(), 3u);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_FLOAT_EQ(texts[i].top, 100.0f + 24.0f * float(i));
  }
}

// One non-empty bin stands 48 high in its colour; the empty ones are 2-high stubs at alpha 0.2.
TEST(CardCharts, OneBinIsFortyEightHigh) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_size_chart(canvas, 0.0f, 0.0f, 280.0f, with_bins({0, 0, 5, 0, 0, 0}));
  const auto bars = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(bars.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(bars[i].rect.x, 48.0f * float(i)) << i;  // b = floor(240 / 6) = 40, 8 apart
    EXPECT_FLOAT_EQ(bars[i].rect.w, 40.0f);
    // All bars stand on one base line at 72: 24 for the count's label and 48 for the tallest bar.
    EXPECT_FLOAT_EQ(bars[i].rect.y + bars[i].rect.h, 72.0f);
    EXPECT_FLOAT_EQ(bars[i].rect.h, i == 2 ? 48.0f : 2.0f) << i;
    EXPECT_FLOAT_EQ(bars[i].fill[3], i == 2 ? 0.45f : 0.2f) << i;
  }
  std::vector<std::string> texts;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"5", "14", "25 cm"}));
  EXPECT_FLOAT_EQ(commands_of<cmd::Text>(frame)[0].top, 72.0f - 48.0f - 24.0f);
}

TEST(CardCharts, BarsScaleToTheLargestCountAtLeastFour) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // 48 stands for the largest count, 100. So 50 gives 24, while 1 gives 0.48 and 7 gives 3.36, and
  // both are raised to 4 so that a bin with few fish still differs from the 2-high stub of an
  // empty one.
  draw_size_chart(canvas, 0.0f, 0.0f, 280.0f, with_bins({100, 1, 50, 0, 0, 7}));
  const auto bars = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_FLOAT_EQ(bars[0].rect.h, 48.0f);
  EXPECT_FLOAT_EQ(bars[1].rect.h, 4.0f);
  EXPECT_FLOAT_EQ(bars[2].rect.h, 24.0f);
  EXPECT_FLOAT_EQ(bars[5].rect.h, 4.0f);  // round(3.36)
  EXPECT_FLOAT_EQ(bars[5].fill[3], 1.0f);
}

// The marker clamps to the gauge's ends: past 1.25 times the typical length at the right, 0 at the left.
TEST(CardCharts, GaugeMarkerClamps) {
  struct Case {
    float record;
    std::optional<float> marker_x;
  };
  // The gauge starts at 10 and its scale spans 98 of the 100 points, for 0 to 25 cm. A record of
  // 12.5 cm lies halfway, at 49, and the marker begins 1 to the left of its spot: 10 + 49 - 1 =
  // 58. One of 100 cm is held to 98 and lands at 107.
  const Case cases[] = {{100.0f, 10.0f + 98.0f - 1.0f}, {0.0f, 9.0f}, {12.5f, 10.0f + 49.0f - 1.0f}};
  for (const Case& c : cases) {
    TileDetails d = with_bins({});
    d.typical_size = 20.0f;
    d.record_length = c.record;
    d.record_date = "1 Jan 2027";
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_length_gauge(canvas, 10.0f, 50.0f, 100.0f, d);
    const auto quads = commands_of<cmd::GlassRect>(frame);
    ASSERT_EQ(quads.size(), 15u);  // the track, 13 ticks, the marker
    EXPECT_FLOAT_EQ(quads.back().rect.x, *c.marker_x) << c.record;
    EXPECT_FLOAT_EQ(quads.back().rect.y, 46.0f);
    EXPECT_FLOAT_EQ(quads[1].rect.h, 8.0f);
    EXPECT_FLOAT_EQ(quads[2].rect.h, 4.0f);
    EXPECT_FLOAT_EQ(quads[13].rect.x, 10.0f + 98.0f);
  }
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // Without a record the track and its 13 ticks remain and the marker is left out.
  draw_length_gauge(canvas, 10.0f, 50.0f, 100.0f, with_bins({}));
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame).size(), 14u);
}

TEST(CardCharts, MapScaleTurnsAt292) {
  // The map is 146 by 74 at scale 1, so 292 is the first width where scale 2 fits. The scale does
  // not drop below 1 in a width of 100, nor grow past 2 in one of 900.
  const std::pair<float, float> cases[] = {{291.0f, 1.0f}, {292.0f, 2.0f}, {100.0f, 1.0f}, {900.0f, 2.0f}};
  for (const auto& [w, s] : cases) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_home_map(canvas, 5.0f, 7.0f, w, *find_species("clownfish"));
    const auto quads = commands_of<cmd::GlassRect>(frame);
    ASSERT_GT(quads.size(), 100u);
    EXPECT_EQ(quads[0].rect, (PanelRect{5.0f, 7.0f, 146.0f * s, 74.0f * s})) << w;
    EXPECT_FLOAT_EQ(quads[0].radius, 8.0f);
    for (const cmd::GlassRect& q : quads) {
      // The first quad is the backdrop; the others must keep at least one scaled unit from its
      // left edge.
      EXPECT_GE(q.rect.x, 5.0f + (&q == &quads[0] ? 0.0f : s));
      EXPECT_LE(q.rect.x + q.rect.w, 5.0f + 146.0f * s);
    }
  }
  PanelFrame none;
  Canvas canvas = canvas_on(none);
  // For zazirav_species nothing is drawn, not even the backdrop.
  draw_home_map(canvas, 0.0f, 0.0f, 292.0f, zazirav_species);
  EXPECT_TRUE(none.draw.empty());
}

// The map cell box of degrees: columns c0..c1 and rows r0..r1 whole.
Region cells_region(std::uint32_t c0, std::uint32_t r0, std::uint32_t c1, std::uint32_t r1) {
  // West, north, east and south edges, at 2.5 degrees a cell. The last two are the far edges of c1
  // and r1, so cells (10, 20) to (12, 22) give -155, 40, -147.5 and 32.5.
  return {-180.0f + 2.5f * float(c0), 90.0f - 2.5f * float(r0), -177.5f + 2.5f * float(c1), 87.5f - 2.5f * float(r1)};
}

// Goes row by row and lists a cell once even where several regions cover it.
std::vector<MapCell> cells_of(std::initializer_list<Region> regions) {
  std::vector<MapCell> cells;
  for (std::uint32_t r = 0; r < map_rows; ++r)
    for (std::uint32_t c = 0; c < map_columns; ++c)
      if (std::ranges::any_of(regions, [&](const Region& g) { return g.covers({c, r}); })) cells.push_back({c, r});
  return cells;
}

// Regions a few cells apart share a box; far-apart ones keep their own; a grown box takes in one it
// reaches only after growing; a region without home cells gives none.
TEST(CardCharts, FreshWaterBoxes) {
  Fact fact;
  fact.fresh = true;
  const Region a = cells_region(10, 20, 12, 22), near = cells_region(17, 20, 18, 21), far = cells_region(40, 20, 41, 21);
  fact.home = {a, near, far};
  EXPECT_EQ(fresh_water_boxes(fact, cells_of({a, near, far})),
            (std::vector<CellBox>{{10, 20, 18, 22}, {40, 20, 41, 21}}));
  // The last region reaches only the second; grown by it, it reaches the first too.
  const Region x = cells_region(0, 0, 1, 1), f = cells_region(16, 5, 17, 6), r = cells_region(8, 12, 9, 13);
  // r and f, 7 columns and 6 rows apart, join as {8, 5, 17, 13}. That box is 4 rows from x where r
  // alone was 11, so a single pass over the regions would miss the last merge.
  fact.home = {x, f, r};
  EXPECT_EQ(fresh_water_boxes(fact, cells_of({x, f, r})), (std::vector<CellBox>{{0, 0, 17, 13}}));
  // far is still a home region, but none of its cells are passed in, so it gets no box.
  fact.home = {a, far};
  EXPECT_EQ(fresh_water_boxes(fact, cells_of({a})), (std::vector<CellBox>{{10, 20, 12, 22}}));
}

// The trout's four home regions: three close together in North America, one in Kamchatka.
TEST(CardCharts, FreshWaterSpeciesOutlinesItsBoxes) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_home_map(canvas, 0.0f, 0.0f, 292.0f, *find_species("trout"));
  // An outline has a clear fill and a 1-wide rim; the width test leaves out anything that spans
  // the whole map.
  const auto outlines = std::ranges::count_if(commands_of<cmd::GlassRect>(frame), [](const cmd::GlassRect& q) {
    return q.fill[3] == 0.0f && q.rim_width == 1.0f && q.radius == 8.0f && q.rect.w < 292.0f;
  });
  EXPECT_EQ(outlines, 2);
  PanelFrame sea;
  Canvas sea_canvas = canvas_on(sea);
  draw_home_map(sea_canvas, 0.0f, 0.0f, 292.0f, *find_species("clownfish"));
  EXPECT_EQ(std::ranges::count_if(commands_of<cmd::GlassRect>(sea), [](const cmd::GlassRect& q) { return q.fill[3] == 0.0f; }),
            0);
}

}  // namespace
}  // namespace kelvane

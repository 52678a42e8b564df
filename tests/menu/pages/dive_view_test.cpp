/*
 * Checks how a collection becomes the dive chart. sorted_dive_species filters and orders the pool
 * and gives each species a band key; build_dive_view then places bands, rows and cells for a width
 * and fills in counts, forms and names, with dive_name_lines splitting or cutting each name. The
 * tests use the built-in species, their real picture sizes and the test fonts, so expected numbers
 * depend on those. A change to the collection, pool or filter takes effect at the next page() or
 * layout() call.
 */
#include "menu/pages/dive_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "collection/collection_lists.h"
#include "render/species_pictures.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

// The result is used without a check, so the slug has to be one that find_species knows.
std::size_t S(std::string_view slug) { return *find_species(slug); }

// Starts with nothing caught or seen, the whole built-in pool, no filter change and the Depth
// order. Tests alter the fields they need and then ask for a layout, which is built from scratch
// on every call.
struct DiveFixture {
  Collection collection;
  std::vector<WildSpecies> pool = builtin_wild_pool();
  std::vector<std::uint64_t> school;
  CollectionFilter filter;
  CollectionSort sort = CollectionSort::Depth;
  CollectionPage page() const {
    CollectionPage p{collection, {}, pool, school, {}};
    p.filter = filter;
    return p;
  }
  DiveLayout layout(float width) const {
    LookState look;
    return build_dive_view(page(), sort, width, test::test_fonts(), look);
  }
};

// One point less than the measured width, and not below zero. The limits in the name tests are in
// this measure, so a text compared with raw text_width would seem a point too wide.
float ink(std::string_view text) {
  LookState look;
  return std::max(text_width(test::test_fonts(), look, text, BODY) - 1.0f, 0.0f);
}

// The reference points into the layout that is passed in, so the layout must be kept in a variable
// while the cell is used. The species must have a cell; has_cell is for tests where it may not.
const DiveEntry& cell_of(const DiveLayout& layout, std::size_t species) {
  const auto it = std::ranges::find(layout.cells, species, &DiveEntry::species);
  EXPECT_NE(it, layout.cells.end());
  return *it;
}

bool has_cell(const DiveLayout& layout, std::size_t species) {
  return std::ranges::find(layout.cells, species, &DiveEntry::species) != layout.cells.end();
}

// --- Order -------------------------------------------------------------------------------------

TEST(DiveOrder, DepthGroupsZonesTopDownThenLegendaryInPoolOrder) {
  DiveFixture f;
  const std::vector<DiveSpot> order = sorted_dive_species(f.page(), CollectionSort::Depth);
  ASSERT_EQ(order.size(), f.pool.size());
  // The keys may only rise, which keeps each band's species together. The loop below compares
  // every key with depth_group, so a sorted list with wrong keys fails too.
  EXPECT_TRUE(std::ranges::is_sorted(order, {}, &DiveSpot::key));
  for (const DiveSpot& spot : order) EXPECT_EQ(spot.key, depth_group({spot.species, *wild_rarity(spot.species)}));
  // Within a band the pool's order holds.
  std::vector<std::size_t> surface;
  for (const WildSpecies& wild : f.pool)
    if (depth_group(wild) == 0) surface.push_back(wild.species);
  // Group 0 comes first in the order, so its species can be compared from index 0 on.
  for (std::size_t i = 0; i < surface.size(); ++i) EXPECT_EQ(order[i].species, surface[i]);
  // A legendary species stands in the legendary band whatever its fish facts' zone.
  const auto whale = std::ranges::find(order, S("whale-shark"), &DiveSpot::species);
  EXPECT_EQ(whale->key, legendary_band);
}

TEST(DiveOrder, OtherSortsAreOneBandInTheSortsOrder) {
  DiveFixture f;
  // The last number is the count owned: clownfish 9, koi 3 and opah 1 give the expected order. The
  // pool's other species still follow, which is why the size is that of the pool.
  f.collection.caught = {{"koi", 1, 3}, {"clownfish", 1, 9}, {"opah", 1, 1}};
  const std::vector<DiveSpot> order = sorted_dive_species(f.page(), CollectionSort::MostOwned);
  ASSERT_EQ(order.size(), f.pool.size());
  EXPECT_EQ(order[0], (DiveSpot{flat_band, S("clownfish")}));
  EXPECT_EQ(order[1], (DiveSpot{flat_band, S("koi")}));
  EXPECT_EQ(order[2], (DiveSpot{flat_band, S("opah")}));
}

TEST(DiveOrder, NoCellWithoutFactsUnlessLegendary) {
  DiveFixture f;
  // "zazirav" is in the pool but gets no spot as a common species, under any of the three sorts.
  // As a legendary it needs no zone, because its band comes from its rarity.
  f.pool = {{S("zazirav"), Rarity::Common}, {S("koi"), Rarity::Uncommon}};
  for (const CollectionSort sort : {CollectionSort::Depth, CollectionSort::Name, CollectionSort::Rarity}) {
    const std::vector<DiveSpot> order = sorted_dive_species(f.page(), sort);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].species, S("koi"));
  }
  f.pool = {{S("zazirav"), Rarity::Legendary}};
  EXPECT_EQ(sorted_dive_species(f.page(), CollectionSort::Depth),
            (std::vector<DiveSpot>{{legendary_band, S("zazirav")}}));
}

// --- Layout ------------------------------------------------------------------------------------

TEST(DiveLayoutTest, ColumnsFollowTheWidth) {
  struct Case {
    float width;
    std::size_t columns;
  };
  // One column for each full 160 points, at least 1 and at most 6. 799 / 160 is 4.99 and gives 4,
  // 800 gives 5, and 2000 would give 12 but stops at 6.
  const Case cases[] = {{0, 1}, {159, 1}, {160, 1}, {320, 2}, {799, 4}, {800, 5}, {959, 5}, {960, 6}, {2000, 6}};
  DiveFixture f;
  f.sort = CollectionSort::Name;  // one band of every species
  for (const Case& c : cases) {
    const DiveLayout layout = f.layout(c.width);
    // Cells of one row share the same y, so counting those level with the first cell gives the
    // columns. This needs a first row that is full, hence the single band.
    const float first_row = layout.cells.front().cell.y;
    const auto in_row = std::ranges::count(layout.cells, first_row, [](const DiveEntry& e) { return e.cell.y; });
    EXPECT_EQ(static_cast<std::size_t>(in_row), c.columns) << c.width;
  }
}

TEST(DiveLayoutTest, CellBoxSpriteAndLabelPlaces) {
  DiveFixture f;
  // Clownfish is in the reef band and opah in a deeper one, so they are the first and the last
  // cell. Each is alone in its row, and neither affects the other's height.
  f.pool = {{S("clownfish"), Rarity::Common}, {S("opah"), Rarity::Epic}};
  f.collection.caught = {{"opah", 1, 1}};
  const DiveLayout layout = f.layout(800);
  // The first cell of an 800-point chart: five columns of 160.
  const DiveEntry& first = layout.cells.front();
  EXPECT_EQ(first.species, S("clownfish"));
  // The column runs from 0 to 160 with its centre at 80. The box is 80 wide around that centre,
  // and the cell is the column less 4 on each side.
  EXPECT_EQ(first.box.x, 40.0f);
  EXPECT_EQ(first.box.x + first.box.w, 120.0f);
  EXPECT_EQ(first.cell.x, 4.0f);
  EXPECT_EQ(first.cell.x + first.cell.w, 156.0f);
  // Opah was caught, so the recent strip stands above the chart.
  EXPECT_EQ(layout.bands.front().top, 56.0f);
  // The first 56 is the recent strip, the second is the band's head above its first row.
  const float row_y = 56.0f + 56.0f;
  EXPECT_EQ(first.cell.y, row_y);
  EXPECT_EQ(first.box.y, row_y + 8.0f);
  EXPECT_EQ(first.box.h, 80.0f);  // clownfish is 18 cells high: 36 points
  EXPECT_EQ(first.cell.h, 80.0f + 72.0f);
  EXPECT_EQ(first.label_top, row_y + 80.0f + 16.0f);
  EXPECT_EQ(first.mark_line, row_y + 80.0f - 20.0f);
  const PictureFrame& frame = picture_frame(S("clownfish"));
  // A picture is drawn at two points to the pixel, so taking off frame.width once moves it left by
  // half its drawn size. It is centred 40 into the box across and 42 below the row's top, then
  // rounded to whole points.
  EXPECT_EQ(first.sprite, (PanelRect{std::round(40.0f + 40.0f - frame.width), std::round(row_y + 40.0f + 2.0f - frame.height),
                                     2.0f * frame.width, 2.0f * frame.height}));
  EXPECT_EQ(first.rarity, 0);
  EXPECT_EQ(first.band_key, 2);  // reef
  const DiveEntry& opah = layout.cells.back();
  EXPECT_EQ(opah.rarity, 3);
  EXPECT_EQ(opah.band_key, 3);
}

TEST(DiveLayoutTest, RowHeightsFromTheTallestSprite) {
  struct Case {
    std::string_view slug;
    float sprite;  // twice the frame's height
    float row;
  };
  // Clownfish is 36 points high, koi 38, opah 60.
  const Case cases[] = {{"clownfish", 36, 80}, {"koi", 38, 84}, {"opah", 60, 104}};
  for (const Case& c : cases) {
    // Stops the test if a picture's size has changed, since the expected row heights would then
    // mean nothing.
    ASSERT_EQ(2.0f * picture_frame(S(c.slug)).height, c.sprite) << c.slug;
    DiveFixture f;
    // One column, one band (nothing caught keeps the pool's order): the species, then clownfish.
    f.pool = {{S(c.slug), Rarity::Common}, {S("clownfish"), Rarity::Common}};
    f.sort = CollectionSort::Name;
    const DiveLayout layout = f.layout(159);
    ASSERT_EQ(layout.cells.size(), 2u);
    EXPECT_EQ(layout.cells[0].box.h, c.row) << c.slug;
    // The next row starts after the box height, 72 for the label and a gap of 8, so 80 + 72 + 8 =
    // 160 for clownfish.
    EXPECT_EQ(layout.cells[1].cell.y, layout.cells[0].cell.y + c.row + 72.0f + 8.0f) << c.slug;
  }
  // The tallest sprite of a row sets it for every cell of the row.
  DiveFixture f;
  f.pool = {{S("clownfish"), Rarity::Common}, {S("opah"), Rarity::Common}};
  f.sort = CollectionSort::Name;
  // A width of 400 has two columns, so both species stand in one row and the clownfish takes the
  // opah's 104.
  const DiveLayout row = f.layout(400);
  EXPECT_EQ(row.cells[0].box.h, 104.0f);
  EXPECT_EQ(row.cells[1].box.h, 104.0f);
}

TEST(DiveLayoutTest, NothingCaught) {
  DiveFixture f;
  // The opah has a seen entry with a count of 0. It must read as not seen yet, so an entry alone
  // is not enough.
  f.collection.seen = {{"koi", 2}, {"opah", 0}};
  const DiveLayout layout = f.layout(960);
  EXPECT_TRUE(layout.recent.empty());
  EXPECT_EQ(layout.bands.front().top, 0.0f);
  for (const DiveBand& band : layout.bands) EXPECT_EQ(band.caught, 0u) << band.header;
  for (const DiveEntry& cell : layout.cells) {
    EXPECT_TRUE(cell.name_lines.empty());
    EXPECT_EQ(cell.caught_count, 0u);
    EXPECT_TRUE(cell.forms_caught.empty());
    EXPECT_EQ(cell.status, cell.species == S("koi") ? seen_not_caught : not_seen_yet);
  }
  EXPECT_EQ(layout.bands.size(), 6u);
  std::vector<std::string> headers;
  for (const DiveBand& band : layout.bands) headers.push_back(band.header);
  EXPECT_EQ(headers, (std::vector<std::string>{"surface", "shallows", "reef", "open ocean", "the deep", "LEGENDARY"}));
  EXPECT_EQ(layout.bands.back().total, 6u);
  // Each band starts where the one above ends; the last gets 20 more.
  for (std::size_t i = 1; i < layout.bands.size(); ++i) EXPECT_EQ(layout.bands[i].top, layout.bands[i - 1].bottom);
  EXPECT_EQ(layout.height, layout.bands.back().bottom);
  const DiveBand& last = layout.bands.back();
  // The lowest row is found by its y. The last cell belongs to it, and since a row shares one box
  // height, that cell gives the height to add.
  const float last_row = std::ranges::max(layout.cells, {}, [](const DiveEntry& e) { return e.cell.y; }).cell.y;
  const float last_h = layout.cells.back().box.h;
  // Below the last box come 72 for the label, 20 that end the band and 20 more that end the chart.
  EXPECT_EQ(last.bottom, last_row + last_h + 72.0f + 20.0f + 20.0f);
}

TEST(DiveLayoutTest, LegendaryPlaceholderOnlyWithDefaultFiltersAndDepth) {
  DiveFixture f;
  f.pool = {{S("koi"), Rarity::Uncommon}, {S("clownfish"), Rarity::Common}};
  const DiveLayout plain = f.layout(800);
  ASSERT_EQ(plain.bands.size(), 3u);
  const DiveBand& placeholder = plain.bands.back();
  // The pool has no legendary species, so the two zone bands are followed by an empty one, 160
  // high with a total of 0.
  EXPECT_EQ(placeholder, (DiveBand{"LEGENDARY", 0, 0, plain.bands[1].bottom, plain.bands[1].bottom + 160.0f, 5}));
  EXPECT_EQ(plain.height, placeholder.bottom);  // no 20 after an empty band

  // Each change is made to a copy of the fixture, so the cases do not build on each other.
  const auto bands_with = [&](auto change) {
    DiveFixture g = f;
    change(g);
    return g.layout(800).bands.size();
  };
  EXPECT_EQ(bands_with([](DiveFixture& g) { g.filter.tiers[4] = false; }), 2u);
  // Both names contain an "o", but only the koi has been seen, so only its band is left and the
  // placeholder is gone.
  EXPECT_EQ(bands_with([](DiveFixture& g) { g.filter.search = "o"; g.collection.seen = {{"koi", 1}}; }), 1u);
  EXPECT_EQ(bands_with([](DiveFixture& g) { g.filter.search = "  "; }), 3u);  // blank is no search
  EXPECT_EQ(bands_with([](DiveFixture& g) { g.sort = CollectionSort::MostOwned; }), 1u);
  // A pool with legendaries ends in their band, with nothing added.
  DiveFixture full;
  const DiveLayout all = full.layout(800);
  // The band comes from real species here, and the count of key 5 shows that no placeholder was
  // added beside it.
  EXPECT_EQ(all.bands.back().total, 6u);
  EXPECT_EQ(std::ranges::count(all.bands, std::uint8_t{5}, &DiveBand::key), 1);
}

TEST(DiveLayoutTest, NoMatchIsOneBandWithoutTheTail) {
  DiveFixture f;
  f.filter.search = "zzzz";
  const DiveLayout layout = f.layout(800);
  ASSERT_EQ(layout.bands.size(), 1u);
  // The one band has a key of its own, 6, and is 96 high. The chart ends with it, with no 20
  // points added.
  EXPECT_EQ(layout.bands[0], (DiveBand{"NO MATCH", 0, 0, 0.0f, 96.0f, 6}));
  EXPECT_EQ(layout.height, 96.0f);
  EXPECT_TRUE(layout.cells.empty());
  // Under the recent strip it starts 56 down.
  f.collection.caught = {{"koi", 1, 1}};
  const DiveLayout below = f.layout(800);
  EXPECT_EQ(below.bands[0].top, 56.0f);
  // The strip's 56 and the band's 96 make 152.
  EXPECT_EQ(below.height, 152.0f);
}

TEST(DiveLayoutTest, ASearchNeverFindsASpeciesNeverMet) {
  DiveFixture f;
  // The capital letter shows that case does not matter. The species is in the pool and its name
  // matches, yet it stays out until it has been seen, so a search cannot reveal it.
  f.filter.search = "Clown";
  EXPECT_FALSE(has_cell(f.layout(800), S("clownfish")));
  f.collection.seen = {{"clownfish", 1}};
  const DiveLayout found = f.layout(800);
  EXPECT_TRUE(has_cell(found, S("clownfish")));
  EXPECT_EQ(cell_of(found, S("clownfish")).status, seen_not_caught);
}

TEST(DiveLayoutTest, CountsFormsAndTheDisplayVariant) {
  DiveFixture f;
  // Five below the largest value, so that adding the 10 of the second form would wrap round to 4.
  // The sum must stop at the maximum instead.
  const std::uint32_t big = std::numeric_limits<std::uint32_t>::max() - 5;
  // The part after "--" names the form, the first number orders the catches and the second is the
  // count. The koi adds 2 + 3 = 5, and the 40 under "xyz" are left out because that form is
  // unknown.
  f.collection.caught = {{"koi--xyz", 1, 40}, {"koi--mel", 1, 2}, {"koi--alb", 2, 3},   {"opah", 3, 1},
                         {"opah--shn", 4, 1}, {"clownfish", 5, big}, {"clownfish--alb", 6, 10}};
  const DiveLayout layout = f.layout(800);
  const DiveEntry& koi = cell_of(layout, S("koi"));
  EXPECT_EQ(koi.caught_count, 5u);  // the unknown suffix adds nothing
  EXPECT_EQ(koi.forms_caught, (std::vector<std::uint8_t>{1, 2}));
  // The lowest form caught is the one shown: 1 for the koi, which has no plain catch, and 0 for
  // the opah, which has.
  EXPECT_EQ(koi.display_variant, 1);
  const DiveEntry& opah = cell_of(layout, S("opah"));
  EXPECT_EQ(opah.forms_caught, (std::vector<std::uint8_t>{0, 5}));
  EXPECT_EQ(opah.display_variant, 0);
  EXPECT_EQ(cell_of(layout, S("clownfish")).caught_count, std::numeric_limits<std::uint32_t>::max());
  // Newest first by each species' latest catch: clownfish 6, opah 4, koi 2.
  EXPECT_EQ(layout.recent, (std::vector<std::size_t>{S("clownfish"), S("opah"), S("koi")}));
}

TEST(DiveLayoutTest, RecentCatchesNameASpeciesOnce) {
  DiveFixture f;
  // The clownfish has the two newest catches in different forms, and both fold into one entry
  // ahead of the koi.
  f.collection.caught = {{"koi", 1, 1}, {"clownfish", 2, 1}, {"clownfish--alb", 3, 1}};
  EXPECT_EQ(f.layout(800).recent, (std::vector<std::size_t>{S("clownfish"), S("koi")}));
}

TEST(DiveLayoutTest, OneBandUnderTheSortsWord) {
  struct Case {
    CollectionSort sort;
    std::string_view header;
  };
  const Case cases[] = {{CollectionSort::MostOwned, "most owned"},
                        {CollectionSort::Name, "name"},
                        {CollectionSort::Newest, "newest"},
                        {CollectionSort::Rarity, "rarity"}};
  for (const Case& c : cases) {
    DiveFixture f;
    f.sort = c.sort;
    f.collection.caught = {{"koi", 1, 1}};
    const DiveLayout layout = f.layout(800);
    ASSERT_EQ(layout.bands.size(), 1u);
    EXPECT_EQ(layout.bands[0].header, c.header);
    EXPECT_EQ(layout.bands[0].key, flat_band);
    // The total counts the whole pool, since a sort changes the order but leaves no species out.
    EXPECT_EQ(layout.bands[0].total, f.pool.size());
    EXPECT_EQ(layout.bands[0].caught, 1u);
  }
}

// --- Names -------------------------------------------------------------------------------------

TEST(DiveNames, CaughtNamesFitTheCell) {
  DiveFixture f;
  // Catches the whole pool, because a species that was not caught has no name lines to check.
  for (const WildSpecies& wild : f.pool) f.collection.caught.push_back({std::string(species(wild.species).slug), 1, 1});
  const DiveLayout layout = f.layout(800);
  for (const DiveEntry& cell : layout.cells) {
    ASSERT_FALSE(cell.name_lines.empty());
    EXPECT_LE(cell.name_lines.size(), 2u);
    // A cell is 152 wide at this width, and the 136 allowed for a line is 16 less.
    for (const std::string& line : cell.name_lines) EXPECT_LE(ink(line), 136.0f) << line;
  }
  EXPECT_EQ(cell_of(layout, S("koi")).name_lines, (std::vector<std::string>{"koi"}));
  // The name comes from the species data and not from the slug: "clownfish" is shown as "orange
  // clownfish".
  EXPECT_EQ(cell_of(layout, S("clownfish")).name_lines, (std::vector<std::string>{"orange", "clownfish"}));
  // Two splits fit; the one whose wider line is narrower wins.
  EXPECT_EQ(cell_of(layout, S("yellowtail-blue-damsel")).name_lines,
            (std::vector<std::string>{"yellowtail", "blue damsel"}));
  EXPECT_EQ(cell_of(layout, S("bumphead-parrotfish")).name_lines,
            (std::vector<std::string>{"green humphead", "parrotfish"}));
  EXPECT_FALSE(cell_of(layout, S("clownfish")).full_name);
}

TEST(DiveNames, SplitsAndCuts) {
  LookState look;
  // Calls the splitter directly, so a test can set the limit to the exact width of a text.
  const auto lines = [&](std::string_view name, float limit) {
    return dive_name_lines(test::test_fonts(), look, name, limit);
  };
  // A name exactly as wide as the limit still fits on one line. One point less and it is split at
  // the space.
  EXPECT_EQ(lines("orange clownfish", ink("orange clownfish")), (NameLines{{"orange clownfish"}, std::nullopt}));
  EXPECT_EQ(lines("orange clownfish", ink("orange clownfish") - 1.0f), (NameLines{{"orange", "clownfish"}, std::nullopt}));
  // Equal wider lines: the first split.
  EXPECT_EQ(lines("aaa bbb aaa", ink("aaa bbb")), (NameLines{{"aaa", "bbb aaa"}, std::nullopt}));

  // One word too wide: one line cut with "…", the full name kept.
  const NameLines one = lines("barramundi", 60.0f);
  ASSERT_EQ(one.lines.size(), 1u);
  EXPECT_TRUE(one.lines[0].ends_with("…"));
  EXPECT_LE(ink(one.lines[0]), 60.0f);
  // The full name is kept only when something was cut. The bubble over the tile needs it, and a
  // name merely split in two has none.
  EXPECT_EQ(one.full_name, "barramundi");

  // No split fits: the leading words that fit, then the rest cut.
  const NameLines run = lines("ab cd efghijklmnopqrstuvwxyz", ink("ab cd"));
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], "ab cd");
  EXPECT_TRUE(run.lines[1].starts_with("efg"));
  EXPECT_TRUE(run.lines[1].ends_with("…"));
  EXPECT_EQ(run.full_name, "ab cd efghijklmnopqrstuvwxyz");

  // A narrow chart cuts a one-word name too.
  DiveFixture f;
  f.pool = {{S("barramundi"), Rarity::Uncommon}};
  f.collection.caught = {{"barramundi", 1, 1}};
  // At 100 points there is a single column narrower than the usual 160, so the name limit shrinks
  // with it.
  const DiveLayout narrow = f.layout(100);
  const DiveEntry& cell = narrow.cells.front();
  ASSERT_EQ(cell.name_lines.size(), 1u);
  EXPECT_TRUE(cell.name_lines[0].ends_with("…"));
  EXPECT_EQ(cell.full_name, "barramundi");
}

}  // namespace
}  // namespace kelvane

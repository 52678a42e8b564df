/*
 * Draws hand-built page items into a fresh PanelFrame and checks the texts, glass, fish pictures,
 * switches and hit regions that land in it. An item names its action by place in a PageActions
 * table, so the table that made an item must also go to the draw call. Single items are drawn
 * directly at a given top and height; the scrolling tests first lay out the list and hand the
 * resulting placement and layout on. Expected positions are worked by hand from the panel
 * rectangles, so a change of margin, tile size or row height shows up as changed numbers here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/menu_page.h"
#include "menu/page_draw.h"
#include "ui/readable_colour.h"
#include "species/species_tables.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using K = PageItemKind;

const PanelRect panel{0, 100, 560, 600};  // content column 24 to 536

// The whole string must match, so a text that was cut to fit counts as absent. When equal texts
// were drawn twice, the first one drawn is returned.
std::optional<cmd::Text> text_of(const PanelFrame& frame, std::string_view wanted) {
  for (const cmd::Text& text : commands_of<cmd::Text>(frame))
    if (text.text == wanted) return text;
  return std::nullopt;
}

PageItem item_of(K kind, std::string text = {}) {
  PageItem item;
  item.kind = kind;
  item.text = std::move(text);
  return item;
}

// Draws an item that sends nothing through the page's table (its regions make their own actions).
void draw_plain(Canvas& canvas, const PageItem& item, const MenuState& menu, const PanelRect& area, float top,
                float height) {
  // The table is empty, so an item passed here must keep the default no_action; a place in some
  // other table would mean nothing to this one.
  PageActions none;
  draw_page_item(canvas, item, none, menu, area, top, height);
}

PageItem compact_tabs(PageActions& actions, CollectionSummary summary) {
  PageItem tabs = item_of(K::Tabs);
  tabs.compact = true;
  tabs.tabs = {{"Dive", add_action(actions, act::NavBack{})}, {"Grid", add_action(actions, act::Back{})}};
  // This adds a third entry, place 2, equal in content to the Dive tab's action at place 0. The
  // selected tab is therefore named by an equal action, not by the same place.
  tabs.selected = add_action(actions, act::NavBack{});
  tabs.summary = summary;
  return tabs;
}

TEST(PageDraw, TheCollectionSummaryShowsBesideTheTabsOnlyWhenBothTextsFit) {
  // The last three values are the earlier owned count, the progress of its flip and the badge
  // count. Here there is no earlier count, so the owned text is steady at 340.
  const CollectionSummary summary{12, 107, 340, std::nullopt, 0.0f, 0};
  PanelFrame wide;
  Canvas c1 = canvas_on(wide);
  PageActions a1;
  draw_page_item(c1, compact_tabs(a1, summary), a1, MenuState{}, {0, 100, 900, 600}, 120, 40);
  const auto caught = text_of(wide, "12 of 107 species caught");
  const auto owned = text_of(wide, "340 fish owned");
  ASSERT_TRUE(caught && owned);
  // The right edge is the panel's 900 less the 24-point margin. Adding the measured width to the
  // left edge checks right alignment without fixing the font's widths.
  EXPECT_FLOAT_EQ(caught->left + trimmed_width(c1, caught->text), 876);  // right-aligned at R
  EXPECT_FLOAT_EQ(caught->top, 128);
  // The owned count ends 20 points before the caught count starts, so both hang off the right edge
  // and move when the caught text changes width.
  EXPECT_FLOAT_EQ(owned->left + trimmed_width(c1, owned->text) + 20, caught->left);

  PanelFrame narrow;
  Canvas c2 = canvas_on(narrow);
  PageActions a2;
  // At 360 wide the content column is 24 to 336, 312 points for tabs and summary. The two texts
  // are dropped together; neither stays behind alone.
  draw_page_item(c2, compact_tabs(a2, summary), a2, MenuState{}, {0, 100, 360, 600}, 120, 40);
  EXPECT_FALSE(text_of(narrow, "12 of 107 species caught"));
  EXPECT_FALSE(text_of(narrow, "340 fish owned"));
}

TEST(PageDraw, TheOwnedCountFlipsWhileItTicksAndABadgeStandsBeforeIt) {
  struct Case {
    float progress;
    std::string shown;
  };
  // With 339 as the earlier count and 340 as the new one, progress 0 must still read 339 and
  // progress 1 must read 340. The values between are not pinned down here.
  for (const Case& c : {Case{0.0f, "339 fish owned"}, Case{1.0f, "340 fish owned"}}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    PageActions actions;
    draw_page_item(canvas, compact_tabs(actions, {12, 107, 340, 339, c.progress, 3}), actions, MenuState{},
                   {0, 100, 900, 600}, 120, 40);
    EXPECT_TRUE(text_of(frame, c.shown)) << c.progress;
    EXPECT_TRUE(text_of(frame, "3")) << "the badge's count";
  }
}

TEST(PageDraw, FishStripTilesStand46PointsApartOnTheRowsMiddle) {
  PageItem strip = item_of(K::FishStrip);
  strip.fish = {{3, Variant::Normal}, {5, Variant::Albino}, {9, Variant::Normal}};
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_plain(canvas, strip, MenuState{}, panel, 200, 40);
  const auto tiles = commands_of<cmd::FishPicture>(frame);
  ASSERT_EQ(tiles.size(), 3u);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // The lefts come to 24, 70 and 116, which leaves 14 points between 32-point tiles. The top is
    // 200 + (40 - 32) / 2 = 204.
    EXPECT_EQ(tiles[i].rect, (PanelRect{24.0f + 46.0f * static_cast<float>(i), 204, 32, 32}));
    EXPECT_EQ(tiles[i].species, strip.fish[i].species);
  }
  EXPECT_EQ(tiles[1].variant, Variant::Albino);
}

TEST(PageDraw, ASpeciesToggleCutsItsNameAndKeepsTheToggleAtTheRight) {
  PageItem toggle = item_of(K::SpeciesToggle);
  toggle.species = 4;
  toggle.flag = false;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const PanelRect thin{0, 0, 200, 600};  // L 24, R 176: 62 points of name
  draw_plain(canvas, toggle, MenuState{}, thin, 0, 32);
  ASSERT_EQ(frame.switches.size(), 1u);
  EXPECT_FALSE(frame.switches[0].on);
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].action, PanelAction(act::Run{command::Pick{4}}));
  const auto name = commands_of<cmd::Text>(frame).front();
  // The name starts 30 points in from the left margin, past the swatch. At most 62 points wide, it
  // ends by 54 + 62 = 116, which leaves 60 points for the gap and the switch before 176.
  EXPECT_EQ(name.left, 54);
  EXPECT_LE(trimmed_width(canvas, name.text), 62.0f);
  EXPECT_EQ(name.colour, role_colour(canvas, theme_role::muted));
  const auto squares = commands_of<cmd::GlassRect>(frame);
  // At least four, because other glass may follow in the row; the swatch has to come first for
  // index 0 to be its first square.
  ASSERT_GE(squares.size(), 4u);
  EXPECT_EQ(squares[0].rect, (PanelRect{24, 14, 4, 4}));  // the swatch, centred on the row
}

TEST(PageDraw, ASchoolCardTooNarrowForATileShowsItsTextsOnly) {
  PageItem card = item_of(K::SchoolCard, "Reef friends");
  card.count = 14;
  card.fish = std::vector<PageFish>(8, PageFish{2, Variant::Normal});
  PanelFrame narrow;
  Canvas c1 = canvas_on(narrow);
  draw_plain(c1, card, MenuState{}, {0, 0, 360, 600}, 0, 56);
  EXPECT_TRUE(commands_of<cmd::FishPicture>(narrow).empty());
  EXPECT_TRUE(text_of(narrow, "SWIMMING"));
  EXPECT_TRUE(text_of(narrow, "14 fish swimming"));

  PanelFrame wide;
  Canvas c2 = canvas_on(wide);
  draw_plain(c2, card, MenuState{}, {0, 0, 900, 600}, 0, 56);
  const auto tiles = commands_of<cmd::FishPicture>(wide);
  ASSERT_FALSE(tiles.empty());
  const float count_left = text_of(wide, "14 fish swimming")->left;
  // The last tile must end at least 2 points left of the count: a 16-point margin, less 14, the
  // same 14 that separates tiles standing 46 apart.
  EXPECT_LE(tiles.back().rect.x + 32.0f, count_left - 16.0f + 14.0f);
  EXPECT_LE(tiles.size(), 8u);
}

// A species whose brightest body colour does not stand out from the dark sheet.
std::size_t dark_species() {
  // Returns the first species below zazirav_species that is dark enough, or species_count when
  // none is. That value is past the last valid index, so the caller must check it before drawing.
  for (std::size_t s = 0; s < zazirav_species; ++s) {
    const Palette p = palette_row_colours({s});
    std::vector<Rgb8> body;
    for (std::size_t r = role_back; r <= role_third_band; ++r)
      body.push_back({static_cast<std::uint8_t>(p[r] >> 16), static_cast<std::uint8_t>(p[r] >> 8),
                      static_cast<std::uint8_t>(p[r])});
    // The colours are compared by luminance, not by channel sums. If even the brightest one has a
    // contrast under 3, the whole range from role_back to role_third_band does too.
    const Rgb8 brightest = *std::ranges::max_element(
        body, [](const Rgb8& a, const Rgb8& b) { return relative_luminance(a) < relative_luminance(b); });
    if (contrast_ratio(brightest, page_sheet_colour(false)) < 3.0) return s;
  }
  return species_count;
}

TEST(PageDraw, TheDiamondOfADarkFishOnTheDarkSheetReachesContrast3) {
  const std::size_t species = dark_species();
  // Without this check a palette change that brightened the fish would leave the test with no real
  // case to draw.
  ASSERT_LT(species, species_count) << "no species is dark enough";
  PageItem row = item_of(K::FishRow, "fish-1");
  row.species = species;
  row.key = "reef/fish-1";
  row.diamond = true;
  MenuState menu;
  // The same string as row.key: this match is what makes the row the selected one, which the band
  // and accent checks below rely on.
  menu.selected = "reef/fish-1";
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_plain(canvas, row, menu, panel, 200, 24);
  const auto diamond = text_of(frame, "◆");
  ASSERT_TRUE(diamond);
  // The drawn colour holds fractions of 1, while the contrast function takes bytes. Rounding turns
  // 0.5 into 127.5 and then 128, where a plain cast would give 127.
  const Rgb8 drawn{static_cast<std::uint8_t>(std::lround(diamond->colour[0] * 255)),
                   static_cast<std::uint8_t>(std::lround(diamond->colour[1] * 255)),
                   static_cast<std::uint8_t>(std::lround(diamond->colour[2] * 255))};
  EXPECT_GE(contrast_ratio(drawn, page_sheet_colour(false)), 3.0);
  EXPECT_EQ(diamond->left, 40);
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].action, PanelAction(act::Row{"reef/fish-1"}));
  // The selected fish's row stands on an accent band and reads in the accent colour.
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame).front().rect, (PanelRect{0, 200, 560, 24}));
  EXPECT_EQ(text_of(frame, "fish-1")->colour, role_colour(canvas, theme_role::accent));
}

TEST(PageDraw, ASchoolLineLeadsWithItsSwatchAndEndsWithItsNumber) {
  PageItem group = item_of(K::SchoolGroup, "reef");
  group.word = "3";
  group.species = 10;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_plain(canvas, group, MenuState{}, panel, 200, 32);
  const auto squares = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(squares.size(), 4u);
  // Four squares of 4 points at 24, 30, 36 and 42, so the swatch ends at 46 and the name follows 8
  // points later at 54. The top is 200 + (32 - 4) / 2 = 214.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(squares[i].rect, (PanelRect{24.0f + 6.0f * i, 214, 4, 4}));
  EXPECT_EQ(text_of(frame, "reef")->left, 54);
  EXPECT_FLOAT_EQ(text_of(frame, "3")->left + trimmed_width(canvas, "3"), 536);
}

TEST(PageDrawDeathTest, AnItemNamingASpeciesPastTheTableStopsTheProgram) {
  PageItem toggle = item_of(K::SpeciesToggle);
  // The count itself is the first index past the end of the table, so this catches a bounds check
  // that is off by one.
  toggle.species = species_count;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // The draw runs in a child process whose error output must match the pattern, so stopping with a
  // different message fails as well.
  EXPECT_DEATH(draw_plain(canvas, toggle, MenuState{}, panel, 0, 32), "108");
}

TEST(PageDraw, ABodyThatFitsDrawsNoScrollBarAndKeepsItsRegions) {
  PageActions actions;
  std::vector<PageItem> items{item_of(K::Link, "fish credits")};
  items[0].action = add_action(actions, act::Credits{});
  MenuState menu;
  // The second argument is the index where the scrolling body starts: 0 takes in the whole list,
  // while the title test below passes 1 to leave its title out.
  const ScrollLayout fits = lay_out_scrolling(items, 0, {0, 200, 560, 400}, menu);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_page_items(canvas, menu, items, actions, fits.placed, fits.layout, panel, {800, 720});
  EXPECT_EQ(fits.record.largest, 0);
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect, (PanelRect{0, 200, 560, 48}));
  // The scroll bar is recognised by its width of 8, so a bar of another width would slip past this
  // check.
  for (const cmd::GlassRect& rect : commands_of<cmd::GlassRect>(frame)) EXPECT_NE(rect.rect.w, 8);
}

PageItem dive_view(float height, std::vector<BandMark> marks) {
  PageItem dive = item_of(K::DiveView);
  dive.height = height;
  dive.band_marks = std::move(marks);
  return dive;
}

TEST(PageDraw, ADiveViewKeepsItsBandMarksAndScrollsAsTheMenuSays) {
  // Each mark pairs a band with a height inside the item. Band 2 stands twice, and both marks must
  // survive the layout.
  const std::vector<PageItem> items{dive_view(2000, {{0, 0}, {2, 900}, {2, 1200}, {3, 1900}})};
  MenuState menu;
  menu.scroll.at = 300;
  const ScrollLayout plain = lay_out_scrolling(items, 0, {0, 200, 560, 400}, menu);
  ASSERT_TRUE(plain.layout.scroll);
  EXPECT_EQ(plain.layout.scroll->offset, 300);
  ASSERT_EQ(plain.placed.size(), 1u);
  // 2000 points in a view of 400 leave 1600 to scroll, so 300 is kept as it is. The item's top
  // then moves from 200 to 200 - 300 = -100, while its recorded marks stay unscrolled.
  EXPECT_EQ(plain.placed[0].top, -100);
  ASSERT_EQ(plain.record.band_marks.size(), 4u);
  EXPECT_EQ(plain.record.band_marks[1], (std::pair<std::uint8_t, float>{2, 900}));
}

TEST(PageDraw, AFixedTitleOverATallBodySharesItsRowWithATurner) {
  std::vector<PageItem> items{item_of(K::PageTitle, "Collection")};
  for (int i = 0; i < 40; ++i) items.push_back(item_of(K::Line, "line"));
  MenuState menu;
  menu.scroll.at = 0;
  ScrollLayout laid = lay_out_scrolling(items, 1, {0, 180, 560, 400}, menu);
  // The title is placed by hand at 120, ahead of the body's entries. The head count set below has
  // to equal the number of entries put in front, here one.
  std::vector<PlacedItem> placed{{0, 120}};
  placed.insert(placed.end(), laid.placed.begin(), laid.placed.end());
  laid.layout.head = 1;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  PageActions actions;
  draw_page_items(canvas, menu, items, actions, placed, laid.layout, panel, {800, 720});
  // The steps of 352 are the view's 400 less 48. 572 / 352 rounds up to 2 steps, which with the
  // starting position makes 3 stops.
  EXPECT_TRUE(text_of(frame, "1 of 3"));  // 972 points of body in 400: 572 to scroll in steps of 352
  bool back = false, next = false;
  for (const HitRegion& hit : frame.hits) {
    if (const auto* scroll = game_action(hit.action).get_if<act::Scroll>())
      (scroll->step == Step::Back ? back : next) = true;
  }
  // At offset 0 there is nothing to go back to, so the turner must leave out the region for Back
  // and still offer the one for Next.
  EXPECT_FALSE(back);
  EXPECT_TRUE(next);
}

}  // namespace
}  // namespace kelvane

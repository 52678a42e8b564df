/*
 * Checks the filter column of the collection page by building it on a test canvas and reading back
 * what it left in the frame. SheetFixture holds the inputs (collection, wild pool, filter, sort);
 * a test changes them, calls draw and then searches the frame. The small helpers find texts, hit
 * regions and glass rectangles in that frame, and work out expected colours and text widths with
 * the theme and font functions. Positions are compared exactly, so a changed row height or gap
 * fails here. The last test leaves the sheet and checks a pixel icon's rectangles.
 */
#include "menu/pages/filter_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "collection/collection_lists.h"
#include "ui/pixel_icons.h"
#include "render/panel_colour.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// The sheet's left and top edges. Expected positions are written as offsets from these two, so a
// number such as T + 184 reads as 184 points down the column.
constexpr float F = 600.0f;
constexpr float T = 40.0f;

// Starts with nothing caught and the built-in pool. The reference that draw returns is to the
// fixture's own frame, so a second draw replaces what an earlier reference shows and invalidates
// pointers taken into its lists.
struct SheetFixture {
  Collection collection;
  std::vector<WildSpecies> pool = builtin_wild_pool();
  CollectionFilter filter;
  CollectionSort sort = CollectionSort::Depth;
  PanelFrame frame;
  PanelFrame& draw(float height = 1000.0f, float scroll = 0.0f) {
    // Without a fresh frame the commands and hits of an earlier draw would stay and be counted
    // again.
    frame = PanelFrame{};
    CollectionPage page{collection, {}, pool, {}, {}};
    page.filter = filter;
    Canvas canvas = canvas_on(frame);
    build_filter_sheet(canvas, page, sort, {F, T, 256.0f, height}, scroll);
    return frame;
  }
};

// Takes one letter spacing off the measured width, so that what is left ends at the last letter
// rather than after it. The floor at zero keeps an empty text from getting a negative width.
float ink(std::string_view text, const TextStyle& style = BODY) {
  LookState look;
  return std::max(text_width(test::test_fonts(), look, text, style) - style.spacing, 0.0f);
}

// Resolves the colour on a canvas over a throwaway frame. Expected colours thus come from the
// theme lookup itself, and a changed palette value needs no edit in the tests.
Vec4f role(std::uint8_t r, float alpha = 1.0f, std::uint8_t index = 0) {
  PanelFrame frame;
  return role_colour(canvas_on(frame), r, alpha, index);
}

std::vector<cmd::Text> texts(const PanelFrame& frame) { return commands_of<cmd::Text>(frame); }

// Matches the whole string and gives the first hit, or null if the text was not drawn as one
// command. The pointer leads into frame.draw, so it must not outlive the next draw of that frame.
const cmd::Text* text_of(const PanelFrame& frame, std::string_view text) {
  for (const DrawCommand& c : frame.draw)
    if (const auto* t = std::get_if<cmd::Text>(&c); t && t->text == text) return t;
  return nullptr;
}

// Keeps the order of frame.hits, so comparing the result with a list checks the order of the rows
// as well as their presence.
std::vector<PanelAction> actions(const PanelFrame& frame) {
  std::vector<PanelAction> out;
  for (const HitRegion& hit : frame.hits) out.push_back(game_action(hit.action));
  return out;
}

// Null means that no region sends the action, which is how the tests state that a row cannot be
// pressed.
const HitRegion* hit_of(const PanelFrame& frame, const PanelAction& action) {
  for (const HitRegion& hit : frame.hits)
    if (hit.action == action) return &hit;
  return nullptr;
}

// The glass rectangles drawn with exactly this rectangle.
std::vector<cmd::GlassRect> glass_at(const PanelFrame& frame, const PanelRect& rect) {
  std::vector<cmd::GlassRect> out;
  // The rectangles are compared for equality with no tolerance, so one that is moved by a fraction
  // of a point is left out and shows up as an empty result.
  for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame))
    if (g.rect == rect) out.push_back(g);
  return out;
}

TEST(FilterSheet, EveryRowOfTheFullColumn) {
  SheetFixture f;
  // One common species is caught, so its tier reads 1/31 while the other four stay at 0. The five
  // totals, 31 + 44 + 15 + 8 + 6, add up to 104.
  f.collection.caught = {{"clownfish", 1, 1}};
  const PanelFrame& frame = f.draw();
  for (std::string_view t : {"RARITY", "DEPTH", "SHOW", "SORT", "all", "1/31", "0/44", "0/15", "0/8", "0/6", "common",
                             "legendary", "surface", "the deep", "caught only", "has patterns", "in my school",
                             "depth", "by zone, top down", "search"})
    EXPECT_NE(text_of(frame, t), nullptr) << t;
  EXPECT_EQ(text_of(frame, "RARITY")->style, LABEL);
  // Hit regions in the column's order, top down.
  std::vector<PanelAction> want{act::DiveSearch{}, act::AllTiers{}};
  for (std::uint8_t t = 0; t < 5; ++t) want.push_back(act::Tier{static_cast<Rarity>(t)});
  for (std::uint8_t z = 0; z < 5; ++z) want.push_back(act::Depth{{DepthChoice::Kind::Zone, z}});
  want.push_back(act::Depth{{DepthChoice::Kind::Legendary, 0}});
  for (ShowKind k : {ShowKind::Caught, ShowKind::Patterns, ShowKind::School}) want.push_back(act::Show{k});
  want.push_back(act::Run{command::Sort{Step::Back}});
  want.push_back(act::Run{command::Sort{Step::Next}});
  // Whole lists are compared, so a missing, additional or misplaced region fails too.
  EXPECT_EQ(actions(frame), want);
  // Rarity rows start at 96 and are 40 high with a gap of 4. Rare is the third, so its top is 96 +
  // 2 * 44 = 184.
  EXPECT_EQ(hit_of(frame, act::Tier{Rarity::Rare})->rect, (PanelRect{F, T + 184.0f, 256.0f, 40.0f}));
  // Depth rows start at 368 and follow each other every 36 points without a gap, so zone 2 is at
  // 368 + 2 * 36 = 440.
  EXPECT_EQ(hit_of(frame, act::Depth{{DepthChoice::Kind::Zone, 2}})->rect, (PanelRect{F, T + 440.0f, 256.0f, 36.0f}));
  EXPECT_EQ(hit_of(frame, act::Show{ShowKind::School})->rect, (PanelRect{F, T + 732.0f, 256.0f, 48.0f}));
  // The depth swatches take the ramp.
  EXPECT_EQ(glass_at(frame, {F, T + 368.0f + 10.0f, 16.0f, 16.0f}).at(0).fill, role(theme_role::ramp6, 1.0f, 0));
  // The legendary row comes after the five zones, at 368 + 5 * 36 = 548, and takes ramp index 5. A
  // 16 point swatch in a 36 point row leaves 10 above and below it.
  EXPECT_EQ(glass_at(frame, {F, T + 548.0f + 10.0f, 16.0f, 16.0f}).at(0).fill, role(theme_role::ramp6, 1.0f, 5));
  EXPECT_EQ(text_of(frame, "legendary")->colour, role(theme_role::legendary));
}

TEST(FilterSheet, CountsAreRightAlignedAndTheNameIsCutBeforeThem) {
  SheetFixture f;
  const PanelFrame& frame = f.draw();
  const cmd::Text* count = text_of(frame, "0/31");
  ASSERT_NE(count, nullptr);
  // The right edge of the last digit meets the column's edge at F + 256. Subtracting the plain
  // text width instead would leave the letter spacing as a gap.
  EXPECT_EQ(count->left, F + 256.0f - ink("0/31"));
  EXPECT_EQ(count->top, T + 100.0f);
  const cmd::Text* name = text_of(frame, "common");
  // The name begins after the 20 point check square and a gap of 12.
  EXPECT_EQ(name->left, F + 32.0f);
  EXPECT_EQ(name->colour, role(theme_role::ink));
}

// The bar's width is the caught share of 256 points: 2 of 4 gives 128. One of 104 would give about
// 2.5 and is raised to 4 so that a single catch can be seen, while no catch draws no bar at all.
TEST(FilterSheet, RarityChipFillAndOffLook) {
  struct Case {
    std::string_view name;
    std::uint32_t caught;
    std::uint32_t total;
    bool on;
    std::optional<float> fill;  // none: no fill bar
  };
  const Case cases[] = {
      {"nothing caught", 0, 31, true, std::nullopt},
      {"one of many is at least 4", 1, 104, true, 4.0f},
      {"half", 2, 4, true, 128.0f},
      {"off", 2, 4, false, 128.0f},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    f.pool.clear();
    std::vector<std::string> slugs;
    for (const WildSpecies& wild : builtin_wild_pool()) {
      if (f.pool.size() == c.total) break;
      // Each species goes in as Common whatever its own rarity is, so the common tier's total
      // equals the case's total.
      f.pool.push_back({wild.species, Rarity::Common});
      // The first species of the pool are marked caught until the case's number is reached.
      // Catches are keyed by slug while the pool uses species numbers, hence the lookup.
      if (f.collection.caught.size() < c.caught) f.collection.caught.push_back({std::string(species(wild.species).slug), 1, 1});
    }
    f.filter.tiers[0] = c.on;
    const PanelFrame& frame = f.draw();
    // The track is the bottom 4 points of the 40 point row that begins at 96.
    const PanelRect track{F, T + 96.0f + 36.0f, 256.0f, 4.0f};
    ASSERT_EQ(glass_at(frame, track).size(), 1u) << c.name;
    EXPECT_EQ(glass_at(frame, track)[0].fill, role(theme_role::ink, 0.08f)) << c.name;
    // A fill lies on the track with the same top and height, so it is told apart by a width other
    // than 256. A completely caught tier would slip through this test, but no case here has one.
    std::vector<cmd::GlassRect> fills;
    for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame))
      if (g.rect.y == track.y && g.rect.h == 4.0f && g.rect.w != 256.0f) fills.push_back(g);
    if (!c.fill) {
      EXPECT_TRUE(fills.empty()) << c.name;
    } else {
      ASSERT_EQ(fills.size(), 1u) << c.name;
      EXPECT_EQ(fills[0].rect.w, *c.fill) << c.name;
      // Switching a rarity off dims its bar to 0.4 but leaves the length, which still reports the
      // catches.
      EXPECT_EQ(fills[0].fill, role(theme_role::ink, c.on ? 1.0f : 0.4f)) << c.name;
    }
    const std::vector<cmd::GlassRect> square = glass_at(frame, {F, T + 102.0f, 20.0f, 20.0f});
    ASSERT_EQ(square.size(), 1u) << c.name;
    const cmd::Text* name = text_of(frame, "common");
    // The check mark's first rectangle sits at (F + 2, T + 102 + 10).
    const bool checked = !glass_at(frame, {F + 2.0f, T + 112.0f, 2.0f, 2.0f}).empty();
    if (c.on) {
      EXPECT_EQ(square[0].fill, role(theme_role::ink)) << c.name;
      EXPECT_TRUE(checked) << c.name;
    } else {
      // An off square has no fill, so its one point muted rim is what still shows the box.
      EXPECT_EQ(square[0].fill, (Vec4f{})) << c.name;
      EXPECT_EQ(square[0].rim, role(theme_role::muted, 0.7f)) << c.name;
      EXPECT_EQ(square[0].rim_width, 1.0f) << c.name;
      EXPECT_FALSE(checked) << c.name;
      EXPECT_EQ(name->colour, role(theme_role::muted)) << c.name;
    }
    EXPECT_NE(hit_of(frame, act::Tier{Rarity::Common}), nullptr) << "an off rarity keeps its row";
  }
}

// The box is 44 high, so a 24 point caret and the text both start 10 points down. An empty focused
// box puts the caret at F + 40 and moves the placeholder 4 points right to clear it. With typed
// text the text stays put and the caret stands 1 point after the last letter, rounded to a whole
// point.
TEST(FilterSheet, SearchBox) {
  struct Case {
    std::string_view name;
    std::string search;
    bool focused;
    std::string_view shown;
    float text_left;
    std::optional<float> caret;
  };
  const Case cases[] = {
      {"empty", "", false, "search", F + 40.0f, std::nullopt},
      {"focused and empty", "", true, "search", F + 44.0f, F + 40.0f},
      {"typed", "koi", false, "koi", F + 40.0f, std::nullopt},
      {"typing", "koi", true, "koi", F + 40.0f, std::round(F + 40.0f + ink("koi") + 1.0f)},
  };
  for (const Case& c : cases) {
    SheetFixture f;
    f.filter.search = c.search;
    f.filter.search_focused = c.focused;
    const PanelFrame& frame = f.draw();
    const cmd::Text* text = text_of(frame, c.shown);
    ASSERT_NE(text, nullptr) << c.name;
    EXPECT_EQ(text->left, c.text_left) << c.name;
    EXPECT_EQ(text->top, T + 10.0f) << c.name;
    EXPECT_EQ(text->colour, role(c.search.empty() ? theme_role::muted : theme_role::ink)) << c.name;
    const std::vector<cmd::GlassRect> box = glass_at(frame, {F, T, 256.0f, 44.0f});
    ASSERT_EQ(box.size(), 1u) << c.name;
    EXPECT_EQ(box[0].rim, c.focused ? role(theme_role::accent) : word_colour(canvas_on(f.frame), palette_word::glass_rim));
    // The caret is a plain glass rectangle, recognised by its size of 2 by 24. Another rectangle
    // of that size in the sheet would break the count below.
    std::vector<cmd::GlassRect> carets;
    for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame))
      if (g.rect.w == 2.0f && g.rect.h == 24.0f) carets.push_back(g);
    ASSERT_EQ(carets.size(), c.caret ? 1u : 0u) << c.name;
    if (c.caret) {
      EXPECT_EQ(carets[0].rect, (PanelRect{*c.caret, T + 10.0f, 2.0f, 24.0f})) << c.name;
    }
    EXPECT_EQ(hit_of(frame, act::DiveSearch{})->rect, (PanelRect{F, T, 256.0f, 44.0f}));
  }
}

TEST(FilterSheet, ALongSearchKeepsItsCaretInTheBox) {
  SheetFixture f;
  f.filter.search = std::string(40, 'w');
  f.filter.search_focused = true;
  const PanelFrame& frame = f.draw();
  // The iterator found below points into this copy, so the copy has to be kept in a variable.
  const std::vector<cmd::Text> all = texts(frame);
  const auto shown = std::ranges::find_if(all, [](const cmd::Text& t) { return t.text.starts_with("www"); });
  ASSERT_NE(shown, all.end());
  EXPECT_TRUE(shown->text.ends_with("…"));
  // The text starts 40 points in, so it ends at 236 of 256 at the latest, which leaves 20 points
  // for the caret and the edge.
  EXPECT_LE(ink(shown->text), 196.0f);
  for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame)) {
    if (g.rect.w != 2.0f || g.rect.h != 24.0f) continue;
    // The caret is measured from the shortened text, since the full forty letters would put it
    // outside the box.
    EXPECT_GE(g.rect.x, F + 40.0f + ink(shown->text));
    EXPECT_LE(g.rect.x + g.rect.w, F + 256.0f);
  }
}

TEST(FilterSheet, RowsOutsideTheSheetDrawNothingAndPressNothing) {
  SheetFixture f;
  // 300 points scrolled, 200 high: rows from y 300 to 500 of the column show.
  const PanelFrame& frame = f.draw(200.0f, 300.0f);
  EXPECT_EQ(text_of(frame, "RARITY"), nullptr);
  EXPECT_EQ(text_of(frame, "search"), nullptr);
  EXPECT_EQ(hit_of(frame, act::DiveSearch{}), nullptr);
  EXPECT_EQ(hit_of(frame, act::Tier{Rarity::Common}), nullptr);
  EXPECT_EQ(hit_of(frame, act::Show{ShowKind::Caught}), nullptr);
  // The legendary chip (272 to 316) is partly in view and still answers.
  ASSERT_NE(hit_of(frame, act::Tier{Rarity::Legendary}), nullptr);
  // A chip that is partly scrolled away keeps its own top, here 28 points above the sheet's edge,
  // and is not moved to the edge.
  EXPECT_EQ(hit_of(frame, act::Tier{Rarity::Legendary})->rect.y, T + 272.0f - 300.0f);
  EXPECT_NE(text_of(frame, "DEPTH"), nullptr);
  // Zone 3 spans 476 to 512, so the bottom edge at 500 cuts through it, and it still takes
  // presses.
  EXPECT_NE(hit_of(frame, act::Depth{{DepthChoice::Kind::Zone, 3}}), nullptr);
  EXPECT_EQ(hit_of(frame, act::Depth{{DepthChoice::Kind::Legendary, 0}}), nullptr);  // 548: past the view
}

TEST(FilterSheet, SortStepperSizedByTheWidestWordWithBothArrowsLive) {
  SheetFixture f;
  f.sort = CollectionSort::Newest;
  const PanelFrame& frame = f.draw();
  EXPECT_NE(text_of(frame, "newest"), nullptr);
  EXPECT_NE(text_of(frame, "latest catch first"), nullptr);
  const HitRegion* back = hit_of(frame, act::Run{command::Sort{Step::Back}});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->rect.x, F);
  // The widest of the five sort words sets the size, so the next arrow keeps its place while the
  // user steps through words of different length.
  const float widest = std::max({ink("depth"), ink("most owned"), ink("name"), ink("newest"), ink("rarity")});
  // The 88 points hold two arrows of 44, and the sum is rounded up to a multiple of 4. A widest
  // word of 70 gives 158, rounded to 160, which puts the next arrow at F + 116.
  const float value_x = F + 4.0f * std::ceil((widest + 88.0f) / 4.0f);
  EXPECT_EQ(hit_of(frame, act::Run{command::Sort{Step::Next}})->rect.x, value_x - 44.0f);
}

// Icon cells are 2 points wide. Drawn at 10, 20, the first rectangle begins two cells to the
// right, at 14, and the last lies seven cells right and down, at 24, 34.
TEST(PixelIconRects, SevenRectanglesInUnitsOfTwo) {
  PanelFrame frame;
  draw_pixel_icon(frame, search_glass_icon, 10.0f, 20.0f, {1, 0, 0, 1});
  const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(rects.size(), 7u);
  EXPECT_EQ(rects[0].rect, (PanelRect{14, 20, 6, 2}));
  EXPECT_EQ(rects[1].rect, (PanelRect{12, 22, 2, 6}));
  EXPECT_EQ(rects[6].rect, (PanelRect{24, 34, 2, 2}));
  for (const cmd::GlassRect& r : rects) {
    EXPECT_EQ(r.fill, (Vec4f{1, 0, 0, 1}));
    EXPECT_EQ(r.rim_width, 0.0f);
  }
  // The icon's rectangles are found through commands_of, and frame.glass_rects has to stay empty.
  EXPECT_TRUE(frame.glass_rects.empty());
}

}  // namespace
}  // namespace kelvane

/*
 * Draws species tiles into a recorded frame and compares the glass, control and card commands with
 * rectangles and colours worked out by hand. One helper builds a tile and another resolves a theme
 * role, so the expected colours follow the theme instead of being copied numbers. Later tests
 * cover the tile frame, which shares the selected look and its spring, and then the size of a
 * picture frame and the strip height that follows from the tallest one.
 */
#include "menu/cards/species_tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/canvas_fixture.h"
#include "render/species_pictures.h"
#include "theme/palette.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// Expected rectangles below derive from this one. Growing it by 4 on each side gives {96, 196, 72,
// 72}, and by 2 gives {98, 198, 68, 68}.
const PanelRect tile_rect{100, 200, 64, 64};
const PanelRect band{80, 300, 400, 24};
const Vec4f glass{0.2f, 0.3f, 0.4f, 0.5f};

SpeciesTile tile_of(TileState state, bool in, bool is_new = false, bool animating = false, float seconds = 0.0f) {
  return SpeciesTile{tile_rect, 3, state, band, in, is_new, glass, animating, seconds};
}

// The frame is a throwaway that gives the canvas something to draw into; the colour is returned by
// value and so outlives it.
Vec4f role(std::uint8_t r, float alpha = 1.0f) {
  PanelFrame frame;
  return role_colour(canvas_on(frame), r, alpha);
}

TEST(SpeciesTileCard, PlainAndFaint) {
  struct Case {
    std::string_view name;
    TileState state;
    bool in;
    float wash;
    Vec4f outline;
    float outline_width;
  };
  const Case cases[] = {
      {"plain, in", TileState::Plain, true, 0.05f, role(theme_role::epic), 1.5f},
      {"plain, out", TileState::Plain, false, 0.015f, role(theme_role::muted, 0.4f), 1.0f},
      {"faint, out", TileState::Faint, false, 0.1f, role(theme_role::epic), 1.5f},
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    EXPECT_EQ(draw_species_tile(canvas, tile_of(c.state, c.in)), tile_rect) << c.name;
    const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
    // A fatal check, because the lines below index into the vector and a failed EXPECT would let
    // them read past its end.
    ASSERT_EQ(rects.size(), 2u) << c.name;
    EXPECT_EQ(rects[0].rect, (PanelRect{96, 196, 72, 72})) << c.name;
    // Half of the 72-point side, so the outer glass is a full circle. The pane's 32 is likewise
    // half of the 64-point tile.
    EXPECT_EQ(rects[0].radius, 36.0f);
    EXPECT_EQ(rects[0].rim, role(theme_role::ink, 0.015f));
    EXPECT_EQ(rects[1].rect, tile_rect);
    EXPECT_EQ(rects[1].fill, (Vec4f{}));
    EXPECT_EQ(rects[1].rim, c.outline) << c.name;
    EXPECT_EQ(rects[1].rim_width, c.outline_width) << c.name;
    const std::vector<cmd::Control> panes = commands_of<cmd::Control>(frame);
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_EQ(panes[0].under, glass);
    EXPECT_EQ(panes[0].tint, role(theme_role::ink, c.wash)) << c.name;
    EXPECT_EQ(panes[0].radius, 32.0f);
  }
}

// A tile that isn't animating counts as settled whatever its clock says, and an animating one has
// settled by 0.9 s. Times below 0 are treated as the start.
TEST(SpeciesTileCard, SelectedSpringsThenSettles) {
  struct Case {
    std::string_view name;
    bool animating;
    float seconds;
    bool settled;
  };
  const Case cases[] = {
      {"no animation", false, 0.1f, true},
      {"at 0.9 s", true, 0.9f, true},
      {"later", true, 3.0f, true},
      {"at the start", true, 0.0f, false},
      {"before 0 counts as 0", true, -1.0f, false},
      {"springing", true, 0.1f, false},
  };
  const PanelRect grown{98, 198, 68, 68};
  for (const Case& c : cases) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    const PanelRect card = draw_species_tile(canvas, tile_of(TileState::Selected, true, false, c.animating, c.seconds));
    if (c.settled) {
      EXPECT_EQ(card, grown) << c.name;
    } else {
      EXPECT_NE(card, grown) << c.name;
    }
    const std::vector<cmd::Card> joined = commands_of<cmd::Card>(frame);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].form, 3);
    EXPECT_EQ(joined[0].rect, card);
    // The expected size takes the same spring value as the drawing, so it holds at each moment
    // tested. The factor runs from 0.3 at spring 0, which is 21.6 points, to 1 at spring 1, which
    // is 72.
    const float s = tile_spring(c.animating, c.seconds).spring;
    EXPECT_FLOAT_EQ(joined[0].values[1], 72.0f * (0.3f + 0.7f * s)) << c.name;
    // Places 2 to 5 of the card's values carry the band the tile is joined to, as x, y, width and
    // height.
    EXPECT_EQ((PanelRect{joined[0].values[2], joined[0].values[3], joined[0].values[4], joined[0].values[5]}), band);
    const std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].rect, card);
    EXPECT_EQ(rects[0].fill, role(theme_role::accent, 0.12f));
    // The inner ring sits 6 inside the card on each side and follows it as it springs. Once
    // settled it starts at 104 and is 56 wide.
    EXPECT_EQ(rects[1].rect, (PanelRect{card.x + 6, card.y + 6, card.w - 12, card.h - 12}));
    EXPECT_EQ(rects[1].rim, role(theme_role::accent, 0.55f));
  }
  // At the start the card is the tile itself, squashed by nothing yet.
  EXPECT_FLOAT_EQ(tile_spring(true, 0.0f).spring, 0.0f);
  EXPECT_FLOAT_EQ(tile_spring(true, 0.0f).squash, 0.0f);
  // It overshoots on its way.
  EXPECT_GT(tile_spring(true, 0.4f).spring, 1.0f);
}

TEST(SpeciesTileCard, SparklesOnlyForANewTileThatIsIn) {
  // Picks the sparkle cells out of the other glass by their shape: square, 1 or 2 points wide and
  // without a rim. Drawing order is kept, and the indices below depend on it.
  const auto squares = [](const SpeciesTile& tile) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_species_tile(canvas, tile);
    std::vector<cmd::GlassRect> out;
    for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame))
      if (g.rim_width == 0.0f && (g.rect.w == 1.0f || g.rect.w == 2.0f) && g.rect.w == g.rect.h) out.push_back(g);
    return out;
  };
  EXPECT_TRUE(squares(tile_of(TileState::Plain, true)).empty());
  EXPECT_TRUE(squares(tile_of(TileState::Plain, false, true)).empty());
  EXPECT_TRUE(squares(tile_of(TileState::Faint, true, true)).empty());
  const std::vector<cmd::GlassRect> plain = squares(tile_of(TileState::Plain, true, true));
  // 0.72 × 64 is 46.08 and 0.06 × 64 is 3.84, which round to a start of (146, 204). For the small
  // one 5.12 and 44.8 give (105, 245).
  ASSERT_EQ(plain.size(), 2u * 17u);  // the mask's 17 lit cells, large then small
  // Large: 2 points a cell from (round(100 + 0.72 × 64), round(200 + 0.06 × 64)); its first cell is column 3.
  EXPECT_EQ(plain[0].rect, (PanelRect{146.0f + 6.0f, 204.0f, 2, 2}));
  EXPECT_EQ(plain[0].fill, role(theme_role::bright_accent, 0.45f));
  // Small: 1 point a cell from (round(100 + 0.08 × 64), round(200 + 0.7 × 64)).
  EXPECT_EQ(plain[17].rect, (PanelRect{105.0f + 3.0f, 245.0f, 1, 1}));
  // The middle cell is strong text.
  EXPECT_EQ(plain[8].rect, (PanelRect{152.0f, 210.0f, 2, 2}));
  // Index 8 is the middle of 17. It lies 6 points right of and below the start, so at column 3,
  // row 3 with 2 points a cell.
  EXPECT_EQ(plain[8].fill, role(theme_role::ink, 0.7f));
  // A selected tile's own two rectangles are 68 and 56 wide, so the filter leaves them out and 2 ×
  // 17 cells remain.
  EXPECT_EQ(squares(tile_of(TileState::Selected, true, true)).size(), 34u);
}

TEST(TileFrame, KnownNewAndMasked) {
  const Vec4f zone{0.1f, 0.2f, 0.3f, 1.0f};
  // Returns the whole frame for its commands to be read, and hands the card's rectangle out
  // through the pointer when one is given.
  const auto drawn = [&](TileFrameLook look, float seconds, PanelRect* card = nullptr) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    const PanelRect r = draw_tile_frame(canvas, tile_rect, 1, look, zone, seconds);
    if (card) *card = r;
    return frame;
  };
  const PanelFrame known = drawn(TileFrameLook::Known, 0.0f);
  ASSERT_EQ(commands_of<cmd::Control>(known).size(), 1u);
  EXPECT_EQ(commands_of<cmd::Control>(known)[0].under, zone);
  EXPECT_EQ(commands_of<cmd::Control>(known)[0].tint, role(theme_role::ink, 0.05f));  // in
  const PanelFrame masked = drawn(TileFrameLook::Masked, 0.0f);
  // The same wash as a faint tile, twice that of a known one.
  EXPECT_EQ(commands_of<cmd::Control>(masked)[0].tint, role(theme_role::ink, 0.1f));
  PanelRect springing, settled;
  const PanelFrame fresh = drawn(TileFrameLook::New, 0.1f, &springing);
  drawn(TileFrameLook::New, 0.9f, &settled);
  EXPECT_TRUE(commands_of<cmd::Card>(fresh).empty()) << "joined to nothing";
  EXPECT_NE(springing, settled);
  EXPECT_EQ(settled, (PanelRect{98, 198, 68, 68}));
  // A selected tile draws two glass rectangles of its own, so a larger count means that sparkles
  // came on top.
  EXPECT_GT(commands_of<cmd::GlassRect>(fresh).size(), 2u) << "sparkles";
}

TEST(SpeciesFrames, LongScaledEmptyThreeByThree) {
  const ShowcaseInfo empty;  // no opaque cell
  const PictureFrame none = picture_frame_of(empty, false, 0.0f);
  EXPECT_EQ(none.width, 3.0f);
  EXPECT_EQ(none.height, 3.0f);
  // A long body wider than the widest ordinary one is shrunk to it; a narrower one keeps scale 1.
  const ShowcaseInfo wide{10, 90, 20, 28, 48, 24};
  // The body is 80 cells wide, from 10 to 90, and 8 high. 40 / 80 gives the scale 0.5, and each
  // side then gains 2: 80 × 0.5 + 2 = 42 and 8 × 0.5 + 2 = 6.
  const PictureFrame shrunk = picture_frame_of(wide, true, 40.0f);
  EXPECT_FLOAT_EQ(shrunk.shrink, 0.5f);
  EXPECT_FLOAT_EQ(shrunk.width, 42.0f);
  EXPECT_FLOAT_EQ(shrunk.height, 6.0f);
  EXPECT_FLOAT_EQ(picture_frame_of(wide, true, 100.0f).shrink, 1.0f);
}

TEST(SpeciesStrip, HeightFromTheTallestFrame) {
  EXPECT_EQ(species_strip_height({}), 176.0f);
  // Sea mullet is 11 cells high, clownfish 18, freshwater angelfish 39.
  const std::uint64_t mullet = *find_species("sea-mullet");
  // The lookups are dereferenced unchecked, so all three names have to stay in the species table.
  const std::uint64_t clown = *find_species("clownfish");
  const std::uint64_t angel = *find_species("freshwater-angelfish");
  // Guards the figures below: if this picture changes height, the test stops here and not at a
  // puzzling strip height.
  ASSERT_EQ(picture_frame(mullet).height, 11.0f);
  const std::vector<std::uint64_t> low{mullet};
  // 2 × 11 + 44 is 66, which is under the least height of 80, so the strip stays as high as an
  // empty one: 80 + 96 = 176.
  EXPECT_EQ(species_strip_height(low), 176.0f);
  const std::vector<std::uint64_t> mixed{mullet, clown};
  EXPECT_EQ(species_strip_height(mixed), 80.0f + 96.0f);  // 36 + 44 = 80
  const std::vector<std::uint64_t> tall{clown, angel};
  // 2 × 39 + 44 is 122, rounded up to a multiple of 4 as 124, and with the 96 the strip is 220
  // high.
  EXPECT_EQ(species_strip_height(tall), 4.0f * std::ceil((78.0f + 44.0f) / 4.0f) + 96.0f);
}

}  // namespace
}  // namespace kelvane

/*
 * Draws one tile of the collection grid in each of its states and checks the recorded commands:
 * texts, fish picture, switch and press regions. `tile_of` gives the same clownfish each time, so
 * the differences between tests come from the status and whether the fish is in the school. An
 * unknown or merely seen tile offers nothing to press, while a caught one has a switch and two
 * regions side by side.
 */
#include "menu/cards/collection_tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "species/species_table.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

constexpr PanelRect tile_rect{100.0f, 50.0f, 400.0f, 56.0f};
// The content edges lie 16 points inside the tile's 100 and 500.
constexpr float left = 116.0f, right = 484.0f;

// The caught and seen counts differ so that a test can tell which of them was drawn. The species
// must be in the table, since the lookup is dereferenced unchecked.
GridTile tile_of(TileStatus status, bool in_school = false) {
  GridTile t;
  t.status = status;
  t.species = *find_species("clownfish");
  t.variant = Variant::Albino;
  t.in_school = in_school;
  t.caught = 12;
  t.times_seen = 4;
  return t;
}

TEST(CollectionTile, UnknownIsAnOutlinedPlaceholder) {
  for (const bool light : {false, true}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame, light);
    draw_collection_tile(canvas, tile_rect, left, right, tile_of(TileStatus::NeverSeen));
    const auto texts = commands_of<cmd::Text>(frame);
    ASSERT_EQ(texts.size(), 9u);
    const float line = 66.0f;  // round(50 + (56 - 24) / 2)
    // The outline is the same text drawn eight times, one point off in each direction, row by row
    // from the top left. The ninth copy, on the true position, must come last to lie over the
    // others.
    const float around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(texts[i].text, "?????");
      // The name starts 48 points in, past the 40-point picture and a gap of 8: 116 + 48 = 164.
      EXPECT_FLOAT_EQ(texts[i].left, left + 48.0f + (i < 8 ? around[i][0] : 0.0f));
      EXPECT_FLOAT_EQ(texts[i].top, line + (i < 8 ? around[i][1] : 0.0f));
      if (i < 8) {
        EXPECT_EQ(texts[i].colour, role_colour(canvas, theme_role::muted));
      }
    }
    EXPECT_NE(texts[8].colour, texts[0].colour);
    // The fill differs from the muted outline and follows the theme; its red channel alone tells
    // light from dark.
    EXPECT_FLOAT_EQ(texts[8].colour[0], light ? 211.0f / 255.0f : 6.0f / 255.0f);
    const auto fish = commands_of<cmd::FishPicture>(frame);
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_EQ(fish[0].flags, cmd::picture_unknown);
    EXPECT_FLOAT_EQ(fish[0].opacity, 1.0f);
    EXPECT_TRUE(frame.hits.empty());
    EXPECT_TRUE(frame.switches.empty());
  }
}

// A seen tile: the silhouette, the name and "seen {n}" at the right; no switch, nothing to press.
TEST(CollectionTile, SeenHasNoSwitch) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_collection_tile(canvas, tile_rect, left, right, tile_of(TileStatus::Seen));
  const auto texts = commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "seen 4");
  // The count is aligned to the right, so its left edge plus its measured width must land on the
  // content edge.
  EXPECT_FLOAT_EQ(texts[0].left + trimmed_width(canvas, "seen 4"), right);
  EXPECT_EQ(texts[1].text, "orange clownfish");
  EXPECT_EQ(commands_of<cmd::FishPicture>(frame)[0].flags, cmd::picture_unknown);
  EXPECT_TRUE(frame.hits.empty());
  EXPECT_TRUE(frame.switches.empty());
}

// A caught tile's fish is at half alpha out of the school; its two regions split at right − 60.
TEST(CollectionTile, CaughtTile) {
  for (const bool swims : {false, true}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_collection_tile(canvas, tile_rect, left, right, tile_of(TileStatus::Caught, swims));
    const auto fish = commands_of<cmd::FishPicture>(frame);
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_FLOAT_EQ(fish[0].opacity, swims ? 1.0f : 0.5f);
    EXPECT_EQ(fish[0].variant, Variant::Albino);
    EXPECT_EQ(fish[0].flags, 0);
    // The 40-point picture is centred in the height of 56: 50 + (56 − 40) / 2 = 58.
    EXPECT_EQ(fish[0].rect, (PanelRect{left, 58.0f, 40.0f, 40.0f}));
    ASSERT_EQ(frame.switches.size(), 1u);
    EXPECT_EQ(frame.switches[0].on, swims);
    const std::uint64_t s = *find_species("clownfish");
    ASSERT_EQ(frame.hits.size(), 2u);
    // The split is at 484 − 60 = 424: this region runs from 100 to 424 and the next from 424 to
    // 500, so together they cover the tile with no gap or overlap. The first opens the tile, the
    // second picks the species.
    EXPECT_EQ(frame.hits[0].rect, (PanelRect{100.0f, 50.0f, right - 60.0f - 100.0f, 56.0f}));
    EXPECT_TRUE((frame.hits[0].action == act::Tile{s}));
    EXPECT_EQ(frame.hits[1].rect, (PanelRect{right - 60.0f, 50.0f, 500.0f - (right - 60.0f), 56.0f}));
    EXPECT_TRUE((frame.hits[1].action == act::Run{command::Pick{s}}));
    const auto texts = commands_of<cmd::Text>(frame);
    const auto count = std::ranges::find(texts, std::string("12"), &cmd::Text::text);
    ASSERT_NE(count, texts.end());
    // The count ends 8 points short of the split, clear of the switch's region.
    EXPECT_FLOAT_EQ(count->left + trimmed_width(canvas, "12"), right - 68.0f);
    EXPECT_NE(std::ranges::find(texts, std::string("orange clownfish"), &cmd::Text::text), texts.end());
  }
}

// A name too long for the tile is cut short of the count's pictogram.
TEST(CollectionTile, LongNameIsCut) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_collection_tile(canvas, {0.0f, 0.0f, 260.0f, 56.0f}, 16.0f, 244.0f, tile_of(TileStatus::Caught));
  const auto texts = commands_of<cmd::Text>(frame);
  // The count is drawn before the name, so the name is the second text.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[1].text.ends_with("…")) << texts[1].text;
}

}  // namespace
}  // namespace kelvane

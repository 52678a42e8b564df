/*
 * Tests the making of glyph bitmaps and their packing into one square atlas of 1024 by 1024
 * one-byte texels. raster_glyph draws a character at a pixel size; atlas_glyph looks up a
 * character, size, slot, pixel ratio and halo, and on a first request draws the glyph and places
 * it on a shelf. Changed rows gather until take_dirty_rows hands them over for upload. When no
 * shelf is left the atlas is marked full, and reset_if_full empties it for a new start.
 */
#include "text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "system_fonts.h"

namespace kelvane {
namespace {

// GoogleTest builds this fixture anew for each test, so the glyph counts below start from an empty
// atlas.
class GlyphAtlasTest : public ::testing::Test {
 protected:
  // The atlas texels of a placed glyph, row by row.
  static std::vector<std::uint8_t> texels(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t y = g.y; y < g.y + g.height; ++y) {
      // The atlas is one long array, so a step down is GlyphAtlas::size bytes, not the glyph's
      // width.
      auto row = atlas.pixels.begin() + y * GlyphAtlas::size + g.x;
      out.insert(out.end(), row, row + g.width);
    }
    return out;
  }

  // Moves the packing cursor so that the next glyph opens a new shelf whose top is `y`.
  static void next_shelf_at(GlyphAtlas& atlas, std::uint32_t y) {
    // A cursor at the right edge leaves no width on the current shelf. The next one opens one
    // texel below the old shelf's end: (y - 1) + 0 + 1 = y.
    atlas.cursor_x = GlyphAtlas::size;
    atlas.shelf_y = y - 1;
    atlas.shelf_height = 0;
  }

  UiFonts fonts = system_fonts();
  GlyphAtlas atlas;
};

TEST_F(GlyphAtlasTest, SpaceIsStoredAsNothingToDraw) {
  // The second request must find the stored entry: still one glyph, and the cursor has not moved
  // from its start at 1.
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_FALSE(atlas_glyph(atlas, fonts, U' ', 16, 0, 1, 0).present);
    EXPECT_EQ(atlas.glyphs.size(), 1u);
    EXPECT_EQ(atlas.cursor_x, 1u);
  }
  EXPECT_FALSE(raster_glyph(fonts, U' ', 1, 14));
}

TEST_F(GlyphAtlasTest, DrawnDigitOneAt32PixelsPerEm) {
  auto zero = raster_glyph(fonts, U'0', 0, 32);
  ASSERT_TRUE(zero);
  const auto mid = zero->bytes.begin() + (zero->height / 2) * zero->width;
  // Measures the first run of ink along the zero's middle row. Its two pixels are the stroke
  // thickness that the drawn one is held to below.
  const auto ink = std::find(mid, mid + zero->width, 255);
  ASSERT_EQ(std::find(ink, mid + zero->width, 0) - ink, 2) << "the zero's side is two pixels thick";

  auto one = drawn_digit_one(fonts, 32);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->left, 2);
  ASSERT_EQ(one->width, 12u);
  const std::uint32_t h = one->height;
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < 12; ++x) {
      // The expected shape in 12 columns: a stem in columns 5 and 6, a flag to its left in rows 2
      // and 3, and a foot across the full width in the last two rows.
      const bool stem = x == 5 || x == 6;
      const bool flag = x <= 4 && (y == 2 || y == 3);
      const bool foot = y >= h - 2;
      EXPECT_EQ(one->bytes[y * 12 + x], stem || flag || foot ? 255 : 0) << x << "," << y;
    }

  // The zero's ink rows, first to last, give the one's height and top.
  auto inked = [&](std::uint32_t y) {
    auto row = zero->bytes.begin() + y * zero->width;
    return std::any_of(row, row + zero->width, [](std::uint8_t v) { return v != 0; });
  };
  // Both searches end inside the bitmap because the middle row was shown above to hold ink.
  std::uint32_t first = 0, last = zero->height - 1;
  while (!inked(first)) ++first;
  while (!inked(last)) --last;
  EXPECT_EQ(h, last - first + 1);
  EXPECT_EQ(one->top, zero->top + static_cast<std::int32_t>(first));

  // The atlas draws it for slot 0 only.
  const AtlasGlyph placed = atlas_glyph(atlas, fonts, U'1', 16, 0, 2, 0);
  ASSERT_TRUE(placed.present);
  EXPECT_EQ(texels(atlas, placed), one->bytes);
  // Slot 4 is asked for the same 32 pixels, as 32 at ratio 1 instead of 16 at ratio 2, so the size
  // does not explain the different width.
  EXPECT_NE(atlas_glyph(atlas, fonts, U'1', 32, 4, 1, 0).width, 12u);
}

TEST_F(GlyphAtlasTest, MacronOverThePlainVowel) {
  const float px = 32;
  auto a = raster_glyph(fonts, U'a', 0, px);
  ASSERT_TRUE(a);
  const AtlasGlyph g = atlas_glyph(atlas, fonts, U'\u0101', 16, 0, 2, 0);
  ASSERT_TRUE(g.present);
  const std::uint32_t thickness = 4, gap = 2;  // round(32 / 8), round(32 / 16)
  EXPECT_EQ(g.width, a->width);
  EXPECT_EQ(g.height, a->height + thickness + gap);
  EXPECT_EQ(g.left, a->left);
  // Tops grow downwards, so the 6 added rows lower the top by 6 and leave the vowel itself where
  // it was.
  EXPECT_EQ(g.top, a->top - static_cast<std::int32_t>(thickness + gap));
  const auto bytes = texels(atlas, g);
  // The bar is half the vowel's width, at least 2, and centred with rounding down: a width of 14
  // would give a bar of 7 starting at column 3.
  const std::uint32_t bar = std::max(2u, a->width / 2), bar_x = (a->width - bar) / 2;
  for (std::uint32_t y = 0; y < thickness + gap; ++y)
    for (std::uint32_t x = 0; x < g.width; ++x)
      EXPECT_EQ(bytes[y * g.width + x], y < thickness && x >= bar_x && x < bar_x + bar ? 255 : 0) << x << "," << y;
  EXPECT_TRUE(std::equal(a->bytes.begin(), a->bytes.end(), bytes.begin() + (thickness + gap) * g.width));
  // The plain "a" is a glyph of its own.
  EXPECT_NE(atlas_glyph(atlas, fonts, U'a', 16, 0, 2, 0), g);
  EXPECT_EQ(atlas.glyphs.size(), 2u);
}

TEST_F(GlyphAtlasTest, DevicePixelRatiosAreSeparateGlyphs) {
  const AtlasGlyph one = atlas_glyph(atlas, fonts, U'A', 16, 0, 1, 0);
  const AtlasGlyph two = atlas_glyph(atlas, fonts, U'A', 16, 0, 2, 0);
  ASSERT_TRUE(one.present && two.present);
  EXPECT_EQ(atlas.glyphs.size(), 2u);
  // The drawn size is the style size times the ratio: 16 x 1 and 16 x 2.
  EXPECT_EQ(one.height, raster_glyph(fonts, U'A', 0, 16)->height);
  EXPECT_EQ(two.height, raster_glyph(fonts, U'A', 0, 32)->height);
  EXPECT_GT(two.width, one.width);
  EXPECT_EQ(atlas_glyph(atlas, fonts, U'A', 16, 0, 2, 0), two);

  const AtlasGlyph halo = atlas_glyph(atlas, fonts, U'A', 16, 0, 2, 3);  // a key of its own, 3 texels wider each way
  ASSERT_TRUE(halo.present);
  EXPECT_EQ(halo.width, two.width + 6);
  EXPECT_EQ(halo.top, two.top - 3);
  EXPECT_EQ(atlas.glyphs.size(), 3u);
}

TEST_F(GlyphAtlasTest, PixelFacesAreHardEdged) {
  for (std::uint8_t slot : {0, 4}) {
    // At a fractional size the outlines miss the pixel grid, where smoothing would show as values
    // between 0 and 255. Slot 5 below does show them.
    auto g = raster_glyph(fonts, U'S', slot, 21.5f);
    ASSERT_TRUE(g);
    EXPECT_TRUE(std::all_of(g->bytes.begin(), g->bytes.end(), [](std::uint8_t v) { return v == 0 || v == 255; }));
  }
  auto smooth = raster_glyph(fonts, U'S', 5, 21.5f);
  ASSERT_TRUE(smooth);
  EXPECT_TRUE(std::any_of(smooth->bytes.begin(), smooth->bytes.end(), [](std::uint8_t v) { return v != 0 && v != 255; }));
}

TEST_F(GlyphAtlasTest, HaloSpreadsFadingWithDistance) {
  // The fields are bytes, width, height, left and top. A halo of 2 adds 2 texels on every side, so
  // 1 x 1 at (3, -4) becomes 5 x 5 at (1, -6).
  const GlyphBitmap dot{{255}, 1, 1, 3, -4};
  const GlyphBitmap halo = halo_bitmap(dot, 2);
  ASSERT_EQ(halo.width, 5u);
  ASSERT_EQ(halo.height, 5u);
  EXPECT_EQ(halo.left, 1);
  EXPECT_EQ(halo.top, -6);
  EXPECT_EQ(halo.bytes[2 * 5 + 2], 255);  // the dot itself
  EXPECT_EQ(halo.bytes[2 * 5 + 3], 204);  // one away: 1 - 0.5 / 2.5
  EXPECT_EQ(halo.bytes[0 * 5 + 2], 102);  // two away: 1 - 1.5 / 2.5
}

TEST_F(GlyphAtlasTest, ShelfReachingTheLastRowDoesNotFit) {
  const std::uint32_t h = raster_glyph(fonts, U'W', 0, 16)->height;
  next_shelf_at(atlas, GlyphAtlas::size - h);  // y + height = 1024
  EXPECT_FALSE(atlas_glyph(atlas, fonts, U'W', 16, 0, 1, 0).present);
  EXPECT_TRUE(atlas.full);
  // A glyph refused for lack of room is not stored, unlike a space, so it can be asked for again
  // once the atlas is cleared.
  EXPECT_TRUE(atlas.glyphs.empty());

  GlyphAtlas fresh;
  next_shelf_at(fresh, GlyphAtlas::size - 1 - h);  // y + height = 1023
  // A new atlas starts with all its rows dirty. Taking them first leaves just the glyph's rows for
  // the upload checked below.
  take_dirty_rows(fresh);
  const AtlasGlyph g = atlas_glyph(fresh, fonts, U'W', 16, 0, 1, 0);
  ASSERT_TRUE(g.present);
  EXPECT_EQ(g.y + g.height, 1023u);
  EXPECT_FALSE(fresh.full);
  EXPECT_TRUE(std::all_of(fresh.pixels.end() - GlyphAtlas::size, fresh.pixels.end(), [](std::uint8_t v) { return v == 0; }));
  auto upload = take_dirty_rows(fresh);
  ASSERT_TRUE(upload);
  // The end row is exclusive, so the upload holds h full rows of 1024 bytes. Taking it clears the
  // mark, and a second call gives nothing.
  EXPECT_EQ(upload->rows, (DirtyRows{g.y, 1023}));
  EXPECT_EQ(upload->bytes.size(), h * GlyphAtlas::size);
  EXPECT_FALSE(take_dirty_rows(fresh));
}

TEST_F(GlyphAtlasTest, FullAtlasIsClearedAndUploadedWhole) {
  auto first = take_dirty_rows(atlas);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->rows, (DirtyRows{0, 1024}));
  EXPECT_EQ(first->bytes.size(), 1u << 20);

  ASSERT_TRUE(atlas_glyph(atlas, fonts, U'A', 16, 0, 1, 0).present);
  // The next shelf would open at row 1022, where only a glyph one row high could fit.
  next_shelf_at(atlas, GlyphAtlas::size - 2);
  EXPECT_FALSE(atlas_glyph(atlas, fonts, U'B', 16, 0, 1, 0).present);
  ASSERT_TRUE(atlas.full);
  // Empties the dirty rows, so that the whole upload further down can only come from the reset.
  take_dirty_rows(atlas);  // the frame that filled it

  reset_if_full(atlas);
  EXPECT_FALSE(atlas.full);
  EXPECT_TRUE(atlas.glyphs.empty());
  EXPECT_EQ(atlas.cursor_x, 1u);
  EXPECT_EQ(atlas.shelf_y, 1u);
  EXPECT_TRUE(std::all_of(atlas.pixels.begin(), atlas.pixels.end(), [](std::uint8_t v) { return v == 0; }));
  auto whole = take_dirty_rows(atlas);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rows, (DirtyRows{0, 1024}));

  reset_if_full(atlas);  // not full: nothing happens
  EXPECT_FALSE(take_dirty_rows(atlas));
}

TEST_F(GlyphAtlasTest, GlyphTooBigForAnyAtlasIsNothingToDrawNotFull) {
  // Clearing the atlas would never make room for this glyph, so it is stored as nothing to draw
  // and the atlas stays usable for the next one.
  EXPECT_FALSE(atlas_glyph(atlas, fonts, U'W', 2000, 0, 1, 0).present);
  EXPECT_FALSE(atlas.full);
  EXPECT_EQ(atlas.glyphs.size(), 1u);
  EXPECT_TRUE(atlas_glyph(atlas, fonts, U'W', 16, 0, 1, 0).present);
}

}  // namespace
}  // namespace kelvane

/*
 * Keeps rasterised glyphs in one square coverage texture and hands out where each lies. A request
 * is looked up by key; on a miss the glyph is rasterised or drawn by hand, given its macron and
 * halo, packed onto a shelf and copied in, and the rows touched are noted as dirty.
 * take_dirty_rows passes those rows on for upload. When packing fails the atlas is only marked
 * full, and reset_if_full later empties it, which makes all places handed out before stale.
 */
#include "text/glyph_atlas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/hash.h"
#include "base/numeric.h"
#include "text/fonts.h"

namespace kelvane {
namespace {

std::int32_t round_to_int(float v) { return saturate_cast<std::int32_t>(round_half_away(v)); }

// The largest glyph side that fits an empty atlas: one free texel on each side.
constexpr std::uint32_t largest_side = GlyphAtlas::size - 2;

struct Place {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
};

// Shelves from the top left, one empty texel between neighbours.
std::optional<Place> pack(GlyphAtlas& atlas, std::uint32_t width, std::uint32_t height) {
  // The cursor is the next free column of the current shelf. A glyph 10 wide placed at column 1
  // fills columns 1 to 10 and moves the cursor to 12, leaving column 11 empty.
  Place at{atlas.cursor_x, atlas.shelf_y};
  const bool same_shelf = atlas.cursor_x + width + 1 <= GlyphAtlas::size;
  if (!same_shelf) at = {1, atlas.shelf_y + atlas.shelf_height + 1};
  // Tested before any state changes, so a refused glyph leaves the shelves as they were.
  if (at.y + height + 1 > GlyphAtlas::size) return std::nullopt;
  atlas.cursor_x = at.x + width + 1;
  atlas.shelf_y = at.y;
  // A shelf grows to its tallest glyph, which decides where the next one starts.
  atlas.shelf_height = same_shelf ? std::max(atlas.shelf_height, height) : height;
  return at;
}

}  // namespace

// The size is compared by its bits because the hash uses its bits: 0.0 and -0.0 are equal as
// floats but hash apart, and a NaN would never match itself.
bool GlyphKey::operator==(const GlyphKey& other) const {
  return character == other.character && std::bit_cast<std::uint32_t>(pixel_size) == std::bit_cast<std::uint32_t>(other.pixel_size) &&
         macron == other.macron && slot == other.slot && halo == other.halo;
}

std::size_t GlyphKeyHash::operator()(const GlyphKey& key) const {
  std::uint64_t h = splitmix64((static_cast<std::uint64_t>(key.character) << 32) | std::bit_cast<std::uint32_t>(key.pixel_size));
  // Macron in bit 0, slot from bit 8 and halo from bit 16, so the three do not overlap.
  h = splitmix64(h ^ ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.halo)) << 16) |
                      (static_cast<std::uint64_t>(key.slot) << 8) | (key.macron ? 1u : 0u)));
  return static_cast<std::size_t>(h);
}

std::optional<GlyphBitmap> raster_glyph(const UiFonts& fonts, char32_t c, std::uint8_t slot, float pixel_size) {
  const FontFace& face = slot_face(fonts, slot);
  const char32_t ch = slot == 0 ? pixel_char(fonts, c) : c;
  // Hard edges follow the face: an empty system slot stands in with the pixel font.
  const bool pixel_face = &face == &slot_face(fonts, 0) || slot == 4;
  return face.rasterise(face.glyph_index(ch), pixel_size, pixel_face);
}

// Builds a "1" with a flag and a foot out of the pixel font's zero, taking its height, baseline
// and stroke from that glyph so that it matches the other digits. Gives nothing when the zero has
// no ink or the size is too small for a width.
std::optional<GlyphBitmap> drawn_digit_one(const UiFonts& fonts, float px) {
  auto zero = raster_glyph(fonts, U'0', 0, px);
  if (!zero || zero->width == 0 || zero->height == 0) return std::nullopt;
  const auto zw = static_cast<std::int32_t>(zero->width);
  const auto zh = static_cast<std::int32_t>(zero->height);
  auto at = [&](std::int32_t x, std::int32_t y) { return zero->bytes[static_cast<std::size_t>(y * zw + x)]; };
  auto row_inked = [&](std::int32_t y) {
    for (std::int32_t x = 0; x < zw; ++x)
      if (at(x, y) != 0) return true;
    return false;
  };
  std::int32_t first = 0;
  while (first < zh && !row_inked(first)) ++first;
  // Past this point some row has ink, so the upward search below must stop.
  if (first == zh) return std::nullopt;
  std::int32_t last = zh - 1;
  while (!row_inked(last)) --last;

  // The zero's side thickness, read across its middle row.
  std::int32_t x = 0;
  while (x < zw && at(x, zh / 2) == 0) ++x;
  // The length of the first inked run, which is the zero's left side; a blank middle row gives 0
  // and so a stroke of 1.
  std::int32_t run = 0;
  while (x + run < zw && at(x + run, zh / 2) != 0) ++run;
  const std::int32_t stroke = run < 2 ? 1 : run;

  // The digit spans 1/16 to 7/16 of the em. At 16 pixels a = 1 and b = 7, so it is 6 wide; with a
  // stroke of 2 the stem starts at (3 + 5 - 2) / 2 - 1 = 2, counted from the bitmap's left edge.
  const std::int32_t a = round_to_int(px / 16.0f);
  const std::int32_t b = round_to_int(px * 7.0f / 16.0f);
  const std::int32_t width = b - a;
  const std::int32_t height = last - first + 1;
  if (width <= 0) return std::nullopt;
  const std::int32_t stem = (round_to_int(px * 3.0f / 16.0f) + round_to_int(px * 5.0f / 16.0f) - stroke) / 2 - a;

  GlyphBitmap one;
  one.width = static_cast<std::uint32_t>(width);
  one.height = static_cast<std::uint32_t>(height);
  one.bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // Ends are exclusive and clipped to the bitmap, so a stroke thicker than a tiny digit cannot
  // write outside it.
  auto fill = [&](std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
    for (std::int32_t y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (std::int32_t xx = std::max(x0, 0); xx < std::min(x1, width); ++xx)
        one.bytes[static_cast<std::size_t>(y * width + xx)] = 255;
  };
  const std::int32_t flag_row = std::max(1, a);
  fill(stem, stem + stroke, 0, height);               // stem
  fill(0, stem, flag_row, flag_row + stroke);         // flag
  fill(0, width, height - stroke, height);            // foot
  one.left = a;
  // The zero's blank top rows were cut away, so the top moves down by as many.
  one.top = zero->top + first;
  return one;
}

// Puts a centred bar above the vowel in added rows. At 16 pixels the bar is 2 thick with a gap of
// 1, so a vowel 8 wide gets 3 more rows, a bar over columns 2 to 5, and a top 3 higher; the vowel
// itself stays where it was.
GlyphBitmap add_macron(const GlyphBitmap& vowel, float px) {
  const std::int32_t thickness = std::max(1, round_to_int(px / 8.0f));
  const std::int32_t gap = std::max(1, round_to_int(px / 16.0f));
  const auto w = static_cast<std::int32_t>(vowel.width);
  const std::int32_t bar = std::max(2, w / 2);
  const std::int32_t bar_x = std::max((w - bar) / 2, 0);
  // The bar is at least 2 wide, so for a vowel of one column it is cut back to that column.
  const std::int32_t bar_end = std::min(bar_x + std::min(bar, w), w);

  GlyphBitmap out;
  out.width = vowel.width;
  out.height = vowel.height + static_cast<std::uint32_t>(thickness + gap);
  out.bytes.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (std::int32_t y = 0; y < thickness; ++y)
    std::fill_n(out.bytes.begin() + y * w + bar_x, bar_end - bar_x, std::uint8_t{255});
  // Both bitmaps have the same width, so the vowel's rows can be copied as one block.
  std::copy(vowel.bytes.begin(), vowel.bytes.end(), out.bytes.begin() + (thickness + gap) * w);
  out.left = vowel.left;
  out.top = vowel.top - thickness - gap;
  return out;
}

// Spreads the glyph's coverage outward by r pixels, growing the bitmap by r on each side. Each
// output pixel takes the strongest weighted coverage in reach, not the sum, so neighbouring
// strokes do not add up. The work grows with the square of both r and the glyph's side, which the
// atlas pays once per key until a reset.
GlyphBitmap halo_bitmap(const GlyphBitmap& glyph, std::int32_t r) {
  const auto w = static_cast<std::int32_t>(glyph.width);
  const auto h = static_cast<std::int32_t>(glyph.height);
  const std::int32_t side = 2 * r + 1;
  std::vector<float> weight(static_cast<std::size_t>(side * side));
  for (std::int32_t dy = -r; dy <= r; ++dy)
    for (std::int32_t dx = -r; dx <= r; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // The weight falls with distance: for r = 2 it is 1 at the centre, 0.8 one pixel away and
      // 0.4 two away, so a fully covered pixel gives 255, 204 and 102.
      weight[static_cast<std::size_t>((dy + r) * side + dx + r)] =
          clamp_num(1.0f - (d - 0.5f) / (static_cast<float>(r) + 0.5f), 0.0f, 1.0f);
    }

  GlyphBitmap out;
  out.width = static_cast<std::uint32_t>(w + 2 * r);
  out.height = static_cast<std::uint32_t>(h + 2 * r);
  out.bytes.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (std::int32_t y = 0; y < h + 2 * r; ++y)
    for (std::int32_t x = 0; x < w + 2 * r; ++x) {
      float best = 0.0f;
      for (std::int32_t dy = -r; dy <= r; ++dy) {
        // Output pixel (r, r) lies over the glyph's pixel (0, 0), hence the shift by r; positions
        // outside the glyph count as no coverage.
        const std::int32_t oy = y - r + dy;
        if (oy < 0 || oy >= h) continue;
        for (std::int32_t dx = -r; dx <= r; ++dx) {
          const std::int32_t ox = x - r + dx;
          if (ox < 0 || ox >= w) continue;
          const float v = static_cast<float>(glyph.bytes[static_cast<std::size_t>(oy * w + ox)]) *
                          weight[static_cast<std::size_t>((dy + r) * side + dx + r)];
          best = max_num(best, v);
        }
      }
      out.bytes[static_cast<std::size_t>(y) * out.width + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(clamp_num(round_half_away(best), 0.0f, 255.0f));
    }
  out.left = glyph.left - r;
  out.top = glyph.top - r;
  return out;
}

AtlasGlyph atlas_glyph(GlyphAtlas& atlas, const UiFonts& fonts, char32_t c, float size, std::uint8_t slot,
                       float pixels_per_point, std::int32_t halo_radius) {
  const float px = pixels_per_point * size;
  const char32_t ch = slot == 0 ? pixel_char(fonts, c) : c;
  // The key holds the character really drawn plus the macron flag, so a swapped "ā" and a plain
  // "a" share neither an entry nor a bitmap.
  const GlyphKey key{ch, px, ch != c, slot, halo_radius};
  if (auto found = atlas.glyphs.find(key); found != atlas.glyphs.end()) return found->second;

  // The drawn "1" goes by slot, not by face: an empty system slot that falls back to the pixel
  // font still shows that font's own "1".
  auto bitmap = slot == 0 && c == U'1' ? drawn_digit_one(fonts, px) : raster_glyph(fonts, c, slot, px);
  if (bitmap && bitmap->width > 0 && bitmap->height > 0) {
    // The macron comes before the halo, so that the halo surrounds the bar as well.
    if (key.macron) bitmap = add_macron(*bitmap, px);
    if (halo_radius > 0) bitmap = halo_bitmap(*bitmap, halo_radius);
  }
  // A glyph too big for even an empty atlas is kept as nothing to draw: marking the atlas full
  // for it would wipe and refill the atlas every frame it is asked for.
  if (!bitmap || bitmap->width == 0 || bitmap->height == 0 || bitmap->width > largest_side ||
      bitmap->height > largest_side) {
    atlas.glyphs.emplace(key, AtlasGlyph{});
    return {};
  }
  auto place = pack(atlas, bitmap->width, bitmap->height);
  if (!place) {
    // No entry is stored, so the glyph is tried again on a later request, and succeeds once the
    // atlas has been reset.
    atlas.full = true;
    return {};
  }
  for (std::uint32_t row = 0; row < bitmap->height; ++row) {
    std::memcpy(atlas.pixels.data() + static_cast<std::size_t>(place->y + row) * GlyphAtlas::size + place->x,
                bitmap->bytes.data() + static_cast<std::size_t>(row) * bitmap->width, bitmap->width);
  }
  const DirtyRows rows{place->y, place->y + bitmap->height};
  // One range covers all changes since the last upload: rows 10 to 20 and 40 to 50 become 10 to
  // 50, including the unchanged rows between.
  atlas.dirty = atlas.dirty ? DirtyRows{std::min(atlas.dirty->first, rows.first), std::max(atlas.dirty->end, rows.end)}
                            : rows;
  const AtlasGlyph glyph{true, place->x, place->y, bitmap->width, bitmap->height, bitmap->left, bitmap->top};
  atlas.glyphs.emplace(key, glyph);
  return glyph;
}

void reset_if_full(GlyphAtlas& atlas) {
  if (!atlas.full) return;
  atlas.glyphs.clear();
  // Old ink must go, since new glyphs overwrite only their own rectangles and the texels between
  // them have to be empty.
  std::fill(atlas.pixels.begin(), atlas.pixels.end(), std::uint8_t{0});
  // Starting at 1 keeps the first column and row of the texture empty.
  atlas.cursor_x = 1;
  atlas.shelf_y = 1;
  atlas.shelf_height = 0;
  atlas.full = false;
  // The whole texture is marked, so that the cleared parts reach the uploaded copy too.
  atlas.dirty = DirtyRows{0, GlyphAtlas::size};
}

std::optional<AtlasUpload> take_dirty_rows(GlyphAtlas& atlas) {
  if (!atlas.dirty) return std::nullopt;
  const DirtyRows rows = *atlas.dirty;
  // Cleared on being taken, so the caller must upload these rows; they are not offered again
  // unless they change. The span views the atlas's own pixels and should be used before more
  // glyphs are added.
  atlas.dirty.reset();
  const std::size_t row_bytes = GlyphAtlas::size;
  return AtlasUpload{rows, std::span<const std::uint8_t>(atlas.pixels).subspan(rows.first * row_bytes,
                                                                              (rows.end - rows.first) * row_bytes)};
}

}  // namespace kelvane

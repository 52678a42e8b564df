#pragma once
// The glyph atlas: one 1024 x 1024 single-channel texture that every character of the panel is
// drawn from, one texel per device pixel, with its CPU mirror. Glyphs are rasterised at their exact
// device-pixel size, packed on shelves, and kept until the atlas fills; then the next panel build
// starts it afresh. The renderer uploads the rows `take_dirty_rows` hands it.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "text/font_face.h"
#include "text/fonts.h"

namespace kelvane {

// Every field takes part in equality and hashing; the size compares by its bits.
struct GlyphKey {
  char32_t character = 0;  // after pixel_char for slot 0
  float pixel_size = 0.0f; // device pixels per em, not rounded
  bool macron = false;     // pixel_char replaced the character
  std::uint8_t slot = 0;
  std::int32_t halo = 0;   // halo radius, 0 for the glyph itself
  bool operator==(const GlyphKey& other) const;
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& key) const;
};

// Where a glyph sits in the atlas. Not present: nothing to draw for this character this frame.
struct AtlasGlyph {
  bool present = false;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t left = 0;  // device pixels from the pen
  std::int32_t top = 0;
  bool operator==(const AtlasGlyph&) const = default;
};

// Rows changed since the last upload: first row, one past the last.
struct DirtyRows {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
  bool operator==(const DirtyRows&) const = default;
};

struct GlyphAtlas {
  static constexpr std::uint32_t size = 1024;  // texels a side
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(size * size, 0);  // row-major
  // Every glyph asked for since the last clear, those with nothing to draw included.
  std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs;
  std::optional<DirtyRows> dirty = DirtyRows{0, size};  // a new atlas uploads whole
  std::uint32_t cursor_x = 1;
  std::uint32_t shelf_y = 1;
  std::uint32_t shelf_height = 0;
  bool full = false;  // a glyph did not fit since the last clear
};

// The glyph of `c` in a slot of the fonts at `pixel_size` device pixels per em; nothing when it has
// no outline. The pixel faces (DotGothic16, Jersey 15) come out hard-edged, cut at half coverage.
std::optional<GlyphBitmap> raster_glyph(const UiFonts& fonts, char32_t c, std::uint8_t slot, float pixel_size);

// A character at `size` points in a slot of the fonts (already chosen by the face rule, fallback
// included), with a halo of `halo_radius` device pixels when above 0. An atlas is filled from one
// set of fonts.
AtlasGlyph atlas_glyph(GlyphAtlas& atlas, const UiFonts& fonts, char32_t c, float size, std::uint8_t slot,
                       float pixels_per_point, std::int32_t halo_radius);

// At the start of every panel build: a full atlas is emptied and marked dirty whole.
void reset_if_full(GlyphAtlas& atlas);

// At the end of every panel build: the rows to upload (whole rows of the mirror, 1024 bytes each,
// to texture rows first to end), clearing the mark; nothing when no row changed.
struct AtlasUpload {
  DirtyRows rows;
  std::span<const std::uint8_t> bytes;
};
std::optional<AtlasUpload> take_dirty_rows(GlyphAtlas& atlas);

// The bitmaps drawn here rather than taken from a font.
// DotGothic16's "1": its own drawn one, as tall as the "0", with a flag and a foot.
std::optional<GlyphBitmap> drawn_digit_one(const UiFonts& fonts, float pixel_size);
// The bar of a vowel with macron over the plain vowel's bitmap.
GlyphBitmap add_macron(const GlyphBitmap& vowel, float pixel_size);
// A soft halo of radius r round a glyph, for text over the desktop.
GlyphBitmap halo_bitmap(const GlyphBitmap& glyph, std::int32_t radius);

}  // namespace kelvane

#pragma once
// One parsed TrueType face over its bytes, and the few font operations text needs of it:
// character to glyph, unscaled advances (with the variation applied), and an unhinted outline
// scan-converted into a coverage bitmap. FreeType does the work; its headers stay in the .cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

// One rasterised glyph: 8-bit coverage, row by row, top row first.
struct GlyphBitmap {
  std::vector<std::uint8_t> bytes;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t left = 0;  // of the top-left pixel from the pen on the baseline, in device pixels
  std::int32_t top = 0;   // negative for ink above the baseline
};

class FontFace {
 public:
  // Parses face 0 of the bytes, which the face keeps.
  static Result<FontFace> parse(std::string bytes);
  // The same over bytes that outlive every face, such as a font built into the program: they are
  // read where they lie, not copied.
  static Result<FontFace> parse_lasting(std::string_view bytes);
  // Another face over the same bytes, with FreeType state and a variation of its own.
  Result<FontFace> share() const;

  FontFace(FontFace&&) noexcept;
  FontFace& operator=(FontFace&&) noexcept;
  ~FontFace();

  // Sets one variation axis (by its tag, such as "wght") in design units; false when the face has
  // no such axis, in which case it keeps its single design.
  bool set_axis(std::string_view tag, float value);

  // The glyph of a character, 0 (the missing glyph) when the character map has none.
  std::uint32_t glyph_index(char32_t c) const;

  // The glyph's horizontal advance at the face's variation, divided by the units per em; 0 when
  // the face has no horizontal metrics for it or the advance does not fit 16 bits.
  float advance_per_em(std::uint32_t glyph) const;

  // The glyph's outline at `pixels_per_em`, unhinted, as area coverage within the outline's
  // control box rounded outward to whole pixels. `hard_edges` stores 255 where at least half a
  // pixel is covered and 0 elsewhere (the pixel faces). Nothing when the glyph has no outline.
  std::optional<GlyphBitmap> rasterise(std::uint32_t glyph, float pixels_per_em, bool hard_edges) const;

  std::uint16_t units_per_em() const;
  std::int16_t ascender() const;   // font units above the baseline
  std::int16_t descender() const;  // font units, negative below the baseline
  std::string family_name() const;

 private:
  struct Parsed;
  explicit FontFace(std::unique_ptr<Parsed> parsed);
  static Result<FontFace> open(std::shared_ptr<const std::string> owned, std::string_view bytes);
  std::unique_ptr<Parsed> parsed_;
};

}  // namespace kelvane

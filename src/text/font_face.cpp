/*
 * Wraps one FreeType face so that callers can measure and rasterise glyphs without seeing FreeType
 * types. The three public ways to make a face, parse, parse_lasting and share, all end in open,
 * which builds a library and a face over the bytes. The glyph lookup, advance, axis and raster
 * calls then take the face's lock, since each works on state inside FreeType. Advances come back
 * per em and bitmaps in device pixels, so the font's own units stay in here except for the plain
 * metric getters.
 */
#include "text/font_face.h"

#include <cmath>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H

#include "base/numeric.h"

namespace kelvane {

// FreeType keeps per-face scratch state (the glyph slot, the stream position), so each face has
// its own library and a lock: faces are shared by every thread that draws text.
// The bytes are shared by the faces made from one font (and not owned at all for a font built
// into the program): FreeType only reads them.
struct FontFace::Parsed {
  // Null when the bytes lie in storage that outlives the face; otherwise it keeps alive the string
  // that bytes views.
  std::shared_ptr<const std::string> owned;
  std::string_view bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // Mutable because the const measuring and drawing methods must lock too.
  mutable std::mutex lock;

  // The face goes first: FT_Done_FreeType also destroys the faces of its library, so the other
  // order would release the face twice. Both checks matter because open can give up with one or
  // both still null.
  ~Parsed() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FontFace::FontFace(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Parsed to
// delete it, and the header only declares it.
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;
FontFace::~FontFace() = default;

Result<FontFace> FontFace::parse(std::string bytes) {
  auto owned = std::make_shared<const std::string>(std::move(bytes));
  // The view is taken before the pointer is moved on. It stays good because the string object sits
  // on the heap and only the pointer to it moves.
  const std::string_view view = *owned;
  return open(std::move(owned), view);
}

Result<FontFace> FontFace::parse_lasting(std::string_view bytes) { return open(nullptr, bytes); }

// The new face starts at the font's default design; axis values set on this one are not carried
// over.
Result<FontFace> FontFace::share() const { return open(parsed_->owned, parsed_->bytes); }

// Each early return drops the Parsed, whose destructor releases whatever had been created by then.
Result<FontFace> FontFace::open(std::shared_ptr<const std::string> owned, std::string_view bytes) {
  auto parsed = std::make_unique<Parsed>();
  parsed->owned = std::move(owned);
  parsed->bytes = bytes;
  if (FT_Init_FreeType(&parsed->library) != 0) return fail("the font library could not start");
  const auto* data = reinterpret_cast<const FT_Byte*>(parsed->bytes.data());
  if (FT_New_Memory_Face(parsed->library, data, static_cast<FT_Long>(parsed->bytes.size()), 0, &parsed->face) != 0) {
    parsed->face = nullptr;
    return fail("the file is not a TrueType font");
  }
  // The units per em divide advances and pixel sizes later, so a zero is refused here once and not
  // checked again.
  if (!FT_IS_SCALABLE(parsed->face) || parsed->face->units_per_EM == 0) return fail("the font has no outlines");
  return FontFace(std::move(parsed));
}

bool FontFace::set_axis(std::string_view tag, float value) {
  if (tag.size() != 4) return false;
  std::lock_guard guard(parsed_->lock);
  FT_Face face = parsed_->face;
  if (!FT_HAS_MULTIPLE_MASTERS(face)) return false;
  FT_MM_Var* axes = nullptr;
  if (FT_Get_MM_Var(face, &axes) != 0) return false;
  const FT_ULong wanted = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
  std::vector<FT_Fixed> coords(axes->num_axis);
  bool found = false;
  // Setting coordinates replaces all axes together, so the list starts from the current design and
  // the other axes keep their values; the defaults serve when the current ones cannot be read.
  if (FT_Get_Var_Design_Coordinates(face, axes->num_axis, coords.data()) != 0) {
    for (FT_UInt i = 0; i < axes->num_axis; ++i) coords[i] = axes->axis[i].def;
  }
  for (FT_UInt i = 0; i < axes->num_axis; ++i) {
    if (axes->axis[i].tag == wanted) {
      // Axis values are 16.16 fixed point: a weight of 500 becomes 500 * 65536 = 32768000.
      coords[i] = static_cast<FT_Fixed>(std::lround(value * 65536.0f));
      found = true;
    }
  }
  // With an unknown tag the right-hand side is not evaluated and the face is left as it was.
  bool set = found && FT_Set_Var_Design_Coordinates(face, axes->num_axis, coords.data()) == 0;
  FT_Done_MM_Var(parsed_->library, axes);
  return set;
}

std::uint32_t FontFace::glyph_index(char32_t c) const {
  std::lock_guard guard(parsed_->lock);
  return FT_Get_Char_Index(parsed_->face, c);
}

float FontFace::advance_per_em(std::uint32_t glyph) const {
  std::lock_guard guard(parsed_->lock);
  // Unscaled, so the advance is in font units; a variable face applies its HVAR deltas here.
  FT_Fixed advance = 0;
  if (FT_Get_Advance(parsed_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0.0f;
  if (advance < 0 || advance > 0xFFFF) return 0.0f;
  return static_cast<float>(advance) / static_cast<float>(parsed_->face->units_per_EM);
}

std::optional<GlyphBitmap> FontFace::rasterise(std::uint32_t glyph, float pixels_per_em, bool hard_edges) const {
  std::lock_guard guard(parsed_->lock);
  FT_Face face = parsed_->face;
  // The loaded outline belongs to the face's single glyph slot and is rewritten in place below, so
  // the lock must be held until the raster is done.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
  FT_Outline& outline = face->glyph->outline;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || outline.n_contours <= 0 || outline.n_points <= 0) {
    return std::nullopt;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);  // font units: the glyph was loaded unscaled
  const float s = pixels_per_em / static_cast<float>(face->units_per_EM);
  // The font's y axis points up and the bitmap's down, so yMax gives the top and yMin the bottom,
  // both negated. With 1000 units per em at 16 pixels, a box of x 50 to 450 and y -20 to 700 gives
  // x 0 to 8 and y -12 to 1: a bitmap 8 wide and 13 high with top -12.
  const auto x0 = saturate_cast<std::int32_t>(std::floor(static_cast<float>(box.xMin) * s));
  const auto y0 = saturate_cast<std::int32_t>(std::floor(-static_cast<float>(box.yMax) * s));
  const auto x1 = saturate_cast<std::int32_t>(std::ceil(static_cast<float>(box.xMax) * s));
  const auto y1 = saturate_cast<std::int32_t>(std::ceil(-static_cast<float>(box.yMin) * s));
  GlyphBitmap out;
  out.width = static_cast<std::uint32_t>(std::max(x1 - x0, 0));
  out.height = static_cast<std::uint32_t>(std::max(y1 - y0, 0));
  out.left = x0;
  out.top = y0;
  if (out.width == 0 || out.height == 0) return out;

  // Into the bitmap's pixels, in 26.6: FreeType's raster has y up, the bitmap's top row at y1.
  for (short i = 0; i < outline.n_points; ++i) {
    FT_Vector& p = outline.points[i];
    const float x = static_cast<float>(p.x) * s - static_cast<float>(x0);
    // Adding y1 lifts the lowest ink to zero or above: in a box with y1 = 1, a point 0.32 pixels
    // below the baseline lands at 0.68, which is 44 in 26.6.
    const float y = static_cast<float>(p.y) * s + static_cast<float>(y1);
    p.x = std::lround(x * 64.0f);
    p.y = std::lround(y * 64.0f);
  }
  out.bytes.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  FT_Bitmap target{};
  target.rows = out.height;
  target.width = out.width;
  // A positive pitch tells FreeType that the buffer's first row is the top one, as GlyphBitmap
  // promises.
  target.pitch = static_cast<int>(out.width);
  target.buffer = out.bytes.data();
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  target.num_grays = 256;
  if (FT_Outline_Get_Bitmap(parsed_->library, &outline, &target) != 0) return std::nullopt;
  if (hard_edges) {
    // A coverage of 128 becomes 255 and 127 becomes 0.
    for (std::uint8_t& v : out.bytes) v = v >= 128 ? 255 : 0;
  }
  return out;
}

std::uint16_t FontFace::units_per_em() const { return parsed_->face->units_per_EM; }
std::int16_t FontFace::ascender() const { return parsed_->face->ascender; }
std::int16_t FontFace::descender() const { return parsed_->face->descender; }
std::string FontFace::family_name() const {
  // FreeType leaves the name null when the font gives none, and a string must not be built from
  // null.
  return parsed_->face->family_name ? std::string(parsed_->face->family_name) : std::string();
}

}  // namespace kelvane

/*
 * Builds the six font slots, decides which slot and size a piece of text uses, and answers advance
 * and coverage questions from a cache. A character's path is pick_face for its style, then
 * char_metrics, which falls back to slot 0 when the picked face lacks the character. Facts are
 * cached on first question, so a face must have its final design before anything is measured with
 * it. That is why the system font can be added late only while the cache is still untouched.
 */
#include "text/fonts.h"

#include <algorithm>

#include "base/assets.h"
#include "base/error.h"

namespace kelvane {
namespace {

constexpr std::string_view dot_gothic_asset = "assets/fonts/DotGothic16-Regular.ttf";
constexpr std::string_view jersey_asset = "assets/fonts/Jersey15_400Regular.ttf";
constexpr std::string_view rubik_asset = "assets/fonts/Rubik_300Light.ttf";

FontFace builtin_face(std::string_view path) {
  auto face = FontFace::parse_lasting(builtin_asset(path));
  if (!face) fatal("the bundled font is a valid TrueType font");
  return std::move(*face);
}

GlyphFacts& cache_entry(GlyphFactsCache& cache, char32_t c, std::uint8_t slot) {
  // Six neighbouring entries per character: "A" (65) in slot 2 is entry 65 * 6 + 2 = 392. A slot
  // of 6 would land on the next character's slot 0, so the caller checks the slot first.
  if (c < GlyphFactsCache::table_end) return cache.table[c * font_slot_count + slot];
  // The slot fills the low byte: U+3042 in slot 1 has the key 0x304201. A key seen for the first
  // time gets an entry with known still false.
  return cache.map[(static_cast<std::uint64_t>(c) << 8) | slot];
}

const GlyphFacts& glyph_facts(UiFonts& fonts, char32_t c, std::uint8_t slot) {
  if (slot >= font_slot_count) fatal("a font slot past the six was asked for");
  GlyphFacts& facts = cache_entry(fonts.known, c, slot);
  if (facts.known) return facts;
  const FontFace& face = slot_face(fonts, slot);
  // Only slot 0 swaps a macron vowel for the plain one, so its has_glyph speaks of the swapped
  // character. An empty system slot is measured with the pixel face but without the swap.
  const std::uint32_t glyph = face.glyph_index(slot == 0 ? pixel_char(fonts, c) : c);
  facts = {face.advance_per_em(glyph), glyph != 0, true};
  return facts;
}

}  // namespace

std::span<const std::string_view> system_font_paths() {
  // Static, because the returned span only points at the array.
  static constexpr std::array<std::string_view, 2> paths{
      "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  return paths;
}

std::optional<FontFace> first_font(std::span<const std::string_view> paths, const FontFileReader& read) {
  if (!read) return std::nullopt;
  for (std::string_view path : paths) {
    auto bytes = read(std::string(path));
    if (!bytes) continue;
    // A file that reads but does not parse is passed over like a missing one, and the next path is
    // tried.
    if (auto face = FontFace::parse(std::move(*bytes))) return std::move(*face);
  }
  return std::nullopt;
}

UiFonts load_ui_fonts(const FontFileReader& read) {
  UiFonts fonts;
  fonts.slots[0] = builtin_face(dot_gothic_asset);
  // One read of the system font, three faces over its bytes: slot 2 carries its own weight, and
  // slots never share FreeType state.
  fonts.slots[1] = first_font(system_font_paths(), read);
  const auto share = [&]() -> std::optional<FontFace> {
    if (!fonts.slots[1]) return std::nullopt;
    auto face = fonts.slots[1]->share();
    if (!face) return std::nullopt;
    return std::move(*face);
  };
  // Shared from slot 1 at its default design, so the weight set next touches slot 2 alone.
  fonts.slots[2] = share();
  if (fonts.slots[2]) fonts.slots[2]->set_axis("wght", 500.0f);  // a static face keeps its weight
  fonts.slots[3] = share();
  fonts.slots[4] = builtin_face(jersey_asset);
  fonts.slots[5] = builtin_face(rubik_asset);
  return fonts;
}

Status set_system_font_reader(UiFonts& fonts, const FontFileReader& read) {
  if (!read) return {};
  // One known entry is enough: its advance may come from the pixel font standing in for an empty
  // slot, and would no longer match once the slot is filled.
  const bool measured = !fonts.known.map.empty() ||
                        std::ranges::any_of(fonts.known.table, [](const GlyphFacts& facts) { return facts.known; });
  if (measured || fonts.slots[1] || fonts.slots[2] || fonts.slots[3])
    return fail("the system font came after the fonts were in use");
  // A whole second set is built, but only slots 1 to 3 are taken from it; the built-in faces
  // already in use stay in place. If no system font could be read, the slots remain empty and the
  // call still succeeds.
  UiFonts loaded = load_ui_fonts(read);
  for (std::uint8_t slot = 1; slot <= 3; ++slot) fonts.slots[slot] = std::move(loaded.slots[slot]);
  return {};
}

const FontFace& slot_face(const UiFonts& fonts, std::uint8_t slot) {
  if (slot >= font_slot_count) fatal("a font slot past the six was asked for");
  const auto& face = fonts.slots[slot];
  return face ? *face : *fonts.slots[0];
}

// The order of the tests is the rule: Display and Slim text ignore the font setting, and Mixed
// keeps the system font for Body alone. The system slots have fixed sizes, so Body text asked for
// at 16 points is given 14, while the built-in slots keep the size asked for.
FaceChoice pick_face(const UiFonts& fonts, const LookState& look, float size, TextKind kind) {
  const auto system_slot = static_cast<std::uint8_t>(look.see_through ? 2 : 1);
  if (kind == TextKind::Display) return {4, size};
  if (kind == TextKind::Slim) return {5, size};
  if (look.font == Font::Pixel) return {0, size};
  if (look.font == Font::Mixed && kind != TextKind::Body) return {0, size};
  if (kind == TextKind::Title) return fonts.slots[3] ? FaceChoice{3, 28.0f} : FaceChoice{0, size};
  if (!fonts.slots[1]) return {0, size};
  if (kind == TextKind::Label) return {system_slot, 12.0f};
  return {system_slot, 14.0f};
}

char32_t pixel_char(const UiFonts& fonts, char32_t c) {
  char32_t plain;
  switch (c) {
    case 0x100: plain = U'A'; break;
    case 0x101: plain = U'a'; break;
    case 0x112: plain = U'E'; break;
    case 0x113: plain = U'e'; break;
    case 0x12A: plain = U'I'; break;
    case 0x12B: plain = U'i'; break;
    case 0x14C: plain = U'O'; break;
    case 0x14D: plain = U'o'; break;
    case 0x16A: plain = U'U'; break;
    case 0x16B: plain = U'u'; break;
    default: return c;
  }
  // A glyph of the font's own wins over the swap. A result that differs from c is also how the
  // atlas knows that it must draw the bar.
  return slot_face(fonts, 0).glyph_index(c) == 0 ? plain : c;
}

float glyph_advance(UiFonts& fonts, char32_t c, std::uint8_t slot) { return glyph_facts(fonts, c, slot).advance; }

bool slot_has_glyph(UiFonts& fonts, char32_t c, std::uint8_t slot) { return glyph_facts(fonts, c, slot).has_glyph; }

CharMetrics char_metrics(UiFonts& fonts, char32_t c, FaceChoice picked, float style_size) {
  if (picked.slot != 0) {
    const GlyphFacts& own = glyph_facts(fonts, c, picked.slot);
    if (own.has_glyph) return {picked, own.advance};
    // The fallback drops the picked size too: slot 1 at 14 points for a style of 16 becomes slot 0
    // at 16.
    picked = {0, style_size};
  }
  return {picked, glyph_advance(fonts, c, 0)};
}

}  // namespace kelvane

#include "text/fonts.h"

#include <mutex>
#include <unordered_map>

#include "base/assets.h"
#include "base/error.h"

namespace kelvane {
namespace {

constexpr std::string_view dot_gothic_asset = "assets/fonts/DotGothic16-Regular.ttf";
constexpr std::string_view jersey_asset = "assets/fonts/Jersey15_400Regular.ttf";
constexpr std::string_view rubik_asset = "assets/fonts/Rubik_300Light.ttf";

FontFace builtin_face(std::string_view path) {
  auto face = FontFace::parse(std::string(builtin_asset(path)));
  if (!face) fatal("the bundled font is a valid TrueType font");
  return std::move(*face);
}

struct ReaderSlot {
  std::mutex lock;
  FontFileReader read;
  bool built = false;
};

ReaderSlot& reader_slot() {
  static ReaderSlot slot;
  return slot;
}

// What the thread has learnt of a (character, slot): its advance per em and whether the face has
// a glyph of its own for it. Faces never change, so entries never go stale. Characters below
// U+0300 (nearly all the interface's text) sit in a table; the rest in a hash map.
struct GlyphFacts {
  float advance = 0.0f;
  bool has_glyph = false;
  bool known = false;
};

struct AdvanceCache {
  static constexpr char32_t table_end = 0x300;
  std::array<GlyphFacts, table_end * font_slot_count> table{};
  std::unordered_map<std::uint64_t, GlyphFacts> map;

  GlyphFacts& entry(char32_t c, std::uint8_t slot) {
    if (c < table_end) return table[c * font_slot_count + slot];
    return map[(static_cast<std::uint64_t>(c) << 8) | slot];
  }
};

AdvanceCache& advance_cache() {
  thread_local AdvanceCache cache;
  return cache;
}

const GlyphFacts& glyph_facts(AdvanceCache& cache, char32_t c, std::uint8_t slot) {
  if (slot >= font_slot_count) fatal("a font slot past the six was asked for");
  GlyphFacts& facts = cache.entry(c, slot);
  if (facts.known) return facts;
  const FontFace& face = ui_fonts(slot);
  const std::uint32_t glyph = face.glyph_index(slot == 0 ? pixel_char(c) : c);
  facts = {face.advance_per_em(glyph), glyph != 0, true};
  return facts;
}

}  // namespace

std::span<const std::string_view> system_font_paths() {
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
    if (auto face = FontFace::parse(std::move(*bytes))) return std::move(*face);
  }
  return std::nullopt;
}

UiFonts load_ui_fonts(const FontFileReader& read) {
  UiFonts fonts;
  fonts.slots[0] = builtin_face(dot_gothic_asset);
  // Three separate loads: slot 2 carries its own weight, and slots never share FreeType state.
  fonts.slots[1] = first_font(system_font_paths(), read);
  fonts.slots[2] = first_font(system_font_paths(), read);
  if (fonts.slots[2]) fonts.slots[2]->set_axis("wght", 500.0f);  // a static face keeps its weight
  fonts.slots[3] = first_font(system_font_paths(), read);
  fonts.slots[4] = builtin_face(jersey_asset);
  fonts.slots[5] = builtin_face(rubik_asset);
  return fonts;
}

bool set_system_font_reader(FontFileReader read) {
  ReaderSlot& slot = reader_slot();
  std::lock_guard guard(slot.lock);
  if (slot.built) return false;
  slot.read = std::move(read);
  return true;
}

const UiFonts& ui_font_set() {
  static const UiFonts fonts = [] {
    ReaderSlot& slot = reader_slot();
    std::lock_guard guard(slot.lock);
    slot.built = true;
    UiFonts built = load_ui_fonts(slot.read);
    slot.read = nullptr;
    return built;
  }();
  return fonts;
}

const FontFace& slot_face(const UiFonts& fonts, std::uint8_t slot) {
  if (slot >= font_slot_count) fatal("a font slot past the six was asked for");
  const auto& face = fonts.slots[slot];
  return face ? *face : *fonts.slots[0];
}

const FontFace& ui_fonts(std::uint8_t slot) { return slot_face(ui_font_set(), slot); }

FaceChoice pick_face(const UiFonts& fonts, const LookState& look, float size, TextKind kind) {
  const auto system_slot = static_cast<std::uint8_t>(look.see_through ? 2 : 1);
  if (kind == TextKind::Display) return {4, size};
  if (kind == TextKind::Slim) return {5, size};
  if (look.font == 0) return {0, size};
  if (look.font == 1 && kind != TextKind::Body) return {0, size};
  if (kind == TextKind::Title) return fonts.slots[3] ? FaceChoice{3, 28.0f} : FaceChoice{0, size};
  if (!fonts.slots[1]) return {0, size};
  if (kind == TextKind::Label) return {system_slot, 12.0f};
  return {system_slot, 14.0f};
}

FaceChoice pick_face(float size, TextKind kind) { return pick_face(ui_font_set(), look_state(), size, kind); }

char32_t pixel_char(char32_t c) {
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
  return ui_fonts(0).glyph_index(c) == 0 ? plain : c;
}

float glyph_advance(char32_t c, std::uint8_t slot) { return glyph_facts(advance_cache(), c, slot).advance; }

bool slot_has_glyph(char32_t c, std::uint8_t slot) { return glyph_facts(advance_cache(), c, slot).has_glyph; }

bool advance_cached(char32_t c, std::uint8_t slot) {
  AdvanceCache& cache = advance_cache();
  if (c < AdvanceCache::table_end) return cache.table[c * font_slot_count + slot].known;
  return cache.map.contains((static_cast<std::uint64_t>(c) << 8) | slot);
}

CharMetrics char_metrics(char32_t c, FaceChoice picked, float style_size) {
  AdvanceCache& cache = advance_cache();
  if (picked.slot != 0) {
    const GlyphFacts& own = glyph_facts(cache, c, picked.slot);
    if (own.has_glyph) return {picked, own.advance};
    picked = {0, style_size};
  }
  return {picked, glyph_facts(cache, c, 0).advance};
}

}  // namespace kelvane

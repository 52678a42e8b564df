#pragma once
// The interface's font faces and the rule that picks a face and a size for every character, so that
// what is measured is what is drawn.
//
// Six slots: 0 DotGothic16 (the pixel font, and the fallback for every missing character), 1 to 3
// the system UI font (regular, weight 500, title), 4 Jersey 15 (display text), 5 Rubik Light (the
// catch and glance cards). The built-in three are embedded; the system font is read by the caller,
// since text never touches the file system: whoever builds the fonts hands in a reader, and without
// one the system slots stay empty and the pixel font stands in. The fonts are an object their owner
// (the scene, a tool, a test) builds once and hands to every text operation; one thread at a time
// uses it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "text/font_face.h"
#include "text/look_state.h"
#include "text/text_style.h"

namespace kelvane {

inline constexpr std::uint8_t font_slot_count = 6;

// What has been learnt of a (character, slot): its advance per em and whether the face has a glyph
// of its own for it. Faces never change, so entries never go stale. Characters below U+0300 (nearly
// all the interface's text) sit in a table; the rest in a hash map.
struct GlyphFacts {
  float advance = 0.0f;
  bool has_glyph = false;
  bool known = false;
};

struct GlyphFactsCache {
  static constexpr char32_t table_end = 0x300;
  std::vector<GlyphFacts> table = std::vector<GlyphFacts>(table_end * font_slot_count);
  std::unordered_map<std::uint64_t, GlyphFacts> map;
};

struct UiFonts {
  // Slots 1 to 3 may be empty; the others never are.
  std::array<std::optional<FontFace>, font_slot_count> slots;
  GlyphFactsCache known;  // filled as characters are measured
};

// Reads a system font file whole; nothing when it is missing or unreadable.
using FontFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The system UI font files, in the order they are tried: Inter's variable face (its weight axis
// gives slot 2), then DejaVu Sans.
std::span<const std::string_view> system_font_paths();

// The first of the paths that reads and parses; nothing when none does.
std::optional<FontFace> first_font(std::span<const std::string_view> paths, const FontFileReader& read);

// Builds the six slots; an empty reader leaves the system slots empty. A built-in font that does not
// parse stops the program.
UiFonts load_ui_fonts(const FontFileReader& read);

// Hands fonts built without a reader the system UI font. Refused once text has been measured with
// them or their system slots are filled, since what was measured must stay what is drawn. An empty
// reader changes nothing.
Status set_system_font_reader(UiFonts& fonts, const FontFileReader& read);

// The face of a slot (0 to 5); an empty slot gives slot 0's face.
const FontFace& slot_face(const UiFonts& fonts, std::uint8_t slot);

struct FaceChoice {
  std::uint8_t slot = 0;
  float size = 0.0f;  // points
  bool operator==(const FaceChoice&) const = default;
};

// The slot and size a character of this style is measured and drawn with, before the fallback to
// slot 0 (at the style's size) for a character the chosen face lacks. Reads the font setting and
// the see-through flag.
FaceChoice pick_face(const UiFonts& fonts, const LookState& look, float size, TextKind kind);

// The character slot 0 uses for `c`: a Latin vowel with macron that DotGothic16 lacks becomes the
// plain vowel (the atlas draws the bar back on top).
char32_t pixel_char(const UiFonts& fonts, char32_t c);

// The advance of `c` in a slot's face per em (times a size in points gives points). Cached in the
// fonts under the character as asked.
float glyph_advance(UiFonts& fonts, char32_t c, std::uint8_t slot);

// Whether the slot's face has a glyph of its own for `c` (cached with the advance).
bool slot_has_glyph(UiFonts& fonts, char32_t c, std::uint8_t slot);

// What measuring and drawing use for one character of a style: the face after the fallback to
// slot 0 at the style's size (when the picked face lacks the character), and the advance per em.
struct CharMetrics {
  FaceChoice face;
  float advance = 0.0f;
};
CharMetrics char_metrics(UiFonts& fonts, char32_t c, FaceChoice picked, float style_size);

}  // namespace kelvane

/*
 * Tests which font files fill the slots of UiFonts and how a character's face, size and width come
 * out of them. load_ui_fonts is given a reader for the system's files, which feeds slots 1 to 3;
 * slot 0 stands in where those stay empty. pick_face turns a look and a text style into a slot and
 * a pixel size, and glyph_advance keeps what it measures in a cache inside the fonts. Tests that
 * measure therefore load fonts of their own, while the plain lookups share two const sets.
 */
#include "text/fonts.h"

#include <gtest/gtest.h>

#include "system_fonts.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

// Whether the fonts' cache holds (c, slot).
bool advance_cached(const UiFonts& fonts, char32_t c, std::uint8_t slot) {
  // Low characters sit in a flat table with one run of slots per character. The rest are in a map
  // whose key has the slot in its low 8 bits: U+9B5A in slot 1 is 0x9B5A01.
  if (c < GlyphFactsCache::table_end) return fonts.known.table[c * font_slot_count + slot].known;
  const auto found = fonts.known.map.find((static_cast<std::uint64_t>(c) << 8) | slot);
  return found != fonts.known.map.end() && found->second.known;
}

const UiFonts& with_system() {
  static const UiFonts fonts = load_ui_fonts(read_font_file);
  return fonts;
}

// The reader answers every path with no file, as on a machine without the system font.
const UiFonts& without_system() {
  static const UiFonts fonts = load_ui_fonts([](const std::string&) { return std::optional<std::string>(); });
  return fonts;
}

LookState look(Font font, bool see_through = false) {
  LookState l;
  l.font = font;
  l.see_through = see_through;
  return l;
}

TEST(Fonts, SlotsFromBuiltInAndSystemFiles) {
  const UiFonts& fonts = with_system();
  // An assertion, not an expectation, because the lines below dereference these slots.
  ASSERT_TRUE(fonts.slots[1] && fonts.slots[2] && fonts.slots[3]) << "scripts/deps installs fonts-inter-variable";
  EXPECT_EQ(fonts.slots[0]->family_name(), "DotGothic16");
  EXPECT_EQ(fonts.slots[1]->family_name(), "Inter");
  EXPECT_EQ(fonts.slots[4]->family_name(), "Jersey 15");
  EXPECT_EQ(fonts.slots[5]->family_name(), "Rubik");
  // Slot 2 is the same file at weight 500: Inter's weight axis widens it.
  const std::uint32_t m = fonts.slots[1]->glyph_index(U'm');
  // The advance of one letter tells the weights apart: slot 3 matches slot 1, slot 2 is wider. One
  // glyph index serves all three slots because they are faces of the same file.
  EXPECT_GT(fonts.slots[2]->advance_per_em(m), fonts.slots[1]->advance_per_em(m));
  EXPECT_EQ(fonts.slots[3]->advance_per_em(m), fonts.slots[1]->advance_per_em(m));

  const UiFonts& bare = without_system();
  for (std::uint8_t slot : {1, 2, 3}) {
    EXPECT_FALSE(bare.slots[slot]);
    // Comparing addresses shows that an empty slot gives slot 0's own face, not a copy of it.
    EXPECT_EQ(&slot_face(bare, slot), &*bare.slots[0]);
  }
}

// The three system slots are faces over one copy of the file's bytes: it is read once.
TEST(Fonts, TheSystemFontIsReadOnceForItsThreeSlots) {
  int reads = 0;
  const UiFonts fonts = load_ui_fonts([&reads](const std::string& path) {
    // Counts every path asked for, found or not, so a total of 1 also means that the first path
    // tried held the font.
    ++reads;
    return read_font_file(path);
  });
  ASSERT_TRUE(fonts.slots[1] && fonts.slots[2] && fonts.slots[3]);
  EXPECT_EQ(reads, 1);
}

TEST(Fonts, TheSystemFontReaderIsTakenOnlyBeforeTheFontsAreUsed) {
  UiFonts fonts = load_ui_fonts({});
  ASSERT_TRUE(set_system_font_reader(fonts, {}));  // no reader: nothing changes
  EXPECT_FALSE(fonts.slots[1]);
  ASSERT_TRUE(set_system_font_reader(fonts, read_font_file));
  ASSERT_TRUE(fonts.slots[1] && fonts.slots[2] && fonts.slots[3]);
  EXPECT_EQ(fonts.slots[1]->family_name(), "Inter");
  EXPECT_FALSE(set_system_font_reader(fonts, read_font_file));  // filled already

  // One measured advance is enough to put the fonts in use. From then on a reader is refused with
  // an error and the system slots stay empty.
  UiFonts used = load_ui_fonts({});
  (void)glyph_advance(used, U'a', 0);
  const Status late = set_system_font_reader(used, read_font_file);
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error().message, "the system font came after the fonts were in use");
  EXPECT_FALSE(used.slots[1]);
}

TEST(Fonts, FirstFontPassesOverMissingAndBrokenFiles) {
  TempFolder folder;
  const std::string broken = (folder.path() / "broken.ttf").string();
  write_file_bytes(broken, "not a font at all");
  const std::string missing = (folder.path() / "missing.ttf").string();
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The two bad paths come first, so reaching the third proves that both were passed over. The
  // views point into the strings above, which must outlive them.
  const std::array<std::string_view, 3> paths{missing, broken, dejavu};
  auto face = first_font(paths, read_font_file);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->family_name(), "DejaVu Sans");
  EXPECT_FALSE(first_font(std::span(paths).first(2), read_font_file));
  EXPECT_FALSE(FontFace::parse("not a font"));
}

TEST(Fonts, FaceRule) {
  struct Case {
    const UiFonts* fonts;
    LookState look;
    TextStyle style;
    FaceChoice expected;
  };
  const UiFonts* sys = &with_system();
  const UiFonts* bare = &without_system();
  // Each expected pair is the slot and the pixel size. Slot 0 is wanted at 16 or 32, so a row with
  // bare fonts changes size as well as slot: a Native title goes from {3, 28} to {0, 32}.
  // See-through moves body and label text from slot 1 to slot 2.
  const Case cases[] = {
      {sys, look(Font::Pixel), BODY, {0, 16}},
      {sys, look(Font::Pixel), TITLE, {0, 32}},
      {sys, look(Font::Mixed), TITLE, {0, 32}},
      {sys, look(Font::Mixed), LABEL, {0, 16}},
      {sys, look(Font::Mixed), BODY, {1, 14}},
      {sys, look(Font::Mixed, true), BODY, {2, 14}},
      {bare, look(Font::Mixed), BODY, {0, 16}},
      {sys, look(Font::Native), TITLE, {3, 28}},
      {sys, look(Font::Native), LABEL, {1, 12}},
      {sys, look(Font::Native), BODY, {1, 14}},
      {sys, look(Font::Native, true), BODY, {2, 14}},
      {sys, look(Font::Native, true), LABEL, {2, 12}},
      {bare, look(Font::Native), TITLE, {0, 32}},
      {bare, look(Font::Native), LABEL, {0, 16}},
      {bare, look(Font::Native, true), BODY, {0, 16}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pick_face(*c.fonts, c.look, c.style.size, c.style.kind), c.expected)
        << "font " << int(c.look.font) << " see-through " << c.look.see_through << " kind " << int(c.style.kind);
  }
  // Display and card text never changes.
  for (const UiFonts* fonts : {sys, bare})
    for (Font font : {Font::Pixel, Font::Mixed, Font::Native})
      for (bool see_through : {false, true}) {
        EXPECT_EQ(pick_face(*fonts, look(font, see_through), DISPLAY.size, DISPLAY.kind), (FaceChoice{4, 27}));
        EXPECT_EQ(pick_face(*fonts, look(font, see_through), CARD_26.size, CARD_26.kind), (FaceChoice{5, 26}));
      }
}

TEST(Fonts, MissingCharacterFallsBackToThePixelFontAtTheStyleSize) {
  UiFonts fonts = load_ui_fonts(read_font_file);
  const LookState native = look(Font::Native);
  const char32_t fish = U'\u9B5A';  // 魚: Inter has no kanji
  EXPECT_FALSE(slot_has_glyph(fonts, fish, 1));
  // The style itself picks slot 1 at 14 pixels; the fallback is made for the single character, and
  // takes slot 0's size along with its face.
  EXPECT_EQ(char_metrics(fonts, fish, pick_face(fonts, native, BODY.size, BODY.kind), BODY.size).face,
            (FaceChoice{0, 16}));
  // For a text of one character the width is the advance per em times the pixel size of the face
  // used, plus 1: times 16 for the fish from slot 0, times 14 for the x from slot 1.
  EXPECT_FLOAT_EQ(text_width(fonts, native, "\u9B5A", BODY), glyph_advance(fonts, fish, 0) * 16.0f + 1.0f);
  EXPECT_FLOAT_EQ(text_width(fonts, native, "x", BODY), glyph_advance(fonts, U'x', 1) * 14.0f + 1.0f);
}

TEST(Fonts, VowelWithMacronMeasuresAsThePlainVowelAndIsCachedAsAsked) {
  UiFonts fonts = load_ui_fonts(read_font_file);
  // Glyph index 0 means that the font lacks the character. The rest of the test rests on that, so
  // it stops here if the font has gained one.
  ASSERT_EQ(slot_face(fonts, 0).glyph_index(U'\u0101'), 0u) << "DotGothic16 has its own a with macron";
  EXPECT_EQ(pixel_char(fonts, U'\u0101'), U'a');
  EXPECT_EQ(pixel_char(fonts, U'\u0100'), U'A');
  EXPECT_EQ(pixel_char(fonts, U'b'), U'b');
  EXPECT_FALSE(advance_cached(fonts, U'\u0101', 0));
  const float advance = glyph_advance(fonts, U'\u0101', 0);
  EXPECT_TRUE(advance_cached(fonts, U'\u0101', 0));
  // Must come before the plain vowel is measured below, since that call would cache it. The
  // advance is stored under the character asked for, not under the one that was measured in its
  // place.
  EXPECT_FALSE(advance_cached(fonts, U'a', 0));
  EXPECT_GT(advance, 0.0f);
  EXPECT_EQ(advance, glyph_advance(fonts, U'a', 0));
  EXPECT_TRUE(slot_has_glyph(fonts, U'\u0101', 1));  // Inter draws its own
  // The cache is the fonts' own: other fonts have learnt nothing.
  const UiFonts other = load_ui_fonts(read_font_file);
  EXPECT_FALSE(advance_cached(other, U'\u0101', 0));
}

}  // namespace
}  // namespace kelvane

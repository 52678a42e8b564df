/*
 * Measures, wraps and fits text set in the system fonts. The limits are mostly worked out from
 * measured widths, so the tests do not depend on the exact advances of a font. A measured width
 * counts one spacing after each glyph, the last included; the fitting rules ignore that last one,
 * which is why many limits below take 1 off.
 */
#include "text/text_layout.h"

#include <gtest/gtest.h>

#include "system_fonts.h"

namespace kelvane {
namespace {

using Lines = std::vector<std::string>;

class TextLayoutTest : public ::testing::Test {
 protected:
  // A LookState starts as Mixed; Pixel gives body and title text the same font, so the width test
  // can use slot 0 for both.
  void SetUp() override { look.font = Font::Pixel; }

  float measure(std::string_view text, const TextStyle& style) { return text_width(fonts, look, text, style); }
  Lines wrap(std::string_view text, const TextStyle& style, float max_width, std::size_t max_lines) {
    return wrap_text(fonts, look, text, style, max_width, max_lines);
  }
  std::string fit(std::string_view text, const TextStyle& style, float max_width) {
    return fit_text(fonts, look, text, style, max_width);
  }
  float advance(char32_t c, std::uint8_t slot) { return glyph_advance(fonts, c, slot); }

  UiFonts fonts = system_fonts();
  LookState look;
};

TEST_F(TextLayoutTest, WidthSumsAdvancesAndSpacing) {
  EXPECT_EQ(measure("", BODY), 0.0f);
  EXPECT_FLOAT_EQ(measure("W", BODY), advance(U'W', 0) * 16.0f + 1.0f);
  EXPECT_FLOAT_EQ(measure("WW", TITLE), 2 * (advance(U'W', 0) * 32.0f + 2.0f));
}

TEST_F(TextLayoutTest, TwoWordsShareALineUpToTheWidthPlusOneSpacing) {
  const float candidate = measure("ab cd", BODY);
  EXPECT_EQ(wrap("ab cd", BODY, candidate - 1, no_line_limit), (Lines{"ab cd"}));
  // One unit less than the text without its last spacing, so the second word moves down.
  EXPECT_EQ(wrap("ab cd", BODY, candidate - 2, no_line_limit), (Lines{"ab", "cd"}));
}

TEST_F(TextLayoutTest, WhiteSpaceRunsAndLineFeedsSeparateWordsLikeOneSpace) {
  for (float width : {0.0f, 40.0f, 90.0f, 400.0f}) {
    // The no-break space is a separator here too, like the tab and the line feed.
    EXPECT_EQ(wrap("  one \t two\n\u00a0three  ", BODY, width, no_line_limit),
              wrap("one two three", BODY, width, no_line_limit))
        << width;
  }
  EXPECT_EQ(wrap(" \n\t ", BODY, 100, no_line_limit), Lines{});
}

TEST_F(TextLayoutTest, LineLimitPutsTheRestOnTheLastLineCutWithAnEllipsis) {
  const std::string text = "aaaa bbbb cccc dddd eeee";
  const float width = measure("aaaa bbbb", BODY) - 1;
  ASSERT_EQ(wrap(text, BODY, width, no_line_limit).size(), 3u);
  const Lines two = wrap(text, BODY, width, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], "aaaa bbbb");
  // The rest is joined as one text before the cut, so the line can end inside a word.
  EXPECT_EQ(two[1], fit("cccc dddd eeee", BODY, width));
  EXPECT_TRUE(two[1].starts_with("cccc d"));
  EXPECT_TRUE(two[1].ends_with("\u2026"));
  EXPECT_EQ(wrap(text, BODY, width, 0), Lines{});
}

TEST_F(TextLayoutTest, NothingFitsAZeroWidth) {
  // Each word still gets a line, and the ellipsis stays although it is wider than the limit.
  EXPECT_EQ(wrap("ab cd", BODY, 0, no_line_limit), (Lines{"\u2026", "\u2026"}));
  EXPECT_EQ(wrap("ab cd", BODY, -5, no_line_limit), (Lines{"\u2026", "\u2026"}));
}

TEST_F(TextLayoutTest, TextWithoutSpacesIsOneLineCutToTheWidth) {
  const std::string sentence = "\u9B5A\u304C\u6CF3\u3044\u3067\u3044\u307E\u3059\u3002\u9B5A\u304C\u6CF3\u3044\u3067\u3044\u307E\u3059";
  // Lines break at white space only, so a long word is cut, not carried on.
  const Lines lines = wrap(sentence, BODY, 100, no_line_limit);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("\u2026"));
  EXPECT_LE(measure(lines[0], BODY) - 1, 100.0f);
}

TEST_F(TextLayoutTest, NativeWrapsLaterThanPixel) {
  const std::string text = "Pixel puts every word in the pixel font, and mixed puts pixel headings over clean text.";
  const std::size_t pixel = wrap(text, BODY, 200, no_line_limit).size();
  look.font = Font::Native;
  const std::size_t native = wrap(text, BODY, 200, no_line_limit).size();
  EXPECT_LT(native, pixel);
}

TEST_F(TextLayoutTest, FitText) {
  const float dots = measure("\u2026", BODY) - 1;
  const float ab = measure("ab", BODY);
  EXPECT_EQ(fit("", BODY, 0), "");
  EXPECT_EQ(fit("abc", BODY, measure("abc", BODY) - 1), "abc");  // as wide as the width plus one spacing
  EXPECT_EQ(fit("abc", BODY, measure("abc", BODY) - 1.01f), "a\u2026");
  EXPECT_EQ(fit("abcdef", BODY, ab + dots), "ab\u2026");
  // The limit above holds "ab" with its spacing plus the dots; a hundredth less drops the b.
  EXPECT_EQ(fit("abcdef", BODY, ab + dots - 0.01f), "a\u2026");
  EXPECT_EQ(fit("Wide", BODY, 3), "\u2026");
  // Each letter is two bytes in UTF-8, so the cut must fall between characters, not bytes.
  EXPECT_EQ(fit("\u0101\u0101\u0101\u0101", BODY, dots + measure("\u0101", BODY)), "\u0101\u2026");
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the UTF-8 helpers: strict validation, encoding and decoding, trimming, letter case and
 * the byte order mark. The ascii_ functions must leave bytes above 0x7F alone, while the Unicode
 * ones work on whole characters.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Utf8, Validity) {
  EXPECT_TRUE(is_valid_utf8("plain"));
  EXPECT_TRUE(is_valid_utf8("\xE2\x82\xAC \xF0\x9F\x90\x9F"));
  EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));          // overlong slash
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(is_valid_utf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(is_valid_utf8("\xE2\x82"));          // cut short
  // A continuation byte with no lead byte before it.
  EXPECT_FALSE(is_valid_utf8("\x80"));
}

TEST(Utf8, RoundTripAndLength) {
  std::string out;
  // One character for each encoded length, from one byte to four: ten bytes in all, but a length
  // of 4, since characters are counted.
  for (char32_t cp : {U'a', U'\u00E9', U'\u20AC', U'\U0001F41F'}) append_utf8(out, cp);
  EXPECT_EQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F");
  EXPECT_EQ(utf8_length(out), 4u);
  // decode_utf8 moves pos past what it read and returns nothing at the end, which stops the loop.
  std::size_t pos = 0;
  std::u32string back;
  while (auto cp = decode_utf8(out, pos)) back.push_back(*cp);
  EXPECT_EQ(back, U"a\u00E9\u20AC\U0001F41F");
}

TEST(Utf8, TrimUnicodeSpace) {
  EXPECT_EQ(trim_unicode("\xC2\xA0\xE3\x80\x80 koi\t\xE2\x80\xA9"), "koi");
  EXPECT_EQ(trim_unicode(" a b "), "a b");
  EXPECT_EQ(trim_unicode("\xE2\x80\x8B" "x"), "\xE2\x80\x8B" "x");  // zero-width space is not white space
  EXPECT_EQ(trim_unicode("   "), "");
  EXPECT_EQ(trim_ascii("\r\n x \x0B"), "x");
  // A no-break space is white space for trim_unicode, but not here.
  EXPECT_EQ(trim_ascii("\xC2\xA0x"), "\xC2\xA0x");
}

TEST(Utf8, CaseAndBom) {
  EXPECT_EQ(ascii_lower("Battery-Saver \xC3\x89"), "battery-saver \xC3\x89");
  EXPECT_TRUE(equals_ignore_ascii_case("Battery-Saver", "battery-saver"));
  // A common beginning isn't enough; the lengths must match too.
  EXPECT_FALSE(equals_ignore_ascii_case("on", "one"));
  EXPECT_EQ(skip_bom("\xEF\xBB\xBFkelvane"), "kelvane");
  EXPECT_EQ(skip_bom("kelvane"), "kelvane");
}


TEST(Utf8, UnicodeLowerMapsEveryLetter) {
  struct Case {
    std::string_view in, out;
  };
  const Case cases[] = {
      {"TANK Float", "tank float"},
      {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},           // ÉTÉ
      {"\xCE\xA3\xCE\x9F\xCE\xA6", "\xCF\x83\xCE\xBF\xCF\x86"},  // ΣΟΦ
      {"Zazirav's tips", "zazirav's tips"},
      {"a\xFF" "B", "a\xFF" "b"},  // a stray byte stays
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode_lower(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kelvane

// The toml++ our readers are built with (a copy of the installed headers, mended at configure time):
// its white-space test must answer for every code point, never fall through to an unreachable
// branch, since the parser asks it about ordinary text after a syntax fault.
#include <gtest/gtest.h>

#include <toml++/toml.h>

#include "base/toml_record.h"

namespace kelvane {
namespace {

// Unicode's horizontal white space above ASCII, as TOML's library counts it.
bool listed_blank(char32_t c) {
  return c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

TEST(TomlLibrary, WhiteSpaceTableAnswersForEveryCodePoint) {
  int wrong = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (toml::impl::is_non_ascii_horizontal_whitespace(c) != listed_blank(c) && ++wrong < 5) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Found by fuzzing: a syntax fault followed by text in the ranges the table once left out
// (U+00A1..U+0499, U+2C8E..U+3087, U+FB26..U+FEFE) inside what would have been a string.
TEST(TomlLibrary, SyntaxFaultBeforeNonAsciiStringIsRefused) {
  const std::string_view texts[] = {
      std::string_view("seq  = 4\bvpek\"\x06=^^^^^^\x1d^pe\bv\xEF\xBB\xBEimSh\0\0\x7f\xB8\x06", 40),
      "a = 4\b \"caf\xC3\xA9\xE3\x80\x82\xEF\xBB\xBE\"\n",
      "a = [1,\n\"\xD0\xB6\xE2\xB4\x80\xEF\xB0\x80\"\n",
  };
  for (std::string_view text : texts) {
    auto value = parse_toml(text);
    ASSERT_FALSE(value.has_value()) << text;
    EXPECT_TRUE(value.error().message.starts_with("TOML parse error at line ")) << value.error().message;
  }
}

}  // namespace
}  // namespace kelvane

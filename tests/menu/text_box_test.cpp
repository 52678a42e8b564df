/*
 * Checks the filters that append typed text to a box, each with its own set of allowed characters
 * and a limit counted in characters, and the removal of the last character.
 */
#include "menu/text_box.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(TextBoxFilterTest, KeepWhatEachBoxTakes) {
  struct Case {
    void (*filter)(std::string&, std::string_view, std::size_t);
    std::string box;
    std::string typed;
    std::size_t limit;
    std::string expected;
  };
  // The limit is for the whole box, not for the typed part: with 127 of 128 in it, "yz" adds just
  // the y. Characters a filter refuses are left out and the rest still goes in.
  const Case cases[] = {
      {append_line_chars, "", "a\tb\nc\x7f\u0085d\u00e9", admin_passcode_box_limit, "abcd\u00e9"},
      {append_line_chars, std::string(127, 'x'), "yz", admin_passcode_box_limit, std::string(127, 'x').append("y")},
      {append_line_chars, std::string(128, 'x'), "y", admin_passcode_box_limit, std::string(128, 'x')},
      {append_line_chars, "\u00e9\u00e9", "abc", 4, "\u00e9\u00e9ab"},  // characters, not bytes
      {append_text_chars, "", "one\ntwo\r\tthree", 4000, "one\ntwothree"},
      {append_name_chars, "", "Zo\u00eb O'Neil-Smith Jr. #1!", 24, "Zo\u00eb O'Neil-Smith Jr. 1"},
      {append_name_chars, "", "\u65e5\u672c\u0661\u0662_", 24, "\u65e5\u672c\u0661\u0662"},
      {append_name_chars, "", std::string(30, 'a'), 24, std::string(24, 'a')},
      {append_plain_chars, "", "Reef-2 z\u00fc_b.c!", 24, "Reef-2 zbc"},
      {append_plain_chars, "", std::string(30, 'q'), name_box_limit, std::string(24, 'q')},
  };
  for (const Case& c : cases) {
    std::string box = c.box;
    c.filter(box, c.typed, c.limit);
    EXPECT_EQ(box, c.expected) << c.typed;
  }
}

// The two last letters take two and three bytes in UTF-8, so cutting a single byte would leave a
// broken one. The fourth call meets an empty box and changes nothing.
TEST(TextBoxFilterTest, BackspaceTakesAWholeCharacter) {
  std::string box = "a\u00e9\u65e5";
  remove_last_char(box);
  EXPECT_EQ(box, "a\u00e9");
  remove_last_char(box);
  EXPECT_EQ(box, "a");
  remove_last_char(box);
  remove_last_char(box);
  EXPECT_EQ(box, "");
}

}  // namespace
}  // namespace kelvane

/*
 * Checks how text is cut into lines, words and pieces. next_line and next_text_line take from the
 * front of a view and raise a line counter, and both view and counter must be passed on unchanged
 * from call to call. Lines and pieces treat emptiness differently: empty text has no lines but one
 * empty piece.
 */
#include "base/text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(SplitLines, LineEndsCarriageReturnsAndTheLastLine) {
  struct Case {
    std::string_view text;
    Pieces lines;
  };
  // A line ends at a line feed, and one carriage return just before it goes too; other spaces
  // stay.
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},  // a final line end starts no further line
      {"a\n\n", {"a", ""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\r\nb", {"a\r", "b"}},  // only the one just before the line feed goes
      {"a\rb\r", {"a\rb\r"}},      // no line feed, no line end
      {" a \n\tb", {" a ", "\tb"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

TEST(NextLine, NumbersEveryLineFromOne) {
  // The last line has no line feed but still counts, and the empty second line is returned rather
  // than skipped.
  std::string_view rest = "x\r\n\ny";
  std::uint32_t line = 0;
  std::vector<std::pair<std::string_view, std::uint32_t>> seen;
  while (auto next = next_line(rest, line)) seen.emplace_back(next->text, next->number);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string_view, std::uint32_t>>{{"x", 1}, {"", 2}, {"y", 3}}));
  // The call that finds nothing leaves the counter at the last line's number.
  EXPECT_EQ(line, 3u);
  EXPECT_TRUE(rest.empty());
}

TEST(NextTextLine, TrimsUnicodeSpaceAndCountsSkippedLines) {
  // U+00A0 and U+3000 around the words; a line of U+2003 alone is blank.
  std::string_view rest = "\xC2\xA0 first\xE3\x80\x80\r\n\n\xE2\x80\x83\r\n\tsecond  \n";
  // Starts at 0 because the counter is raised before a line is returned, so the first is number 1.
  std::uint32_t line = 0;
  auto first = next_text_line(rest, line);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->text, "first");
  EXPECT_EQ(first->number, 1u);
  auto second = next_text_line(rest, line);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->text, "second");
  EXPECT_EQ(second->number, 4u);
  EXPECT_FALSE(next_text_line(rest, line).has_value());
}

TEST(SplitWords, UnicodeSpaceSeparatesAndBrokenBytesStayInWords) {
  struct Case {
    std::string_view text;
    Pieces words;
  };
  // Some literals are split, as in "a\xC2\xA0" "b", because the b would otherwise be read as
  // another hex digit of the escape. "\xE2\x80" lacks the last byte of a three-byte character, so
  // it matches no space and stays in its word.
  const Case cases[] = {
      {"", {}},
      {" \t\r\n", {}},
      {"catch koi 12.5 40", {"catch", "koi", "12.5", "40"}},
      {"  a\t\tb  ", {"a", "b"}},
      {"a\xC2\xA0" "b\xE2\x80\x8A" "c\xE3\x80\x80" "d", {"a", "b", "c", "d"}},
      {"\xC3\xA9t\xC3\xA9 x", {"\xC3\xA9t\xC3\xA9", "x"}},
      {"a\xFF b\xE2\x80", {"a\xFF", "b\xE2\x80"}},  // not UTF-8: kept as word bytes
      {"a\xC2\x85" "b", {"a", "b"}},                 // U+0085, next line
  };
  for (const Case& c : cases) EXPECT_EQ(split_words(c.text), c.words) << c.text;
}

TEST(SplitAt, KeepsEveryPieceEmptyOnesIncluded) {
  struct Case {
    std::string_view text;
    Pieces pieces;
  };
  // There is always one piece more than there are separators: "a,b,,c" has three commas and gives
  // four pieces.
  const Case cases[] = {
      {"", {""}},
      {",", {"", ""}},
      {"a,b,,c", {"a", "b", "", "c"}},
      {",a,", {"", "a", ""}},
      {"a b", {"a b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_at(c.text, ','), c.pieces) << c.text;
}

TEST(Cut, FirstAndLastSeparator) {
  using Halves = std::pair<std::string_view, std::string_view>;
  EXPECT_EQ(cut_first("a:b:c", ':'), (Halves{"a", "b:c"}));
  EXPECT_EQ(cut_last("a:b:c", ':'), (Halves{"a:b", "c"}));
  // A separator alone gives two empty halves, which differs from nullopt, the answer when there is
  // none.
  EXPECT_EQ(cut_first(":", ':'), (Halves{"", ""}));
  EXPECT_EQ(cut_first("abc", ':'), std::nullopt);
  EXPECT_EQ(cut_last("", ':'), std::nullopt);
}

}  // namespace
}  // namespace kelvane

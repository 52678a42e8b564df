/*
 * Ties the fight enums to their words and to each pattern's dart length, through constant tables
 * that serve both writing and parsing.
 */
#include "catch/fight_words.h"

#include <array>

#include "base/utf8.h"
#include "base/word_table.h"

namespace kelvane {

namespace {

constexpr std::array<Spelling<Difficulty>, difficulty_count> difficulty_words{{
    {"first", Difficulty::First},
    {"beginner", Difficulty::Beginner},
    {"easy", Difficulty::Easy},
    {"medium", Difficulty::Medium},
    {"hard", Difficulty::Hard},
    {"epic", Difficulty::Epic},
    {"fierce", Difficulty::Fierce},
}};

struct PatternRow {
  Spelling<DartPattern> word;
  float length = 0.0f;
};

// Rows must stand in the order of the `DartPattern` values, because `pattern_length` uses the
// enum's number as the index. Word and length share a row, and `pattern_words` is drawn from here
// at compile time, so a new pattern is entered once.
constexpr std::array<PatternRow, 7> pattern_rows{{
    {{"dart", DartPattern::Dart}, 0.8f},
    {{"double", DartPattern::Double}, 1.2f},
    {{"zigzag", DartPattern::Zigzag}, 0.9f},
    {{"dive", DartPattern::Dive}, 0.85f},
    {{"glide", DartPattern::Glide}, 1.0f},
    {{"reverse", DartPattern::Reverse}, 0.9f},
    {{"tailflip", DartPattern::Tailflip}, 0.6f},
}};

constexpr auto pattern_words = [] {
  std::array<Spelling<DartPattern>, pattern_rows.size()> words{};
  for (std::size_t i = 0; i < pattern_rows.size(); ++i) words[i] = pattern_rows[i].word;
  return words;
}();

}  // namespace

std::string_view difficulty_word(Difficulty difficulty) { return written(difficulty, difficulty_words); }

std::string_view pattern_word(DartPattern pattern) { return written(pattern, pattern_words); }

std::optional<DartPattern> parse_personality(std::string_view text) {
  return match_any_case(trim_unicode(text), pattern_words);
}

float pattern_length(DartPattern pattern) {
  // A value past the last row gets the dart's 0.8 seconds instead of reading beyond the table.
  const auto code = static_cast<std::size_t>(pattern);
  return code < pattern_rows.size() ? pattern_rows[code].length : pattern_rows.front().length;
}

}  // namespace kelvane

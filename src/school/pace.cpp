/*
 * Converts the pace and size settings between text and enum values through one spelling table for
 * each kind. The parser and the writer of a kind share its table, so one row serves both
 * directions.
 */
#include "school/pace.h"

#include <array>

#include "base/word_table.h"

namespace kelvane {

namespace {

constexpr std::array<Spelling<Pace>, 4> pace_words{{
    {"auto", Pace::Auto},
    {"calm", Pace::Calm},
    {"lively", Pace::Lively},
    {"frantic", Pace::Frantic},
}};

// Two rows carry Sizes::Consistent, so unlike in pace_words a value does not point to a single row
// here.
constexpr std::array<Spelling<Sizes>, 4> sizes_words{{
    {"consistent", Sizes::Consistent},
    {"default", Sizes::Default},
    {"true", Sizes::True},
    {"even", Sizes::Consistent},
}};

}  // namespace

std::optional<Pace> parse_pace(std::string_view text) { return match_exact(text, pace_words); }

std::string_view word(Pace value) { return written(value, pace_words); }

std::optional<float> pace_crowd(Pace pace) {
  switch (pace) {
    case Pace::Auto: return std::nullopt;
    case Pace::Calm: return 0.0f;
    case Pace::Lively: return 0.5f;
    case Pace::Frantic: return 1.0f;
  }
  // Reached only by a value outside the four enumerators, such as one cast from a larger number,
  // which then counts as auto.
  return std::nullopt;
}

std::optional<Sizes> parse_sizes(std::string_view text) { return match_exact(text, sizes_words); }

std::string_view word(Sizes value) { return written(value, sizes_words); }

}  // namespace kelvane

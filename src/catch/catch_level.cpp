/*
 * Reads and writes catch levels through one table, so the two directions cannot disagree.
 */
#include "catch/catch_level.h"

#include <array>

#include "base/word_table.h"

namespace kelvane {

namespace {

// A level without a row here would make `word` end in `fatal`.
constexpr std::array<Spelling<CatchLevel>, 3> catch_level_words{{
    {"easy", CatchLevel::Easy},
    {"normal", CatchLevel::Normal},
    {"hard", CatchLevel::Hard},
}};

}  // namespace

std::optional<CatchLevel> parse_catch_level(std::string_view text) {
  return match_exact(text, catch_level_words);
}

std::string_view word(CatchLevel value) { return written(value, catch_level_words); }

}  // namespace kelvane

/*
 * Converts worm kinds to and from their words through one table, so both directions share the same
 * spellings.
 */
#include "visitors/worm_kind.h"

#include <array>

#include "base/word_table.h"

namespace kelvane {

namespace {

// A new kind needs its own row and a larger array size here.
constexpr std::array<Spelling<WormKind>, 7> worm_kind_words{{
    {"plain", WormKind::Plain},
    {"reef", WormKind::Reef},
    {"river", WormKind::River},
    {"coast", WormKind::Coast},
    {"ocean", WormKind::Ocean},
    {"glow", WormKind::Glow},
    {"golden", WormKind::Golden},
}};

}  // namespace

std::optional<WormKind> parse_worm_kind(std::string_view text) {
  return match_exact(text, worm_kind_words);
}

std::string_view word(WormKind value) { return written(value, worm_kind_words); }

}  // namespace kelvane

/*
 * Scores how alike two species are from facts and lengths, and caches the scores of all pairs in a
 * flat table. kinship_table is the cheap way in; species_kinship does the lookups afresh on each
 * call.
 */
#include "school/kinship.h"

#include "base/numeric.h"
#include "species/facts.h"
#include "species/sizes.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

constexpr float no_facts_kinship = 0.2f;

// A species without a typical length counts as 40 long.
float kinship_length(std::string_view slug) { return typical_length(slug).value_or(40.0f); }

}  // namespace

float species_kinship(std::size_t a, std::size_t b) {
  if (a == b) return 1.0f;
  const std::string_view slug_a = species(a).slug;
  const std::string_view slug_b = species(b).slug;
  const Fact* fact_a = find_fact(slug_a);
  const Fact* fact_b = find_fact(slug_b);
  if (fact_a == nullptr || fact_b == nullptr) return no_facts_kinship;
  const float la = kinship_length(slug_a);
  const float lb = kinship_length(slug_b);
  // Taking the larger quotient makes the score symmetric: lengths 60 and 20 give 3 either way, so
  // 0.35 in one zone and 0.1 across zones.
  const float ratio = max_num(la / lb, lb / la);
  if (ratio > 4.0f) return 0.0f;
  if (fact_a->zone == fact_b->zone) return ratio <= 2.0f ? 0.7f : 0.35f;
  return 0.1f;
}

KinshipTable build_kinship_table() {
  KinshipTable table{};
  constexpr std::size_t none = kinship_size - 1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::size_t row = i / kinship_size;
    const std::size_t column = i % kinship_size;
    table[i] = row == none || column == none ? no_facts_kinship : species_kinship(row, column);
  }
  return table;
}

const KinshipTable& kinship_table() {
  // The static local is built once, even when several threads make the first call.
  static const KinshipTable table = build_kinship_table();
  return table;
}

}  // namespace kelvane

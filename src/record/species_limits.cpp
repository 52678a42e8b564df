/*
 * Turns the plain-text limits table into rows and finds the row for a slug and fixture. Lines pass
 * one at a time through trimming, a five-word split and number reading, and the first bad one ends
 * the read, so a caller gets either every row or an error. The overload without arguments feeds
 * the built-in asset through the same reader.
 */
#include "record/species_limits.h"

#include <algorithm>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

Result<std::vector<SpeciesLimit>> read_species_limits(std::string_view text) {
  std::vector<SpeciesLimit> rows;
  std::uint32_t number = 0;
  while (auto line = next_line(text, number)) {
    const std::string_view trimmed = trim_unicode(line->text);
    // A '#' opens a comment only at the start of a line; after the numbers it would count as extra
    // words and fail the line.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const std::vector<std::string_view> fields = split_words(trimmed);
    if (fields.size() != 5) return fail("checks.txt line {}: slug fixture flip new area", line->number);
    // Only the fixture is checked against a known list: a misspelt slug reads without error and
    // simply matches no lookup.
    if (std::ranges::find(turntable_fixtures, fields[1]) == turntable_fixtures.end())
      return fail("checks.txt line {}: no fixture {}", line->number, fields[1]);
    std::array<double, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const std::optional<double> value = read_decimal_f64(fields[2 + i]);
      if (!value) return fail("checks.txt line {}: {} is not a number", line->number, fields[2 + i]);
      numbers[i] = *value;
    }
    rows.push_back({std::string(fields[0]), std::string(fields[1]), numbers[0], numbers[1], numbers[2]});
  }
  return rows;
}

Result<std::vector<SpeciesLimit>> read_species_limits() {
  return read_species_limits(builtin_asset("assets/species/checks.txt"));
}

const SpeciesLimit* find_species_limit(const std::vector<SpeciesLimit>& rows, std::string_view slug,
                                       std::string_view fixture) {
  auto found = std::ranges::find_if(rows, [&](const SpeciesLimit& row) { return row.slug == slug && row.fixture == fixture; });
  // The pointer goes into the caller's vector, so it holds only while that vector lives and is not
  // changed.
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace kelvane

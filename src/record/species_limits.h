#pragma once
// The species check's limits: assets/species/checks.txt, one row a species and turntable fixture
// with the highest flip%, new% and area it may show. Read from the built-in copy, never from disk.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

// The turntable fixtures, in the order the check films them.
inline constexpr std::array<std::string_view, 4> turntable_fixtures{"yaw", "pitch", "tail", "turn"};

struct SpeciesLimit {
  std::string slug;
  std::string fixture;  // yaw, pitch, tail or turn
  double flip = 0.0;    // percent
  double fresh = 0.0;   // new%
  double area = 0.0;    // points
};

// The rows of a limits text in file order; the first bad line ends the read with
// "checks.txt line {n}: ..." (every line counts, comments and blank lines too).
Result<std::vector<SpeciesLimit>> read_species_limits(std::string_view text);

// The rows of the built-in checks.txt.
Result<std::vector<SpeciesLimit>> read_species_limits();

// The first row for the slug and fixture (byte for byte), or none: a later duplicate is never seen.
const SpeciesLimit* find_species_limit(const std::vector<SpeciesLimit>& rows, std::string_view slug,
                                       std::string_view fixture);

}  // namespace kelvane

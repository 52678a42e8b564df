#pragma once
// The rows of assets/species/checks.txt made from a metrics.json of `kelvane --check-species all
// --record DIR`: each measure plus a quarter, rounded up to 0.05 (flip%, new%) or 0.5 (area).

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

namespace kelvane {

// A limit in thousandths from a measure written with three decimals: a quarter added, rounded up
// to `step` thousandths (50 for flip% and new%, 500 for area). Whole-number arithmetic, so 0.040
// gives exactly 0.05 and no float noise pushes a limit a step too high.
std::int64_t limit_thousandths(double measure, std::int64_t step);

// The whole checks.txt for the metrics text, species in table order. Rows the intake handed down
// are kept as they are; every other row is measured. Fails when metrics.json lacks a species or
// a fixture, or holds something that is no measure. `notes` gets one line for each kept row that
// the measure goes over (a rendering fault to look into).
Result<std::string> checks_text(std::string_view metrics_json, std::string& notes);

}  // namespace kelvane

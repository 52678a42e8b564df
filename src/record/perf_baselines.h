#pragma once
// The built-in frame-cost baselines (assets/perf-baseline.txt) that the performance check must stay
// within: for each GPU, school size and measure one value. The check's perf.txt has the same form,
// so a new section is a recorded run pasted in.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

struct PerfBaseline {
  std::string gpu;
  std::string measure;
  std::uint64_t agents = 0;
  double value = 0.0;
};

// The built-in file's rows in file order.
Result<std::vector<PerfBaseline>> read_perf_baselines();
// The same reading of any text (errors still name the built-in file).
Result<std::vector<PerfBaseline>> read_perf_baselines(std::string_view text);

// The first row for the GPU, size and measure (names compared byte for byte), or null.
const PerfBaseline* find_perf_baseline(std::span<const PerfBaseline> rows, std::string_view gpu,
                                       std::uint64_t agents, std::string_view measure);

// "100  cpu_ms        0.451": a row as perf.txt and the shipped file lay it out.
std::string perf_row(std::uint64_t agents, std::string_view measure, double value);

}  // namespace kelvane

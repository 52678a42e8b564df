/*
 * Parses baseline text into rows, looks a row up and formats one. A `gpu` line names the section
 * for the measure rows that follow it, so the order of lines matters, and the first malformed line
 * ends the reading with an error that carries its number. Lookup is a plain scan in file order.
 */
#include "record/perf_baselines.h"

#include <fmt/format.h>

#include <optional>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr std::string_view baselines_path = "assets/perf-baseline.txt";

}  // namespace

Result<std::vector<PerfBaseline>> read_perf_baselines() { return read_perf_baselines(builtin_asset(baselines_path)); }

Result<std::vector<PerfBaseline>> read_perf_baselines(std::string_view text) {
  std::vector<PerfBaseline> rows;
  std::optional<std::string> section;
  std::uint32_t number = 0;
  while (const std::optional<NumberedLine> line = next_line(text, number)) {
    std::string_view rest = line->text;
    if (const auto cut = cut_first(rest, '#')) rest = cut->first;
    rest = trim_ascii(rest);
    if (rest.empty()) continue;
    // The line is already trimmed, so a bare `gpu` does not match here and is refused below as a
    // one-word row.
    if (rest.size() >= 4 && rest.starts_with("gpu ")) {
      section = std::string(trim_ascii(rest.substr(4)));
      continue;
    }
    const std::vector<std::string_view> fields = split_words(rest);
    // With any other number of words than three both values stay empty, so the one test below
    // covers a wrong shape, an unreadable number and a row ahead of the first `gpu` line.
    const std::optional<std::uint64_t> agents = fields.size() == 3 ? read_whole_u64(fields[0]) : std::nullopt;
    const std::optional<double> value = fields.size() == 3 ? read_decimal_f64(fields[2]) : std::nullopt;
    if (!section || !agents || !value)
      return fail("{} line {}: want `<agents> <measure> <value>` under a `gpu <name>` line", baselines_path,
                  line->number);
    rows.push_back(PerfBaseline{*section, std::string(fields[1]), *agents, *value});
  }
  return rows;
}

const PerfBaseline* find_perf_baseline(std::span<const PerfBaseline> rows, std::string_view gpu,
                                       std::uint64_t agents, std::string_view measure) {
  for (const PerfBaseline& row : rows) {
    if (row.gpu == gpu && row.agents == agents && row.measure == measure) return &row;
  }
  return nullptr;
}

std::string perf_row(std::uint64_t agents, std::string_view measure, double value) {
  return fmt::format("{:<4} {:<13} {:.3f}\n", agents, measure, value);
}

}  // namespace kelvane

#include "cli/arrange_option.h"

#include <nlohmann/json.hpp>

#include "base/decimal.h"
#include "base/text_line.h"
#include "base/capped_value.h"
#include "school/figure_args.h"

namespace kelvane {

namespace {

// The JSON reader quotes the token it stopped at ("...; last read: 'TOKEN'", maybe followed by
// "; expected X", or "number overflow parsing 'TOKEN'"), and that token can be most of a huge
// value: it is capped like any quoted value.
std::string json_message(std::string_view what) {
  constexpr std::string_view markers[] = {"; last read: '", "number overflow parsing '"};
  constexpr std::string_view expected = "'; expected ";
  constexpr std::size_t longest_expected = 40;  // the names of the reader's tokens are short
  for (std::string_view marker : markers) {
    const std::size_t found = what.find(marker);
    if (found == std::string_view::npos) continue;
    const std::size_t token = found + marker.size();
    std::size_t end = what.rfind(expected);
    if (end == std::string_view::npos || end < token || what.size() - end > longest_expected) {
      if (!what.ends_with('\'') || what.size() - 1 < token) break;
      end = what.size() - 1;
    }
    return std::string(what.substr(0, token)) + capped_value(what.substr(token, end - token)) +
           std::string(what.substr(end));
  }
  return std::string(what);
}

}  // namespace

Result<TimedFigure> parse_arrange(std::string_view value) {
  const auto cut = cut_first(value, ':');
  if (!cut) return fail("--arrange takes S:JSON");
  const std::optional<double> seconds = read_decimal_f64(cut->first);
  if (!seconds || !(*seconds >= 0 && *seconds <= 3600)) {
    return fail("--arrange's S is 0 to 3600 seconds");
  }
  nlohmann::json args;
  try {
    args = nlohmann::json::parse(cut->second);
  } catch (const nlohmann::json::exception& e) {
    return fail("--arrange's JSON: {}", json_message(e.what()));
  }
  // The command line draws for a tank of 1000 x 600 points.
  Result<FigureRequest> request = parse_figure_args(args, 1000.0f, 600.0f);
  if (!request) return fail("--arrange: {}", request.error().message);
  return TimedFigure{*seconds, std::move(*request), std::string(cut->second)};
}

}  // namespace kelvane

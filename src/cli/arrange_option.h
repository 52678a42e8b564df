#pragma once
// --arrange S:JSON: a figure the school draws S seconds into a recording. Its JSON reader stays in
// this file's .cpp so the rest of the command line never sees nlohmann.

#include <string>
#include <string_view>

#include "base/error.h"
#include "school/figure_request.h"

namespace kelvane {

struct TimedFigure {
  double seconds = 0;
  FigureRequest request;
  std::string json;  // as given: a recording reads it again against its own tank when it fires
  friend bool operator==(const TimedFigure&, const TimedFigure&) = default;
};

// The value cut at the first ":": S from 0 to 3600, then the arrange_fish arguments of the link's
// figure reader, for a tank of 1000 x 600 points. Each failure is the option's own sentence.
Result<TimedFigure> parse_arrange(std::string_view value);

}  // namespace kelvane

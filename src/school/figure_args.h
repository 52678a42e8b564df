#pragma once
// The reader of a figure request from JSON arguments. One reader serves the link's arrange tool, the
// command line and scripted recordings, so its keys, limits and messages live only here. Apart from
// the record, which the world holds: the world's many users need no JSON declarations.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "base/error.h"
#include "school/figure_request.h"

namespace kelvane {

// Reads the arguments object (keys points, rows, text, gap, layers, at, around, spin, hold,
// release; null counts as absent) for a window of `width` x `height` points. The first failing
// check answers with its message; nothing is looked at after it.
Result<FigureRequest> parse_figure_args(const nlohmann::json& args, float width, float height);
// The same from the arguments' JSON text, which counts as null when it does not parse: for a
// caller that kept the text and would otherwise compile the JSON reader for this one call.
Result<FigureRequest> parse_figure_args_text(std::string_view json, float width, float height);

}  // namespace kelvane

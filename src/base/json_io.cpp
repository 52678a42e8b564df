/*
 * Holds the two plain parses, which differ in whether bad text throws.
 */
#include "base/json_io.h"

#include <nlohmann/json.hpp>

namespace kelvane {

using nlohmann::json;

json json_or_discarded(std::string_view text) { return json::parse(text, nullptr, false); }

json parse_json(std::string_view text) { return json::parse(text); }

}  // namespace kelvane

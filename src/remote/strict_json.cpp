#include "remote/strict_json.h"

#include <nlohmann/json.hpp>

namespace kelvane {

using nlohmann::json;

namespace {

// Whether the text, read as JSON, nests arrays and objects at most `max_depth` deep. Looks only at
// brackets outside strings, so a line nested far too deep is refused before any parser recurses.
bool json_depth_within(std::string_view text, std::size_t max_depth) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > max_depth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace

bool parse_strict_json(std::string_view text, json& out) {
  // nlohmann would pass over a byte-order mark; it is no JSON white space.
  if (text.starts_with("\xEF\xBB\xBF")) return false;
  if (!json_depth_within(text, json_max_depth)) return false;
  out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

std::string compact_json(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace kelvane

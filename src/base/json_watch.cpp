#include "base/json_io.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

// The parse with a watch on keys, apart from json_io.cpp's plain parses: each builds its own half
// of nlohmann's parser (the callback's and the plain one's).

namespace kelvane {

using nlohmann::json;

json parse_json_watching_keys(std::string_view text, std::optional<std::string>& duplicate) {
  std::vector<std::set<std::string>> open;
  json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: open.emplace_back(); break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && !duplicate) {
          duplicate = parsed.get<std::string>();
        }
        break;
      default: break;
    }
    return true;
  };
  return json::parse(text.begin(), text.end(), callback);
}

}  // namespace kelvane

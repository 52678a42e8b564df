#include "base/json_io.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelvane {

using nlohmann::json;

json json_or_discarded(std::string_view text) { return json::parse(text, nullptr, false); }

json parse_json(std::string_view text) { return json::parse(text); }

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

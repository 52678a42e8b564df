/*
 * Parses the JSON text a test passes in, hands it to the link client's calls and turns forwarded
 * answers back into text.
 */
#include "link_calls.h"

#include <nlohmann/json.hpp>

namespace kelvane::fake_game {

using json = nlohmann::json;

// A link failure comes back as its reason, while malformed args throw from json::parse before
// anything is sent.
std::expected<std::string, std::string> forward_call(LinkConnection& link, std::string_view tool,
                                                     std::string_view args) {
  auto answer = forward_tool_call(link, tool, json::parse(args));
  if (!answer) return std::unexpected(answer.error());
  return answer->dump();
}

std::optional<std::string> request_size_refusal(std::uint64_t max_line, std::string_view tool, std::string_view args) {
  return check_request_size(max_line, tool, json::parse(args));
}

ToolResult answer_result(std::string_view answer) { return answer_to_result(json::parse(answer)); }

}  // namespace kelvane::fake_game

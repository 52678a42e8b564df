#include "remote/claude_school.h"

// The reading half of claude_school.h: `claude agents --json`'s output, read as JSON here alone.

#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "remote/strict_json.h"

namespace kelvane {

using json = nlohmann::json;

namespace {

// The last name in a folder path, either slash separating them; empty for a root, a drive ("C:\\"),
// "." or "..".
std::string_view last_component(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  const auto cut = path.find_last_of("/\\");
  const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  const bool drive = cut == std::string_view::npos && last.size() == 2 && last[1] == ':' &&
                     ((last[0] >= 'A' && last[0] <= 'Z') || (last[0] >= 'a' && last[0] <= 'z'));
  if (drive || last == "." || last == "..") return {};
  return last;
}

}  // namespace

std::optional<ClaudeAgent> read_agent_entry(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto session = entry.find("sessionId");
  if (session == entry.end() || !session->is_string()) return std::nullopt;
  auto id = clean_agent_text(session->get<std::string>());
  if (!id) return std::nullopt;
  ClaudeAgent agent;
  agent.id = std::move(*id);
  agent.group = "claude-code";
  if (const auto cwd = entry.find("cwd"); cwd != entry.end() && cwd->is_string()) {
    const std::string path = cwd->get<std::string>();
    const std::string_view last = last_component(path);
    if (is_valid_utf8(last)) {
      if (auto group = clean_agent_text(last)) agent.group = std::move(*group);
    }
  }
  if (const auto started = entry.find("startedAt"); started != entry.end() && started->is_number_unsigned())
    agent.started = started->get<std::uint64_t>() / 1000;
  if (const auto status = entry.find("status"); status != entry.end() && status->is_string()) {
    const std::string text = status->get<std::string>();
    if (text == "waiting") {
      agent.state = "blocked";
    } else if (text == "busy") {
      agent.state = "working";
    } else {
      agent.state = clean_agent_text(text);
    }
  }
  return agent;
}

Result<std::string> claude_school_from_output(std::string_view bytes, std::uint64_t updated) {
  // Read as strictly as every other JSON from outside: no NUL cutting the text short, no nesting
  // past what any list of sessions needs.
  json list;
  if (!parse_strict_json(bytes, list)) {
    return fail("claude agents --json is not JSON: not one strict JSON value (nested at most {} deep, no NUL byte)",
                json_max_depth);
  }
  if (!list.is_array()) return fail("claude agents --json is not a list");
  std::vector<ClaudeAgent> agents;
  for (const json& entry : list) {
    if (agents.size() == claude_school_max_agents) break;
    if (auto agent = read_agent_entry(entry)) agents.push_back(std::move(*agent));
  }
  return claude_school_text(agents, updated);
}

}  // namespace kelvane

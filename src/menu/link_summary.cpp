/*
 * Builds the texts the menu shows for the agent link, from their arguments alone.
 */
#include "menu/link_summary.h"

#include <algorithm>

#include <fmt/format.h>

namespace kelvane {

std::optional<std::string> agent_pill_text(LinkLevel level, std::span<const std::string> agents) {
  if (level == LinkLevel::Off) return std::nullopt;
  const std::string_view word = level == LinkLevel::Watch ? "watching" : "admin";
  std::vector<std::string_view> names;
  for (const std::string& agent : agents) {
    // Repeats are dropped and first-seen order is kept, so A, B, A at Watch gives "A +1 are
    // watching".
    if (std::ranges::find(names, agent) == names.end()) names.push_back(agent);
  }
  if (names.empty()) return std::nullopt;
  if (names.size() == 1) return fmt::format("{} is {}", names.front(), word);
  return fmt::format("{} +{} are {}", names.front(), names.size() - 1, word);
}

std::string add_client_line(std::optional<std::string_view> program) {
  std::string shown = program ? std::string(*program) : std::string("kelvane");
  // A path with a space must stay one word on the command line.
  if (shown.find(' ') != std::string::npos) shown = fmt::format("\"{}\"", shown);
  return fmt::format("claude mcp add kelvane -- {} --mcp", shown);
}

}  // namespace kelvane

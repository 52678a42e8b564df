#pragma once
// The agent link as the menu shows it, in a header of its own: the App's side of the link keeps one
// without reading the whole menu state.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/words.h"

namespace kelvane {

// One agent connected through the link: its connection's id and the name it greeted with.
struct ConnectedAgent {
  std::uint64_t id = 0;
  std::string name;
};

// The agent link as the panel shows it: the level in force and the agents connected, in the order
// they greeted.
struct LinkSummary {
  LinkLevel level = LinkLevel::Off;
  std::vector<ConnectedAgent> agents;
};

std::vector<std::string> agent_names(const LinkSummary& link);

// "name is watching", "name is admin" or "name +N are admin" for the agents connected through the
// link (in the order they connected; one name counted once); nothing when the link is off or no
// agent is connected.
std::optional<std::string> agent_pill_text(LinkLevel level, std::span<const std::string> agents);

// "claude mcp add kelvane -- {program} --mcp": the line that adds this program to Claude Code as an
// MCP server. The program's own path, in double quotes when it holds a space; "kelvane" when the
// path is not known (and always in a recording).
std::string add_client_line(std::optional<std::string_view> program);

}  // namespace kelvane

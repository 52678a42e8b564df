#pragma once
// The agent link as the menu shows it, in a header of its own: the App's side of the link keeps one
// without reading the whole menu state.

#include <cstdint>
#include <string>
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

}  // namespace kelvane

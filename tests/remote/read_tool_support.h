#pragma once
// Calls a read tool's handler straight over a synthetic snapshot, and makes fish rows.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "remote/link_state.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"

namespace kelvane::read_test {

using json = nlohmann::json;

inline ToolAnswer call_tool(ToolHandler handler, const TankSnapshot& snapshot, const json& args = json::object()) {
  LinkState link;
  const ToolCall call{std::make_shared<const TankSnapshot>(snapshot), args, link, [] { return true; },
                      ToolTier::Watch};
  return handler(call);
}

inline FishRow fish(std::string key, std::uint64_t species = 0, float x = 0.0f, float y = 0.0f,
                    std::uint8_t kind = 1, std::string school = "") {
  FishRow row;
  row.key = std::move(key);
  row.species = species;
  row.x = x;
  row.y = y;
  row.kind = kind;
  row.school = std::move(school);
  row.alpha = 1.0f;
  row.size = 1.0f;
  return row;
}

}  // namespace kelvane::read_test

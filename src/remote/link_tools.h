#pragma once
// The agent link's tool table: what a tool needs, what its handler gets and gives back, and the 15
// rows in the order agents see them.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kelvane {

struct LinkState;
struct TankSnapshot;

// The level a tool needs and a connection is granted.
enum class ToolTier : std::uint8_t { Watch, Admin };
std::string_view word(ToolTier tier);

enum class ErrorCode : std::uint8_t { Refused, Unavailable, NotAllowed, Busy, RateLimited, BadArgs, NoSuchFish };
std::string_view word(ErrorCode code);

// A tool's failure: one line of lower-case plain words and its code.
struct LinkError {
  std::string message;
  ErrorCode code = ErrorCode::BadArgs;
  friend bool operator==(const LinkError&, const LinkError&) = default;
};

// What every handler receives.
struct ToolCall {
  std::shared_ptr<const TankSnapshot> snapshot;  // current when the request was taken
  const nlohmann::json& args;                    // always an object
  LinkState& link;
  std::function<bool()> peer_alive;  // whether the agent is still connected
  ToolTier tier = ToolTier::Watch;   // what the level grants at this request
};

using ToolAnswer = std::expected<nlohmann::json, LinkError>;
using ToolHandler = ToolAnswer (*)(const ToolCall& call);

struct LinkTool {
  std::string_view name;
  std::string_view description;
  std::string_view input_schema;  // compact JSON text
  ToolHandler handler = nullptr;
  ToolTier tier = ToolTier::Watch;
};

// The 15 rows, built once.
std::span<const LinkTool> link_tool_table();

// The row of that name, compared byte for byte; nullptr when there is none.
const LinkTool* find_link_tool(std::span<const LinkTool> tools, std::string_view name);

}  // namespace kelvane

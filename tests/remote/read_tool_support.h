#pragma once
// Calls a tool's handler straight over a synthetic snapshot, and makes fish rows. The call is
// compiled once (read_tool_support.cpp): a test gives the args as JSON text and reads the answer
// through the tests' JSON reader, so it needs no nlohmann header of its own.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_text.h"
#include "json_fields.h"
#include "remote/link_state.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"

namespace kelvane::read_test {

using test::JsonFields;

using ToolRead = std::expected<JsonFields, LinkError>;

// Call these qualified (read_test::call_tool): an unqualified call with a handler looks through the
// handler's answer type, which needs the JSON header this unit does without.

// The tool's answer over that snapshot, given args (a JSON object's text), at the watch tier.
ToolRead call_tool(ToolHandler handler, const TankSnapshot& snapshot, std::string_view args = "{}");

// A steering tool's call at the admin tier: its answer and the commands it sent the game.
struct Steered {
  ToolRead answer;
  std::vector<LinkCommand> sent;
};
Steered call_steering(ToolHandler handler, const TankSnapshot& snapshot, std::string_view args = "{}");

// One fish row as list_fish and get_fish write it (JSON text).
std::string written_fish_row(const FishRow& row);
// One setting as get_settings writes it (JSON text).
std::string written_setting(std::string_view name, std::string_view value);
// A number as the tools round and write it (JSON text).
std::string written_rounded(float value, int decimals);

// The text as one JSON string.
inline std::string quoted(std::string_view text) {
  std::string out;
  json_escape(out, text);
  return out;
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

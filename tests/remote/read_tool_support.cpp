// A read tool's call for the tests (read_tool_support.h), compiled once.
#include "read_tool_support.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "remote/fish_tools.h"
#include "remote/get_tank.h"
#include "remote/link_state.h"
#include "remote/settings_tools.h"

namespace kelvane::read_test {

namespace {

// Each call gets a LinkState of its own, so the commands found in it afterwards can only come from
// this handler.
Steered called(ToolHandler handler, const TankSnapshot& snapshot, std::string_view args, ToolTier tier) {
  LinkState link;
  // args must be valid JSON: parse throws on anything else, and the test then fails with that
  // exception.
  const nlohmann::json parsed = nlohmann::json::parse(args);
  // The snapshot is copied, so the caller's own stays untouched and may be changed for the next
  // call.
  const ToolCall call{std::make_shared<const TankSnapshot>(snapshot), parsed, link, [] { return true; }, tier};
  const ToolAnswer answer = handler(call);
  Steered out{answer ? ToolRead(JsonFields(answer->dump())) : std::unexpected(answer.error()), {}};
  // The commands are copied out because link ends with this function.
  out.sent.assign(link.commands.begin(), link.commands.end());
  return out;
}

}  // namespace

// Watch is the lower tier, and any commands sent are dropped; use call_steering to see them.
ToolRead call_tool(ToolHandler handler, const TankSnapshot& snapshot, std::string_view args) {
  return called(handler, snapshot, args, ToolTier::Watch).answer;
}

Steered call_steering(ToolHandler handler, const TankSnapshot& snapshot, std::string_view args) {
  return called(handler, snapshot, args, ToolTier::Admin);
}

// dump writes compact text with the keys in alphabetical order, the form the tests' expected
// strings have.
std::string written_fish_row(const FishRow& row) {
  return fish_row(row).dump();
}

std::string written_setting(std::string_view name, std::string_view value) {
  return setting_json(name, value).dump();
}

std::string written_rounded(float value, int decimals) { return rounded(value, decimals).dump(); }

}  // namespace kelvane::read_test

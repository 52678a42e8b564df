#pragma once
// get_settings, every saved setting as the settings file writes it with the values it takes, and
// get_frame_stats, what frames cost lately. Both read only the call's snapshot and cannot fail.

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "remote/link_tools.h"

namespace kelvane {

struct SettingDescriptor {
  std::string_view name;     // as the settings file writes it
  std::string_view allowed;  // the values it takes, in plain words
};

// The allowed text of the first row of that name; none when no row names it.
std::optional<std::string_view> setting_allowed(std::string_view name);

// One setting line's name and value text in, its answer object out: true/false and signed 64-bit
// integers typed, everything else a string.
nlohmann::json setting_json(std::string_view name, std::string_view value);

ToolAnswer get_settings(const ToolCall& call);
ToolAnswer get_frame_stats(const ToolCall& call);

}  // namespace kelvane

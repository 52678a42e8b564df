#pragma once
// Environment switches. Every KELVANE_<NAME> switch falls back to the older QUORL_<NAME>, but only
// when KELVANE_<NAME> is not set at all (set to empty still counts as set). Nothing is cached.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

std::optional<std::string> read_env(std::string_view name);

// A variable read under its own name only (APPDATA-like inputs, KELVANE_ADMIN_PASSCODE, ...).
std::optional<std::string> read_env_exact(std::string_view full_name);

// Test mode: KELVANE_PLAYTEST is "1", or "true" in any case.
bool test_mode();

}  // namespace kelvane

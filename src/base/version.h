#pragma once
// The program's version: the session record's header, the agent servers' `serverInfo` and the About
// page all give this one text.

#include <string_view>

namespace kelvane {

inline constexpr std::string_view kelvane_version = "0.5.7";

}  // namespace kelvane

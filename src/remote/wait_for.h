#pragma once
// wait_for, the link's one blocking tool: sleeps on the snapshot cell until a running counter grows
// past the one the call was handed, or the frame reaches the one asked, or the time is up.

#include <chrono>

#include "remote/link_tools.h"

namespace kelvane {

inline constexpr double wait_for_default_seconds = 30.0;
inline constexpr double wait_for_most_seconds = 60.0;
// The longest sleep between two looks at the stop flag and the peer.
inline constexpr std::chrono::milliseconds wait_for_slice{250};

ToolAnswer wait_for(const ToolCall& call);

}  // namespace kelvane

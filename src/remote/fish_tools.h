#pragma once
// The fish tools of the link: list_fish pages through the fish in key order, get_fish gives one fish,
// count_fish counts them by kind and species. Each reads only the call's snapshot.

#include <nlohmann/json_fwd.hpp>

#include "remote/link_tools.h"

namespace kelvane {

struct FishRow;

// Longest row text one list_fish page carries, each row counted with one byte more.
inline constexpr std::size_t fish_page_max_bytes = 61'440;

// One fish as list_fish and get_fish write it.
nlohmann::json fish_row(const FishRow& row);

ToolAnswer list_fish(const ToolCall& call);
ToolAnswer get_fish(const ToolCall& call);
ToolAnswer count_fish(const ToolCall& call);

}  // namespace kelvane

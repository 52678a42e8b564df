#pragma once
// get_visitors (the wild visitors, the visitor clock and the bank), get_collection and list_species,
// read from the call's snapshot. None can fail.

#include <nlohmann/json_fwd.hpp>

#include "remote/link_tools.h"

namespace kelvane {

struct TankSnapshot;
struct VisitorRow;

// One visitor with its place and freeze from the fish row of the same key (null without one).
nlohmann::json visitor_json(const VisitorRow& row, const TankSnapshot& snapshot);

ToolAnswer get_visitors(const ToolCall& call);
ToolAnswer get_collection(const ToolCall& call);
ToolAnswer list_species(const ToolCall& call);

}  // namespace kelvane

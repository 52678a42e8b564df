#pragma once
// The four admin tools that steer the game: the visitor clock and stay, clearing the visitors and
// drawing the school into a figure. Each checks its arguments against the call's snapshot, answers
// from it at once and sends one command the game applies between frames; a read sends none.

#include "remote/link_tools.h"

namespace kelvane {

ToolAnswer visitor_clock(const ToolCall& call);
ToolAnswer visitor_stay(const ToolCall& call);
ToolAnswer clear_visitors(const ToolCall& call);
ToolAnswer arrange_fish(const ToolCall& call);

}  // namespace kelvane

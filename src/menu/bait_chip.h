#pragma once
// The bait chip beside the menu button while a bait session runs: the worms left, the bait kind
// and the countdown of the current minute ("3 LEFT · Reef · 0:42").

#include <string>

#include "ui/canvas.h"
#include "menu/menu_state.h"

namespace kelvane {

// The chip's two parts: the count and a space, then "LEFT · ", the kind with " · " (none for plain
// bait) and the time or "paused". Nothing while no session runs or Items is not offered.
struct BaitChipText {
  std::string first;
  std::string second;
};
std::optional<BaitChipText> bait_chip_text(const PanelInputs& in);

void draw_bait_chip(Canvas& canvas, const PanelRect& button, const PanelInputs& in);

}  // namespace kelvane

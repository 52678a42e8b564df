#pragma once
// The bait chip beside the menu button while a bait session runs: the worms left, the bait kind
// and the countdown of the current minute ("3 LEFT · Reef · 0:42").

#include <optional>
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

// Beside the menu button `button`; while the quick fan is open (`fan`: its zone) the chip stands
// just past the fan, away from the window's edge, so every fan button stays pressable.
void draw_bait_chip(Canvas& canvas, const PanelRect& button, const PanelInputs& in,
                    std::optional<PanelRect> fan = std::nullopt);

}  // namespace kelvane

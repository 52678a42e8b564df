#pragma once
// Which controls press when the pointer rests on them, and after how long. Controls that type text,
// capture keys, open a file dialog, send, confirm a destructive choice, quit or move the window need
// a click.

#include "menu/panel_action.h"

namespace kelvane {

struct RestPress {
  bool presses = false;
  float seconds = 0.0f;  // the rest time, when it presses
  bool operator==(const RestPress&) const = default;
};

RestPress hover_presses(const PanelAction& action);

}  // namespace kelvane

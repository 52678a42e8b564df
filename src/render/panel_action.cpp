#include "render/panel_action.h"

namespace kelvane {

bool action_eq(const PanelAction& a, const PanelAction& b) { return a == b; }
bool ui_id_eq(const PanelAction& a, const PanelAction& b) { return action_eq(a, b); }
bool same_action(const PanelAction& a, const PanelAction& b) { return action_eq(a, b); }

PanelAction clone_action(const PanelAction& action) { return action; }
PanelAction copy_panel_action(const PanelAction& action) { return clone_action(action); }

}  // namespace kelvane

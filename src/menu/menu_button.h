#pragma once
// The controls of the closed panel in the menu corner: the round menu button (a gear that fades
// in when the pointer moves), the quick fan of round buttons around it with the focus timer's
// options, the focus timer pill, the bank badge and the `HoverCog` zone along the window's edge.

#include <string>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"

namespace kelvane {

struct FanItem {
  QuickItem item = QuickItem::Aquarium;
  std::string label;
  PanelRect rect;
};

// The fan's angle between neighbours (degrees) and its radius for n buttons.
struct FanArc {
  float step = 0.0f;
  float radius = 104.0f;
};
FanArc fan_arc(std::size_t n);

// "m:ss" for the seconds left, rounded up to whole seconds.
std::string timer_text(float seconds_left);

// Aquarium, Collection, the focus timer, letting banked visitors in (with the bank on and holding
// one), Settings; placed on the arc inwards from the corner and held inside the window.
std::vector<FanItem> quick_fan_items(const PanelInputs& in);

struct FocusOption {
  std::string text;
  FocusAction action;
  PanelRect rect;
};

// "25 min" and "50 min" while the timer is idle, "stop" while it runs, beside the focus item.
std::vector<FocusOption> focus_options(const Canvas& canvas, const PanelInputs& in, const PanelRect& focus_item);

// The smallest rectangle that holds the menu button, the fan's buttons and the focus options shown.
PanelRect quick_fan_zone(const Canvas& canvas, const MenuState& menu, const PanelInputs& in);

// The fan with its zone, buttons, rest label and focus options.
void draw_quick_fan(Canvas& canvas, const MenuState& menu, const PanelInputs& in);

// The band at the window's edge around the menu button that answers with `HoverCog`.
PanelRect hover_cog_zone(const PanelInputs& in);

// Whether the menu button group is built: always with the panel closed; with it open only when the
// zone overlaps neither the panel nor the square over the button's column on the top row.
bool menu_button_group_shown(const MenuState& menu, const PanelInputs& in, const PanelRect& panel);

// The menu button's opacity from the opacity setting, a rest on the zone and the time since the
// pointer moved.
float menu_button_alpha(const MenuState& menu, const PanelInputs& in, const PanelFrame& frame);

void draw_menu_button(Canvas& canvas, const MenuState& menu, const PanelInputs& in);
void draw_focus_timer_pill(Canvas& canvas, const PanelInputs& in);
void draw_bank_badge(Canvas& canvas, const PanelInputs& in);
void draw_hover_cog_zone(Canvas& canvas, const PanelInputs& in);

}  // namespace kelvane

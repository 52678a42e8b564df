#pragma once
// Small glass pills of the panel frame that stand apart from the menu corner: the toast bubble
// where something happened, the centre note, the tries pill naming a rarity and the tries left, the agent pill
// naming the connected agents, and the keyboard focus ring.

#include <string>

#include "ui/canvas.h"
#include "menu/menu_state.h"

namespace kelvane {

// The toast shows while it is younger than 1.835 s, unless the glass look is 0 or animations are
// off (then it lasts until the world step drops it).
bool toast_shown(const MenuState& menu, const PanelInputs& in, std::uint32_t glass_look);
void draw_toast(Canvas& canvas, const MenuState& menu, const PanelInputs& in);
// The centre note in the toast's pill, its middle on the note's place, as wide as the tank allows
// (the toast's keeps to 320 points); it lasts until its age drops it. It opens as no group: it
// grows out of no control.
void draw_note(Canvas& canvas, const MenuState& menu, const PanelInputs& in);

// " · 1 try left", " · 3 tries left".
std::string tries_rest(std::uint32_t left);
void draw_tries_pill(Canvas& canvas, const MenuState& menu, const PanelInputs& in);

// A ring 2 points round the control that holds the keyboard focus; none when no region carries it
// or the scrolling body cut it.
void draw_focus_ring(Canvas& canvas, const MenuState& menu);

void draw_agent_pill(Canvas& canvas, const MenuState& menu, const PanelInputs& in);

}  // namespace kelvane

#pragma once
// The landing show: when a catch lands, a ring of small bubbles forms round the catch point and
// pops while the fish rises in its bubble with its card; when the fish is let go instead, a splash
// of sparkles spreads. The landing record is the landed catch's card (`SizeLabel`): its `state` 0
// lands in a bubble, 1 is the splash after the card closed at `closed_at`.

#include "ui/canvas.h"
#include "menu/cards/glance_marks.h"
#include "menu/menu_state.h"

namespace kelvane {

struct World;

// The ring bubbles' palette: clear, or dark in the look's strong text colour, picked by the ring
// style as the other bubbles are.
MaskPalette landing_palette(const LookState& look);

// One bubble of the ring at progress t: whole until 0.4, then four droplets flying from 5 to 9
// points out and fading; nothing outside [0, 1).
void draw_pop_bubble(Canvas& canvas, float x, float y, float t, const MaskPalette& palette);

// The whole show for the menu's card, in the aquarium's look: the bubble ring, then the card in
// the bubble or on its own and the splash.
void draw_landing(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& geometry);

}  // namespace kelvane

#pragma once
// The confirmation card: a small glass card beside where the pointer was when a dangerous action
// was pressed, with a title, a few lines and "no" and "yes". It is placed so that it never lies
// under the pointer, since controls press when the pointer rests on them; a compact card (title
// and buttons) stands in when no full card fits clear of it.

#include <span>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"

namespace kelvane {

struct ConfirmText {
  std::string title;
  std::vector<std::string> lines;  // one line of the body each
};

// The card's words for a confirmation, the body wrapped to `wrap` in the body style. `schools`
// are the saved schools' names, by index.
ConfirmText confirm_texts(UiFonts& fonts, const LookState& look, const PanelInputs& in,
                          std::span<const std::string> schools, const Confirmation& confirmation, float wrap);

// The card's width in a window `width` wide: at most 360; its text wraps 40 narrower.
float confirm_card_width(float width);

// Where the card of `lines` body lines goes for the anchor; `compact` when only the title and the
// buttons fit clear of it (then the rectangle is 100 high).
struct CardPlace {
  PanelRect rect;
  bool compact = false;
};
CardPlace place_confirm_card(const PanelInputs& in, PanelPoint anchor, std::size_t lines);

// The card of the waiting confirmation, with its area, "no" and "yes" regions; nothing when none
// waits. Drawn last but for the focus ring's kin, over the page, whether the menu is open or not.
void draw_confirm_card(Canvas& canvas, const MenuState& menu, std::span<const std::string> schools,
                       const PanelInputs& in);

}  // namespace kelvane

#pragma once
// The row of round glass buttons along the top of the window while the menu is open: close, the
// two report buttons under a "BETA" tag, auto resize, restart, quit and back, from the menu's
// corner side inwards, each named by a tooltip when the pointer rests on it.

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "ui/pixel_icons.h"
#include "menu/panel_action.h"

namespace kelvane {

struct CornerButton {
  enum class Kind : std::uint8_t { Close = 0, Report = 1, Window = 2, Back = 3 };
  Kind kind = Kind::Close;
  std::uint8_t id = 0;  // Report: 0 bug, 1 idea; Window: 0 quit, 1 restart, 2 auto resize
  bool operator==(const CornerButton&) const = default;
};

// Close; report a bug and send feedback; auto resize, restart, quit; back.
std::vector<CornerButton> corner_button_list();

// One square per button in row order on the top row: 48 apart 8 from 416 points wide, 44 apart 4
// from 364, else 36 apart 4.
std::vector<PanelRect> corner_button_rects(const PanelInputs& in, std::size_t count);

// The report button whose form is open, when it is shown.
std::optional<PanelRect> feedback_button_rect(const MenuState& menu, const PanelInputs& in);

// One round button: filled in its colour when active, else clear glass; its icon centred.
void corner_button(Canvas& canvas, const PanelRect& rect, const PixelIcon& icon, std::size_t rows, bool active,
                   std::optional<std::uint8_t> role, const PanelAction& action);

// The whole row; the close button only when asked for.
void draw_corner_buttons(Canvas& canvas, const MenuState& menu, const PanelInputs& in, bool show_close);

// Whether the open report form's top reaches above the panel's: then only the close button is
// drawn: the form took the tall rectangle (`report_form_height`).
bool report_form_above_panel(const Canvas& canvas, const MenuState& menu, const PanelInputs& in);

}  // namespace kelvane

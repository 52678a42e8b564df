#pragma once
// Drawing showcase rows into the panel frame, the pill button they share and the picker column.

#include <optional>
#include <string>
#include <string_view>

#include "ui/canvas.h"
#include "menu/cards/picker_column.h"
#include "menu/cards/showcase_rows.h"
#include "menu/panel_action.h"

namespace kelvane {

// A row in its band `rect`, its content between `left` and `right`. A strip records each tile's
// selected flag with the frame; the panel's animation of that record springs the selected tile.
void draw_showcase_row(Canvas& canvas, const PanelRect& rect, float left, float right, const ShowcaseRow& row);

// A glass pill with a centred label; without an id it is dimmed and cannot be pressed.
void draw_pill_button(Canvas& canvas, const PanelRect& rect, std::string_view label,
                      const std::optional<PanelAction>& id);
void draw_centered_text(Canvas& canvas, const PanelRect& rect, float y, std::string text, Vec4f colour);
float stepper_width(const Canvas& canvas, std::string_view text);

// The picker column 224 wide at rect's place, only the rows meeting the rect drawn.
void draw_picker_column(Canvas& canvas, const PickerInputs& in, bool school_mode, const PanelRect& rect,
                        float scroll);

}  // namespace kelvane

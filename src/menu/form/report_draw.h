#pragma once
// The bug and idea form drawn over the panel's page: the chooser, the text box, the play log switch,
// the add buttons, the attachment rows, the note and Send. It keeps nothing between frames.

#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/form/report_layout.h"

namespace kelvane {

// The window's size, the panel's side and compact form, and the draft's attachment rows.
ReportSpace report_space(const MenuState& menu, const PanelInputs& in);

// The rows of the attachment list as `Drop` values: the screenshot first when it is added (0), then
// file i as i + 1.
std::vector<std::uint64_t> report_items(const Draft& draft);

// The text box's lines: the text split at every line feed, each piece wrapped to the width's cells;
// a piece that wraps to nothing still gives one empty line.
std::vector<std::string> report_text_lines(const Canvas& canvas, std::string_view text, float width);

// Draws the open form and registers its hit regions.
void report_form(Canvas& canvas, const MenuState& menu, const PanelInputs& in);

}  // namespace kelvane

#pragma once
// The Lab page: its rows (the preset, the legend ring and murmurs steppers, the buttons that make
// things happen now, one switch per idea under its group's heading), the drawing of one tool row,
// and `flip_text`, the swap of one word for another.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/canvas.h"
#include "visitors/lab_ideas.h"

namespace kelvane {

// One tool row. Tag 0 the preset (`ideas`), 1 the legend ring (g its level), 2 murmurs (g the show
// timer, above 6 left to the settings), 3 a button that makes something happen now (g which),
// 4 an idea switch (g its bit, `on` whether it is set).
struct LabToolRow {
  std::uint8_t tag = 0;
  std::uint8_t g = 0;
  bool on = false;
  std::uint32_t ideas = 0;
  bool operator==(const LabToolRow&) const = default;
};

// A Lab page row: a heading or a tool row.
using LabPageRow = std::variant<std::string, LabToolRow>;

// The rows while the lab is on; none while it is off.
std::vector<LabPageRow> lab_page_rows(const LabState& lab);

// The word a stepper row shows: the preset's name or "custom", the ring's size, the murmurs timer.
std::string_view lab_tool_value(const LabToolRow& row);

// Draws the row between the row's left (`left`) and `right` and registers its hit regions.
void lab_tool_row(Canvas& canvas, const PanelRect& row, float left, float right, const LabToolRow& tool);

// The old word rising out while fading, then the new one rising into place (progress 0 to 1).
void flip_text(Canvas& canvas, float left, float top, std::string_view old_text, std::string_view new_text,
               float progress, Vec4f colour);

}  // namespace kelvane

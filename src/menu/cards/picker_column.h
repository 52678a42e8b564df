#pragma once
// The fish picker's column: FIND, the filter chips in their four groups, "Clear filters", the
// CHANGE MANY summary and buttons, a school's count row, the originals and exotic switches and
// the refusal notice, as showcase rows; their flow into lines, the column's height and drawing.

#include <cstddef>
#include <span>
#include <vector>

#include "ui/canvas.h"
#include "menu/cards/picker_entries.h"
#include "menu/cards/showcase_rows.h"

namespace kelvane {

inline constexpr float picker_content_width = 200.0f;
inline constexpr float picker_column_width = 224.0f;
inline constexpr std::string_view refusal_text =
    "One species must always swim in the Aquarium, so nothing was left out.";

struct FlowItem {
  std::size_t index = 0;
  float x = 0.0f;
  friend bool operator==(const FlowItem&, const FlowItem&) = default;
};
using FlowLine = std::vector<FlowItem>;

// Items left to right from `first_x`, a new line when one would pass `right`; never zero lines.
std::vector<FlowLine> flow_lines(std::span<const float> widths, float first_x, float right);
std::vector<float> chip_widths(const Canvas& canvas, std::span<const PickChip> chips, bool school_mode, float width);
std::vector<float> button_widths(const Canvas& canvas, std::span<const RowButton> buttons, float width);

void push_button_rows(const Canvas& canvas, std::vector<ShowcaseRow>& rows, std::vector<RowButton> buttons,
                      float width);
void push_refusal_notice(const Canvas& canvas, std::vector<ShowcaseRow>& rows, const PickerState& state,
                         const SwimTarget& target, float width);

// Whether the picker may change what swims: always in school mode, in the Aquarium only while
// the caught school is chosen (or nothing is).
bool picker_editable(const PickerInputs& in, bool school_mode);

std::vector<ShowcaseRow> build_picker_page(const Canvas& canvas, const PickerInputs& in, bool school_mode,
                                           float width);
float picker_page_height(const Canvas& canvas, const PickerInputs& in, bool school_mode);

}  // namespace kelvane

#pragma once
// One sheet holding one of every shared widget and icon, for looking at them together: the
// developer tool devtools/panel_gallery draws it through the glass passes, the golden images
// keep it, and the panel bench builds it.
//
// Rows are 48 points high from top 24, their content between L 40 and R 440 of a 480 x 640 window:
// a stepper row with only its next arrow, the same with only its back arrow, an empty focused
// search field, a button line, a switch (with a tag, a badge and a chip beside it; the gallery
// registers no row region for it), a tab bar, a pill carrying `AgentPill` with key caps beside
// it, a cycling row (hovered), a button row, segments, a tier header, then the icons, a card and
// a tooltip under the card.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/panel_frame.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {

inline constexpr float gallery_width = 480.0f;
inline constexpr float gallery_height = 640.0f;

PanelFrame gallery_frame(UiFonts& fonts, const LookState& look, std::uint32_t glass_look);

// Each hit region of a frame as "region X,Y,W,H ACTION", the action in its text form.
std::vector<std::string> region_lines(const PanelFrame& frame);

}  // namespace kelvane

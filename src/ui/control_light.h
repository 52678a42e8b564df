#pragma once
// The motion inputs of a control's glass for the ui shader: how far it has turned to the pointer
// and where the pointer is (`flow`), and how full a rest on it is and what is left of a press's
// flare (`rest`). Both follow the hit region under the control's middle.

#include <span>

#include "ui/panel_frame.h"

namespace kelvane {

// Which regions a hit test passes over, by their rules. A click passes over help markers, so a
// click on one reaches the row beneath (a help marker answers only to a rest); the rest light
// passes over the sheets' empty glass.
enum class HitRule : std::uint8_t { Click, RestLight };

// The region of a point: the last one whose rectangle holds it (left and top edges inside, right
// and bottom outside) and whose action the rule does not pass over. Nothing: no region.
const HitRegion* region_at(std::span<const HitRegion> hits, PanelPoint point, HitRule rule);

// The region under the control's middle by the rest light's rule. Nothing: the control has no light.
const HitRegion* control_region(const PanelFrame& frame, const PanelRect& rect);

// (lift, pointer x, pointer y relative to the rectangle in target pixels, 0).
Vec4f control_flow(const PanelFrame& frame, const PanelRect& rect, float dpr);

// (rest fullness, flare left, look (1 Light), reduced motion), for controls whose rules show the rest light.
Vec4f control_rest(const PanelFrame& frame, const PanelRect& rect, float look);

}  // namespace kelvane

#pragma once
// The motion inputs of a control's glass for the ui shader: how far it has turned to the pointer
// and where the pointer is (`flow`), and how full a rest on it is and what is left of a press's
// flare (`rest`). Both follow the hit region under the control's middle.

#include "render/panel_frame.h"

namespace kelvane {

// The action under the control's middle: the last registered region holding it that is not the
// panel's own background. Nothing: the control has no light.
const PanelAction* control_action(const PanelFrame& frame, const PanelRect& rect);

// (lift, pointer x, pointer y relative to the rectangle in target pixels, 0).
Vec4f control_flow(const PanelFrame& frame, const PanelRect& rect, float dpr);

// (rest fullness, flare left, look (1 Light), reduced motion), for controls a rest presses.
Vec4f control_rest(const PanelFrame& frame, const PanelRect& rect, float look);

}  // namespace kelvane

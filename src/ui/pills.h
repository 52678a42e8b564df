#pragma once
// Small glass labels on and around the panel: the pill (fully rounded, centred text, pressable
// when it carries an action), the tooltip (a pill hung under a button and kept inside the
// window) and the chip (a 24-point label with a highlight along its top).

#include <optional>
#include <string>
#include <string_view>

#include "ui/canvas.h"

namespace kelvane {

// A pill over `rect`; with an action it glows on hover and answers to the pointer. `accent` draws
// its rim and text in the accent colour.
void draw_pill(Canvas& canvas, const PanelRect& rect, std::string_view text, const std::optional<UiAction>& action,
               bool accent);

// A 32-point pill 8 under the button, centred on it but held 16 points inside a window
// `window_width` wide (the left edge wins when the window is too narrow).
void draw_tooltip(Canvas& canvas, const PanelRect& button, std::string_view text, float window_width);

// A chip with its top left corner at (left, top).
void draw_chip(Canvas& canvas, float left, float top, std::string_view text);

}  // namespace kelvane

#pragma once
// The panel's shared controls: the on/off switch, the stepper and its row, the cycling row, the
// search field, the button line and row, segmented words, the tab bar and key caps. Each writes
// draw commands, glass rectangles and hit regions into the canvas's frame at the place its caller
// gives; none keeps state between frames. A press only sends the control's action: the next frame
// shows the result.
//
// A row is a rectangle with two content edges inside it, L (`left`) and R (`right`). Texts are in
// the body style on the row's 24-point text line.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/canvas.h"

namespace kelvane {

// A switch at the row's right. Its caller registers the row's hit region.
void draw_toggle(Canvas& canvas, const PanelRect& row, float right, bool on, const UiAction& action);

// A stepper box at the row's right, sized for `widest`, with a back and a next arrow; an arrow
// without an action is drawn disabled and answers to nothing.
void draw_stepper(Canvas& canvas, const PanelRect& row, float right, std::string_view value, std::string_view widest,
                  const std::optional<UiAction>& back, const std::optional<UiAction>& next);

// A label at L and a stepper at R; an empty `widest` sizes the box for "frantic".
void draw_stepper_row(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view label,
                      std::string_view value, std::string_view widest, const std::optional<UiAction>& back,
                      const std::optional<UiAction>& next);

// A label at L and its value with " ›" at R: the whole row presses. The row's region keeps `action`.
void draw_cycle_row(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view label,
                    std::string_view value, UiAction action);

// A search box from L to R. A query too long for the box shows its end.
void search_field(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view query,
                  std::string_view placeholder, bool focused, const UiAction& action);

// A label at L and one 128-point button at R. The button's region keeps `action`.
void draw_button_line(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view label,
                      std::string_view text, UiAction action);

struct LabelledAction {
  std::string text;
  UiAction action;
};

// A label at L and buttons ending at R, 8 apart.
void draw_button_row(Canvas& canvas, float top, float height, float left, float right, std::string_view label,
                     std::span<const LabelledAction> buttons);

// Words side by side from (left, top), the one carrying `current` under a selection slab that
// slides between words as the choice changes. Gives the right end of the last word. `accents`, when
// given, holds each word's accent role for its slab; a `width` over 0 shares it evenly among the words.
float draw_segments(Canvas& canvas, float left, float top, std::span<const LabelledAction> words,
                    const UiAction& current, std::span<const std::uint8_t> accents = {}, float width = 0.0f);

// A palette colour by role and ramp step.
struct RoleColour {
  std::uint8_t role = 0;
  std::uint8_t index = 0;
};

// A page's full tab row at (left, top), its tabs' margin as wide as the available width allows;
// the chosen tab under a sliding slab (slab mode) or solid. `colours`, when given, holds each
// tab's colour. Gives the bar's rectangle.
PanelRect draw_tab_bar(Canvas& canvas, float left, float top, float available, std::span<const LabelledAction> tabs,
                       const UiAction& current, bool slab_mode, std::span<const RoleColour> colours = {});

// Key caps from `left` on the row's text line; gives the width from the first cap's left to the
// last one's right.
float draw_key_caps(Canvas& canvas, float left, const PanelRect& row, std::span<const std::string> keys);

}  // namespace kelvane

#pragma once
// What every widget of the panel draws on: the frame being built, the fonts its texts are measured
// with, the look it is drawn in and the run's glass look; the colours it draws with; the hover glow behind a control and the place of a
// control that may slide from where it stood last frame.
//
// The widgets keep nothing between frames: what animates comes in with the frame (hover amounts,
// rest, press flares, switch states, moves) and what they draw goes out in it.

#include <cstdint>
#include <string_view>

#include "ui/panel_frame.h"
#include "render/ui_quad.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {

struct Canvas {
  PanelFrame& frame;
  UiFonts& fonts;                                // what every width is measured with
  LookState look;                                // its light flag picks the palette
  std::uint32_t glass_look = glass_look_liquid;  // KELVANE_GLASS3D, read once by the caller
};

// A role's colour in the canvas's look at an alpha (roles 14 and 15 are ramps read at `index`).
Vec4f role_colour(const Canvas& canvas, std::uint8_t role, float alpha = 1.0f, std::uint8_t index = 0);

// The float colour whose words start at `first` (a palette_word) in the canvas's look.
Vec4f word_colour(const Canvas& canvas, std::uint8_t first);

// The colour with its alpha multiplied by `k`.
Vec4f faded(Vec4f colour, float k);

// A text's width without its trailing tracking, at least 0: what widgets centre and fit by.
float trimmed_width(const Canvas& canvas, std::string_view text, const TextStyle& style = BODY);

// 4 × ceil(x / 4): control widths come in whole steps of 4 points.
float round_up4(float x);

// The top of a row's 24-point text line: round(top + (height − 24) / 2).
float text_line(const PanelRect& row);

// Appends a command straight to the draw list: a GlassRect pushed so is a mark (a glyph square, a
// shadow, a chip), not one of the glass rectangles that push_draw keeps.
void push_plain(PanelFrame& frame, DrawCommand command);

// Pushes a text, in the body style unless said.
void push_text(Canvas& canvas, std::string text, float left, float top, Vec4f colour, const TextStyle& style = BODY);

// The hover glass behind a control: it rises into a pane of the sheet's own glass as the pointer
// hovers or rests on it (whichever is more), unless the control already stands on its own glass
// (a glass rectangle, card or pane within 1 point of `rect`). A control whose rules ask for it also gets
// a 2-point accent rim. Registers no hit region.
void hover_glow(Canvas& canvas, const UiAction& action, const PanelRect& rect, float radius);

// Records the control's place (under `group`, the choice it belongs to) and gives the rectangle to
// draw it at this frame: on its way from its last place while a move runs, else `rect`.
PanelRect track_place(PanelFrame& frame, const UiAction& action, const UiAction& group, const PanelRect& rect);

}  // namespace kelvane

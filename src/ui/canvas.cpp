/*
 * Turns look, fonts and frame into the colours, measures and draw commands the widgets share.
 * Colours come from the palette that the look's light flag picks, and lengths are in points. The
 * hover glow reads the frame's rest and hover amounts, then looks through what was already drawn,
 * so a control's own glass has to be pushed before its glow is asked for. Sliding controls leave
 * their place in the frame and get back the rectangle to draw.
 */
#include "ui/canvas.h"

#include <cmath>

#include "base/numeric.h"
#include "ui/group_transition.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"

namespace kelvane {

namespace {

// All four differences must be under 1 point, so 0.9 off still matches and exactly 1.0 does not.
bool within_a_point(const PanelRect& a, const PanelRect& b) {
  return std::fabs(a.x - b.x) < 1.0f && std::fabs(a.y - b.y) < 1.0f && std::fabs(a.w - b.w) < 1.0f &&
         std::fabs(a.h - b.h) < 1.0f;
}

// Whether the control already stands on glass of its own: a glass rectangle, or a card or pane
// of the draw list.
bool has_own_glass(const PanelFrame& frame, const PanelRect& rect) {
  for (const PanelRect& glass : frame.glass_rects) {
    if (within_a_point(glass, rect)) return true;
  }
  for (const DrawCommand& command : frame.draw) {
    if (const auto* card = std::get_if<cmd::Card>(&command); card && within_a_point(card->rect, rect)) return true;
    if (const auto* pane = std::get_if<cmd::Control>(&command); pane && within_a_point(pane->rect, rect)) return true;
  }
  return false;
}

// The larger of rest progress and hover amount: rest 0.3 with hover 0.7 gives 0.7. The first hover
// entry with this id counts, clamped to 0 to 1.
float glow_amount(const PanelFrame& frame, const UiAction& action) {
  if (!frame.rest && frame.hover_amounts.empty()) return 0.0f;
  const ControlId id = action.id;
  const float rest = frame.rest && frame.rest->id == id ? frame.rest->progress : 0.0f;
  float hover = 0.0f;
  for (const HoverAmount& h : frame.hover_amounts) {
    if (h.id == id) {
      hover = clamp_num(h.amount, 0.0f, 1.0f);
      break;
    }
  }
  // A NaN rest progress would spoil the comparison, so the hover amount stands alone then.
  return std::isnan(rest) ? hover : max_num(rest, hover);
}

}  // namespace

Vec4f role_colour(const Canvas& canvas, std::uint8_t role, float alpha, std::uint8_t index) {
  return panel_colour(theme_colour(palette_for(canvas.look.light), role, index), alpha);
}

Vec4f word_colour(const Canvas& canvas, std::uint8_t first) {
  return panel_colour(palette_rgba(palette_for(canvas.look.light), first));
}

Vec4f faded(Vec4f colour, float k) {
  colour[3] *= k;
  return colour;
}

float trimmed_width(const Canvas& canvas, std::string_view text, const TextStyle& style) {
  return max_num(text_width(canvas.fonts, canvas.look, text, style) - style.spacing, 0.0f);
}

// 41 becomes 44, and 44 stays 44.
float round_up4(float x) { return 4.0f * std::ceil(x / 4.0f); }

// A row at y 100 and 44 high puts its line at 110; rounding keeps the text on whole points.
float text_line(const PanelRect& row) { return std::round(row.y + (row.h - 24.0f) / 2.0f); }

void push_plain(PanelFrame& frame, DrawCommand command) { frame.draw.push_back(std::move(command)); }

void push_text(Canvas& canvas, std::string text, float left, float top, Vec4f colour, const TextStyle& style) {
  push_plain(canvas.frame, cmd::Text{std::move(text), style, left, top, colour});
}

void hover_glow(Canvas& canvas, const UiAction& action, const PanelRect& rect, float radius) {
  PanelFrame& frame = canvas.frame;
  const float a = glow_amount(frame, action);
  // Written as a negation so that a NaN amount stops here too.
  if (!(a > 0.0f)) return;
  // The control's own glass is looked for before the accent rim joins the glass rectangles: the
  // rim is a mark on the control, not glass it stands on.
  const bool own_glass = has_own_glass(frame, rect);
  if (action.rules.accent_rim) {
    push_draw(frame, cmd::GlassRect{rect, {}, role_colour(canvas, theme_role::accent, a), 2.0f, radius});
  }
  if (own_glass) return;
  const GlassTint tint = glass_tint(canvas.look);
  push_draw(frame, cmd::GlassRect{rect, faded(tint.fill, a), faded(tint.rim, a), 1.0f, radius});
}

PanelRect track_place(PanelFrame& frame, const UiAction& action, const UiAction& group, const PanelRect& rect) {
  const ControlId id = action.id;
  const ControlId group_id = group.id;
  // The place recorded is where the control belongs, not where the slide shows it this frame.
  frame.places.push_back({id, group_id, rect});
  return slide_rect(frame.moves, id, group_id, rect);
}

}  // namespace kelvane

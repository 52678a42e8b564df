/*
 * Lays out, draws and wires up the row of round buttons. corner_button_list fixes the order and
 * corner_button_rects gives the square at the same index, so the two are read side by side. A
 * button's kind and id are turned into one action, which serves as its hit region's action and
 * also gives the control id that the tooltip test compares with the focus and the rest.
 */
#include "menu/corner_buttons.h"

#include <cmath>

#include "base/numeric.h"
#include "ui/pills.h"
#include "menu/form/report_draw.h"
#include "ui/panel_sheet.h"
#include "menu/rest_press.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using ButtonKind = CornerButton::Kind;

constexpr std::uint8_t bug_role = theme_role::legendary;  // the warm colour
constexpr std::uint8_t idea_role = theme_role::epic;

// Window ids are cast straight to PowerAction, so the numbers in corner_button_list have to stay
// in step with that enum's values.
PanelAction button_action(const CornerButton& b) {
  switch (b.kind) {
    case ButtonKind::Close: return act::MenuClose{};
    case ButtonKind::Report: return act::Feedback{{FeedbackAction::Kind::Open, b.id}};
    case ButtonKind::Window: return act::Power{static_cast<PowerAction>(b.id)};
    case ButtonKind::Back: return act::NavBack{};
  }
  return act::MenuClose{};
}

const PixelIcon& button_icon(const CornerButton& b) {
  switch (b.kind) {
    case ButtonKind::Close: return icon::close;
    case ButtonKind::Report: return b.id == 0 ? icon::report_bug : icon::send_feedback;
    case ButtonKind::Window: return b.id == 0 ? icon::quit : b.id == 1 ? icon::restart : icon::auto_resize;
    case ButtonKind::Back: return icon::back;
  }
  return icon::close;
}

std::string_view tooltip(const CornerButton& b) {
  switch (b.kind) {
    case ButtonKind::Report: return b.id == 0 ? "report a bug" : "send feedback";
    case ButtonKind::Window: return b.id == 0 ? "quit" : b.id == 1 ? "restart" : "auto resize";
    case ButtonKind::Back: return "back";
    case ButtonKind::Close: break;
  }
  return {};
}

// Quit and restart never press by resting: they show their names only once a rest has run its
// full time, and a click carries them out.
bool needs_full_rest(const PanelAction& action) {
  const auto* power = action.get_if<act::Power>();
  return power && (power->action == PowerAction::Quit || power->action == PowerAction::Restart);
}

// With nothing focused or rested on, this returns before working out an id. Focus shows the name
// at once; otherwise quit and restart wait for the menu's completed rest, while other buttons go
// by the rest recorded in the frame.
bool tooltip_shown(const Canvas& canvas, const MenuState& menu, const PanelAction& action) {
  if (!menu.controls.focus && !menu.controls.rest && !canvas.frame.rest) return false;
  const ControlId id = control_id(action);
  if (menu.controls.focus == id) return true;
  if (needs_full_rest(action)) return menu.controls.rest && menu.controls.rest_complete && menu.controls.rest->id == id;
  return canvas.frame.rest && canvas.frame.rest->id == id;
}

}  // namespace

// A button's position here picks its square, both in the drawing loop and in feedback_button_rect.
std::vector<CornerButton> corner_button_list() {
  return {{ButtonKind::Close, 0},  {ButtonKind::Report, 0}, {ButtonKind::Report, 1}, {ButtonKind::Window, 2},
          {ButtonKind::Window, 1}, {ButtonKind::Window, 0}, {ButtonKind::Back, 0}};
}

std::vector<PanelRect> corner_button_rects(const PanelInputs& in, std::size_t count) {
  const float room = in.width - 32.0f;
  // The thresholds are what seven buttons need: 7 * 48 + 6 * 8 = 384 and 7 * 44 + 6 * 4 = 332; the
  // smallest size takes 276. count does not affect the size, so a longer list needs new
  // thresholds.
  const float s = room >= 384.0f ? 48.0f : room >= 332.0f ? 44.0f : 36.0f;
  const float g = room >= 384.0f ? 8.0f : 4.0f;
  const float top = top_row(in);
  std::vector<PanelRect> rects;
  rects.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float step = float(i) * (s + g);
    // From a right corner the row runs leftwards: in a window 416 wide the second square starts at
    // 416 - 16 - 48 - 56 = 296.
    rects.push_back({left_corner(in.corner) ? 16.0f + step : in.width - 16.0f - s - step, top, s, s});
  }
  return rects;
}

std::optional<PanelRect> feedback_button_rect(const MenuState& menu, const PanelInputs& in) {
  const std::vector<CornerButton> list = corner_button_list();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind == ButtonKind::Report && list[i].id == static_cast<std::uint8_t>(menu.report.form.draft.kind)) return corner_button_rects(in, list.size())[i];
  }
  return std::nullopt;
}

bool report_form_above_panel(const Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  return report_form_height(canvas, report_space(menu, in));
}

void corner_button(Canvas& canvas, const PanelRect& rect, const PixelIcon& icon, std::size_t rows, bool active,
                   std::optional<std::uint8_t> role, const PanelAction& action) {
  const GlassTint tint = glass_tint(canvas.look);
  const std::uint8_t colour_role = role.value_or(theme_role::accent);
  const Vec4f fill = active ? role_colour(canvas, colour_role) : tint.fill;
  const Vec4f rim = role ? role_colour(canvas, *role) : tint.rim;
  push_draw(canvas.frame, cmd::GlassRect{rect, fill, rim, role ? 2.0f : 1.0f, rect.w / 2.0f});
  if (hover_presses(action).presses && !needs_full_rest(action)) hover_glow(canvas, action, rect, rect.w / 2.0f);
  // An active disc is already filled with the button's colour, so its icon takes role 0 instead.
  const Vec4f ink = role_colour(canvas, active ? std::uint8_t{0} : colour_role);
  // The icon is drawn at twice its size, so half its drawn width is its plain width, and half its
  // drawn height is rows.
  draw_icon(canvas.frame.draw, icon, rows, std::round(rect.x + rect.w / 2.0f - float(icon.width())),
            std::round(rect.y + rect.h / 2.0f - float(rows)), 2.0f, ink);
  canvas.frame.hits.push_back({rect, action});
}

void draw_corner_buttons(Canvas& canvas, const MenuState& menu, const PanelInputs& in, bool show_close) {
  const std::vector<CornerButton> list = corner_button_list();
  const std::vector<PanelRect> rects = corner_button_rects(in, list.size());
  const bool close_only = menu.report.open && report_form_above_panel(canvas, menu, in);
  std::vector<PanelRect> report_squares;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CornerButton& b = list[i];
    const PanelRect& r = rects[i];
    const PanelAction action = button_action(b);
    const PixelIcon& icon = button_icon(b);
    if (b.kind == ButtonKind::Close) {
      if (show_close) corner_button(canvas, r, icon, 7, false, std::nullopt, action);
      continue;
    }
    // Skipping here also leaves report_squares empty, so the "BETA" tag is not drawn either.
    if (close_only) continue;
    switch (b.kind) {
      case ButtonKind::Report: {
        report_squares.push_back(r);
        // While a form is open, the button matching its draft is lit; otherwise the bug button
        // lights up while bug_prompt is set.
        const bool active = menu.report.open ? static_cast<std::uint8_t>(menu.report.form.draft.kind) == b.id : b.id == 0 && menu.report.bug_prompt;
        corner_button(canvas, r, icon, 10, active, b.id == 0 ? bug_role : idea_role, action);
        break;
      }
      case ButtonKind::Window: corner_button(canvas, r, icon, 11, false, std::nullopt, action); break;
      case ButtonKind::Back:
        if (menu.history.empty()) {
          // Nowhere to go back to: a faint disc that answers to nothing.
          const GlassTint tint = glass_tint(canvas.look);
          push_plain(canvas.frame, cmd::GlassRect{r, tint.fill, tint.rim, 1.0f, r.w / 2.0f});
          draw_icon(canvas.frame.draw, icon, 7, std::round(r.x + r.w / 2.0f - 9.0f), std::round(r.y + r.h / 2.0f - 7.0f),
                    2.0f, role_colour(canvas, theme_role::accent, 0.3f));
          // This continues the for loop from inside the switch, so the faint disc gets neither a
          // hit region nor a tooltip.
          continue;
        }
        corner_button(canvas, r, icon, 7, false, std::nullopt, action);
        break;
      case ButtonKind::Close: break;
    }
    if (tooltip_shown(canvas, menu, action)) draw_tooltip(canvas, r, tooltip(b), in.width);
  }
  if (report_squares.size() == 2) {
    const float tw = trimmed_width(canvas, "BETA");
    const float v = tw + 20.0f;
    const PanelRect& a = report_squares.front();
    const PanelRect& z = report_squares.back();
    // Centres the tag over the pair whichever way the row runs, since both squares are equally
    // wide: at 72 and 128, each 48 wide, the middle is (72 + 128 + 48) / 2 = 124.
    const float left = std::round((a.x + z.x + z.w - v) / 2.0f);
    // The tag is 24 high, so starting 12 above the squares it straddles their top edge, unless the
    // 2-point minimum moves it down.
    const float top = std::round(max_num(a.y - 12.0f, 2.0f));
    push_draw(canvas.frame, cmd::GlassRect{{left, top, v, 24.0f}, role_colour(canvas, bug_role), {}, 0.0f, 12.0f});
    push_text(canvas, "BETA", std::round(left + (v - tw) / 2.0f), top, role_colour(canvas, 0));
  }
}

}  // namespace kelvane

/*
 * Draws the small glass pills and the keyboard focus ring into the canvas frame. A pill's text is
 * fitted and measured first, its width is rounded up to a multiple of 4, and then glass, highlight
 * and text are pushed in that order, so each lies over the one before. The agent pill also
 * registers a hit region. The focus ring looks its control up among the frame's hits, so it has to
 * be drawn after the controls have registered theirs.
 */
#include "menu/tank_pills.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "menu/corner_buttons.h"
#include "menu/settings_rows.h"
#include "ui/pills.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The inset of 16 a side equals the pills' corner radius, which keeps the line on the straight
// part of the top edge. A pill narrower than 32 points gets a line of zero width.
void push_highlight(Canvas& canvas, float left, float top, float width, float alpha) {
  push_plain(canvas.frame, cmd::GlassRect{{left + 16.0f, top + 1.0f, max_num(width - 32.0f, 0.0f), 1.0f},
                                          faded(word_colour(canvas, palette_word::sheet_highlight), alpha), {}, 0.0f,
                                          0.0f});
}

// Regions the focus never lands on: the corner's and the fan's background, help marks, the
// panel's and the bubbles' own glass.
bool skipped_by_focus(const PanelAction& action) {
  return action_is<act::HoverCog>(action) || action_is<act::Quick>(action) || action_is<act::QuickZone>(action) ||
         action_is<act::Help>(action) || action_is<act::Confirm>(action) || action_is<act::Panel>(action) ||
         action_is<act::Glance>(action) || action_is<act::CatchBubble>(action);
}

// Other choices of the same action do not count. skipped_by_focus passes over the whole Confirm
// action, so the ring reaches these two buttons only through the confirming branch of
// draw_focus_ring.
bool confirm_button(const PanelAction& action) {
  const auto* c = action.get_if<act::Confirm>();
  return c && (c->choice == ConfirmChoice::Yes || c->choice == ConfirmChoice::No);
}

}  // namespace

// A toast kept past 1.835 s still fades in draw_message_pill, from 1.9 s on, and is fully clear at
// 2.5 s.
bool toast_shown(const MenuState& menu, const PanelInputs& in, std::uint32_t glass_look) {
  return menu.messages.toast && (glass_look == 0 || in.reduce_motion || menu.messages.toast->age < 1.835f);
}

namespace {

// The toast's glass pill, 32 points high: its middle at the message's x and its top at `top`, both
// held inside the tank; it fades in over 0.15 s as it rises 4 points, and out over its last 0.6 s
// of 2.5. The pill is at most `widest` points wide, and never wider than the tank less 8 a side.
void draw_message_pill(Canvas& canvas, const Toast& message, float top, const PanelInputs& in, float widest) {
  const float W = in.width;
  const float H = in.height;
  // The outer width is cut down to a multiple of 4 before the padding of 32 comes off, so rounding
  // the pill up later cannot pass the limit. In a tank 310 wide: 294, then 292, leaving 260 for
  // the text.
  const std::string text =
      fit_text(canvas.fonts, canvas.look, message.text, BODY, 4.0f * std::floor(min_num(W - 16.0f, widest) / 4.0f) - 32.0f);
  const float tw = trimmed_width(canvas, text);
  // `p` drives both the rise and the fade in. At age 0.075 it is 0.5, so the pill is half clear
  // and 2 points low; at age 2.2 the second term takes over and gives 0.5 again.
  const float p = clamp_num(message.age / 0.15f, 0.0f, 1.0f);
  const float a = clamp_num(min_num(p, (2.5f - message.age) / 0.6f), 0.0f, 1.0f);
  const float w = round_up4(tw + 32.0f);
  // The right bound is applied first and the left one last, so in a very narrow tank the 8 points
  // on the left win.
  const float left = std::round(max_num(min_num(message.x - w / 2.0f, W - 8.0f - w), 8.0f));
  // The top row wins over the bottom bound in the same way. The rise is added after both, so a new
  // pill may start up to 4 points below the bottom bound.
  top = std::round(max_num(min_num(top, H - 8.0f - 32.0f), top_row(in)) + 4.0f * (1.0f - p));
  const GlassTint tint = glass_tint(canvas.look);
  push_plain(canvas.frame, cmd::GlassRect{{left, top, w, 32.0f}, faded(tint.fill, a), faded(tint.rim, a), 1.0f, 16.0f});
  push_highlight(canvas, left, top, w, a);
  push_text(canvas, text, std::round(left + (w - tw) / 2.0f), std::round(top + 4.0f),
            role_colour(canvas, theme_role::ink, a));
}

}  // namespace

void draw_toast(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  if (!toast_shown(menu, in, canvas.glass_look)) return;
  // Taken before the pill is drawn, so that the group's range covers just the toast's own
  // commands.
  const std::size_t first = canvas.frame.draw.size();
  // The pill's lower edge ends 24 points above the toast's place, being 32 high.
  draw_message_pill(canvas, *menu.messages.toast, menu.messages.toast->y - 24.0f - 32.0f, in, 320.0f);
  PanelGroup group;
  group.rect = menu_button_rect(in);
  group.range = {first, canvas.frame.draw.size()};
  group.kind = 6;
  canvas.frame.groups.push_back(std::move(group));
}

// Taking 16 off the note's y centres the 32-point pill on it. No age is tested here; the pill's
// own fade hides the note at 2.5 s.
void draw_note(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  // A note tells why something was not done (a glass line's refusal is a whole sentence): it may
  // take the tank's width where the toast's short words keep to 320 points.
  if (menu.messages.note) draw_message_pill(canvas, *menu.messages.note, menu.messages.note->y - 16.0f, in, in.width);
}

std::string tries_rest(std::uint32_t left) {
  return fmt::format(" · {} {} left", left, left == 1 ? "try" : "tries");
}

void draw_tries_pill(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  static constexpr std::array<std::string_view, 5> rarities{"common", "uncommon", "rare", "epic", "legendary"};
  // The rarity test also guards the table lookups below: a value of 5 or more means no pill.
  if (menu.open || !shown_settings(in).settings.tries_left || in.tries.rarity >= rarities.size()) return;
  const std::string_view word = rarities[in.tries.rarity];
  const std::string rest = tries_rest(in.tries.left);
  const float word_width = text_width(canvas.fonts, canvas.look, word, BODY);
  const float w = round_up4(word_width + trimmed_width(canvas, rest) + 32.0f);
  // The pill takes the side away from the menu corner, 16 points in.
  const float left = left_corner(in.corner) ? in.width - 16.0f - w : 16.0f;
  const float top = top_row(in);
  const GlassTint tint = glass_tint(canvas.look);
  push_draw(canvas.frame, cmd::GlassRect{{left, top, w, 32.0f}, tint.fill, tint.rim, 1.0f, 16.0f});
  push_highlight(canvas, left, top, w, 1.0f);
  // Word and rest are two texts because they differ in colour; the rest starts where the measured
  // word ends.
  push_text(canvas, std::string(word), std::round(left + 16.0f), std::round(top + 4.0f),
            role_colour(canvas, tier_roles[in.tries.rarity]));
  push_text(canvas, rest, std::round(left + 16.0f) + word_width, std::round(top + 4.0f),
            role_colour(canvas, theme_role::ink));
}

void draw_focus_ring(Canvas& canvas, const MenuState& menu) {
  if (!menu.open || !menu.controls.focus) return;
  const PanelFrame& frame = canvas.frame;
  // While a Yes or No button is up, only those two can carry the ring, even if the focus still
  // names another control.
  const bool confirming =
      std::ranges::any_of(frame.hits, [](const HitRegion& h) { return confirm_button(game_action(h.action)); });
  const HitRegion* found = nullptr;
  // The first region with the focused id wins.
  for (const HitRegion& h : frame.hits) {
    const bool candidate =
        confirming ? confirm_button(game_action(h.action)) : !skipped_by_focus(game_action(h.action));
    if (candidate && h.action.id == *menu.controls.focus) {
      found = &h;
      break;
    }
  }
  if (!found) return;
  const PanelRect& r = found->rect;
  // Written as negations so that a NaN size is turned away along with zero and negative ones.
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  if (frame.body_clip) {
    const PanelRect& clip = frame.body_clip->rect;
    // A region within the scrolling body that touches its top or bottom edge to within half a
    // point counts as cut. With the body from y 100 to 400, a region at 100.3 gets no ring and one
    // at 101 does. Regions outside the body skip this test.
    const bool inside = r.x >= clip.x && r.y >= clip.y && r.x + r.w <= clip.x + clip.w && r.y + r.h <= clip.y + clip.h;
    if (inside && (r.y <= clip.y + 0.5f || r.y + r.h >= clip.y + clip.h - 0.5f)) return;
  }
  const PanelRect ring{r.x - 2.0f, r.y - 2.0f, r.w + 4.0f, r.h + 4.0f};
  const Vec4f rim = canvas.look.light ? panel_colour(rgb_colour(0x06111F)) : panel_colour(rgb_colour(0xD8F3F0));
  // A square control gets a circle: 48 by 48 gives a ring 52 wide with radius 26. Other shapes
  // take a radius of 24.
  push_draw(canvas.frame, cmd::GlassRect{ring, {}, rim, 2.0f, r.w == r.h ? ring.w / 2.0f : 24.0f});
}

void draw_agent_pill(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  const std::optional<std::string> said = link_pill_text(in);
  if (!said || !shown_settings(in).settings.agent_pill) return;
  const float W = in.width;
  // 64 is the padding of 32 plus a margin of 16 at each side of the tank.
  std::string text = fit_text(canvas.fonts, canvas.look, *said, BODY, max_num(W - 64.0f, 0.0f));
  float w = round_up4(trimmed_width(canvas, text) + 32.0f);
  float left = std::round((W - w) / 2.0f);
  const float top = top_row(in);
  if (menu.open) {
    const std::vector<CornerButton> list = corner_button_list();
    const std::vector<PanelRect> squares = corner_button_rects(in, list.size());
    // Taking the first square needs at least one corner button in the list. The loop then widens
    // the span to the whole row, whichever way it runs.
    float row_left = squares.front().x;
    float row_right = squares.front().x + squares.front().w;
    for (const PanelRect& s : squares) {
      row_left = min_num(row_left, s.x);
      row_right = max_num(row_right, s.x + s.w);
    }
    if (left < row_right && row_left < left + w) {
      // Over the corner buttons: the pill moves to the far side, cut to the room there.
      const bool right_corner = !left_corner(in.corner);
      // The room runs from the 16-point margin to 8 points short of the row. With the row starting
      // at 600 it is 576, so the pill ends at 592 at the latest.
      const float room = right_corner ? row_left - 24.0f : (W - 16.0f) - (row_right + 8.0f);
      // Fitted afresh from the full text, since the first cut was made for another width.
      text = fit_text(canvas.fonts, canvas.look, *said, BODY, max_num(room - 32.0f, 0.0f));
      w = round_up4(trimmed_width(canvas, text) + 32.0f);
      left = right_corner ? 16.0f : W - 16.0f - w;
    }
  }
  left = max_num(left, 0.0f);
  const PanelRect pill{left, top, w, 32.0f};
  canvas.frame.glass_rects.push_back(pill);
  push_plain(canvas.frame, cmd::GlassRect{pill, glass_tint(canvas.look).fill, role_colour(canvas, theme_role::accent),
                                          1.0f, 16.0f});
  push_highlight(canvas, left, top, w, 1.0f);
  // Glow and hit region share one rectangle and one action, so the pill lights up exactly where it
  // can be pressed.
  hover_glow(canvas, PanelAction{act::AgentPill{}}, pill, 16.0f);
  push_text(canvas, text, std::round(left + (w - trimmed_width(canvas, text)) / 2.0f), std::round(top + 4.0f),
            role_colour(canvas, theme_role::ink));
  canvas.frame.hits.push_back({pill, PanelAction{act::AgentPill{}}});
}

}  // namespace kelvane

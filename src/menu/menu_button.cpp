/*
 * Lays out and draws the round button in the menu corner and what belongs to it, writing draw
 * commands, hits and groups into the canvas's frame. Positions are worked out anew from
 * `PanelInputs` on each call and mirrored by the corner, so nothing is stored here and the menu
 * state is only read. `quick_fan_items` places the fan, `focus_options` chains the timer's choices
 * off the timer button, and `fan_zone` wraps both. `quick_fan_zone` and `draw_quick_fan` go
 * through the same helpers, so the zone asked for and the zone drawn agree for the same input.
 */
#include "menu/menu_button.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "base/numeric.h"
#include "ui/pills.h"
#include "ui/pixel_icons.h"
#include "ui/panel_sheet.h"
#include "visitors/focus_clock.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// A break counts as running too: any phase but Idle does.
bool timer_running(const PanelInputs& in) { return focus_phase(in) != FocusPhase::Idle; }

std::string fan_label(QuickItem item, const PanelInputs& in) {
  switch (item) {
    case QuickItem::Aquarium: return "Aquarium";
    case QuickItem::Collection: return "Collection";
    case QuickItem::Timer:
      // The idle case has to leave first, since the line below knows only two words and would call
      // an idle timer a "break".
      if (!timer_running(in)) return "focus timer";
      return fmt::format("{} {}", focus_phase(in) == FocusPhase::Focus ? "focus" : "break", timer_text(focus_left(in)));
    case QuickItem::Release: return fmt::format("let {} in", banked_visitors(in));
    case QuickItem::Settings: return "Settings";
  }
  return {};
}

const PixelIcon& fan_icon(QuickItem item) {
  switch (item) {
    case QuickItem::Aquarium: return icon::aquarium;
    case QuickItem::Collection: return icon::collection;
    case QuickItem::Timer: return icon::clock;
    // Release also lands here, but `draw_quick_fan` draws its visitor count instead of an icon and
    // never asks for one.
    default: return icon::settings;
  }
}

// The comparisons are strict, so rectangles that only touch do not overlap: one that ends at x =
// 64 and one that starts there are apart.
bool overlaps(const PanelRect& a, const PanelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PanelRect unite(const PanelRect& a, const PanelRect& b) {
  const float x = min_num(a.x, b.x);
  const float y = min_num(a.y, b.y);
  // The size is the farther right or bottom edge less the new origin. Spans 10 to 30 and 50 to 60
  // give x = 10 and w = 50, gap included.
  return {x, y, max_num(a.x + a.w, b.x + b.w) - x, max_num(a.y + a.h, b.y + b.h) - y};
}

// Groups the draw commands from `first` to the current end of the list. The caller must therefore
// note `first` before it draws the group's content and call this right after it; whatever is drawn
// later stays outside. Without an action the group's id keeps its default.
void push_group(PanelFrame& frame, std::uint8_t kind, std::uint8_t index, std::optional<PanelAction> action,
                const PanelRect& source, std::size_t first, float delay) {
  PanelGroup group;
  if (action) group.action = control_id(*action);
  group.rect = source;
  group.range = {first, frame.draw.size()};
  group.delay = delay;
  group.kind = kind;
  group.index = index;
  frame.groups.push_back(std::move(group));
}

}  // namespace

FanArc fan_arc(std::size_t n) {
  // One button needs no angle, and leaving here keeps n - 1 from being zero (a division by zero)
  // or, for n = 0, from wrapping round.
  if (n <= 1) return {0.0f, 104.0f};
  const float step = 90.0f / float(n - 1);
  const float half = step / 2.0f * std::numbers::pi_v<float> / 180.0f;
  // Neighbours sit 2 * radius * sin(half) apart, so this radius keeps their centres at least 48
  // apart, which leaves 4 between buttons 44 wide. Four buttons (step 30) would need only about 93
  // and get 104; five (step 22.5) need about 123.
  return {step, max_num(48.0f / (2.0f * std::sin(half)), 104.0f)};
}

std::string timer_text(float seconds_left) {
  // The clamp comes before the cast because a negative float has no valid unsigned value. 89.2
  // seconds become 90 and read "1:30"; anything at or below zero reads "0:00".
  const auto s = static_cast<std::uint64_t>(max_num(std::ceil(seconds_left), 0.0f));
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

std::vector<FanItem> quick_fan_items(const PanelInputs& in) {
  std::vector<QuickItem> items{QuickItem::Aquarium, QuickItem::Collection, QuickItem::Timer};
  // The fan has four or five buttons depending on the bank, and `fan_arc` spreads either number
  // over the same quarter circle, so the others shift when Release appears.
  if (banked_visitors(in) > 0) items.push_back(QuickItem::Release);
  items.push_back(QuickItem::Settings);
  const PanelRect b = menu_button_rect(in);
  const float cx = b.x + 24.0f;
  const float cy = b.y + 24.0f;
  const float dx = left_corner(in.corner) ? 1.0f : -1.0f;
  const float dy = top_corner(in.corner) ? 1.0f : -1.0f;
  const FanArc arc = fan_arc(items.size());
  const float top = caption_height(in);
  std::vector<FanItem> fan;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The first button lies level with the menu button and the last straight above or below it;
    // `dx` and `dy` turn the quarter circle towards the inside of the window.
    const float angle = float(i) * arc.step * std::numbers::pi_v<float> / 180.0f;
    const float x = cx + dx * arc.radius * std::cos(angle);
    const float y = cy + dy * arc.radius * std::sin(angle);
    // 60 is the button's 44 plus a margin of 16. The inner `max_num` keeps the upper bound from
    // falling below the lower one in a very narrow window.
    const float left = clamp_num(std::round(x - 22.0f), 16.0f, max_num(16.0f, in.width - 60.0f));
    const float up = clamp_num(std::round(y - 22.0f), top, max_num(top, in.height - 60.0f));
    fan.push_back({items[i], fan_label(items[i], in), {left, up, 44.0f, 44.0f}});
  }
  return fan;
}

std::vector<FocusOption> focus_options(const Canvas& canvas, const PanelInputs& in, const PanelRect& item) {
  std::vector<FocusOption> options;
  if (timer_running(in)) {
    options.push_back({"stop", {FocusAction::Kind::Stop, 0}, {}});
  } else {
    options.push_back({"25 min", {FocusAction::Kind::Start, 0}, {}});
    options.push_back({"50 min", {FocusAction::Kind::Start, 1}, {}});
  }
  const bool left = left_corner(in.corner);
  const float W = in.width;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const float w = trimmed_width(canvas, options[i].text) + 32.0f;
    if (i == 0) {
      // The first option is always placed beside the timer button, without a test for room. The 6
      // centres its height of 32 on the button's 44.
      options[i].rect = {left ? item.x + item.w + 8.0f : item.x - 8.0f - w, item.y + 6.0f, w, 32.0f};
      continue;
    }
    // Each further option is placed from the one before it, so the loop must run in order.
    const PanelRect& prev = options[i - 1].rect;
    const float x = left ? prev.x + prev.w + 8.0f : prev.x - 8.0f - w;
    if (x >= 16.0f && x + w <= W - 16.0f) {
      options[i].rect = {x, prev.y, w, 32.0f};
      continue;
    }
    // No room beside it: a new line, away from the corner's edge.
    const float y = top_corner(in.corner) ? prev.y + 32.0f + 8.0f : prev.y - 8.0f - 32.0f;
    // The new line keeps the outer edge of the option before it: the left edge in a left corner,
    // the right edge in a right one. With prev.x = 300, prev.w = 80 and w = 90, a right corner
    // gives 290.
    const float aligned = left ? prev.x : prev.x + prev.w - w;
    options[i].rect = {clamp_num(aligned, 16.0f, max_num(16.0f, W - 16.0f - w)), y, w, 32.0f};
  }
  return options;
}

namespace {

std::optional<PanelRect> focus_item_rect(const std::vector<FanItem>& fan) {
  for (const FanItem& item : fan) {
    if (item.item == QuickItem::Timer) return item.rect;
  }
  return std::nullopt;
}

// Empty while the options are folded away. A result with entries thus proves that `focus_item` is
// set, which `draw_quick_fan` relies on when it dereferences it.
std::vector<FocusOption> shown_focus_options(const Canvas& canvas, const MenuState& menu, const PanelInputs& in,
                                             const std::optional<PanelRect>& focus_item) {
  if (!menu.button.quick_timers || !focus_item) return {};
  return focus_options(canvas, in, *focus_item);
}

PanelRect fan_zone(const PanelInputs& in, const std::vector<FanItem>& fan, const std::vector<FocusOption>& options) {
  PanelRect zone = menu_button_rect(in);
  for (const FanItem& item : fan) zone = unite(zone, item.rect);
  for (const FocusOption& option : options) zone = unite(zone, option.rect);
  return zone;
}

}  // namespace

PanelRect quick_fan_zone(const Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  const std::vector<FanItem> fan = quick_fan_items(in);
  return fan_zone(in, fan, shown_focus_options(canvas, menu, in, focus_item_rect(fan)));
}

void draw_quick_fan(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  PanelFrame& frame = canvas.frame;
  const PanelRect b = menu_button_rect(in);
  const std::vector<FanItem> fan = quick_fan_items(in);
  const std::optional<PanelRect> focus_item = focus_item_rect(fan);
  const std::vector<FocusOption> options = shown_focus_options(canvas, menu, in, focus_item);
  frame.hits.push_back({fan_zone(in, fan, options), PanelAction{act::QuickZone{}}});

  const GlassTint tint = glass_tint(canvas.look);
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  const bool left = left_corner(in.corner);
  for (std::size_t i = 0; i < fan.size(); ++i) {
    const FanItem& item = fan[i];
    const PanelAction action = act::Quick{item.item};
    const bool lit = item.item == QuickItem::Timer && timer_running(in);
    const std::size_t first = frame.draw.size();
    push_draw(frame, cmd::GlassRect{item.rect, tint.fill, lit ? accent : tint.rim, 1.0f, 22.0f});
    hover_glow(canvas, action, item.rect, 22.0f);
    const float cx = item.rect.x + 22.0f;
    const float cy = item.rect.y + 22.0f;
    if (item.item == QuickItem::Release) {
      const std::string count = fmt::format("{}", banked_visitors(in));
      // The count takes the icon's place, centred by its trimmed width.
      push_text(canvas, count, std::round(cx - trimmed_width(canvas, count) / 2.0f), item.rect.y + 10.0f, accent);
    } else {
      const PixelIcon& icon = fan_icon(item.item);
      // The icon is drawn at twice its size, so its plain width and height are half of what it
      // covers and centre it on the button.
      draw_icon(frame.draw, icon, icon.height(), std::round(cx - float(icon.width())),
                std::round(cy - float(icon.height())), 2.0f, accent);
    }
    frame.hits.push_back({item.rect, action});
    push_group(frame, 3, static_cast<std::uint8_t>(i), PanelAction{act::HoverCog{}}, b, first, 0.06f * float(i));
    // Compares with the hit pushed just above, so no other hit may be pushed in between. The label
    // is drawn after `push_group` and so is not part of the button's group; it stays away while
    // the timer's options are shown.
    if (options.empty() && frame.rest && frame.rest->id == frame.hits.back().action.id) {
      const float w = trimmed_width(canvas, item.label) + 32.0f;
      const float x = left ? item.rect.x + item.rect.w + 8.0f : item.rect.x - 8.0f - w;
      draw_pill(canvas, {x, item.rect.y + 6.0f, w, 32.0f}, item.label, std::nullopt, lit);
    }
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::size_t first = frame.draw.size();
    draw_pill(canvas, options[i].rect, options[i].text, PanelAction{act::Focus{options[i].action}}, false);
    // The first option's group takes the timer button as its source and the next one the option
    // before it, with a delay of 0.16 for the second.
    const PanelRect source = i == 0 ? *focus_item : options[i - 1].rect;
    push_group(frame, 4, static_cast<std::uint8_t>(i), std::nullopt, source, first, i == 0 ? 0.0f : 0.16f * float(i));
  }
}

PanelRect hover_cog_zone(const PanelInputs& in) {
  const float W = in.width;
  const float H = in.height;
  const float x = left_corner(in.corner) ? 0.0f : W - 64.0f;
  // At the bottom the zone is a plain 64 by 64 square in the corner. At the top it starts below
  // the caption and reaches down to the end of the button's 48 on the top row.
  if (!top_corner(in.corner)) return {x, H - 64.0f, 64.0f, 64.0f};
  const float top = caption_height(in);
  return {x, top, 64.0f, top_row(in) + 48.0f - top};
}

bool menu_button_group_shown(const MenuState& menu, const PanelInputs& in, const PanelRect& panel) {
  if (!menu.open) return true;
  const PanelRect zone = hover_cog_zone(in);
  const PanelRect square{menu_button_rect(in).x, top_row(in), 48.0f, 48.0f};
  return !overlaps(zone, panel) && !overlaps(zone, square);
}

// The largest of three values wins, so a rest or a pointer move can only raise the opacity above
// the setting, never lower it. The square root makes a rest show early: progress 0.25 already
// gives 0.5.
float menu_button_alpha(const MenuState& menu, const PanelInputs& in, const PanelFrame& frame) {
  float a = float(in.cog_opacity) / 100.0f;
  if (frame.rest && control_is<act::HoverCog>(frame.rest->id))
    a = max_num(a, std::sqrt(max_num(frame.rest->progress, 0.0f)));
  if (menu.button.cog_timer > 0.0f) {
    const float t = 10.0f - menu.button.cog_timer;
    // As `cog_timer` goes from 10 to 0, the opacity climbs to 0.8 over the first 2, holds, and
    // drops over the last 0.3. At 9 it is 0.5 * 0.8 = 0.4, at 5 it is 0.8, and at 0.15 it is 0.4
    // again.
    if (t > 0.0f) a = max_num(a, min_num(min_num((10.0f - t) / 0.3f, 0.5f * t), 1.0f) * 0.8f);
  }
  return a;
}

void draw_menu_button(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  const float a = menu_button_alpha(menu, in, canvas.frame);
  if (!(a > 0.0f)) return;
  const PanelRect b = menu_button_rect(in);
  const GlassTint tint = glass_tint(canvas.look);
  push_draw(canvas.frame, cmd::GlassRect{b, faded(tint.fill, a), faded(tint.rim, a), 1.0f, 24.0f});
  draw_icon(canvas.frame.draw, icon::settings, icon::settings.height(), b.x + 13.0f, b.y + 13.0f, 2.0f,
            role_colour(canvas, theme_role::accent, a));
}

void draw_focus_timer_pill(Canvas& canvas, const PanelInputs& in) {
  if (!timer_running(in)) return;
  const PanelRect b = menu_button_rect(in);
  const std::string text = timer_text(focus_left(in));
  const float w = trimmed_width(canvas, text) + 12.0f;
  // The pill lies on the button's inner side with a gap of 6, and its height of 24 is centred on
  // the button's 48.
  const float left = left_corner(in.corner) ? b.x + 48.0f + 6.0f : b.x - 6.0f - w;
  const float top = b.y + 12.0f;
  const GlassTint tint = glass_tint(canvas.look);
  const std::size_t first = canvas.frame.draw.size();
  push_draw(canvas.frame, cmd::GlassRect{{left, top, w, 24.0f}, tint.fill, tint.rim, 1.0f, 12.0f});
  push_text(canvas, text, std::round(left + 6.0f), std::round(top), role_colour(canvas, theme_role::accent));
  push_group(canvas.frame, 5, 0, PanelAction{act::HoverCog{}}, b, first, 0.0f);
}

void draw_bank_badge(Canvas& canvas, const PanelInputs& in) {
  const std::uint64_t banked = banked_visitors(in);
  if (banked == 0) return;
  const PanelRect b = menu_button_rect(in);
  const std::string text = fmt::format("{}", banked);
  const float tw = trimmed_width(canvas, text);
  // The minimum equals the height, so a short number gets a round badge; a text 20 wide gets 32.
  const float w = max_num(tw + 12.0f, 24.0f);
  const float edge = left_corner(in.corner) ? b.x + 48.0f : b.x;
  // The badge is centred on the button's corner that points into the window: half of its 24 hangs
  // over the bottom edge in a top corner, or over the top edge in a bottom one.
  const float top = top_corner(in.corner) ? b.y + 36.0f : b.y - 12.0f;
  const float left = edge - w / 2.0f;
  push_draw(canvas.frame, cmd::GlassRect{{left, top, w, 24.0f}, role_colour(canvas, theme_role::accent), {}, 0.0f, 12.0f});
  push_text(canvas, text, std::round(left + (w - tw) / 2.0f), top, role_colour(canvas, 0));
}

// Pushes a hit and draws nothing. `draw_menu_button` pushes no hit of its own, so the zone is
// there even when the button's opacity is zero.
void draw_hover_cog_zone(Canvas& canvas, const PanelInputs& in) {
  canvas.frame.hits.push_back({hover_cog_zone(in), PanelAction{act::HoverCog{}}});
}

}  // namespace kelvane

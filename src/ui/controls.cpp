/*
 * Draws the panel's switches, steppers, search field, buttons, segments, tabs and key caps as draw
 * commands. Each widget lays itself out from the edges it is given, measures its texts with the
 * canvas's fonts, and pushes back to front: glass, glow, then text. Most also push hit regions,
 * often larger than what is drawn. Nothing is remembered here: animation is worked out from the
 * frame's switch, press and move records, matched by control id. Glass pushed before the hover
 * glow decides whether the glow adds a pane of its own.
 */
#include "ui/controls.h"

#include <array>
#include <cmath>

#include "base/numeric.h"
#include "ui/panel_curves.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"

namespace kelvane {

namespace {

constexpr std::string_view cycle_mark = " \u203A";
constexpr std::string_view esc_hint = "esc clears";
// Measured when a stepper row is given no widest word, so its box still has a width that does not
// depend on the value shown.
constexpr std::string_view default_widest = "frantic";

// f 0 gives `from` and 1 gives `to`; f is not clamped, so a value outside that range goes past the
// ends.
Vec4f mix(const Vec4f& from, const Vec4f& to, float f) {
  Vec4f out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = from[i] + (to[i] - from[i]) * f;
  return out;
}

// A switch's colours in one state.
struct SwitchLook {
  Vec4f fill;
  Vec4f rim;
  Vec4f knob;
};

SwitchLook switch_look(const Canvas& canvas, bool on) {
  if (on) {
    return {role_colour(canvas, theme_role::accent, 0.32f), role_colour(canvas, theme_role::bright_accent, 0.6f),
            {1.0f, 1.0f, 1.0f, 1.0f}};
  }
  return {role_colour(canvas, theme_role::switch_off), role_colour(canvas, theme_role::muted, 0.45f),
          role_colour(canvas, theme_role::muted)};
}

// Seconds into this switch's flip, or nothing when it stands still: a running animation toward
// the state it is drawn in, else a flip since last frame starting now.
std::optional<float> flip_seconds(const PanelFrame& frame, ControlId id, bool on) {
  if (frame.no_animation) return std::nullopt;
  for (const SwitchAnimation& running : frame.switch_animations) {
    // An animation toward the other state is passed over, so a switch that turned back is judged
    // by last frame's state instead.
    if (running.on != on || running.id != id) continue;
    // Done by 0.22 s, as a slide is: from then on it stands exactly in place.
    return running.seconds < 0.22f ? std::optional<float>(running.seconds) : std::nullopt;
  }
  for (const SwitchState& last : frame.last_switches) {
    // The first record of the id settles it: the same state as last frame means no flip.
    if (last.id == id) return last.on != on ? std::optional<float>(0.0f) : std::nullopt;
  }
  // A switch without a record from last frame appears in place and does not animate.
  return std::nullopt;
}

// The knob's box: it leaps with its leading edge, stretches and thins, and settles.
PanelRect knob_rect(const PanelRect& track, bool on, std::optional<float> t) {
  // The travel of 24, the knob's 22 and a margin of 3 on each side fill the 52-point track.
  float left = on ? 24.0f : 0.0f;
  float right = left + 22.0f;
  if (t) {
    // The leading edge follows the fast curve and the trailing edge the slow one, which is what
    // stretches the knob. Turning on with f 0.5 and s 0.25 puts the edges at 6 and 34: 28 wide and
    // 21.45 high.
    const float f = slide_fast(*t);
    const float s = slide_slow(*t);
    left = on ? 24.0f * s : 24.0f * (1.0f - f);
    right = on ? 24.0f * f + 22.0f : 24.0f * (1.0f - s) + 22.0f;
  }
  const float width = right - left;
  // Stretching to 46 points would take a tenth off the height; a knob narrower than 22 is not made
  // taller.
  const float height = 22.0f * (1.0f - 0.1f * max_num((width - 22.0f) / 24.0f, 0.0f));
  return {track.x + 3.0f + left, track.y + 3.0f + (22.0f - height) / 2.0f, width, height};
}

// The longest run of the text's last characters whose width is at most `room`.
std::string_view tail_fitting(const Canvas& canvas, std::string_view text, float room) {
  // Grows the tail one whole UTF-8 character at a time from the end, stepping over continuation
  // bytes so none is cut in half. The result is a view into `text`, and is empty when even the
  // last character is too wide.
  std::size_t start = text.size();
  while (start > 0) {
    std::size_t before = start - 1;
    while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
    // The whole tail is measured again at each step, and the first one that is too wide ends the
    // search.
    if (trimmed_width(canvas, text.substr(before)) > room) break;
    start = before;
  }
  return text.substr(start);
}

// Seven 2-point squares make an arrow's chevron, pointing left for back: each row's left edge.
using Chevron = std::array<float, 7>;
constexpr Chevron back_chevron{6, 4, 2, 0, 2, 4, 6};
constexpr Chevron next_chevron{0, 2, 4, 6, 4, 2, 0};

void draw_chevron(PanelFrame& frame, float left, float top, const Chevron& chevron, const Vec4f& colour) {
  for (std::size_t i = 0; i < chevron.size(); ++i) {
    const PanelRect square{left + chevron[i], top + 2.0f * static_cast<float>(i), 2.0f, 2.0f};
    // Pushed plain, so these squares do not count as glass that a control stands on.
    push_plain(frame, cmd::GlassRect{square, colour, {}, 0.0f, 0.0f});
  }
}

}  // namespace

// Draws the switch centred in the row's height with its right edge at `right`, and records its
// state. It pushes no hit region; the caller has to provide one.
void draw_toggle(Canvas& canvas, const PanelRect& row, float right, bool on, const UiAction& action) {
  PanelFrame& frame = canvas.frame;
  const ControlId id = action.id;
  // Recorded on every draw, still or moving, because a flip is noticed by comparing a switch with
  // its state in the last frame.
  frame.switches.push_back({id, on, action.rules.change_seconds});
  const PanelRect track{right - 52.0f, row.y + (row.h - 28.0f) / 2.0f, 52.0f, 28.0f};
  const std::optional<float> t = flip_seconds(frame, id, on);
  SwitchLook look = switch_look(canvas, on);
  if (t) {
    // Every colour moves from the old state's to the new one's with the knob's leading edge.
    const SwitchLook old = switch_look(canvas, !on);
    // With f at 0.5 each colour is halfway between the two states.
    const float f = slide_fast(*t);
    look = {mix(old.fill, look.fill, f), mix(old.rim, look.rim, f), mix(old.knob, look.knob, f)};
  }
  push_draw(frame, cmd::GlassRect{track, look.fill, look.rim, 1.0f, 14.0f});
  // The track has just been pushed as glass of the same rectangle, so the glow adds no second
  // pane, only the accent rim where the rules ask for it.
  hover_glow(canvas, action, track, 14.0f);
  const PanelRect knob = knob_rect(track, on, t);
  if (canvas.glass_look == glass_look_today) {
    // Two soft layers, the wider and fainter one first, both set 1 point lower than the knob.
    for (const auto& [spread, alpha] : {std::pair{2.0f, 0.08f}, std::pair{1.0f, 0.14f}}) {
      const PanelRect shadow{knob.x - spread, knob.y - spread + 1.0f, knob.w + 2.0f * spread, knob.h + 2.0f * spread};
      push_plain(frame, cmd::GlassRect{shadow, role_colour(canvas, 0, alpha), {}, 0.0f, spread + knob.h / 2.0f});
    }
  }
  push_draw(frame, cmd::GlassRect{knob, look.knob, {}, 0.0f, knob.h / 2.0f});
}

// The box is sized by `widest` and not by `value`, so the arrows stay put while the value steps.
// An arrow without an action is drawn faint and cannot be pressed.
void draw_stepper(Canvas& canvas, const PanelRect& row, float right, std::string_view value, std::string_view widest,
                  const std::optional<UiAction>& back, const std::optional<UiAction>& next) {
  PanelFrame& frame = canvas.frame;
  const bool today = canvas.glass_look == glass_look_today;
  // The 88 points are the two 44-point arrow zones: a widest word of 50 gives 138, rounded up to
  // 140.
  const float w = round_up4(trimmed_width(canvas, widest) + 88.0f);
  const PanelRect box{right - w, row.y + (row.h - 44.0f) / 2.0f, w, 44.0f};
  const Vec4f box_fill = today ? role_colour(canvas, theme_role::switch_off) : role_colour(canvas, theme_role::ink, 0.06f);
  push_draw(frame, cmd::GlassRect{box, box_fill, glass_tint(canvas.look).rim, 1.0f, 22.0f});

  const auto arrow = [&](const std::optional<UiAction>& action, const PanelRect& button,
                         const Chevron& chevron, const PanelRect& hit) {
    const bool enabled = action.has_value();
    Vec4f fill = role_colour(canvas, theme_role::ink, 0.06f);
    Vec4f glyph = role_colour(canvas, theme_role::muted, 0.3f);
    if (today) {
      fill = role_colour(canvas, theme_role::accent, enabled ? 1.0f : 0.3f);
      glyph = role_colour(canvas, 0);
    } else if (enabled) {
      fill = role_colour(canvas, theme_role::accent, 0.16f);
      glyph = role_colour(canvas, theme_role::accent);
    }
    // The glow rises behind the arrow, which has no glass rectangle of its own.
    if (enabled) hover_glow(canvas, *action, button, 18.0f);
    push_plain(frame, cmd::GlassRect{button, fill, {}, 0.0f, 18.0f});
    // The chevron is 8 wide and 14 high, so offsets of 14 and 11 centre it in the 36-point button.
    draw_chevron(frame, std::round(button.x + 14.0f), std::round(button.y + 11.0f), chevron, glyph);
    // The hit region is 44 wide and as high as the row, larger than the round button.
    if (enabled) frame.hits.push_back({hit, *action});
  };
  arrow(back, {box.x + 4.0f, box.y + 4.0f, 36.0f, 36.0f}, back_chevron, {box.x, row.y, 44.0f, row.h});
  arrow(next, {box.x + w - 40.0f, box.y + 4.0f, 36.0f, 36.0f}, next_chevron, {box.x + w - 44.0f, row.y, 44.0f, row.h});

  // After an arrow's press the new value kicks in from that arrow's side and settles by 0.14 s.
  float shift = 0.0f;
  float k = 0.0f;
  if (!frame.no_animation && !frame.presses.empty()) {
    // A missing arrow leaves its id empty, which equals no press, so it cannot set off the kick.
    const std::optional<ControlId> back_id = back ? std::optional(back->id) : std::nullopt;
    const std::optional<ControlId> next_id = next ? std::optional(next->id) : std::nullopt;
    for (const ActionTime& press : frame.presses) {
      const bool backward = back_id == press.id;
      // Presses of other controls are skipped, and the first press of either arrow decides.
      if (!backward && next_id != press.id) continue;
      const float left = 1.0f - clamp_num(press.seconds / 0.14f, 0.0f, 1.0f);
      // Cubic, so the kick fades quickly: at 0.07 s k is 0.125, a shift of 1.5 points at 0.875 of
      // full alpha.
      k = left * left * left;
      shift = backward ? -12.0f * k : 12.0f * k;
      break;
    }
  }
  // A value wider than `widest` is fitted to the space between the arrows.
  std::string shown = fit_text(canvas.fonts, canvas.look, value, BODY, w - 88.0f);
  const float left = std::round(box.x + (w - trimmed_width(canvas, shown)) / 2.0f);
  // The shift is added after the centred position is rounded, so the text can move by less than a
  // point.
  push_text(canvas, std::move(shown), left + shift, text_line(row), role_colour(canvas, theme_role::ink, 1.0f - k));
}

void draw_stepper_row(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view label,
                      std::string_view value, std::string_view widest, const std::optional<UiAction>& back,
                      const std::optional<UiAction>& next) {
  if (widest.empty()) widest = default_widest;
  // Repeats the width formula of `draw_stepper`, and the two must stay the same or the label runs
  // into the box. With left 20, right 400 and a widest word of 50, 400 - 16 - 140 - 20 leaves 224
  // points.
  const float room = right - 16.0f - round_up4(trimmed_width(canvas, widest) + 88.0f) - left;
  push_text(canvas, fit_text(canvas.fonts, canvas.look, label, BODY, room), left, text_line(row), role_colour(canvas, theme_role::ink));
  draw_stepper(canvas, row, right, value, widest, back, next);
}

void draw_cycle_row(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view label,
                    std::string_view value, UiAction action) {
  // Pushed before the texts so that it lies behind them; it reaches 8 points past the row's text
  // edges on both sides.
  hover_glow(canvas, action, {left - 8.0f, row.y + 8.0f, right - left + 16.0f, row.h - 16.0f}, (row.h - 16.0f) / 2.0f);
  const float line = text_line(row);
  push_text(canvas, std::string(label), left, line, role_colour(canvas, theme_role::ink));
  // The mark is added before fitting, so it counts toward the width. The value gets what the label
  // leaves, less a gap of 8 points.
  std::string shown = fit_text(canvas.fonts, canvas.look, std::string(value).append(cycle_mark), BODY, right - left - text_width(canvas.fonts, canvas.look, label, BODY) - 8.0f);
  const float at = right - trimmed_width(canvas, shown);
  push_text(canvas, std::move(shown), at, line, role_colour(canvas, theme_role::accent));
  // The whole row is the target. The action is moved away here, so everything that reads it has to
  // come earlier.
  canvas.frame.hits.push_back({row, std::move(action)});
}

// Draws the field with either the placeholder or the end of the query, a caret while focused, and
// the box as its hit region.
void search_field(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view query,
                  std::string_view placeholder, bool focused, const UiAction& action) {
  PanelFrame& frame = canvas.frame;
  const PanelRect box{left, row.y + (row.h - 32.0f) / 2.0f, right - left, 32.0f};
  const Vec4f rim = focused ? role_colour(canvas, theme_role::accent) : glass_tint(canvas.look).rim;
  push_draw(frame, cmd::GlassRect{box, role_colour(canvas, theme_role::switch_off), rim, 1.0f, 16.0f});
  const float x0 = left + 16.0f;
  const float line = text_line(row);
  // Stays empty when there is no query, which puts the caret at the start of the text line.
  std::string_view shown;
  if (query.empty()) {
    // Focused, the placeholder makes room for the caret.
    push_text(canvas, std::string(placeholder), x0 + (focused ? 6.0f : 0.0f), line, role_colour(canvas, theme_role::muted));
  } else {
    const float hint = trimmed_width(canvas, esc_hint);
    // The room for the hint and an 8-point gap is set aside whether or not the hint is drawn. With
    // left 20, right 320 and a hint of 70, x0 is 36 and the limit 226, so the query gets 188
    // points after 2 for the caret.
    const float limit = right - 16.0f - hint - 8.0f;
    // What is being typed stays in view: a long query shows its end.
    shown = tail_fitting(canvas, query, limit - x0 - 2.0f);
    push_text(canvas, std::string(shown), x0, line, role_colour(canvas, theme_role::ink));
    // Fails when the field is too narrow for the caret before the hint even with no text shown;
    // the hint is left out then.
    if (x0 + trimmed_width(canvas, shown) + 2.0f <= limit) {
      push_text(canvas, std::string(esc_hint), right - 16.0f - hint, line, role_colour(canvas, theme_role::muted));
    }
  }
  if (focused) {
    // Placed right after the visible text, so it follows the end of a query that was cut at the
    // front.
    const PanelRect caret{std::round(x0 + trimmed_width(canvas, shown)), line + 2.0f, 2.0f, 20.0f};
    push_plain(frame, cmd::GlassRect{caret, role_colour(canvas, theme_role::ink), {}, 0.0f, 0.0f});
  }
  frame.hits.push_back({box, action});
}

void draw_button_line(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view label,
                      std::string_view text, UiAction action) {
  PanelFrame& frame = canvas.frame;
  const float line = text_line(row);
  // The label ends 16 points before the button, whose width is fixed at 128.
  push_text(canvas, fit_text(canvas.fonts, canvas.look, label, BODY, right - 128.0f - 16.0f - left), left, line, role_colour(canvas, theme_role::ink));
  const PanelRect button{right - 128.0f, row.y + (row.h - 32.0f) / 2.0f, 128.0f, 32.0f};
  // The hover glow finds this pane in the draw list and adds no second one, so the pane has to be
  // pushed first.
  push_plain(frame, cmd::Control{glass_tint(canvas.look).fill, button, 16.0f,
                                    word_colour(canvas, palette_word::pane_tint),
                                    role_colour(canvas, theme_role::accent), 1.0f});
  hover_glow(canvas, action, button, 16.0f);
  // Leaves at least 4 points on each side of the button's text.
  std::string shown = fit_text(canvas.fonts, canvas.look, text, BODY, 120.0f);
  const float at = std::round(button.x + (button.w - trimmed_width(canvas, shown)) / 2.0f);
  push_text(canvas, std::move(shown), at, line, role_colour(canvas, theme_role::accent));
  // The hit region takes the row's full height, while the button is 32 high.
  frame.hits.push_back({{right - 128.0f, row.y, 128.0f, row.h}, std::move(action)});
}

// Lines the buttons up against the right edge in their given order. Their widths are summed first
// to find where the first one starts, and the label gets what is left.
void draw_button_row(Canvas& canvas, float top, float height, float left, float right, std::string_view label,
                     std::span<const LabelledAction> buttons) {
  PanelFrame& frame = canvas.frame;
  std::vector<float> widths;
  widths.reserve(buttons.size());
  // The extra 8 cancels the gap counted after the last button. With right 400 and widths 80 and
  // 60, x ends at 252, and the buttons cover 252 to 332 and 340 to 400.
  float x = right + 8.0f;
  for (const LabelledAction& b : buttons) {
    widths.push_back(round_up4(trimmed_width(canvas, b.text) + 32.0f));
    x -= widths.back() + 8.0f;
  }
  const PanelRect row{left, top, right - left, height};
  const float line = text_line(row);
  // The label stops 8 points before the first button; without buttons it has the full width.
  push_text(canvas, fit_text(canvas.fonts, canvas.look, label, BODY, x - 8.0f - left), left, line, role_colour(canvas, theme_role::ink));
  const Vec4f under = glass_tint(canvas.look).fill;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const PanelRect button{x, top + (height - 44.0f) / 2.0f, widths[i], 44.0f};
    push_plain(frame, cmd::Control{under, button, 22.0f, word_colour(canvas, palette_word::pane_tint),
                                      role_colour(canvas, theme_role::accent), 1.0f});
    hover_glow(canvas, buttons[i].action, button, 22.0f);
    const float at = std::round(x + (widths[i] - trimmed_width(canvas, buttons[i].text)) / 2.0f);
    push_text(canvas, buttons[i].text, at, line, role_colour(canvas, theme_role::accent));
    frame.hits.push_back({{x, top, widths[i], height}, buttons[i].action});
    x += widths[i] + 8.0f;
  }
}

// Lays the words out from `left` and marks the one whose id matches `current`. A positive `width`
// is shared out equally; otherwise each word is as wide as its text needs. Returns the right edge
// of the last word, or `left` when there are none.
float draw_segments(Canvas& canvas, float left, float top, std::span<const LabelledAction> words,
                    const UiAction& current, std::span<const std::uint8_t> accents, float width) {
  PanelFrame& frame = canvas.frame;
  std::vector<PanelRect> rects;
  rects.reserve(words.size());
  std::optional<std::size_t> chosen;
  float x = left;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Three words in 320 points get (320 - 16) / 3, about 101.3 each. Computed inside the loop, so
    // an empty list never divides by zero.
    const float shared = (width - 8.0f * static_cast<float>(words.size() - 1)) / static_cast<float>(words.size());
    const float w = width > 0.0f ? max_num(shared, 0.0f) : round_up4(trimmed_width(canvas, words[i].text) + 32.0f);
    rects.push_back({x, top, w, 40.0f});
    x += rects.back().w + 8.0f;
    // The first match is kept; when nothing matches, no slab is drawn and every word is muted.
    if (!chosen && words[i].action.id == current.id) chosen = i;
  }
  // The slab is one control keyed by the first word, so it slides when the choice moves.
  std::optional<PanelRect> slab;
  if (chosen) slab = track_place(frame, words.front().action, current, rects[*chosen]);
  const GlassTint tint = glass_tint(canvas.look);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The chosen word's plate is left out only once the slab stands exactly on it. While the slab
    // is on its way, the plate fills the gap.
    if (chosen == i && slab == rects[i]) continue;
    push_plain(frame, cmd::Control{tint.fill, rects[i], 20.0f, {}, tint.rim, 1.0f});
  }
  if (slab) {
    // A word past the end of `accents` takes the plain accent colour.
    const std::uint8_t accent = *chosen < accents.size() ? accents[*chosen] : theme_role::accent;
    push_draw(frame, cmd::GlassRect{*slab, role_colour(canvas, accent, 0.16f), role_colour(canvas, accent), 2.0f, 20.0f});
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Each word already has a plate or the resting slab under it, so the glow adds at most an
    // accent rim.
    hover_glow(canvas, words[i].action, rects[i], 20.0f);
    const float at = std::round(rects[i].x + (rects[i].w - trimmed_width(canvas, words[i].text)) / 2.0f);
    const std::uint8_t role = chosen == i ? theme_role::ink : theme_role::muted;
    push_text(canvas, words[i].text, at, std::round(top + 8.0f), role_colour(canvas, role));
    frame.hits.push_back({rects[i], words[i].action});
  }
  return rects.empty() ? left : rects.back().x + rects.back().w;
}

// Picks one text margin for all tabs, draws the bar, then marks the current tab with a sliding
// slab or a filled shape. Returns the bar's rectangle so the caller knows the width it came to.
PanelRect draw_tab_bar(Canvas& canvas, float left, float top, float available, std::span<const LabelledAction> tabs,
                       const UiAction& current, bool slab_mode, std::span<const RoleColour> colours) {
  PanelFrame& frame = canvas.frame;
  std::vector<float> text_widths;
  text_widths.reserve(tabs.size());
  for (const LabelledAction& tab : tabs) text_widths.push_back(trimmed_width(canvas, tab.text));
  const auto bar_width = [&](float margin) {
    // A gap of 4 points before, between and after the tabs.
    float sum = 4.0f * static_cast<float>(tabs.size() + 1);
    for (float w : text_widths) sum += round_up4(w + margin);
    return sum;
  };
  // The widest margin from 40 down to 10 that fits; none does: 8, and the bar may run over.
  float margin = 8.0f;
  // p is half the margin, so the margin drops in steps of 2. Texts of 50 and 60 need 204 points at
  // margin 40, and 200 at margin 38.
  for (int p = 20; p >= 5; --p) {
    if (bar_width(2.0f * static_cast<float>(p)) <= available) {
      margin = 2.0f * static_cast<float>(p);
      break;
    }
  }
  const PanelRect bar{left, top, bar_width(margin), 48.0f};
  const GlassTint tint = glass_tint(canvas.look);
  push_plain(frame, cmd::Control{tint.fill, bar, 24.0f, word_colour(canvas, palette_word::pane_tint), tint.rim, 1.0f});

  std::vector<PanelRect> rects;
  rects.reserve(tabs.size());
  std::optional<std::size_t> chosen;
  float x = left + 4.0f;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // Uses the same rounded width as `bar_width`, so the last tab ends 4 points inside the bar.
    rects.push_back({x, top + 4.0f, round_up4(text_widths[i] + margin), 40.0f});
    x += rects.back().w + 4.0f;
    if (!chosen && tabs[i].action.id == current.id) chosen = i;
  }
  const auto tab_colour = [&](std::size_t i) -> std::optional<Vec4f> {
    // Tabs past the end of `colours` have no colour of their own and get no dot.
    if (i >= colours.size()) return std::nullopt;
    return role_colour(canvas, colours[i].role, 1.0f, colours[i].index);
  };
  if (chosen) {
    const Vec4f colour = tab_colour(*chosen).value_or(role_colour(canvas, theme_role::accent));
    if (slab_mode) {
      // Keyed by the first tab, so the slab counts as one control and slides when the choice
      // changes. The filled shape below has no recorded place and jumps.
      const PanelRect slab = track_place(frame, tabs.front().action, current, rects[*chosen]);
      push_plain(frame, cmd::GlassRect{slab, role_colour(canvas, theme_role::accent, 0.16f), colour, 2.0f, 20.0f});
    } else {
      push_plain(frame, cmd::GlassRect{rects[*chosen], colour, {}, 0.0f, 20.0f});
    }
  }
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const PanelRect& r = rects[i];
    const bool is_chosen = chosen == i;
    // A filled or slab-marked tab was pushed plain, so it does not count as glass and the glow
    // still rises over it, under the text.
    hover_glow(canvas, tabs[i].action, r, 20.0f);
    const float at = std::round(r.x + (r.w - text_widths[i]) / 2.0f);
    const std::uint8_t role = !is_chosen ? theme_role::muted : slab_mode ? theme_role::ink : std::uint8_t{0};
    push_text(canvas, tabs[i].text, at, std::round(top + 12.0f), role_colour(canvas, role));
    // The dot starts 14 points before the text and is 8 wide, so 18 points of room keep it at
    // least 4 inside the tab. At small margins it is left out.
    if (const auto colour = tab_colour(i); colour && at >= r.x + 18.0f) {
      // On a filled tab the dot's own colour is the fill's colour and would not show, so it takes
      // the colour of the text.
      const Vec4f dot = is_chosen && !slab_mode ? role_colour(canvas, 0) : *colour;
      push_plain(frame, cmd::GlassRect{{at - 14.0f, top + 20.0f, 8.0f, 8.0f}, dot, {}, 0.0f, 0.0f});
    }
    // Two points more on each side make neighbouring regions meet across the 4-point gap, and the
    // height is the bar's own.
    frame.hits.push_back({{r.x - 2.0f, top, r.w + 4.0f, 48.0f}, tabs[i].action});
  }
  return bar;
}

// Draws one cap per key from `left` to the right on the row's text line and returns the width
// used, or 0 without keys.
float draw_key_caps(Canvas& canvas, float left, const PanelRect& row, std::span<const std::string> keys) {
  const float line = text_line(row);
  const Vec4f fill = word_colour(canvas, palette_word::pane_tint);
  const Vec4f rim = glass_tint(canvas.look).rim;
  float x = left;
  for (const std::string& key : keys) {
    const float w = text_width(canvas.fonts, canvas.look, key, BODY) + 16.0f;
    push_plain(canvas.frame, cmd::GlassRect{{x, line, w, 24.0f}, fill, rim, 1.0f, 8.0f});
    push_text(canvas, key, x + 8.0f, line, role_colour(canvas, theme_role::ink));
    x += w + 8.0f;
  }
  // Takes off the gap after the last cap: caps of 30 and 40 give 78.
  return keys.empty() ? 0.0f : x - 8.0f - left;
}

}  // namespace kelvane

/*
 * Turns the rows of the showcase pages into shapes, text and hit regions on a canvas, and stacks
 * them into the scrolling picker column. draw_picker_column builds the rows, walks them from the
 * top down and hands the visible ones to draw_showcase_row, which chooses the drawing code by the
 * row's variant type. The output goes into the canvas's frame, with clickable areas appended to
 * frame.hits beside the shapes they belong to. No state is kept here between calls, so a row's
 * look follows from its data, the theme in canvas.look and the rectangle it is given.
 */
#include "menu/showcase_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

#include "menu/controls.h"
#include "render/panel_colour.h"
#include "render/panel_sheet.h"
#include "text/text_layout.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

// Both tables are indexed by the same rarity number, so a new rarity needs an entry in each and a
// change to the bounds 4 and 5 tested below.
constexpr std::array<std::uint8_t, 5> rarity_roles{2, 8, 9, 10, 6};
constexpr std::array<std::string_view, 5> rarity_words{"common", "uncommon", "rare", "epic", "legendary"};

Vec4f text_colour(const Canvas& c) { return role_colour(c, theme_role::muted); }
Vec4f strong_colour(const Canvas& c) { return role_colour(c, theme_role::ink); }
Vec4f accent_colour(const Canvas& c, float alpha = 1.0f) { return role_colour(c, theme_role::accent, alpha); }
Vec4f divider_colour(const Canvas& c) {
  return c.look.light ? panel_colour(0x225980, 0.24f) : panel_colour(0x87E5D1, 0.2f);
}

// The chips arrive with their x already laid out relative to left; only their width is worked out
// here. Label and action both come from the chip's kind and value, so what is shown and what is
// sent stay in step.
void draw_chips(Canvas& canvas, const PanelRect& r, float left, float right, const row::Chips& chips) {
  if (chips.label) push_text(canvas, std::string(*chips.label), left, text_line(r), text_colour(canvas));
  for (const Chip& chip : chips.chips) {
    const std::string_view label = showcase_chip_label(chip.kind, chip.value, chips.school);
    const float x = left + chip.x;
    // The chip is cut at the right edge: with 200 between left and right and chip.x at 150 it gets
    // at most 50, which leaves fit_text 26 for the word.
    const float w = std::min(right - left - chip.x, label_slot_width(canvas, label));
    const PanelRect rect{x, r.y, w, 32.0f};
    const PanelAction id = chip_action(chip.kind, chip.value);
    if (chip.selected) {
      push_draw(canvas.frame, cmd::GlassRect{rect, accent_colour(canvas, 0.16f), accent_colour(canvas), 2.0f, 16.0f});
    } else {
      const Vec4f rim = canvas.look.light ? panel_colour(0xFFFFFF, 0.85f) : panel_colour(0xD8F3F0, 0.14f);
      push_draw(canvas.frame, cmd::GlassRect{rect, word_colour(canvas, 0), rim, 1.0f, 16.0f});
    }
    hover_glow(canvas, id, rect, 16.0f);
    std::string shown = fit_text(canvas.fonts, canvas.look, label, BODY, w - 24.0f);
    const float tx = std::round(x + (w - trimmed_width(canvas, shown)) / 2.0f);
    // Chips of kind 2 take their rarity's colour whether selected or not; a value above 4 uses the
    // last role instead of reading past the table.
    const Vec4f colour = chip.kind == 2 ? role_colour(canvas, rarity_roles[std::min<std::size_t>(chip.value, 4)])
                         : chip.selected ? strong_colour(canvas)
                                         : text_colour(canvas);
    push_text(canvas, std::move(shown), tx, std::round(r.y + 4.0f), colour);
    canvas.frame.hits.push_back({rect, id});
  }
}

// Groups 0 to 4 are rarities, 5 is the originals and anything higher is exotic. The word and the
// GroupKey make this split separately, so a change to one needs the same change in the other.
void draw_group_toggle(Canvas& canvas, const PanelRect& r, float left, float right, const row::GroupToggle& g) {
  const std::string_view word = g.group < 5 ? rarity_words[g.group] : g.group == 5 ? "originals" : "exotic";
  // Keeps the right end free for the toggle: in a row 200 wide the word gets 140.
  std::string label = fit_text(canvas.fonts, canvas.look, word, BODY, (right - left) - 52.0f - 8.0f);
  // Has to be measured before the label is moved into push_text.
  const float count_x = left + trimmed_width(canvas, label) + 8.0f;
  push_text(canvas, std::move(label), left, text_line(r), strong_colour(canvas));
  std::string count = fmt::format("{} of {} in", g.in, g.total);
  // The count is left out rather than cut when it would come within 60 of the right edge. In a row
  // from 0 to 200 with a label 70 wide it starts at 78 and must be narrower than 62.
  if (count_x + trimmed_width(canvas, count) < right - 60.0f)
    push_text(canvas, std::move(count), count_x, text_line(r), text_colour(canvas));
  const PanelAction id = act::Group{GroupKey{
      g.group < 5 ? GroupKey::Kind::Tier : g.group == 5 ? GroupKey::Kind::Originals : GroupKey::Kind::Exotic,
      static_cast<Rarity>(g.group < 5 ? g.group : 0)}};
  // A partly included group shows as off, while an empty one, 0 of 0, shows as on. The row's hit
  // region sends the same action as the toggle.
  draw_toggle(canvas, r, right, g.in == g.total, id);
  canvas.frame.hits.push_back({{left, r.y, right - left, r.h}, id});
}

void draw_count_apply(Canvas& canvas, const PanelRect& r, float left, float right, const row::CountApply& c) {
  // Measured from "80" and not from the current count, so the Apply button stays put while the
  // number changes.
  const float sw = stepper_width(canvas, "80");
  std::optional<PanelAction> down, up;
  // At 0 there is no down action and at 80 no up action, which keeps the stepper from asking for a
  // count outside 0 to 80. The two actions differ just in their second field, 0 for down and 1 for
  // up.
  if (c.count > 0) down = act::School{SchoolAction{SchoolAction::Kind::All, 0, 0}};
  if (c.count < 80) up = act::School{SchoolAction{SchoolAction::Kind::All, 1, 0}};
  draw_stepper(canvas, r, left + sw, fmt::format("{}", c.count), "80", down, up);
  const float x = left + sw + 8.0f;
  const float w = std::min(right - x, label_slot_width(canvas, "Apply"));
  draw_pill_button(canvas, {x, r.y + (r.h - 32.0f) / 2.0f, w, 32.0f}, "Apply", c.apply);
}

// Lines are drawn as given, neither wrapped nor cut, so they must already fit the width inside the
// 12 padding, and r.h must allow 24 for each.
void draw_note(Canvas& canvas, const PanelRect& r, float left, float right, const row::Note& n) {
  push_draw(canvas.frame, cmd::GlassRect{{left, r.y, right - left, r.h}, role_colour(canvas, theme_role::ink, 0.09f),
                                         accent_colour(canvas, 0.45f), 1.0f, 24.0f});
  for (std::size_t i = 0; i < n.lines.size(); ++i)
    push_text(canvas, n.lines[i], left + 12.0f, r.y + 12.0f + 24.0f * static_cast<float>(i), text_colour(canvas));
}

}  // namespace

// Also used by draw_count_apply to find where the stepper ends and the Apply button begins.
float stepper_width(const Canvas& canvas, std::string_view text) {
  return round_up4(trimmed_width(canvas, text) + 80.0f + 8.0f);
}

void draw_centered_text(Canvas& canvas, const PanelRect& rect, float y, std::string text, Vec4f colour) {
  const float x = std::round(rect.x + (rect.w - trimmed_width(canvas, text)) / 2.0f);
  push_text(canvas, std::move(text), x, y, colour);
}

// Without an id the button is drawn dimmed and gets no hover glow or hit region. The dimming
// scales the alpha of rim and text but not of the fill: a light rim goes from 0.85 to 0.34.
void draw_pill_button(Canvas& canvas, const PanelRect& rect, std::string_view label,
                      const std::optional<PanelAction>& id) {
  const float f = id ? 1.0f : 0.4f;
  const bool light = canvas.look.light;
  const Vec4f fill = light ? panel_colour(0xF6FBFF, 0.22f) : panel_colour(0x081E28, 0.7f);
  const Vec4f rim = light ? panel_colour(0xFFFFFF, 0.85f * f) : panel_colour(0xD8F3F0, 0.14f * f);
  push_draw(canvas.frame, cmd::GlassRect{rect, fill, rim, 1.0f, rect.h / 2.0f});
  std::string shown = fit_text(canvas.fonts, canvas.look, label, BODY, rect.w - 24.0f);
  const float x = std::round(rect.x + (rect.w - trimmed_width(canvas, shown)) / 2.0f);
  push_text(canvas, std::move(shown), x, std::round(rect.y + (rect.h - 24.0f) / 2.0f),
            light ? panel_colour(0x0F3556, f) : panel_colour(0x87E5D1, f));
  if (!id) return;
  hover_glow(canvas, *id, rect, rect.h / 2.0f);
  canvas.frame.hits.push_back({rect, *id});
}

// The types are tried in turn and a row matching none of them draws nothing, so a new row type
// needs a branch here.
void draw_showcase_row(Canvas& canvas, const PanelRect& r, float left, float right, const ShowcaseRow& row) {
  if (const auto* c = std::get_if<row::Caption>(&row)) {
    push_text(canvas, c->text, left, text_line(r), text_colour(canvas));
  } else if (const auto* l = std::get_if<row::Line>(&row)) {
    push_text(canvas, l->text, left, text_line(r), strong_colour(canvas));
  } else if (const auto* h = std::get_if<row::Heading>(&row)) {
    push_text(canvas, std::string(h->text), left, r.y, text_colour(canvas), LABEL);
    push_plain(canvas.frame, cmd::GlassRect{{left, r.y + 24.0f, right - left, 1.0f}, divider_colour(canvas), {}, 0.0f, 0.0f});
  } else if (const auto* s = std::get_if<row::Search>(&row)) {
    search_field(canvas, r, left, right, s->text, "search your fish", s->focused,
                 act::Picker{PickerAction{PickerAction::Kind::Search, 0, 0}});
  } else if (const auto* chips = std::get_if<row::Chips>(&row)) {
    draw_chips(canvas, r, left, right, *chips);
  } else if (const auto* b = std::get_if<row::Buttons>(&row)) {
    // As with chips, the offsets are laid out beforehand and a button is narrowed where it would
    // pass the right edge.
    for (const RowButton& button : b->buttons) {
      const float w = std::min(right - left - button.x, label_slot_width(canvas, button.label));
      draw_pill_button(canvas, {left + button.x, r.y, w, 32.0f}, button.label, button.id);
    }
  } else if (const auto* ca = std::get_if<row::CountApply>(&row)) {
    draw_count_apply(canvas, r, left, right, *ca);
  } else if (const auto* g = std::get_if<row::GroupToggle>(&row)) {
    draw_group_toggle(canvas, r, left, right, *g);
  } else if (const auto* n = std::get_if<row::Note>(&row)) {
    draw_note(canvas, r, left, right, *n);
  }
}

// The column is always picker_column_width wide; rect.w serves just to decide whether rows are
// drawn.
void draw_picker_column(Canvas& canvas, const PickerInputs& in, bool school_mode, const PanelRect& rect,
                        float scroll) {
  push_draw(canvas.frame, cmd::GlassRect{{rect.x, rect.y, picker_column_width, rect.h}, word_colour(canvas, 4),
                                         word_colour(canvas, 4), 1.0f, 24.0f});
  // The content band is 200 wide. The rows are laid out for picker_content_width, so the two have
  // to agree.
  const float left = rect.x + 12.0f, right = rect.x + 212.0f;
  const std::vector<ShowcaseRow> rows = build_picker_page(canvas, in, school_mode, picker_content_width);
  const bool has_width = std::min(rect.x + picker_column_width, rect.x + rect.w) > rect.x;
  float top = rect.y + 12.0f - scroll;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The gap above a row depends on the row before it; the first row has none and passes null.
    const RowSpacing s = showcase_row_spacing(rows[i], i ? &rows[i - 1] : nullptr);
    const float row_top = top + s.gap;
    // Moves on for hidden rows too, otherwise the rows below would shift as others scroll out of
    // view.
    top = row_top + s.height;
    // Draws a row only if part of it lies inside the column. With a column from 100 to 400, a row
    // from 80 to 112 passes, while one ending at exactly 100 does not.
    if (has_width && std::min(row_top + s.height, rect.y + rect.h) > std::max(row_top, rect.y))
      draw_showcase_row(canvas, {rect.x, row_top, picker_column_width, s.height}, left, right, rows[i]);
  }
}

}  // namespace kelvane

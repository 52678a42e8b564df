/*
 * Draws the filter column as a list of rows and makes them clickable. The rows, with their
 * positions and heights, come from build_filter_bar; each one that meets the sheet is shifted by
 * the scroll and handed to the function for its kind of action. Those functions only read the
 * page's filter: they push shapes and text into the frame and tie a PanelAction to a rectangle,
 * and the change itself happens wherever that action is handled. The glow and the hit region of a
 * control are given the same action, so the two belong together.
 */
#include "menu/pages/filter_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "collection/collection_lists.h"
#include "ui/controls.h"
#include "menu/pages/dive_view.h"
#include "ui/pixel_icons.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr float W = filter_sheet_width;

// One row placed on the canvas with the scroll already taken off. It only refers to the filter
// row, so it must not outlive the bar that owns it.
struct SheetRow {
  const FilterRow& row;
  float left;   // F
  float right;  // H
  float top;    // O
};

// The lookup throws for a tier outside the table, so callers clamp the tier first.
Vec4f rarity_colour(const Canvas& canvas, std::uint8_t tier, float alpha = 1.0f) {
  return role_colour(canvas, tier_roles.at(tier), alpha);
}

// The width is often what a count leaves over and can turn negative, hence the floor at zero.
std::string cut(const Canvas& canvas, std::string_view text, float width) {
  return fit_text(canvas.fonts, canvas.look, text, BODY, std::max(width, 0.0f));
}

// Draws the count right-aligned at the sheet's edge; gives its left.
float draw_count(Canvas& canvas, const SheetRow& r, float top) {
  std::string count = fmt::format("{}/{}", r.row.caught, r.row.total);
  // Measured before the string is moved into the draw call.
  const float x = r.right - trimmed_width(canvas, count);
  push_text(canvas, std::move(count), x, top, role_colour(canvas, theme_role::muted));
  return x;
}

void search_row(Canvas& canvas, const CollectionPage& page, const SheetRow& r) {
  const float F = r.left, O = r.top;
  const bool focused = page.filter.search_focused;
  const Vec4f border = focused ? role_colour(canvas, theme_role::accent) : word_colour(canvas, palette_word::glass_rim);
  push_draw(canvas.frame, cmd::GlassRect{{F, O, W, 44.0f}, role_colour(canvas, theme_role::switch_off), border, 1.0f, 22.0f});
  draw_pixel_icon(canvas.frame, search_glass_icon, F + 16.0f, std::round(O + 14.0f), role_colour(canvas, theme_role::muted));
  const bool empty = page.filter.search.empty();
  std::string shown = cut(canvas, empty ? "search" : page.filter.search, search_text_room);
  // With focus and no text, the placeholder moves 4 points right so that the caret, 2 points wide
  // at F + 40, does not stand on its first letter.
  const float text_left = F + (focused && empty ? 44.0f : 40.0f);
  // The caret follows the text as the box shows it, so a long search keeps it inside the box.
  const float caret_x = std::round(F + 40.0f + (empty ? 0.0f : text_width(canvas.fonts, canvas.look, shown, BODY)));
  push_text(canvas, std::move(shown), text_left, std::round(O + 10.0f),
            role_colour(canvas, empty ? theme_role::muted : theme_role::ink));
  if (focused) push_plain(canvas.frame, cmd::GlassRect{{caret_x, O + 10.0f, 2.0f, 24.0f}, role_colour(canvas, theme_role::ink), {}, 0.0f, 0.0f});
  canvas.frame.hits.push_back({{F, O, W, 44.0f}, PanelAction{act::DiveSearch{}}});
}

// The rarity heading alone carries a button, "all", aligned to the right edge; other headings stop
// after the line beneath the label.
void heading_row(Canvas& canvas, const SheetRow& r) {
  const float F = r.left, O = r.top;
  push_text(canvas, r.row.label, F, O, role_colour(canvas, theme_role::muted), LABEL);
  push_plain(canvas.frame, cmd::GlassRect{{F, O + 24.0f, W, 1.0f}, word_colour(canvas, palette_word::accent_wash), {}, 0.0f, 0.0f});
  if (r.row.action != FilterAction::AllTiers) return;
  const std::string_view all = "all";
  const float ink = trimmed_width(canvas, all);
  const float bx = r.right - ink;
  // The button is larger than its word: with 20 points of ink it is 36 wide and ends 8 points past
  // the row's right edge, while the word itself ends on that edge.
  const PanelRect button{bx - 8.0f, O - 4.0f, ink + 16.0f, 32.0f};
  hover_glow(canvas, PanelAction{act::AllTiers{}}, button, 16.0f);
  push_text(canvas, std::string(all), bx, std::round(O), role_colour(canvas, theme_role::accent));
  canvas.frame.hits.push_back({button, PanelAction{act::AllTiers{}}});
}

void rarity_chip(Canvas& canvas, const CollectionPage& page, const SheetRow& r) {
  const float F = r.left, O = r.top;
  // Keeps the index inside both the filter's tier switches and the colour table.
  const std::uint8_t t = std::min<std::uint8_t>(r.row.group, rarity_count - 1);
  const bool on = page.filter.tiers[t];
  const PanelAction action = act::Tier{static_cast<Rarity>(t)};
  hover_glow(canvas, action, {F - 4.0f, O, W + 8.0f, 32.0f}, 8.0f);
  const PanelRect square{F, O + 6.0f, 20.0f, 20.0f};
  if (on) {
    push_plain(canvas.frame, cmd::GlassRect{square, rarity_colour(canvas, t), {}, 0.0f, 6.0f});
    draw_pixel_icon(canvas.frame, check_mark_icon, F, O + 6.0f, role_colour(canvas, 0));
  } else {
    push_plain(canvas.frame, cmd::GlassRect{square, {}, role_colour(canvas, theme_role::muted, 0.7f), 1.0f, 6.0f});
  }
  // The count goes first because its left edge limits the label. With the row at 0 and the count
  // starting at 210, the label gets 210 - 8 - 32 = 170 points.
  const float count_x = draw_count(canvas, r, std::round(O + 4.0f));
  push_text(canvas, cut(canvas, r.row.label, count_x - 8.0f - (F + 32.0f)), F + 32.0f, std::round(O + 4.0f),
            on ? rarity_colour(canvas, t) : role_colour(canvas, theme_role::muted));
  push_plain(canvas.frame, cmd::GlassRect{{F, O + 36.0f, W, 4.0f}, role_colour(canvas, theme_role::ink, 0.08f), {}, 0.0f, 2.0f});
  // Also keeps the division below from meeting a total of zero; with nothing caught only the empty
  // track shows.
  if (r.row.caught > 0 && r.row.total > 0) {
    const float share = static_cast<float>(r.row.caught) * W / static_cast<float>(r.row.total);
    // 5 caught of 40 fill 32 of the 256 points. 1 of 300 would round to a single point, so the bar
    // is raised to 4 and any catch stays visible.
    const float fill = std::max(4.0f, std::round(share));
    // A tier switched off keeps its progress, only fainter.
    push_plain(canvas.frame, cmd::GlassRect{{F, O + 36.0f, fill, 4.0f}, rarity_colour(canvas, t, on ? 1.0f : 0.4f), {}, 0.0f, 2.0f});
  }
  canvas.frame.hits.push_back({{F, O, W, 40.0f}, action});
}

// The legendary band is a kind of its own with no zone number; any other key is passed on as the
// zone, so the caller has to keep it within the bands.
PanelAction depth_action(std::uint8_t key) {
  if (key == legendary_band) return act::Depth{{DepthChoice::Kind::Legendary, 0}};
  return act::Depth{{DepthChoice::Kind::Zone, key}};
}

void depth_chip(Canvas& canvas, const SheetRow& r) {
  const float F = r.left, O = r.top;
  // Here the row's group is a band key. The clamp keeps it at 5 or below for both the colour ramp
  // and the action.
  const std::uint8_t b = std::min<std::uint8_t>(r.row.group, legendary_band);
  const PanelAction action = depth_action(b);
  hover_glow(canvas, action, {F - 4.0f, O + 2.0f, W + 8.0f, 32.0f}, 8.0f);
  push_plain(canvas.frame, cmd::GlassRect{{F, O + 10.0f, 16.0f, 16.0f}, role_colour(canvas, theme_role::ramp6, 1.0f, b),
                                          word_colour(canvas, palette_word::glass_rim), 1.0f, 4.0f});
  const float count_x = draw_count(canvas, r, std::round(O + 6.0f));
  const Vec4f colour = b == legendary_band ? role_colour(canvas, theme_role::legendary) : role_colour(canvas, theme_role::ink);
  push_text(canvas, cut(canvas, r.row.label, count_x - 8.0f - (F + 28.0f)), F + 28.0f, std::round(O + 6.0f), colour);
  canvas.frame.hits.push_back({{F, O, W, 36.0f}, action});
}

// The order must match the array of switches in show_switch: one index reads the state from there
// and the action from here, so a mismatch would show one switch and operate another.
constexpr std::array<ShowKind, 3> show_kinds{ShowKind::Caught, ShowKind::Patterns, ShowKind::School};

void show_switch(Canvas& canvas, const CollectionPage& page, const SheetRow& r) {
  const float F = r.left, O = r.top;
  const std::size_t i = std::min<std::size_t>(r.row.group, show_kinds.size() - 1);
  const std::array<bool, 3> switches{page.filter.caught_only, page.filter.has_patterns, page.filter.in_my_school};
  const bool on = switches[i];
  const PanelAction action = act::Show{show_kinds[i]};
  push_text(canvas, r.row.label, F, std::round(O + 12.0f), role_colour(canvas, on ? theme_role::ink : theme_role::muted));
  const PanelRect row{F, O, W, 48.0f};
  draw_toggle(canvas, row, r.right, on, action);
  // The whole row answers, not just the toggle at its right end.
  canvas.frame.hits.push_back({row, action});
}

// Used to measure the labels. A sort missing here would not count towards the widest word, and its
// label could outgrow the space kept for it.
constexpr std::array<CollectionSort, 5> all_sorts{CollectionSort::Depth, CollectionSort::MostOwned, CollectionSort::Name,
                                                  CollectionSort::Newest, CollectionSort::Rarity};

// The value's place follows from the widest label and not from the current one, so the stepper's
// parts stay put while the user steps through the sorts.
void sort_stepper(Canvas& canvas, CollectionSort sort, const SheetRow& r) {
  std::string_view widest = collection_sort_label(all_sorts[0]);
  for (std::size_t i = 1; i < all_sorts.size(); ++i) {
    const std::string_view word = collection_sort_label(all_sorts[i]);
    if (trimmed_width(canvas, word) >= trimmed_width(canvas, widest)) widest = word;
  }
  const float value_x = r.left + round_up4(trimmed_width(canvas, widest) + 88.0f);
  draw_stepper(canvas, {r.left, r.top, W, 48.0f}, value_x, collection_sort_label(sort), widest,
               PanelAction{act::Run{command::Sort{Step::Back}}}, PanelAction{act::Run{command::Sort{Step::Next}}});
}

}  // namespace

void build_filter_sheet(Canvas& canvas, const CollectionPage& page, CollectionSort sort, const PanelRect& sheet,
                        float scroll) {
  // The rows below refer into this bar, so it has to live until the loop ends.
  const FilterBar bar = build_filter_bar(page, sort);
  for (const FilterRow& row : bar.rows) {
    // With the sheet at 100, a row at 300 and a scroll of 250, the row's top lands at 150.
    const SheetRow r{row, sheet.x, sheet.x + W, sheet.y + row.y - scroll};
    // A row that only touches an edge is skipped. Written as a negated test, it also skips a row
    // whose position is NaN, since both comparisons then fail.
    if (!(r.top < sheet.y + sheet.h && r.top + row.height > sheet.y)) continue;
    // Must come before the switch: the rarity heading carries the AllTiers action, which the
    // switch draws nothing for.
    if (row.heading) {
      heading_row(canvas, r);
      continue;
    }
    switch (row.action) {
      case FilterAction::DiveSearch: search_row(canvas, page, r); break;
      case FilterAction::Tier: rarity_chip(canvas, page, r); break;
      case FilterAction::Depth: depth_chip(canvas, r); break;
      case FilterAction::Show: show_switch(canvas, page, r); break;
      case FilterAction::Sort: sort_stepper(canvas, sort, r); break;
      // Plain text without a hit region, cut to one line.
      case FilterAction::None:
        push_text(canvas, cut(canvas, row.label, W), r.left, std::round(r.top), role_colour(canvas, theme_role::muted));
        break;
      case FilterAction::AllTiers: break;  // a heading's button
    }
  }
}

}  // namespace kelvane

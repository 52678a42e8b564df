/*
 * Draws the collection's themed sets from the rows that `list_sets` works out, as cards or as
 * compact lines. The page asks for a card's width, the number in a row and the row's height, then
 * hands the rows for that one row of cards to the builder. Those measures and the drawing share
 * one count of picture cells to a line, so the height fits what is drawn. In both layouts the text
 * is placed from the right edge inwards, and the name takes what is left. Presses reach the game
 * through the frame's hit list, filled while drawing.
 */
#include "menu/pages/set_cards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/numeric.h"
#include "catch/wild_pool.h"
#include "menu/cards/collection_tile.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "species/theme_sets.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// `set_grid_height` reserves cells for this many members whatever the rows hold. A set with more
// would run its picture lines into the Swim button, so raise this along with the largest set.
constexpr std::size_t most_members = 16;

// Cells are 32 wide on a 40 pitch with 12 kept at either side, so n cells need 40n + 16 points. A
// card of 400 gives 384 / 40 = 9.6, hence 9. At least 1 comes back even for a tiny card, because
// callers divide by the result.
std::size_t cells_per_line(float card_width) {
  return std::max<std::size_t>(1, saturate_cast<std::size_t>(std::floor((card_width - 16.0f) / 40.0f)));
}

// Every status but Missing counts, not just CaughtWild, so a member can count here although its
// picture opens nothing.
std::size_t had_count(const SetRow& row) {
  return static_cast<std::size_t>(
      std::ranges::count_if(row.member_states, [](const MemberState& m) { return m.status != MemberStatus::Missing; }));
}

std::string progress_text(const SetRow& row) {
  return fmt::format("{} of {} caught", had_count(row), row.member_states.size());
}

std::string_view swim_label(const SetRow& row) { return row.current ? "Swimming" : "Swim"; }

// The label's width plus 12 at each end. "Swimming" is wider than "Swim", so callers subtract this
// from their right edge instead of assuming a fixed button width.
float swim_width(const Canvas& canvas, const SetRow& row) {
  return round_up4(trimmed_width(canvas, swim_label(row)) + 24.0f);
}

void draw_swim(Canvas& canvas, const PanelRect& rect, const SetRow& row) {
  draw_set_card_frame(canvas, rect, swim_label(row), row.current, act::Swim{row.set_index});
}

// `T` and `H` come from the row of cards, not from this set, so a small set leaves empty space
// above its button. With H = 158 and two lines of cells, the pictures end at T + 114 and the
// button starts at T + 120.
void draw_card(Canvas& canvas, float L, float T, float C, float H, const SetRow& row) {
  // `set_index` is used unchecked, so rows must have been made from this same table, as
  // `list_sets` does.
  const ThemeSet& set = theme_sets()[row.set_index];
  const float E = L + C - 12.0f;
  const bool complete = row.completed.has_value();
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  if (complete) {
    push_draw(canvas.frame, cmd::GlassRect{{L, T, C, H}, role_colour(canvas, theme_role::accent, 0.12f), accent, 2.0f, 20.0f});
  } else {
    const Vec4f rim = canvas.look.light ? panel_colour(0xFFFFFF, 0.85f) : panel_colour(0xD8F3F0, 0.14f);
    push_draw(canvas.frame, cmd::GlassRect{{L, T, C, H}, role_colour(canvas, theme_role::ink, 0.07f), rim, 1.0f, 20.0f});
  }

  std::string progress = complete ? fmt::format("done {}", *row.completed) : progress_text(row);
  // Measured before the push below moves the string away; the name is then fitted to end 8 short
  // of this point.
  const float progress_left = E - trimmed_width(canvas, progress);
  push_text(canvas, std::move(progress), progress_left, T + 12.0f, complete ? accent : role_colour(canvas, theme_role::ink));

  const float name_left = L + 12.0f;
  std::string name = fit_text(canvas.fonts, canvas.look, set.name, BODY, progress_left - 8.0f - name_left);
  const float name_end = name_left + trimmed_width(canvas, name);
  push_text(canvas, std::move(name), name_left, T + 12.0f, role_colour(canvas, theme_role::ink));

  const std::string_view kind = theme_kind_label(set.kind);
  const float kind_left = name_end + 16.0f;
  // The kind gives way first: it is left out whole, not shortened, when it would come within 8 of
  // the progress text.
  if (kind_left + trimmed_width(canvas, kind, LABEL) <= progress_left - 8.0f)
    push_text(canvas, std::string(kind), kind_left, T + 12.0f, role_colour(canvas, theme_role::muted), LABEL);

  const std::size_t per_line = cells_per_line(C);
  for (std::size_t i = 0; i < row.member_states.size(); ++i) {
    const MemberState& member = row.member_states[i];
    const PanelRect cell{L + 12.0f + 40.0f * static_cast<float>(i % per_line),
                         T + 42.0f + 40.0f * static_cast<float>(i / per_line), 32.0f, 32.0f};
    // Other members get a picture without a hit, so pressing them does nothing. The glow is pushed
    // before the fish and so lies beneath it.
    if (member.status == MemberStatus::CaughtWild) {
      const PanelAction open = act::Tile{member.species};
      hover_glow(canvas, open, cell, 16.0f);
      canvas.frame.hits.push_back({cell, open});
    }
    cmd::FishPicture fish;
    fish.rect = cell;
    fish.species = member.species;
    fish.flags = member.status == MemberStatus::Missing ? cmd::picture_unknown : 0;
    push_plain(canvas.frame, fish);
  }

  // A set with nothing caught offers no Swim action, here or on the compact line.
  if (row.any_caught) {
    const float w = swim_width(canvas, row);
    draw_swim(canvas, {E - w, T + H - 38.0f, w, 32.0f}, row);
  }
}

}  // namespace

std::vector<SetRow> list_sets(const MenuState& menu, std::span<const std::uint64_t> owned, const Collection& collection,
                              const std::function<std::int64_t(std::int64_t)>& local_offset) {
  SetRowGame game{&builtin_wild_pool(), menu.school.aquarium_choice, local_offset};
  return set_rows(theme_sets(), 0, owned, collection, game);
}

float set_card_width(float page_width) {
  // A page of 812 gives two cards of 400 with 12 between them; one of 811 gives a single card of
  // 811.
  return page_width >= 812.0f ? std::floor((page_width - 12.0f) / 2.0f) : std::floor(page_width);
}

// The 812 here must stay equal to the one in `set_card_width`, or the cards would overrun the page
// or leave half of it empty.
std::size_t set_cards_per_row(float page_width) { return page_width >= 812.0f ? 2 : 1; }

float set_grid_height(float page_width) {
  const std::size_t per_line = cells_per_line(set_card_width(page_width));
  // One line of cells: the same 118 the formula gives for a single line, 40 + 78.
  if (per_line > most_members) return 118.0f;
  // Rounds the line count up: at 9 cells to a line, (16 + 8) / 9 = 2 lines, so 2 * 40 + 78 = 158.
  return static_cast<float>((most_members + per_line - 1) / per_line) * 40.0f + 78.0f;
}

// There is no wrapping: pass at most `set_cards_per_row` rows and call again, a `set_grid_height`
// lower, for the next ones.
void build_set_cards(Canvas& canvas, float left, float top, float page_width, std::span<const SetRow> rows) {
  const float C = set_card_width(page_width);
  const float H = set_grid_height(page_width);
  for (std::size_t i = 0; i < rows.size(); ++i)
    draw_card(canvas, left + static_cast<float>(i) * (C + 12.0f), top, C, H, rows[i]);
}

void draw_set_card(Canvas& canvas, const PanelRect& rect, float text_left, float right, const SetRow& row) {
  const ThemeSet& set = theme_sets()[row.set_index];
  const float line = std::round((rect.h - 24.0f) / 2.0f + rect.y);
  float text_right = right;
  if (row.any_caught) {
    const float w = swim_width(canvas, row);
    draw_swim(canvas, {right - w, rect.y + (rect.h - 32.0f) / 2.0f, w, 32.0f}, row);
    // The progress text moves left to clear the button; without a button it ends at `right`
    // itself.
    text_right = right - w - 8.0f;
  }
  const bool complete = row.completed.has_value();
  std::string progress = progress_text(row);
  const float progress_left = text_right - trimmed_width(canvas, progress);
  push_text(canvas, std::move(progress), progress_left, line,
            role_colour(canvas, complete ? theme_role::accent : theme_role::muted));
  const float room = progress_left - 8.0f - text_left;
  // The short name stands in when the full one does not fit, and is itself cut if even that is too
  // long.
  const std::string_view name = trimmed_width(canvas, set.name) <= room ? set.name : set.short_name;
  push_text(canvas, fit_text(canvas.fonts, canvas.look, name, BODY, room), text_left, line,
            role_colour(canvas, complete ? theme_role::accent : theme_role::ink));
}

// The hit is added while `active` too, so the button of the current set still sends its action.
// Half the height as radius makes the ends round.
void draw_set_card_frame(Canvas& canvas, const PanelRect& rect, std::string_view label, bool active,
                         const PanelAction& action) {
  const float radius = rect.h / 2.0f;
  if (active) {
    push_draw(canvas.frame, cmd::GlassRect{rect, role_colour(canvas, theme_role::accent, 0.16f),
                                           role_colour(canvas, theme_role::accent), 2.0f, radius});
  } else if (canvas.look.light) {
    push_draw(canvas.frame, cmd::GlassRect{rect, panel_colour(0xFFFFFF, 0.34f), panel_colour(0xFFFFFF, 0.85f), 1.0f, radius});
  } else {
    push_draw(canvas.frame, cmd::GlassRect{rect, panel_colour(0xD8F3F0, 0.12f), panel_colour(0xD8F3F0, 0.14f), 1.0f, radius});
  }
  hover_glow(canvas, action, rect, radius);
  const float x = std::round((rect.w - trimmed_width(canvas, label)) / 2.0f + rect.x);
  const float y = std::round((rect.h - 24.0f) / 2.0f + rect.y);
  push_text(canvas, std::string(label), x, y, role_colour(canvas, active ? theme_role::ink : theme_role::muted));
  canvas.frame.hits.push_back({rect, action});
}

}  // namespace kelvane

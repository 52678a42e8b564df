/*
 * Turns the menu state into a list of variant rows, then measures and draws each row from its own
 * data. The state of the buttons travels as one flags word, which editor_buttons expands both when
 * the width is tested and when the pills are drawn, so the two agree on what is shown. When title
 * and buttons don't fit side by side, the buttons move to a row of their own. Drawing also hands
 * each control its action.
 */
#include "menu/pages/compose_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "menu/menu_state.h"
#include "menu/pages/school_editor.h"
#include "menu/pages/set_cards.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "species/sizes.h"
#include "species/species_tables.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr std::string_view back_label = "\u2039 Tank";

// The label is only a view. It points at string literals here, so entries can be copied and
// returned freely.
struct EditorButton {
  std::string_view label;
  SchoolAction::Kind code;
  bool selected = false;
};

// The shown buttons in drawing order from the right edge.
std::vector<EditorButton> editor_buttons(std::uint32_t flags) {
  std::vector<EditorButton> out;
  const bool has_fish = (flags & compose_has_fish) != 0;
  // Editing returns before Swim is considered. Cancel is there even with an empty school, while
  // Save needs fish. The first entry is the rightmost pill.
  if ((flags & compose_editing) != 0) {
    if (has_fish) out.push_back({"Save", SchoolAction::Kind::Save});
    out.push_back({"Cancel", SchoolAction::Kind::Cancel});
    return out;
  }
  const bool swimming = (flags & compose_swimming) != 0;
  if ((flags & compose_can_swim) != 0) out.push_back({swimming ? "Swimming" : "Swim", SchoolAction::Kind::Swim, swimming});
  if (has_fish) out.push_back({"Save as\u2026", SchoolAction::Kind::Save});
  return out;
}

// Text plus 24 points, rounded up to a multiple of 4: 50 becomes 74, then 76. Measuring and
// drawing both use this, so a change here keeps them in step.
float pill_width(const Canvas& canvas, std::string_view label) {
  return 4.0f * std::ceil((trimmed_width(canvas, label) + 24.0f) / 4.0f);
}

Vec4f field_fill(const Canvas& canvas) { return panel_colour(canvas.look.light ? 0xD3E2EFu : 0x0F2C37u, 1.0f); }

}  // namespace

float compose_row_height(const ComposeRow& row) {
  // The numbers are positions in the ComposeRow variant: Head, Buttons, Name, Count, then Line as
  // the default. Reordering the variant would change the heights with no compile error.
  switch (row.index()) {
    case 0: return 48.0f;
    case 1:
    case 2: return 44.0f;
    case 3: return 32.0f;
    default: return 24.0f;
  }
}

float school_capacity(float tank_width, float tank_height) {
  // Scales with area: 1280 × 720 gives 40, while 400 × 300 would give about 5 and is raised to 10.
  return std::max(10.0f, tank_width * tank_height * 90.0f / 2073600.0f);
}

std::vector<ComposeRow> build_compose_rows(const Canvas& canvas, const MenuState& menu, float width, float tank_width,
                                           float tank_height) {
  const std::vector<SchoolMember>& members = working_school(menu);
  std::uint64_t n = 0;
  std::vector<SpeciesCount> counts;
  for (const SchoolMember& m : members) {
    // The sum of the counts decides whether there are fish, so members with a count of 0 don't
    // bring up the buttons or the name field.
    n += m.count;
    counts.push_back({static_cast<std::size_t>(m.species), m.count});
  }
  const bool editing = menu.school.compose.fish.has_value();
  const bool swimming = menu.school.aquarium_choice && menu.school.aquarium_choice->member == AquariumMember::Mine;
  // Swimming is offered only once some aquarium choice exists, and not while a saved school is
  // being changed.
  const bool can_swim = !editing && n > 0 && menu.school.aquarium_choice.has_value();
  const std::uint32_t flags = (swimming ? compose_swimming : 0u) | (can_swim ? compose_can_swim : 0u) |
                              (n > 0 ? compose_has_fish : 0u) | (editing ? compose_editing : 0u);

  // These sums mirror draw_compose_row and draw_compose_buttons: 16 points after the back pill, 8
  // after the title and 8 for each button. Change the spacing in both places, or the title gets
  // cut although the row was judged wide enough.
  float needed = pill_width(canvas, back_label) + 16.0f;
  const std::string_view title = editing ? "change a school" : "your own school";
  needed += trimmed_width(canvas, title, TITLE) + 8.0f;
  for (const EditorButton& b : editor_buttons(flags)) needed += pill_width(canvas, b.label) + 8.0f;

  std::vector<ComposeRow> rows;
  if (width >= needed) {
    rows.emplace_back(compose::Head{title, flags});
  } else {
    // The marker replaces the whole flags word in the head, and the real flags go to the row
    // below.
    rows.emplace_back(compose::Head{title, compose_no_buttons});
    rows.emplace_back(compose::Buttons{flags});
  }
  if (editing || n > 0) {
    const std::vector<SavedSchool>& saved = menu.school.book.saved_schools;
    // The index is checked against the list, so one past its end falls back to the next free name
    // instead of reading outside it.
    std::string placeholder = editing && menu.school.compose.index < saved.size() ? saved[menu.school.compose.index].name
                                                                           : next_school_name(saved);
    rows.emplace_back(compose::Name{menu.school.compose.name, std::move(placeholder), menu.school.compose.name_focus});
  }
  rows.emplace_back(compose::Count{n, crowd_weight(counts, species_sizes()), school_capacity(tank_width, tank_height)});
  for (std::string& line :
       wrap_text(canvas.fonts, canvas.look, "Big fish count for more of the screen.", BODY, width, no_line_limit))
    rows.emplace_back(compose::Line{std::move(line)});
  return rows;
}

float draw_compose_buttons(Canvas& canvas, float top, float right, std::uint32_t flags) {
  float x = right;
  for (const EditorButton& b : editor_buttons(flags)) {
    const float w = pill_width(canvas, b.label);
    draw_set_card_frame(canvas, {x - w, top, w, 32.0f}, b.label, b.selected, act::School{SchoolAction{b.code, 0, 0}});
    // Steps past the pill and an 8-point gap, so the returned value can serve directly as the
    // title's right limit.
    x -= w + 8.0f;
  }
  return x;
}

void draw_compose_row(Canvas& canvas, const PanelRect& r, float left, float right, const ComposeRow& row) {
  const Vec4f muted = role_colour(canvas, theme_role::muted);
  const Vec4f ink = role_colour(canvas, theme_role::ink);
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  if (const auto* head = std::get_if<compose::Head>(&row)) {
    const float back = pill_width(canvas, back_label);
    const float top = r.y + (r.h - 32.0f) / 2.0f;
    draw_set_card_frame(canvas, {left, top, back, 32.0f}, back_label, false,
                        act::SubTab{SubTabChoice{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Tank}});
    // Only the low byte is compared. A swimming school with fish that can swim has flags 0x10101,
    // whose low byte is 1, so its buttons are drawn.
    const float limit = (head->flags & 0xFFu) != compose_no_buttons ? draw_compose_buttons(canvas, top, right, head->flags)
                                                                    : right;
    const float x = left + back + 16.0f;
    push_text(canvas, fit_text(canvas.fonts, canvas.look, head->title, TITLE, std::max(limit - x, 0.0f)), x, r.y,
              accent, TITLE);
  } else if (const auto* buttons = std::get_if<compose::Buttons>(&row)) {
    draw_compose_buttons(canvas, r.y + (r.h - 32.0f) / 2.0f, right, buttons->flags);
  } else if (const auto* name = std::get_if<compose::Name>(&row)) {
    push_text(canvas, "name", left, std::round(r.y + (r.h - 24.0f) / 2.0f), muted);
    // The field and the caret stand after the full width of their text, its tracking included.
    const float x0 = left + text_width(canvas.fonts, canvas.look, "name", BODY) + 8.0f;
    const float y0 = r.y + (r.h - 36.0f) / 2.0f;
    // The field takes the room up to the right edge, but at most 280 points.
    const float fw = std::min(right - x0, 280.0f);
    const Vec4f rim = name->focused ? accent
                      : canvas.look.light ? panel_colour(0xFFFFFFu, 0.85f)
                                          : panel_colour(0xD8F3F0u, 0.14f);
    push_draw(canvas.frame, cmd::GlassRect{{x0, y0, fw, 36.0f}, field_fill(canvas), rim, 1.0f, 18.0f});
    const bool typed = !name->typed.empty();
    // The 34 points are the 16-point inset on the left and 18 on the right, which leave room for
    // the caret after a full line. A 280-point field holds 246 points of text.
    const std::string shown =
        fit_text(canvas.fonts, canvas.look, typed ? name->typed : name->placeholder, BODY, std::max(fw - 34.0f, 0.0f));
    // A focused empty field moves its placeholder 6 points right, so the 2-point caret at 16
    // stands clear before it.
    const float text_x = x0 + (name->focused && !typed ? 22.0f : 16.0f);
    push_text(canvas, shown, text_x, std::round(y0 + 6.0f), role_colour(canvas, typed ? 2 : 3));
    if (name->focused) {
      // Measured on the fitted text, not on all that was typed, so the caret stays inside the
      // field when a long name is cut.
      const float caret = std::round(x0 + 16.0f + (typed ? text_width(canvas.fonts, canvas.look, shown, BODY) : 0.0f));
      push_plain(canvas.frame, cmd::GlassRect{{caret, y0 + 7.0f, 2.0f, 22.0f}, ink, {}, 0.0f, 0.0f});
    }
    canvas.frame.hits.push_back(
        {{x0, y0, fw, 36.0f}, PanelAction{act::School{SchoolAction{SchoolAction::Kind::Name, 0, 0}}}});
  } else if (const auto* count = std::get_if<compose::Count>(&row)) {
    const std::string t1 = fmt::format("{} fish", count->fish);
    push_text(canvas, t1, left, r.y, ink);
    // At most half the row, which leaves the other half to the fish count and the bar.
    const std::string t2 =
        fit_text(canvas.fonts, canvas.look, fmt::format("about {} suits this screen", std::lround(count->capacity)), BODY,
                 (right - left) / 2.0f);
    const float x2 = right - trimmed_width(canvas, t2);
    push_text(canvas, t2, x2, r.y, muted);
    const float xa = left + trimmed_width(canvas, t1) + 1.0f + 16.0f;
    // The bar fills the space between the two texts and shrinks to 0 when they leave none.
    const float track = std::max(x2 - 8.0f - xa, 0.0f);
    push_plain(canvas.frame, cmd::GlassRect{{xa, r.y + 8.0f, track, 8.0f}, field_fill(canvas), {}, 0.0f, 4.0f});
    // A capacity of 0 gives an empty bar instead of a division by zero. Weight 20 of 40 fills
    // half, and anything over capacity stops at the full track.
    const float share = count->capacity > 0.0f ? std::clamp(count->weight / count->capacity, 0.0f, 1.0f) : 0.0f;
    // An empty school draws no fill. Otherwise the fill is at least 8 points wide, as wide as it
    // is high, so its round ends keep their shape. Its colour changes only above capacity, not at
    // it.
    if (share > 0.0f)
      push_plain(canvas.frame, cmd::GlassRect{{xa, r.y + 8.0f, std::max(std::round(track * share), 8.0f), 8.0f},
                                              role_colour(canvas, count->weight > count->capacity ? 6 : 4), {}, 0.0f,
                                              4.0f});
  } else if (const auto* line = std::get_if<compose::Line>(&row)) {
    push_text(canvas, line->text, left, r.y, muted);
  }
}

}  // namespace kelvane

/*
 * Builds the item lists for the Custom schools and Sets tabs and draws one compact school row.
 * Both tabs follow the same path: wrapped note lines come first, then a fixed 48 points come off
 * the view height, and what is left decides between rows of cards and one compact line a card. The
 * school grid and the compact rows share one card builder, in whose result an empty optional
 * stands for "New school". Nothing is kept between calls, so the lists follow the menu state they
 * are given.
 */
#include "menu/pages/aquarium_tabs.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "collection/collection_lists.h"
#include "menu/pages/school_cards.h"
#include "menu/pages/set_cards.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

std::vector<PageItem> custom_school_items(const MenuState& menu, const CollectionPage& page, float width) {
  // The same cards as the compact rows, so a saved school that swims shows it here too; the grid
  // leads with "New school".
  std::vector<SchoolCardEntry> entries = build_custom_school_cards(menu, page);
  // The builder puts "New school" last and adds it even with no saved school, so the list is never
  // empty and `end() - 1` is valid. The rotation keeps the others in order: A, B, New becomes New,
  // A, B.
  std::ranges::rotate(entries, entries.end() - 1);
  const std::size_t columns = school_card_columns(width);
  std::vector<PageItem> items;
  // The last row takes what remains: five cards in three columns give rows starting at 0 and 3,
  // with three and two cards. The column count must be at least 1, or `first` would never advance.
  for (std::size_t first = 0; first < entries.size(); first += columns) {
    PageItem item;
    item.kind = PageItemKind::CustomSchools;
    const std::size_t end = std::min(first + columns, entries.size());
    item.cards.assign(entries.begin() + static_cast<std::ptrdiff_t>(first),
                      entries.begin() + static_cast<std::ptrdiff_t>(end));
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<SchoolCardEntry> build_custom_school_cards(const MenuState& menu, const CollectionPage& page) {
  std::vector<SchoolCardEntry> cards;
  for (SchoolEditorRow& row : school_species_fold(menu.school.book.saved_schools, page)) {
    // True only when the choice is a saved school with this number. An empty choice compares
    // unequal, so nothing swims then.
    row.swimming = menu.school.aquarium_choice == AquariumKind{AquariumMember::Saved, row.number};
    // Clearing the flag makes draw_custom_school_row leave out the Swim pill. The members keep
    // their own owned flags, so the "2/5" count still shows the real numbers.
    if (!menu.school.aquarium_choice) row.has_owned = false;
    cards.emplace_back(std::move(row));
  }
  // custom_school_items relies on this entry being last.
  cards.emplace_back(std::nullopt);
  return cards;
}

std::vector<PageItem> custom_schools_tab(const Canvas& canvas, const MenuState& menu, const CollectionPage& page,
                                         float width, float view_height) {
  std::vector<PageItem> items;
  for (std::string& line : wrap_text(canvas.fonts, canvas.look, "Your own schools: which fish swim, and how many.",
                                     BODY, width, no_line_limit)) {
    PageItem note;
    note.kind = PageItemKind::Note;
    note.text = std::move(line);
    items.push_back(std::move(note));
  }
  // A view exactly 48 points taller than a card still gets the grid.
  if (view_height - 48.0f >= school_card_height) {
    for (PageItem& row : custom_school_items(menu, page, width)) items.push_back(std::move(row));
    return items;
  }
  for (SchoolCardEntry& card : build_custom_school_cards(menu, page)) {
    PageItem item;
    item.kind = PageItemKind::CustomSchoolRow;
    item.cards.push_back(std::move(card));
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<PageItem> sets_tab(const Canvas& canvas, const MenuState& menu, const PanelInputs& in,
                               const CollectionPage& page, float width, float view_height) {
  std::vector<PageItem> items;
  // The hint promises a worm, so it shows only while this run keeps a bait record.
  if (items_offered(in)) {
    for (std::string& line : wrap_text(canvas.fonts, canvas.look, set_page_hint, BODY, width, no_line_limit)) {
      PageItem note;
      note.kind = PageItemKind::Note;
      note.text = std::move(line);
      items.push_back(std::move(note));
    }
  }
  // Stays an empty function when the page has no offset, and list_sets is handed it in that state.
  std::function<std::int64_t(std::int64_t)> local_offset;
  if (page.local_offset) local_offset = page.local_offset;
  std::vector<SetRow> rows = list_sets(menu, page.owned, page.collection, local_offset);
  const float height = set_grid_height(width);
  if (view_height - 48.0f >= height) {
    const std::size_t per_row = set_cards_per_row(width);
    for (std::size_t first = 0; first < rows.size(); first += per_row) {
      PageItem item;
      item.kind = PageItemKind::SetCards;
      // The card height depends on the width, so each row carries the value the view was tested
      // against.
      item.height = height;
      const std::size_t end = std::min(first + per_row, rows.size());
      item.sets.assign(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.begin() + static_cast<std::ptrdiff_t>(end));
      items.push_back(std::move(item));
    }
    return items;
  }
  for (SetRow& row : rows) {
    PageItem item;
    item.kind = PageItemKind::SetCard;
    item.sets.push_back(std::move(row));
    items.push_back(std::move(item));
  }
  return items;
}

void draw_custom_school_row(Canvas& canvas, const PanelRect& r, float left, float right, const SchoolCardEntry& card) {
  // Top of a 24-point text line centred in the row, on a whole point: 12 below the top of a
  // 48-point row.
  const float g = std::round(r.y + (r.h - 24.0f) / 2.0f);
  const Vec4f ink = role_colour(canvas, theme_role::ink);
  if (!card) {
    const PanelAction open = act::SubTab{SubTabChoice{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Compose}};
    hover_glow(canvas, open, {left - 8.0f, r.y + 8.0f, right - left + 16.0f, r.h - 16.0f}, (r.h - 16.0f) / 2.0f);
    const float chevron = right - trimmed_width(canvas, "\u203A");
    push_text(canvas, "\u203A", chevron, g, role_colour(canvas, theme_role::accent));
    // The label ends 8 points before the chevron. The floor of 0 keeps a very narrow row from
    // passing a negative width.
    push_text(canvas, fit_text(canvas.fonts, canvas.look, "New school", BODY, std::max(chevron - 8.0f - left, 0.0f)),
              left, g, ink);
    canvas.frame.hits.push_back({r, open});
    return;
  }
  float x = right;
  if (card->has_owned) {
    const std::string_view label = card->swimming ? "swimming" : "Swim";
    // The label plus 24 points, rounded up to a multiple of 4: a 41-point label needs 65 and gets
    // 68.
    const float bw = 4.0f * std::ceil((trimmed_width(canvas, label) + 24.0f) / 4.0f);
    draw_set_card_frame(canvas, {x - bw, r.y + (r.h - 32.0f) / 2.0f, bw, 32.0f}, label, card->swimming,
                        act::School{SchoolAction{SchoolAction::Kind::Saved, card->number, 0}});
    // `x` is the right limit of what is still to be placed. Without a pill it stays at `right`,
    // and the count moves into that space.
    x -= bw + 8.0f;
  }
  // Counts members of the school, not fish: a species swimming ten times is one member.
  const auto owned = std::ranges::count_if(card->members, [](const EditorMember& m) { return m.owned; });
  const std::string count = fmt::format("{}/{}", owned, card->members.size());
  x -= trimmed_width(canvas, count);
  push_text(canvas, count, x, g, role_colour(canvas, theme_role::muted));
  push_text(canvas, fit_text(canvas.fonts, canvas.look, card->name, BODY, std::max(x - 8.0f - left, 0.0f)), left, g, ink);
}

}  // namespace kelvane

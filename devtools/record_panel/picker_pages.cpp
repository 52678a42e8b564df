/*
 * Draws the fish picker's column or the grid of saved schools from a scene, each into a new
 * PanelFrame with its sheet pushed first. Both gather the school's species from the scene, wrap
 * them with the collection in a CollectionPage and give that to the menu's own layout functions.
 * What is drawn after the sheet is clipped to the area at the end.
 */
#include "picker_pages.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection_page.h"
#include "menu/page_scroll.h"
#include "menu/pages/school_cards.h"
#include "menu/cards/showcase_draw.h"
#include "scene/scene_menu.h"
#include "ui/panel_sheet.h"
#include "scene/scene.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The scroll the column is drawn with: whole points within 0 and the height less the view.
float clamp_picker_scroll(float scroll, float content_height, float view_height) {
  // The upper limit is held at 0 when the content is shorter than the view. With content 1000 high
  // in a view of 600, a scroll of 450.6 becomes 400 and one of -5 becomes 0.
  return std::round(std::min(std::max(content_height - view_height, 0.0f), std::max(scroll, 0.0f)));
}

}  // namespace

PanelFrame draw_picker_page(Scene& scene, const PanelRect& area) {
  PanelFrame frame;
  push_sheet(frame, area, scene.look, PanelAction{act::Panel{}});
  const MenuState& menu = scene.menu->menu;
  std::vector<std::uint64_t> school;
  for (const CastFish& fish : scene.school.entries) school.push_back(fish.species);
  const Cast& cast = scene.school.cast;
  CollectionPage page{scene.collection, scene.catches.log, builtin_wild_pool(), school, cast.owned};
  Canvas canvas{frame, scene.fonts, scene.look, scene.glass.look};
  // A school being edited (--edit, or New school) turns the picker to school mode over its members.
  const std::optional<std::vector<SchoolMember>>& edited = menu.school.compose.fish;
  // Goes by whether a school is being edited, not by its size, so one with no members yet still
  // counts.
  const bool school_mode = edited.has_value();
  // A view of the menu's own list, not a copy, so that list must not change until the column is
  // drawn.
  const std::span<const SchoolMember> members = edited ? std::span<const SchoolMember>(*edited)
                                                       : std::span<const SchoolMember>();
  const PickerInputs in{menu.school.picker, cast, page, menu.school.aquarium_choice, members, 1, false, menu.school.picker_search,
                        menu.school.picker_search_focus};
  // Set in by 24 on the left and 16 above and below: an area 300 high gives a column of 268, and
  // one under 32 high gives 0.
  const PanelRect column{area.x + 24.0f, area.y + 16.0f, picker_column_width, std::max(area.h - 32.0f, 0.0f)};
  const std::size_t first_draw = frame.draw.size();
  const std::size_t first_hit = frame.hits.size();
  // The height is measured with the same inputs and mode as the drawing, so the scroll limit fits
  // the rows drawn.
  const float scroll = clamp_picker_scroll(menu.school.picker.scroll, picker_page_height(canvas, in, school_mode), column.h);
  draw_picker_column(canvas, in, school_mode, column, scroll);
  clip_body(frame, {first_draw, frame.draw.size()}, first_hit, area);
  return frame;
}

PanelFrame draw_schools_page(Scene& scene, const PanelRect& area) {
  PanelFrame frame;
  push_sheet(frame, area, scene.look, PanelAction{act::Panel{}});
  std::vector<std::uint64_t> school;
  for (const CastFish& fish : scene.school.entries) school.push_back(fish.species);
  const Cast& cast = scene.school.cast;
  const CollectionPage page{scene.collection, scene.catches.log, builtin_wild_pool(), school, cast.owned};
  // The empty entry stands first and is the "New school" card, so the grid has a card even with no
  // saved schools.
  std::vector<SchoolCardEntry> entries{std::nullopt};
  for (SchoolEditorRow& row : school_species_fold(scene.menu->menu.school.book.saved_schools, page)) entries.emplace_back(std::move(row));

  Canvas canvas{frame, scene.fonts, scene.look, scene.glass.look};
  const std::size_t first_draw = frame.draw.size();
  const std::size_t first_hit = frame.hits.size();
  const float left = area.x + 24.0f;
  const float width = std::max(area.w - 48.0f, 0.0f);
  // The loop below advances by this number, so it must be at least 1.
  const std::size_t columns = school_card_columns(width);
  float top = area.y + 24.0f;
  // With 4 saved schools there are 5 entries, which at 2 columns make rows of 2, 2 and 1. Rows
  // that would start below the area are not built.
  for (std::size_t first = 0; first < entries.size() && top < area.y + area.h; first += columns) {
    const std::size_t n = std::min(columns, entries.size() - first);
    build_custom_schools_page(canvas, left, top, width, std::span(entries).subspan(first, n));
    top += school_card_height + 12.0f;
  }
  clip_body(frame, {first_draw, frame.draw.size()}, first_hit, area);
  return frame;
}

}  // namespace kelvane

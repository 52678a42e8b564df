/*
 * Draws a fish card or the grid of sets straight from a scene into a new PanelFrame. Both
 * functions push the sheet first, then lay content down from the top of the area and stop at the
 * first row that would start below it. Both note the sizes of the draw and hit lists beforehand,
 * so that clip_body at the end cuts only what came after.
 */
#include "card_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection_page.h"
#include "collection/tile_details.h"
#include "menu/cards/fish_card.h"
#include "menu/page_scroll.h"
#include "menu/pages/set_cards.h"
#include "render/panel_colour.h"
#include "scene/scene_menu.h"
#include "ui/panel_sheet.h"
#include "scene/scene.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The card's school mark: none for the Caught aquarium, the top value while nothing is chosen.
std::uint32_t school_mark(const MenuState& menu) {
  // Tested first because the next line reads the choice; an aquarium chosen with any other member
  // gives 1.
  if (!menu.school.aquarium_choice) return max_collection_count;
  return menu.school.aquarium_choice->member == AquariumMember::Caught ? 0 : 1;
}

// The hint above the sets, in soft text, as one line.
void draw_set_page_hint(Canvas& canvas, float left, float top) {
  push_text(canvas, std::string(set_page_hint), left, top, role_colour(canvas, theme_role::muted));
}

}  // namespace

PanelFrame draw_card_page(Scene& scene, const PanelRect& area) {
  PanelFrame frame;
  push_sheet(frame, area, scene.look, PanelAction{act::Panel{}});
  const MenuState& menu = scene.menu->menu;
  // With no card open the frame holds the sheet alone, and so it does below when tile_details
  // finds nothing.
  if (!menu.card) return frame;
  std::vector<std::uint64_t> school;
  for (const CastFish& fish : scene.school.entries) school.push_back(fish.species);
  CollectionPage page{scene.collection, scene.catches.log, builtin_wild_pool(), school, scene.school.cast.owned};
  page.selected_variant = menu.pattern_filter;
  page.start_overs = scene.menu->prestige_count;
  page.school_mark = school_mark(menu);
  page.aquarium = menu.school.aquarium_choice.value_or(AquariumKind{});
  const std::optional<TileDetails> details = tile_details(page, *menu.card);
  if (!details) return frame;

  Canvas canvas{frame, scene.fonts, scene.look, scene.glass.look};
  // Taken after the sheet is pushed, so the sheet is left out of the clipping.
  const std::size_t first_draw = frame.draw.size();
  const std::size_t first_hit = frame.hits.size();
  const float bottom = area.y + area.h;
  float top = area.y;
  for (const CardRow& row : layout_fish_card(canvas, *details, area.w, area.h)) {
    // A row that starts above the bottom is drawn whole and cut later: with an area 400 high and
    // rows of 150, those at 0, 150 and 300 are drawn.
    if (top >= bottom) break;
    const float height = card_row_height(row);
    draw_card_row(canvas, *details, row, {area.x, top, area.w, height}, area.x, area.x + area.w);
    top += height;
  }
  // The rows past the area's bottom are cut off there, as a scrolled page's are.
  clip_body(frame, {first_draw, frame.draw.size()}, first_hit, area);
  return frame;
}

PanelFrame draw_sets_page(Scene& scene, const PanelRect& area) {
  PanelFrame frame;
  push_sheet(frame, area, scene.look, PanelAction{act::Panel{}});
  Canvas canvas{frame, scene.fonts, scene.look, scene.glass.look};
  const float left = area.x + 24.0f;
  const float right = area.x + area.w - 24.0f;
  // An area narrower than the two margins gives width 0, not a negative one.
  const float width = std::max(right - left, 0.0f);
  const float bottom = area.y + area.h;
  float top = area.y + 16.0f;
  draw_set_page_hint(canvas, left, top);
  top += 32.0f;

  // The hint is already drawn here, so only the cards are clipped.
  const std::size_t first_draw = frame.draw.size();
  const std::size_t first_hit = frame.hits.size();
  const std::vector<SetRow> rows = list_sets(scene.menu->menu, scene.school.cast.owned, scene.collection, {});
  const float card_height = set_grid_height(width);
  // Decided once for the whole page: if one row of full cards fits, all sets are cards, even when
  // later rows are cut off.
  if (bottom - top >= card_height) {
    // The loop advances by this number, so it has to be at least 1.
    const std::size_t per_row = set_cards_per_row(width);
    for (std::size_t first = 0; first < rows.size() && top < bottom; first += per_row) {
      // The last row takes what is left: 7 sets at 3 a row give 3, 3 and 1.
      const std::size_t n = std::min(per_row, rows.size() - first);
      build_set_cards(canvas, left, top, width, std::span(rows).subspan(first, n));
      top += card_height + 12.0f;
    }
  } else {
    for (const SetRow& row : rows) {
      if (top >= bottom) break;
      draw_set_card(canvas, {left, top, width, 40.0f}, left, right, row);
      // A line is 40 high with 8 points of space below.
      top += 48.0f;
    }
  }
  clip_body(frame, {first_draw, frame.draw.size()}, first_hit, area);
  return frame;
}

}  // namespace kelvane

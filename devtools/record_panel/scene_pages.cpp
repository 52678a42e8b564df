/*
 * Draws the dive view straight into a PanelFrame as texts and hit regions. The scene's collection,
 * catch log and school, with the menu's filter, form one page that both the filter sheet and the
 * chart layout read. The sheet is settled first, because it moves the chart's left edge and so the
 * width the layout is built for. Bands and cells then come from that layout, shifted to the area's
 * corner, and those outside its height are skipped.
 */
#include "scene_pages.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "catch/wild_pool.h"
#include "scene/scene_menu.h"
#include "ui/canvas.h"
#include "menu/pages/dive_view.h"
#include "menu/pages/filter_sheet.h"
#include "ui/panel_sheet.h"
#include "scene/scene.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

PanelFrame scene_dive_page(Scene& scene, const PanelRect& area) {
  PanelFrame frame;
  Canvas canvas{frame, scene.fonts, scene.look, scene.glass.look};
  const MenuState& menu = scene.menu->menu;
  std::vector<std::uint64_t> school;
  // One entry per fish, so a species with several fish in the tank is repeated.
  for (const Fish& fish : scene.world.fish) school.push_back(fish.species);
  CollectionPage page{scene.collection, scene.catches.log, builtin_wild_pool(), school, {}};
  page.filter = menu.dive.filter;
  const CollectionSort sort = scene.menu->settings.settings.collection_sort;

  // The glass reaches 16 points past the page, so nothing sits on its rim.
  push_sheet(frame, {area.x - 16.0f, area.y - 16.0f, area.w + 32.0f, area.h + 32.0f}, scene.look,
             PanelAction{act::Panel{}});
  float chart_left = area.x;
  if (area.w >= filter_sheet_least_content) {
    build_filter_sheet(canvas, page, sort, {area.x, area.y, filter_sheet_width, area.h}, 0.0f);
    chart_left += filter_sheet_reserve;
  }
  // With the sheet's 272 points reserved, an area 800 wide at x 16 leaves 16 + 800 - 288 = 528.
  const float chart_width = area.x + area.w - chart_left;
  const DiveLayout layout = build_dive_view(page, sort, chart_width, scene.fonts, scene.look);
  const float bottom = area.y + area.h;
  // Any overlap counts, but an item that merely touches the top or bottom edge is left out.
  const auto shows = [&](float top, float height) { return top < bottom && top + height > area.y; };
  for (const DiveBand& band : layout.bands) {
    const float top = area.y + band.top + 16.0f;
    if (!shows(top, 24.0f)) continue;
    push_text(canvas, band.header, chart_left, top, role_colour(canvas, band.key == legendary_band ? theme_role::legendary : theme_role::muted), LABEL);
    // A legendary band with no species yet says "soon"; other empty bands say nothing.
    const std::string count = band.total > 0 ? fmt::format("{}/{}", band.caught, band.total)
                              : band.key == legendary_band ? std::string("soon")
                                                           : std::string();
    if (!count.empty())
      push_text(canvas, count, area.x + area.w - trimmed_width(canvas, count), top, role_colour(canvas, theme_role::muted));
  }
  for (const DiveEntry& cell : layout.cells) {
    const PanelRect rect{chart_left + cell.cell.x, area.y + cell.cell.y, cell.cell.w, cell.cell.h};
    if (!shows(rect.y, rect.h)) continue;
    std::vector<std::string> lines = cell.name_lines;
    // A cell without name lines shows its status instead.
    if (lines.empty()) lines.push_back(cell.status);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Centred, then rounded to a whole point: 75 wide in a 120 cell at 100 gives 122.5, drawn at
      // 123.
      const float x = std::round(rect.x + (rect.w - trimmed_width(canvas, lines[i])) / 2.0f);
      const Vec4f colour = role_colour(canvas, cell.caught_count > 0 ? theme_role::ink : theme_role::muted);
      push_text(canvas, lines[i], x, area.y + cell.label_top + 24.0f * static_cast<float>(i), colour);
    }
    // The region covers the whole cell, not just its label; an uncaught cell adds none.
    if (cell.caught_count > 0) frame.hits.push_back({rect, PanelAction{act::Tile{cell.species}}});
  }
  return frame;
}

}  // namespace kelvane

/*
 * Turns the species of a collection page into page items and draws a row of them as tiles.
 * grid_tab_items gathers, sorts and marks each tier's tiles, then cuts them into rows and stores
 * each row's height. draw_grid_row works out the column width and the two heights once for a row
 * and hands them to draw_tile, so neighbouring frames, names and switches line up. Pictures, text
 * and hit regions go into canvas.frame, each region with its action.
 */
#include "menu/pages/grid_row.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "collection/collection.h"
#include "collection/collection_lists.h"
#include "menu/cards/collection_tile.h"
#include "ui/controls.h"
#include "menu/cards/species_tile.h"
#include "render/species_pictures.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr std::array<CollectionSort, 5> sort_orders{CollectionSort::Depth, CollectionSort::MostOwned,
                                                    CollectionSort::Name, CollectionSort::Newest,
                                                    CollectionSort::Rarity};

float picture_height(std::size_t species) { return 2.0f * picture_frame(species).height; }

// 16 points above the picture and 28 below it for the mark, rounded up to a multiple of 4. A
// picture 19 cells high gives 38 + 44 = 82, so 84; no tiles give 44, raised to 80.
float frame_height(std::span<const GridTile> tiles) {
  float tallest = 0.0f;
  for (const GridTile& tile : tiles) tallest = std::max(tallest, picture_height(tile.species));
  return std::max(4.0f * std::ceil((tallest + 16.0f + 28.0f) / 4.0f), 80.0f);
}

void draw_tile(Canvas& canvas, const GridTile& tile, float x, float top, float u, float f, float h,
               std::uint8_t tier, const Vec4f& tier_colour) {
  const bool caught = tile.status == TileStatus::Caught;
  const float frame_left = std::round(x + u / 2.0f - 40.0f);
  const PanelRect framed = draw_tile_frame(canvas, {frame_left, top + 8.0f, 80.0f, f}, tier,
                                           caught ? TileFrameLook::Known : TileFrameLook::Masked, tier_colour, 1.0f);
  const PictureFrame& pf = picture_frame(tile.species);
  cmd::FishPicture picture;
  const float pw = 2.0f * pf.width, ph = 2.0f * pf.height;
  picture.rect = {std::round(frame_left + 40.0f - pw / 2.0f), std::round(top + 8.0f + 16.0f + (f - 44.0f) / 2.0f - ph / 2.0f),
                  pw, ph};
  picture.species = tile.species;
  picture.variant = caught ? tile.variant : Variant::Normal;
  picture.opacity = caught ? (tile.in_school ? 1.0f : 0.5f) : 0.55f;
  picture.flags = caught ? 0 : cmd::picture_unknown;
  push_plain(canvas.frame, picture);
  const float mark_top = top + 8.0f + f - 28.0f;
  const auto centred = [&](const std::string& text, float box_left, float box_width) {
    return std::round(box_left + (box_width - (trimmed_width(canvas, text) - 1.0f)) / 2.0f);
  };
  // A recent catch shows "new" instead of its count; a caught species neither recent nor in the
  // school gets no mark.
  if (caught && (tile.recent || tile.in_school)) {
    const std::string mark = tile.recent ? "new" : "×" + std::to_string(tile.caught);
    push_text(canvas, mark, centred(mark, frame_left, 80.0f), mark_top,
              role_colour(canvas, tile.recent ? theme_role::legendary : theme_role::ink));
  }
  const bool unseen = tile.status == TileStatus::NeverSeen;
  const std::string name = unseen ? std::string("?????") : std::string(species_table()[tile.species].display_name);
  const std::vector<std::string> lines = wrap_text(canvas.fonts, canvas.look, name, BODY, u - 8.0f, 2);
  const float name_top = top + 8.0f + f + 8.0f;
  const float k = static_cast<float>(lines.size());
  for (std::size_t j = 0; j < lines.size(); ++j) {
    // Centres the name in 48 points at 24 a line: one line starts 12 down, two start at 0.
    const float y = std::round((48.0f - 24.0f * k) / 2.0f + name_top) + 24.0f * static_cast<float>(j);
    if (unseen) draw_outlined_text(canvas, centred(lines[j], x, u), y, lines[j]);
    else push_text(canvas, lines[j], centred(lines[j], x, u), y, role_colour(canvas, theme_role::ink));
  }
  // 8 + f + 8 and 48 for the name leave the last 32 of h for this line, which holds only while h
  // is f + 96. A change to frame_height must therefore match the height species_strip_height
  // gives.
  const float switch_top = top + h - 32.0f;
  if (tile.status == TileStatus::Seen) {
    const std::string seen = "seen " + std::to_string(tile.times_seen);
    push_text(canvas, seen, centred(seen, x, u), std::round(switch_top + 4.0f), role_colour(canvas, theme_role::muted));
    return;
  }
  // Only caught species get past here, so the others have no hit regions.
  if (!caught) return;
  const PanelAction open = act::Tile{tile.species};
  hover_glow(canvas, open, framed, framed.w / 2.0f);
  // Stops 32 short of the row's foot, so the tile's region and the switch's below it don't
  // overlap.
  canvas.frame.hits.push_back({{x, top, u, h - 32.0f}, open});
  const float s = trimmed_width(canvas, "school");
  // Centres the toggle's 52, a gap of 8 and the word as one group. In a narrow column it starts at
  // the column's edge and fit_text shortens the word.
  const float group_left = std::max(std::round(x + (u - (s - 1.0f + 60.0f)) / 2.0f), x);
  const PanelAction pick = act::Run{command::Pick{tile.species}};
  const PanelRect row{x, switch_top, u, 32.0f};
  draw_toggle(canvas, row, group_left + 52.0f, tile.in_school, pick);
  const std::string word = fit_text(canvas.fonts, canvas.look, "school", BODY, x + u - group_left - 60.0f);
  push_text(canvas, word, group_left + 60.0f, std::round(switch_top + 4.0f),
            role_colour(canvas, tile.in_school ? theme_role::accent : theme_role::muted));
  canvas.frame.hits.push_back({row, pick});
}

}  // namespace

std::size_t grid_columns(float width) {
  // A column is 180 plus a gap of 12, and the added 12 makes up for the last column having no gap:
  // 372 gives 384 / 192 = 2, 371 gives 1.
  const float c = std::floor((width + 12.0f) / 192.0f);
  return static_cast<std::size_t>(std::clamp(c, 1.0f, 6.0f));
}

float grid_row_height(std::span<const GridTile> tiles) {
  std::vector<std::uint64_t> species;
  species.reserve(tiles.size());
  for (const GridTile& tile : tiles) species.push_back(tile.species);
  return species_strip_height(species);
}

void draw_grid_row(Canvas& canvas, float left, float top, float width, std::size_t columns, std::uint8_t tier,
                   const Vec4f& tier_colour, std::span<const GridTile> tiles) {
  // At least 1, so the division below can't be by zero. Tiles don't wrap, so more than `columns`
  // of them would run past the width; a short last row keeps the same column width.
  const float c = static_cast<float>(std::max<std::size_t>(columns, 1));
  const float u = std::floor((width - 12.0f * (c - 1.0f)) / c);
  const float f = frame_height(tiles);
  const float h = grid_row_height(tiles);
  for (std::size_t i = 0; i < tiles.size(); ++i)
    draw_tile(canvas, tiles[i], left + static_cast<float>(i) * (u + 12.0f), top, u, f, h, tier, tier_colour);
}

std::vector<PageItem> grid_tab_items(PageActions& actions, const Canvas& canvas, const CollectionPage& page,
                                     CollectionSort sort, float width, float view) {
  std::vector<PageItem> items;
  PageItem stepper;
  stepper.kind = PageItemKind::Stepper;
  stepper.text = "sort";
  stepper.word = std::string(collection_sort_label(sort));
  float widest = -1.0f;
  for (const CollectionSort order : sort_orders) {
    const std::string_view label = collection_sort_label(order);
    // The widest word sizes the box; a later word as wide wins.
    const float w = trimmed_width(canvas, label);
    if (w >= widest) {
      widest = w;
      stepper.widest = std::string(label);
    }
  }
  stepper.back = add_action(actions, act::Run{command::Sort{Step::Back}});
  stepper.next = add_action(actions, act::Run{command::Sort{Step::Next}});
  items.push_back(std::move(stepper));
  const std::size_t columns = grid_columns(width);
  const std::vector<std::size_t> recent = recent_species(page);
  for (std::uint8_t tier = 0; tier < 5; ++tier) {
    std::vector<GridTile> tiles = grid_group_counts(page, tier);
    if (tiles.empty()) continue;
    sort_tiles(sort, tiles, page.collection);
    PageItem head;
    head.kind = PageItemKind::TierHeader;
    head.tier = tier;
    head.total = tiles.size();
    // Stays true while each caught tile is in the school: 5 caught of 7 with 4 in the school gives
    // count 5, total 7, school false. With none caught it is true beside a count of 0.
    head.school = true;
    for (GridTile& tile : tiles) {
      if (tile.status != TileStatus::Caught) continue;
      tile.recent = std::ranges::find(recent, tile.species) != recent.end();
      ++head.count;
      head.school = head.school && tile.in_school;
    }
    items.push_back(std::move(head));
    // 176 is the lowest a grid row can be, 80 + 96, so a lower view could not show one whole.
    const std::size_t per_row = view >= 176.0f ? columns : 1;
    for (std::size_t first = 0; first < tiles.size(); first += per_row) {
      PageItem row;
      row.kind = view >= 176.0f ? PageItemKind::GridRow : PageItemKind::CollectionGrid;
      row.tier = tier;
      // The last slice stops at the end of the tiles: 8 tiles at 3 a row give 3, 3 and 2. per_row
      // is at least 1, as grid_columns gives no less, so the loop moves on.
      row.tiles.assign(tiles.begin() + static_cast<std::ptrdiff_t>(first),
                       tiles.begin() + static_cast<std::ptrdiff_t>(std::min(first + per_row, tiles.size())));
      row.height = row.kind == PageItemKind::GridRow ? grid_row_height(row.tiles) : 56.0f;
      row.count = columns;
      items.push_back(std::move(row));
    }
  }
  return items;
}

}  // namespace kelvane

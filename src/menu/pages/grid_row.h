#pragma once
// The Collection's Grid tab: its rows of tiles (`draw_grid_row`, `grid_row_height`), the sort
// stepper, the tier heads and the rows or one-a-line tiles (`grid_tab_items`).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "collection/grid_tile.h"
#include "ui/canvas.h"
#include "menu/page_items.h"

namespace kelvane {

// ⌊(W + 12) / 192⌋ columns, held within 1 and 6.
std::size_t grid_columns(float width);

// 176 for no tiles, else the frame's height (room for the tallest picture, at least 80) + 96.
float grid_row_height(std::span<const GridTile> tiles);

// The row's tiles in `columns` columns over `width` from (left, top): frame, picture, mark, name,
// "seen {n}" or the school switch, with the hit regions of a caught tile.
void draw_grid_row(Canvas& canvas, float left, float top, float width, std::size_t columns, std::uint8_t tier,
                   const Vec4f& tier_colour, std::span<const GridTile> tiles);

// The sort stepper, then each tier with tiles: its head and rows of `grid_columns(width)` tiles, or
// one `CollectionGrid` a tile when the view is under 176 points.
std::vector<PageItem> grid_tab_items(PageActions& actions, const Canvas& canvas, const CollectionPage& page,
                                     CollectionSort sort, float width, float view);

}  // namespace kelvane

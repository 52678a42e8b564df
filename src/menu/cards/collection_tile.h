#pragma once
// One tile of the collection grid, as caught (the fish, its count, its swim switch), seen (a
// silhouette and the sightings) or never seen (a silhouette and an outlined "?????"), and the
// outlined placeholder text that stands for a name not known yet.

#include <cstdint>
#include <string_view>

#include "collection/grid_tile.h"
#include "ui/canvas.h"

namespace kelvane {


// The tile in `rect`; its content runs from `left` to `right`. A caught tile opens its fish card
// left of right − 60 and switches its species in or out of the school right of it.
void draw_collection_tile(Canvas& canvas, const PanelRect& rect, float left, float right, const GridTile& tile);

// The text in the body style ringed by its eight one-point neighbours in soft text.
void draw_outlined_text(Canvas& canvas, float x, float y, std::string_view text);

}  // namespace kelvane

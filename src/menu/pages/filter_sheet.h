#pragma once
// The collection's filter sheet beside the dive view: the search box, a switch and progress bar
// per rarity, a row per dive band, the three show switches and the sort stepper with its hint,
// drawn from the rows of the filter column in its own scrolled rectangle. Rows scrolled out of the
// rectangle draw nothing and answer to nothing.

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "ui/canvas.h"

namespace kelvane {

inline constexpr float filter_sheet_width = 256.0f;
// The page sets the sheet and its gap aside only from this content width on.
inline constexpr float filter_sheet_least_content = 640.0f;
inline constexpr float filter_sheet_reserve = 272.0f;

// Draws the rows of `build_filter_bar` that meet `sheet`, `scroll` points down the column.
void build_filter_sheet(Canvas& canvas, const CollectionPage& page, CollectionSort sort, const PanelRect& sheet,
                        float scroll);

// The box shows at most this much of the search; the caret follows what it shows.
inline constexpr float search_text_room = 196.0f;

}  // namespace kelvane

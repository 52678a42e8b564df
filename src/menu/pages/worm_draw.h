#pragma once
// Drawing the Items place's worms: the compact worm row and the worm picker (the kinds on the left,
// the chosen kind's detail pane on the right).

#include <cstddef>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/page_items.h"

namespace kelvane {

// An entry of the picker's list: floor(min(block height / kinds, 64)).
float worm_entry_height(float block_height, std::size_t kinds);

// A kind's worm picture, its top left at (x, y), `scale` points a picture pixel.
void draw_worm_picture(Canvas& canvas, WormKind kind, float x, float y, float scale);

// A `WormRow` from L to R at `top`, `height` high.
void draw_worm_row(Canvas& canvas, const PageItem& item, PageActions& actions, float left, float right, float top,
                   float height);

// A `BaitPicker` from L to R at `top`, listing the worms of its bait view.
void draw_bait_picker(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu, float left,
                      float right, float top);

}  // namespace kelvane

#pragma once
// Drawing a laid-out page: each item by its kind, the help marker after a labelled row, and the
// steps after the last item (the fish card's backing sheet, the body cut to its view, the pinned
// tier head, the side pane, the scroll bar, the page turner and the help bubble).

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "ui/controls.h"
#include "menu/menu_state.h"
#include "menu/page_items.h"
#include "menu/page_scroll.h"

namespace kelvane {

struct PlacedItem {
  std::size_t index = 0;
  float top = 0.0f;
};

// A label's help text, empty when it has none. The settings rows own the table.
using HelpLookup = std::function<std::string_view(std::string_view label)>;

// The page beside the body in the left column a scrolling tab leaves it: its width (256 for the
// depth page, 224 for the others), its content's height and what draws it at a scroll offset.
struct SidePane {
  float width = 224.0f;
  float content_height = 0.0f;
  std::function<void(Canvas&, const PanelRect& pane, float offset)> draw;
};

// The left column a tab leaves to its side pane: 272 on Dive, 240 on My fish and Compose, once the
// content is 640 wide; else none.
float side_pane_reserve(PlaceTab tab, float content_width);

// The layout the drawing loop follows: the placed list holds the fixed head's `head` items first,
// then the body's.
struct PageLayout {
  std::size_t head = 0;
  PanelRect view;        // the body's viewport, below a pinned item
  bool clip = false;     // the body is cut to its view: it scrolls or holds a fish card
  std::optional<ScrollFigures> scroll;
  std::optional<std::size_t> pinned;  // drawn again over the body at `pinned_top`
  float pinned_top = 0.0f;
  std::vector<RaritySpan> bands;      // on screen, behind the tier rows
  std::size_t pages = 1;
  std::size_t open = 0;
};

// Draws one item on the panel's page area, its row at `top`, `height` high; its hit regions take
// their actions out of `actions`, the table the item was built with, so an item is drawn once a
// build. An item naming a species past the table is a programming error and stops the program
// with the index.
void draw_page_item(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu,
                    const PanelRect& panel, float top, float height);

// The tabs with their actions taken out of `actions`, for a control that registers one region each.
std::vector<LabelledAction> labelled_tabs(PageActions& actions, std::span<const PageTab> tabs);

// The dotted underline and `Help` region of a row's label; gives the region.
PanelRect draw_help_marker(Canvas& canvas, const PageItem& item, std::string_view label, float top, float height,
                           float left, float right);

// The help bubble for the label whose `Help` region is `region`, over a window `width` by `height`.
void draw_help_bubble(Canvas& canvas, const MenuState& menu, std::string_view label, const PanelRect& region,
                      std::string_view help, float width, float height);

// Draws the placed items, whose actions stand in `actions`, and finishes the page. `window` is the
// tank's size, for the help bubble.
void draw_page_items(Canvas& canvas, const MenuState& menu, std::span<const PageItem> items, PageActions& actions,
                     std::span<const PlacedItem> placed, const PageLayout& layout, const PanelRect& panel,
                     PanelPoint window, const HelpLookup& help = {}, const SidePane* pane = nullptr);

}  // namespace kelvane

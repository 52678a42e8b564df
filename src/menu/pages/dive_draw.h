#pragma once
// Drawing the Collection's Dive tab: the chart's coloured bands, the "NEW FISH" strip, the band
// heads and each species' tile.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "ui/canvas.h"
#include "menu/pages/dive_view.h"
#include "menu/page_items.h"

namespace kelvane {

// One `DiveView` item over a content width W: the chart is W − 272 wide from 640 on (the side pane
// takes the rest), else W.
// A variant dot's colour (0xRRGGBB) lifted towards white until its luminance is at least 0.42, so a
// black or deep variant still shows on the dark glass; a bright one is kept.
inline constexpr float dot_luminance = 0.42f;
std::uint32_t lift_dark_colour(std::uint32_t rgb);

PageItem dive_tab_item(const Canvas& canvas, const CollectionPage& page, CollectionSort sort, float width);

// The bands as one column of colour rounded at its top and bottom, from L − 8 to R + 8 at T; with a
// veil, a 0.6 pane of it over the whole chart.
void draw_dive_background(Canvas& canvas, const DiveLayout& dive, float left, float right, float top,
                          const std::optional<Vec4f>& veil = std::nullopt);

// The chart from L to R at T: background, strip, band heads, the tiles that meet `visible`, then
// the full name of a cut name over its tile while the tile is hovered or has the keyboard focus.
void draw_dive_view(Canvas& canvas, const DiveLayout& dive, float left, float right, float top,
                    const PanelRect& visible, const std::optional<ControlId>& focused = std::nullopt);

// A cut name's full name over its tile.
struct NameBubble {
  PanelRect tile;
  std::string full_name;
};

// Where a bubble `bubble_width` wide stands over `tile`: centred on it, pushed left to end at R,
// but never starting left of L.
PanelRect name_bubble_rect(float bubble_width, const PanelRect& tile, float left, float right);
void draw_name_bubble(Canvas& canvas, const NameBubble& bubble, float left, float right);

}  // namespace kelvane

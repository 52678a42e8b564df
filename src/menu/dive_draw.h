#pragma once
// Drawing the Collection's Dive tab: the chart's coloured bands, the "NEW FISH" strip, the band
// heads and each species' tile.

#include <cstdint>
#include <memory>

#include "collection/collection_page.h"
#include "collection/collection_sort.h"
#include "menu/canvas.h"
#include "menu/dive_view.h"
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

// The chart from L to R at T: background, strip, band heads and the tiles that meet `visible`.
void draw_dive_view(Canvas& canvas, const DiveLayout& dive, float left, float right, float top,
                    const PanelRect& visible);

}  // namespace kelvane

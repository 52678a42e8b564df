#pragma once
// The fish card's three small charts: how the logged lengths fall into the six size classes, where
// the record length stands on a gauge, and the species' home waters on the world map. Each draws
// into the canvas at the place and width the card gives it and keeps nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "collection/tile_details.h"
#include "ui/canvas.h"
#include "species/facts.h"

namespace kelvane {

// The size classes as bars over a baseline 72 below `y`, with their counts above them and the
// class range's ends under it; the sentence that lengths come with the next catch when none is
// logged.
void draw_size_chart(Canvas& canvas, float x, float y, float w, const TileDetails& details);

// A track with 13 ticks and, with a record, a marker where the record stands between 0 and 1.25
// times the typical length.
void draw_length_gauge(Canvas& canvas, float x, float y, float w, const TileDetails& details);

// A box of map cells, its edges inclusive.
struct CellBox {
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  std::uint32_t right = 0;
  std::uint32_t bottom = 0;
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

// A fresh-water fish's home regions as outlined boxes: each region's home cells boxed, taking in
// every box listed before it that comes within 7 cells on both axes. A region without home cells
// gives no box.
std::vector<CellBox> fresh_water_boxes(const Fact& fact, std::span<const MapCell> home);

// The world map at scale 1 (under 292 wide) or 2, the land in soft text, the home cells in the
// accent and, for a fresh-water fish, its home boxes outlined; nothing for a species without facts.
void draw_home_map(Canvas& canvas, float x, float y, float w, std::uint64_t species);

}  // namespace kelvane

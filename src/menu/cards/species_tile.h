#pragma once
// The rounded card behind a species picture in the species-choosing pages: plain, selected (with
// its spring and squash, joined in glass to the area it belongs to) or faint, with the sparkles of
// a species that is new; and the height of a menu-page row of species pictures.

#include <cstdint>
#include <optional>
#include <span>

#include "ui/canvas.h"

namespace kelvane {

enum class TileState : std::uint8_t { Plain = 0, Selected = 1, Faint = 2 };

struct SpeciesTile {
  PanelRect rect;
  std::uint8_t rarity = 0;  // 0 common to 4 legendary
  TileState state = TileState::Plain;
  std::optional<PanelRect> join;  // what a selected card melts into; none draws no joined glass
  bool in = false;  // the species swims
  bool is_new = false;
  Vec4f glass{};  // the sheet's glass fill
  bool animating = false;  // a selection animation runs
  float seconds = 0.0f;    // its time
};

// The selected card's spring from 0 at the start to 1 when settled, and its squash.
struct TileSpring {
  float spring = 1.0f;
  float squash = 0.0f;
};
inline constexpr float tile_settle_seconds = 0.9f;
TileSpring tile_spring(bool animating, float seconds);

// Draws the card; gives the rectangle its caller highlights on hover (the animated card when
// selected, else the tile).
PanelRect draw_species_tile(Canvas& canvas, const SpeciesTile& tile);

// The dive view's frame behind a cell's picture, in the cell's colour: a known species is a plain
// tile that swims, a new one springs in as a selected tile for its first 0.9 s (sparkling, joined to
// nothing), a masked one is faint.
enum class TileFrameLook : std::uint8_t { Known, New, Masked };
PanelRect draw_tile_frame(Canvas& canvas, const PanelRect& rect, std::uint8_t rarity, TileFrameLook look,
                          const Vec4f& colour, float seconds);

// The height of a row showing these species at 2 points an art cell.
float species_strip_height(std::span<const std::uint64_t> species);

}  // namespace kelvane

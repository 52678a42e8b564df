#pragma once
// The small marks the fish glance and the catch card share, which the landing and the
// panel's fish drawings reuse: a name in title case, the rarity tag, the pixel lens ring round a
// fish, the cell masks of the little bubbles and the burst of bubbles a glance ends with. All of
// them draw plain quads and texts into the canvas's frame, on whole points where they round.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/canvas.h"

namespace kelvane {

// Every word (the runs between single spaces) with its first character upper-cased, the rest
// unchanged; runs of spaces survive.
std::string title_case(std::string_view text);

// The tag's text style.
inline constexpr TextStyle tag_style = CARD_12;

// The width of a tier's tag (0 common to 4 legendary): its title-cased word in the tag style, at
// least 0, plus 16.
float rarity_tag_width(const Canvas& canvas, std::uint8_t tier);

// The tag with its top left at (x, y): a 20-point pill in the tier's colour with the word on it.
// Answers its width.
float draw_rarity_tag(Canvas& canvas, float x, float y, std::uint8_t tier, float alpha);

// The pixel lens ring: an ellipse of radii rx, ry round (cx, cy) with a faint inside and a glint
// at its upper left.
void draw_glance_ring(Canvas& canvas, float cx, float cy, float rx, float ry, float alpha);

// One cell of a mask, in cells of 2 × 2 points; later cells are drawn over earlier ones.
struct MaskCell {
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::uint8_t colour = 0;  // 0 rim, 1 body, 2 and above highlight
};

struct PixelMask {
  std::uint8_t grid = 0;  // cells a side
  std::span<const MaskCell> cells;
};

// Colours 0xRRGGBB. Index 0 paints the rim colour at the rim alpha, 1 the rim colour at the body
// alpha, 2 and above the highlight.
struct MaskPalette {
  std::uint32_t outline = 0;
  float outline_alpha = 1.0f;
  std::uint32_t rim = 0;
  float rim_alpha = 1.0f;
  float body_alpha = 0.0f;
  std::uint32_t highlight = 0;
  std::uint32_t fourth = 0;  // masks do not use it
};

// The round bubbles: 7, 5 and 4 cells a side.
PixelMask large_bubble();
PixelMask medium_bubble();
PixelMask small_bubble();

// The bubble palettes: themed from the look's roles (its light flag), clear fixed.
MaskPalette themed_bubbles(const LookState& look);
MaskPalette clear_bubbles();

// The palette the ring style picks: dark the themed one, clear the clear one, auto the clear one
// over a light aquarium.
MaskPalette bubble_palette(const LookState& look);

// A mask centred on (cx, cy): a one-cell outline round its rim cells, then its cells in order.
void draw_pixel_mask(Canvas& canvas, float cx, float cy, const PixelMask& mask, const MaskPalette& palette,
                     float alpha);

// The bubble burst at progress t (0 start, 1 end), reaching out to radius `size`: three rings of
// large, medium and small bubbles easing out and fading.
void draw_sparkle_ring(Canvas& canvas, float cx, float cy, float t, float size);

}  // namespace kelvane

#pragma once
// The props art: the sunken chest's six looks, the worm can with its wriggling worms and its
// label tints, the leaping worms, bubbles and stars, read once from the built-in
// assets/props.txt; and the drawing of a prop sprite as plain rectangles for the panel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "visitors/bait_file.h"
#include "visitors/plain_rect.h"

namespace kelvane {

// Letters to colours (0xRRGGBB in the low 24 bits; compared whole).
struct PropPalette {
  std::map<char32_t, std::uint32_t> colours;
};

struct PropCell {
  std::uint32_t colour = 0;
  bool visible = false;
  bool operator==(const PropCell&) const = default;
};

struct PropSprite {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<PropCell> cells;  // row by row from the top left
  bool operator==(const PropSprite&) const = default;
};

struct WormCell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t colour = 0;
  bool operator==(const WormCell&) const = default;
};

// The cells of the worm can that differ from the still can in one frame.
using WormFrame = std::vector<WormCell>;

enum class ChestLook : std::uint8_t { Closed = 0, Crack1 = 1, Crack2 = 2, Half = 3, Open = 4, Squash = 5 };
inline constexpr std::size_t chest_look_count = 6;

struct LabelTint {
  std::uint32_t can = 0;    // the plain can's label colour
  std::uint32_t label = 0;  // the kind's own
};

struct Props {
  std::array<PropSprite, chest_look_count> chest;
  std::array<PropSprite, 2> open_glow;  // the open chest with its mouth lit, dim then bright
  PropPalette fx;
  PropSprite can;  // cut to the box of the can and every worm cell
  std::vector<WormFrame> worms;  // relative to `can`; at least one
  std::array<std::array<LabelTint, 3>, worm_kind_count - 1> label_tints;  // Reef to Golden; K, L, M
  std::array<PropSprite, 2> worm;
  std::array<PropSprite, 3> bubble;
  PropSprite star;
  PropSprite star_big;
};

// The props text read whole; the error is the first fault, one sentence.
Result<Props> read_props(std::string_view text);

// The built-in assets/props.txt; broken built-in data stops the program.
Props load_props();

// Read once, on first use, from any thread.
const Props& props_art();

// A sprite taken out of the parsed set by name: "no sprite {name}".
Result<PropSprite> take_sprite(std::map<std::string, PropSprite, std::less<>>& sprites, std::string_view name);

// One `X,Y,C` of a worms line, C a letter of the can's palette: "line {n}: not a cell `{cell}`".
Result<WormCell> parse_worm_cell(std::string_view cell, const PropPalette& can, std::uint32_t line);

// Clear outside the sprite.
PropCell cell_at(const PropSprite& sprite, std::int32_t x, std::int32_t y);

// The worm can at `t` seconds: one frame every 60 ms, round and round.
PropSprite worm_can_at(const Props& props, float t);

// As worm_can_at, its label in the kind's colours (Plain keeps the can's own).
PropSprite worm_can_for(const Props& props, WormKind kind, float t);

inline constexpr std::uint32_t bubble_depth_colour = 0xA8F2E2;
inline constexpr std::uint32_t bubble_light_colour = 0x0F3556;

// The fx palette's `a`, or white: anything drawn in it takes the look's own bubble colour.
std::uint32_t bubble_colour(const Props& props);

struct PropDrawStyle {
  std::optional<float> cut;  // no row whose top is at or below it is drawn
  float fade = 1.0f;         // 0 to 1: how many of the 2 by 2 dither blocks show
  float alpha = 1.0f;
  float px = 1.0f;           // points a sprite pixel
  std::uint32_t bubble = 0xFFFFFF;  // bubble_colour of the props drawn
  bool light = false;               // the menu's Light look
};

// Appends one rectangle a run of equal, shown cells of a row.
void draw_prop_sprite(std::vector<PlainRect>& list, const PropSprite& sprite, float x, float y,
                      const PropDrawStyle& style);

// One square, `size` points a side, at the style's alpha.
void draw_prop_pixel(std::vector<PlainRect>& list, float x, float y, float size, std::uint32_t colour,
                     const PropDrawStyle& style);

// A rectangle in a colour, the bubble colour turned into the look's own.
void draw_prop_rect(std::vector<PlainRect>& list, float x, float y, float w, float h, std::uint32_t colour,
                    const PropDrawStyle& style);

}  // namespace kelvane

#pragma once
// The chest and the worm can on the sea floor, one 0.1 s step at a time: the chest sinks with a
// splash, lands in a puff of sand, rests with a shudder, a glint and bubbles, and when opened
// throws out its lid light, a worm can rising in a bubble and two leaping worms before it fades;
// the worm can falls, lands and sends up a bubble now and then. Each step rebuilds the prop's list
// of things to draw, in prop pixels (x to the right, y down) above the floor row.

#include <cstdint>
#include <limits>
#include <vector>

#include "visitors/props_art.h"

namespace kelvane {

enum class PropItemKind : std::uint8_t {
  Can = 0,        // the worm can of a kind at a time
  CanCut = 1,     // the same, hidden from its cut row down
  Chest = 2,      // a chest look
  OpenChest = 3,  // the open chest, its mouth unlit (0) or lit (1, 2)
  CanAgain = 4,   // drawn as Can
  Worm = 5,
  Bubble = 6,
  Star = 7,
  BigStar = 8,
  Pixel = 9,      // one cell in an fx colour
};

struct PropItem {
  PropItemKind kind = PropItemKind::Pixel;
  std::int32_t x = 0;  // prop pixels, top left
  std::int32_t y = 0;
  std::int32_t cut_row = 0;  // CanCut
  float time = 0.0f;         // the can's worms
  float fade = 1.0f;         // the dither's fade; a Pixel's alpha
  WormKind label = WormKind::Plain;  // the can's label
  std::uint8_t look = 0;     // chest look, open-chest glow level, worm or bubble sprite
  char32_t colour = 'a';     // Pixel: an fx letter
  bool operator==(const PropItem&) const = default;
};

inline constexpr std::int32_t no_pop_row = std::numeric_limits<std::int32_t>::min();
inline constexpr std::uint32_t no_age_limit = std::numeric_limits<std::uint32_t>::max();

struct PropBubble {
  std::uint8_t sprite = 0;
  std::int32_t x = 0;
  std::int32_t y4 = 0;     // quarter pixels
  std::int32_t speed = 0;  // quarter pixels a step
  std::int32_t pop_row = no_pop_row;
  std::uint32_t age = 0;
  std::int32_t period = 2;  // steps a sideways wobble lasts
  std::int32_t drift = 0;   // added to x each of the first four steps
  std::uint32_t age_limit = no_age_limit;
};

// A bubble starting below (x, y4), its wobble's period from x.
PropBubble new_bubble(std::uint8_t sprite, std::int32_t x, std::int32_t y4, std::int32_t speed,
                      std::int32_t pop_row = no_pop_row);

struct LeapingWorm {
  std::int32_t x = 0;  // its middle
  std::uint32_t start = 0;
  float height = 0.0f;
  float duration = 0.0f;
  std::int32_t leave = 0;
  std::uint32_t period = 2;
};

enum class ChestStage : std::uint8_t { Arriving = 0, Resting = 1, Opening = 2 };

struct ChestBody {
  float x = 0.0f;            // left edge as placed, points
  std::int32_t column = 0;   // left edge, prop pixels
  ChestStage stage = ChestStage::Arriving;
  std::uint32_t ticks = 0;
  std::uint32_t opening_start = 0;  // also the step whose point is remembered
  WormKind found = WormKind::Plain;
  bool started = false;
  float tick_time = 0.0f;
  std::int32_t point_x = 0;  // the remembered point the can floats from
  std::int32_t point_y = 0;
  std::vector<PropBubble> bubbles;
  std::vector<LeapingWorm> worms;
  std::vector<PropItem> items;
};

struct CanBody {
  float x = 0.0f;  // centre, points
  std::int32_t column = 0;  // centre, prop pixels
  std::int32_t row = 0;     // top
  std::uint32_t sink_ticks = 0;  // 50 sinking from the surface, 0 already standing
  std::uint32_t ticks = 0;
  float time = 0.0f;
  bool started = false;
  float tick_time = 0.0f;
  WormKind kind = WormKind::Plain;
  std::vector<PropBubble> bubbles;
  std::vector<PropItem> items;
};

// One step of the chest over floor row `floor`; false once an opened chest has finished.
bool step_chest(ChestBody& chest, std::int32_t floor, const Props& props);

// One step of the can over floor row `floor`.
void step_can(CanBody& can, std::int32_t floor, const Props& props);

// Every bubble one step on; a Bubble item for each still there.
void step_bubbles(std::vector<PropBubble>& bubbles, std::vector<PropItem>& items);

struct PuffCell {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  char32_t colour = 'x';
  bool operator==(const PuffCell&) const = default;
};

// The sand thrown up `a` steps (0 to 7) after a landing `w` wide, in mirrored pairs.
std::vector<PuffCell> landing_puff(std::int32_t a, std::int32_t w);

// A sprig of weed `h` cells tall swaying at time `t`, its outline first, from (x0, y0).
void seaweed_cells(float t, std::int32_t h, std::int32_t x0, std::int32_t y0, std::vector<PropItem>& items);

}  // namespace kelvane

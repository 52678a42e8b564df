#pragma once
// The records the CPU and the shaders share. The shader text declares each one field for field
// (View and Kind as std140 uniforms, Laid as a std430 storage array, Instance as vertex attributes),
// so their sizes and offsets are fixed here and checked as the program compiles.

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/gpu_vec.h"
#include "species/species_tables.h"

namespace kelvane {

inline constexpr std::size_t tier_count = 5;

struct View {
  Vec2f size{};  // the target's size in its own pixels
  float dpr = 1.0f;
  float vignette = 0.0f;
  Vec4f water_top{};
  Vec4f water_bottom{};
  Vec4f focus{};
  Vec4f shade{};
  Vec4f outline{};
  std::array<Vec4f, tier_count> marks{};
  Vec4f shadow{};
  Vec4f far{};
  Vec4f line{};
  Vec4f fringe{};
  Vec4f liquid{};
  Vec4f liquid2{};
  Vec4f lens{};
  Vec4f ink{};
};

static_assert(sizeof(View) == 304);
static_assert(offsetof(View, dpr) == 8 && offsetof(View, vignette) == 12 && offsetof(View, water_top) == 16);
static_assert(offsetof(View, water_bottom) == 32 && offsetof(View, focus) == 48 && offsetof(View, shade) == 64);
static_assert(offsetof(View, outline) == 80 && offsetof(View, marks) == 96 && offsetof(View, shadow) == 176);
static_assert(offsetof(View, far) == 192 && offsetof(View, line) == 208 && offsetof(View, fringe) == 224);
static_assert(offsetof(View, liquid) == 240 && offsetof(View, liquid2) == 256 && offsetof(View, lens) == 272);
static_assert(offsetof(View, ink) == 288);

// `tint` values: a rim's tier index, or FILL; RING marks the rarity ring.
inline constexpr std::uint32_t tint_fill = 5;
inline constexpr std::uint32_t tint_ring = 8;

struct Instance {
  Vec2f center{};
  Vec4f body{};  // left, top, right, bottom in whole points from the middle; right and bottom exclusive
  float size = 0.0f;
  std::uint32_t palette = 0;
  float alpha = 0.0f;
  Vec4f reach{};
  std::uint32_t species = 0;
  Vec2f tile{};
  float focus = 0.0f;
  float freeze = 0.0f;
  float flash = 0.0f;
  float cue = 0.0f;
  float zoom = 1.0f;
  float mark = 0.0f;
  std::uint32_t tint = 0;
  float shade = 1.0f;
};

static_assert(sizeof(Instance) == 96);
static_assert(offsetof(Instance, body) == 8 && offsetof(Instance, size) == 24 && offsetof(Instance, palette) == 28);
static_assert(offsetof(Instance, alpha) == 32 && offsetof(Instance, reach) == 36 && offsetof(Instance, species) == 52);
static_assert(offsetof(Instance, tile) == 56 && offsetof(Instance, focus) == 64 && offsetof(Instance, freeze) == 68);
static_assert(offsetof(Instance, flash) == 72 && offsetof(Instance, cue) == 76 && offsetof(Instance, zoom) == 80);
static_assert(offsetof(Instance, mark) == 84 && offsetof(Instance, tint) == 88 && offsetof(Instance, shade) == 92);

struct Laid {
  std::uint32_t base = 0;  // the fish's first entry in the posed buffer
  std::uint32_t slabs = 0;
  std::uint32_t nose = 0;
  std::uint32_t middle = 0;
  std::uint32_t second = 0;  // a long body's second art layer
};

static_assert(sizeof(Laid) == 20, "Laid entries are 20 bytes apart, not rounded to 16");

struct Atlas {
  Vec2f size{};
  Vec2f unused{};
};

static_assert(sizeof(Atlas) == 16);

// Kind, the species' shader record, is the species table's (species/species_tables.h).
static_assert(sizeof(Kind) == 32 && offsetof(Kind, body) == 16 && offsetof(Kind, thick) == 24);

// One entry of the posed buffer.
using Posed = Vec4f;

inline constexpr std::uint32_t decal_slots = 32;

}  // namespace kelvane

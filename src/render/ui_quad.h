#pragma once
// The panel's quad record, one instance of the ui shader: a rounded box with its own shape, colours,
// lighting inputs and a kind that picks the shading. Lengths are device pixels of the target, origin
// at its top left, y down. The shader reads the fields as vertex attributes at the offsets checked
// below, so the layout is fixed here.

#include <cstddef>
#include <cstdint>

#include "render/gpu_types.h"

namespace kelvane {

// `Quad::kind`: the shading. There is no kind 5.
inline constexpr std::uint32_t quad_plain = 0;   // fill, a border shape.x wide inside the edge
inline constexpr std::uint32_t quad_glyph = 1;   // one glyph of the atlas, tinted fill
inline constexpr std::uint32_t quad_frost = 2;   // the blurred tank behind a sheet, with its shadow
inline constexpr std::uint32_t quad_glass = 3;   // a glass control: card, maybe joined to a lens, tail or pill
inline constexpr std::uint32_t quad_pane = 4;    // a pane of glass standing on a sheet
inline constexpr std::uint32_t quad_sheet = 6;   // a sheet's own glass; a plain box unless the look is liquid

// `rest.z`: the look a quad was drawn in.
inline constexpr float quad_look_depth = 0.0f;
inline constexpr float quad_look_light = 1.0f;

// `extra.x` of a glass joined to a pill.
inline constexpr float quad_pill = 3.0f;

// The glass look of the run, from KELVANE_GLASS3D.
inline constexpr std::uint32_t glass_look_today = 0;
inline constexpr std::uint32_t glass_look_bevel = 1;
inline constexpr std::uint32_t glass_look_liquid = 2;

struct Quad {
  Vec4f rect{};    // left, top, width, height
  Vec4f fill{};    // straight rgba; a glyph's ink
  Vec4f border{};  // border or hairline, straight rgba
  Vec2f shape{};   // x: border, rim, hairline width or frost shadow reach; y: corner radius
  Vec2f uv{};      // glyph: atlas texel origin; glass: neck width, fill left over a lens; pane: x rim light
  Vec4f lens{};    // glass: lens middle / tail tip / pill top-left, radius or tail code, rim; pane: under
  Vec4f extra{};   // glass pill: 3, pill width, height, corner radius
  Vec4f flow{};    // turn to the pointer, pointer xy (relative to rect), w 1 on a sheet
  Vec4f rest{};    // rest fill, press flare left, look (1 Light), reduced motion
  std::uint32_t kind = quad_plain;
};

static_assert(sizeof(Quad) == 132);
static_assert(offsetof(Quad, fill) == 16 && offsetof(Quad, border) == 32 && offsetof(Quad, shape) == 48);
static_assert(offsetof(Quad, uv) == 56 && offsetof(Quad, lens) == 64 && offsetof(Quad, extra) == 80);
static_assert(offsetof(Quad, flow) == 96 && offsetof(Quad, rest) == 112 && offsetof(Quad, kind) == 128);

}  // namespace kelvane

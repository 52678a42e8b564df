// The fish shader: pass 1 ray-marches each fish's posed slabs into its tile of the atlas, a quad a
// slab, the depth test keeping the nearest hit (TILE_VS, TILE_FS), and then keeps, once a tile
// point, which of its points are drawn (KEEP_VS, KEEP_FS); pass 2 paints the tiles on screen
// through the palette (FISH_VS, FISH_FS), and the water goes under them (BG_VS, BG_FS). The
// constant blocks and the View declaration come first; GLOWING and SILHOUETTE are fixed per
// pipeline, and OWN_KEEP makes pass 2 work out the kept points itself.

const float MISS = -1e9;
const float RIPPLE_K = 0.37;  // radians an art pixel: a wave every 17 art pixels
const float SHADES = 14.0;    // steps of a filling fish's shade kept in a tile
const float GLOW_MARGIN = 10.0;
const float FRINGE_MARGIN = 4.0;
const float GLOW_REACH = 5.0;
const float INK_SCALES = 0.18;
const float INK_SOLID = 0.62;
const float INK_STIPPLE = 0.08;
const float INK_CROSSED = 0.55;
const float SCALE = 4.0;
const vec2 BUBBLE_CELL = vec2(46.0, 38.0);
const uint BUBBLE_ONE_IN = 6u;
const float BUBBLE_R = 2.0;
const float WEED_EVERY = 90.0;
const float LEAF_EVERY = 9.0;
const float URCHIN_R = 8.0;
const float TAU = 6.2831853;

// The art, 384 x 384 texels a layer, two texels a word (the left in the low half), each texel its
// colour role (low byte) and its thickness byte.
layout(std430, binding = 10) readonly buffer ArtBlock { uint art[]; };
layout(binding = 2) uniform sampler2D palettes;
layout(std430, binding = 3) readonly buffer PosedBlock { vec4 posed[]; };
layout(std140, binding = 4) uniform AtlasBlock {
  vec2 size;
  vec2 unused;
} A;
struct Laid {
  uint base;
  uint slabs;
  uint nose;
  uint middle;
  uint second;
};
layout(std430, binding = 5) readonly buffer LaidBlock { Laid laid[]; };
struct Kind {
  vec4 halo;
  vec2 body;
  float thick;
  float unused;
};
layout(std140, binding = 6) uniform KindBlock { Kind K[SPECIES]; };
layout(binding = 7) uniform usampler2D tiles;
#if defined(FISH_FS) && !defined(OWN_KEEP)
layout(binding = 13) uniform usampler2D kept_tiles;
#endif
#ifdef TILE_VS
// The Instance records as words (the Instance layout's offsets in bytes, divided by four).
layout(std430, binding = 9) readonly buffer SpriteBlock { uint sprite_words[]; };
// Each art column's reach, ART_SIDE columns a layer: the top and bottom of its rows in art pixels
// from the middle line (top > bottom when it has none) and how far across its texels reach at most.
layout(std430, binding = 11) readonly buffer ReachBlock { vec4 reaches[]; };
#endif

// What the vertex stage hands on, flat.
#if defined(FISH_VS) || defined(KEEP_VS)
#define FISH_VARYING flat out
#else
#define FISH_VARYING flat in
#endif
#if defined(FISH_VS) || defined(FISH_FS) || defined(KEEP_VS) || defined(KEEP_FS)
layout(location = 0) FISH_VARYING vec2 f_center;
layout(location = 1) FISH_VARYING float f_size;
layout(location = 2) FISH_VARYING uint f_palette;
layout(location = 3) FISH_VARYING float f_alpha;
layout(location = 4) FISH_VARYING uint f_species;
layout(location = 5) FISH_VARYING vec2 f_tile;
layout(location = 6) FISH_VARYING uint f_inst;
layout(location = 7) FISH_VARYING float f_focus;
layout(location = 8) FISH_VARYING vec4 f_reach;
layout(location = 9) FISH_VARYING float f_freeze;
layout(location = 10) FISH_VARYING float f_flash;
layout(location = 11) FISH_VARYING vec2 f_lit;
layout(location = 12) FISH_VARYING float f_zoom;
layout(location = 13) FISH_VARYING float f_mark;
layout(location = 14) FISH_VARYING uint f_tint;
#endif
// Pass 1's values that are the same for every point a slab's quad covers: its fish's tile middle,
// body box and size; its art column, layer and the layer's first column; its middle and turn (yaw
// cosine and sine, pitch cosine and sine); the body's thickest, the fin ripple, the column's reach;
// where the fish's decal slots start (NO_DECALS when none lies under the quad); the fish's tint
// and mark.
#ifdef TILE_VS
#define SLAB_VARYING flat out
#else
#define SLAB_VARYING flat in
#endif
#if defined(TILE_VS) || defined(TILE_FS)
const uint NO_DECALS = 0xffffffffu;
layout(location = 0) SLAB_VARYING vec2 s_tile;
layout(location = 1) SLAB_VARYING vec4 s_body;
layout(location = 2) SLAB_VARYING float s_size;
layout(location = 3) SLAB_VARYING ivec3 s_column;
layout(location = 4) SLAB_VARYING vec3 s_middle;
layout(location = 5) SLAB_VARYING vec4 s_turn;
layout(location = 6) SLAB_VARYING float s_thick;
layout(location = 7) SLAB_VARYING vec4 s_ripple;
layout(location = 8) SLAB_VARYING vec4 s_reach;
layout(location = 9) SLAB_VARYING uint s_decals;
layout(location = 10) SLAB_VARYING uint s_tint;
layout(location = 11) SLAB_VARYING float s_mark;
#endif

uint hash(ivec2 p) {
  uint h = (uint(p.x) * 73856093u) ^ (uint(p.y) * 19349663u);
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// ---------------------------------------------------------------- the instance and the quad

#if defined(FISH_VS) || defined(KEEP_VS)
layout(location = 0) in vec2 in_center;
layout(location = 1) in vec4 in_body;
layout(location = 2) in float in_size;
layout(location = 3) in uint in_palette;
layout(location = 4) in float in_alpha;
layout(location = 5) in vec4 in_reach;
layout(location = 6) in uint in_species;
layout(location = 7) in vec2 in_tile;
layout(location = 8) in float in_focus;
layout(location = 9) in float in_freeze;
layout(location = 10) in float in_flash;
layout(location = 11) in float in_cue;
layout(location = 12) in float in_zoom;
layout(location = 13) in float in_mark;
layout(location = 14) in uint in_tint;
layout(location = 15) in float in_shade;

const vec2 CORNERS[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, 1.0), vec2(1.0, 0.0),
                                vec2(1.0, 1.0));

vec4 quad(vec2 middle, vec2 lo, vec2 hi, vec2 target) {
  vec2 p = middle + lo + (hi - lo) * CORNERS[gl_VertexID];
  return vec4(2.0 * p.x / target.x - 1.0, 1.0 - 2.0 * p.y / target.y, 0.0, 1.0);
}

void hand_on(vec2 middle) {
  f_center = middle;
  f_size = in_size;
  f_palette = in_palette;
  f_alpha = in_alpha;
  f_species = in_species;
  f_tile = in_tile;
  f_inst = uint(gl_InstanceID) + uint(gl_BaseInstanceARB);
  f_focus = in_focus;
  f_reach = in_reach;
  f_freeze = in_freeze;
  f_flash = in_flash;
  f_lit = vec2(in_cue, in_shade);
  f_zoom = in_zoom;
  f_mark = in_mark;
  f_tint = in_tint;
}
#endif

// ---------------------------------------------------------------- pass 1: solid bodies

#ifdef TILE_FS
struct Hit {
  float depth;  // ray parameter of the nearest point inside; larger is nearer the viewer
  uint role;
  float row;  // art pixels from the art's top
};

Hit missed() { return Hit(MISS, CLEAR, 0.0); }

float thick_of(uint g) {
  if (g <= THICK_FINE) return float(g) / float(THICK_STEPS);
  return SOLID_TMAX + float(g - THICK_FINE) * THICK_COARSE;
}

bool is_fin(uint g) { return g == FIN_BYTE || g >= PAIRED; }

bool is_empty(vec2 stretch) { return stretch.x > stretch.y; }

// The part of the ray stretch `range` inside a slab reaching t either side of its middle, the ray
// lying at w + z dw across it.
vec2 across(float w, float dw, float t, vec2 range) {
  if (abs(dw) > 1e-4) {
    float a = (-t - w) / dw;
    float b = (t - w) / dw;
    return vec2(max(range.x, min(a, b)), min(range.y, max(a, b)));
  }
  if (abs(w) > t) return vec2(1.0, 0.0);
  return range;
}

uvec2 art_texel(int layer, int column, float y) {
  uint side = uint(ART_SIDE * ART_UP);
  uint at = (uint(layer) * side + uint(int(floor(y * float(ART_UP))))) * side + uint(column);
  uint texel = art[at >> 1] >> (16u * (at & 1u));
  return uvec2(texel & 255u, (texel >> 8) & 255u);
}

// Art column i, in the layer starting at column `start`, its middle at p, turned by yaw (cosine
// cy, sine sy) and its pitch (cp, sp); q the point in art pixels from the fish's middle; ripple is
// (phase, size, body start, body end); reach the column's rows and thickest texel.
Hit slab(int i, int layer, int start, vec3 p, float cy, float sy, float cp, float sp, vec2 q, float tmax,
         vec4 ripple, vec4 reach) {
  vec3 ex = vec3(cp * cy, -sp, cp * sy);
  vec3 ey = vec3(sp * cy, cp, sp * sy);
  vec3 ew = vec3(-sy, 0.0, cy);
  vec3 v = vec3(q.x - p.x, q.y - p.y, -p.z);
  vec3 o = vec3(dot(ex, v), dot(ey, v), dot(ew, v));
  vec3 d = vec3(ex.z, ey.z, ew.z);
  vec2 stretch;
  if (abs(d.x) > 1e-4) {
    float mid = -o.x / d.x;
    float half_length = 0.5 / abs(d.x);
    stretch = vec2(mid - half_length, mid + half_length);
  } else {
    if (abs(o.x) > 0.5) return missed();
    stretch = vec2(-1e9, 1e9);
  }
  vec2 wide = across(o.z, d.z, tmax, stretch);
  if (is_empty(wide)) return missed();
  float pieces = float(FRONT_PIECES) * ceil(tmax / SOLID_TMAX - 0.001);
  float len = (wide.y - wide.x) / pieces;
  int count = int(pieces);
  if (len > 1e5) {
    count = 1;
    len = wide.y - wide.x;
  }
  float half_side = float(ART_SIDE) / 2.0;
  int first = 0;
  int last = count - 1;
  // A piece can hit only where its y lies in the column's rows (the texel at y is read first) and
  // the ray within it meets the column's thickest surface. Both bound the piece's middle z, as y
  // and w are linear in z; the pieces between the bounds are marched as ever, so their samples and
  // the first hit are the same. The bounds are widened well past float rounding, and left alone
  // where pieces are too short for it to be worked out to a piece.
  float far_z = max(abs(wide.x), abs(wide.y)) + 1.0;
  float slack = 1e-4 * far_z;
  if (len > slack) {
    if (reach.x > reach.y) return missed();
    vec2 zs = vec2(-1e20, 1e20);
    float y0 = o.y + half_side;
    float rows_slack = 1e-4 * (abs(o.y) + far_z * abs(d.y) + half_side);
    vec2 rows = vec2(reach.x + half_side - rows_slack, reach.y + half_side + rows_slack);
    if (abs(d.y) > 1e-12) {
      float a = (rows.x - y0) / d.y;
      float b = (rows.y - y0) / d.y;
      zs = vec2(min(a, b), max(a, b));
    } else if (y0 + far_z * abs(d.y) < rows.x || y0 - far_z * abs(d.y) > rows.y) {
      return missed();
    }
    float t = reach.z;
    if (abs(d.z) > 1e-4) {
      float a = (-t - o.z) / d.z;
      float b = (t - o.z) / d.z;
      float across_slack = 1e-4 * ((abs(o.z) + t + 1.0) / abs(d.z) + far_z) + 0.5 * len;
      zs = vec2(max(zs.x, min(a, b) - across_slack), min(zs.y, max(a, b) + across_slack));
    } else if (abs(o.z) > t + 1e-4 * (abs(o.z) + t + 1.0)) {
      return missed();
    }
    zs += vec2(-slack, slack);
    if (zs.x > zs.y) return missed();
    // Piece j's middle lies at wide.y - (j + 0.5) len.
    first = int(clamp(floor((wide.y - zs.y) / len - 0.5) - 1.0, 0.0, float(count)));
    last = int(clamp(ceil((wide.y - zs.x) / len - 0.5) + 1.0, -1.0, float(count - 1)));
  }
  for (int j = first; j <= last; ++j) {
    float zhi = wide.y - float(j) * len;
    float zlo = zhi - len;
    float z = (zlo + zhi) / 2.0;
    float y = o.y + z * d.y + half_side;
    if (y < 0.0 || y >= float(ART_SIDE)) continue;
    float u = clamp(0.5 + o.x + z * d.x, 0.0, 0.999);
    int column = int(floor((float(i - start) + u) * float(ART_UP)));
    uvec2 texel = art_texel(layer, column, y);
    if (texel.r == CLEAR) continue;
    float f = float(i) + u;
    if (ripple.y > 0.0 && is_fin(texel.g) && f > ripple.z && f < ripple.w) {
      // Fins fold toward the middle line by a wave running tailward.
      float s = 1.0 - ripple.y * (0.5 + 0.5 * sin(ripple.x + RIPPLE_K * f));
      float folded = half_side + (y - half_side) / s;
      if (!(folded >= 0.0 && folded < float(ART_SIDE))) continue;
      texel = art_texel(layer, column, folded);
      if (texel.r == CLEAR || !is_fin(texel.g)) continue;
    }
    vec2 range = vec2(zlo, zhi);
    vec2 surface;
    if (texel.g >= PAIRED) {
      float off = float(texel.g - PAIRED) / float(THICK_STEPS);
      vec2 first = across(o.z - off, d.z, FIN_THICKNESS, range);
      vec2 second = across(o.z + off, d.z, FIN_THICKNESS, range);
      surface = (is_empty(first) || (!is_empty(second) && second.y > first.y)) ? second : first;
    } else {
      surface = across(o.z, d.z, thick_of(texel.g), range);
    }
    if (is_empty(surface)) continue;
    return Hit(min(surface.y, 1e8), texel.r, y);
  }
  return missed();
}

// The hit's depth as the depth test compares it: a float in (0, 1) in the same order, one to one
// for every depth from 2^-20 to 2^27 either side of zero (nearer zero counts as zero; past it,
// only the never-reached far end of an unbounded stretch lies). The magnitudes' bits are laid one
// after another below 1, the negative ones reversed, so no two depths that differ meet.
float depth_key(float z) {
  const uint least = 107u << 23;           // 2^-20
  const uint span = (154u << 23) - least;  // up to 2^27
  z = clamp(z, -1.3e8, 1.3e8);
  uint bits = floatBitsToUint(z) & 0x7fffffffu;
  uint key = span + 1u;
  if (bits >= least) key = z > 0.0 ? span + 2u + (bits - least) : span - (bits - least);
  // From the least normal float up.
  return uintBitsToFloat(key + (1u << 23));
}
#endif

#ifdef TILE_VS
const vec2 SLAB_CORNERS[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(-1.0, 1.0),
                                     vec2(1.0, -1.0), vec2(1.0, 1.0));
layout(location = 0) in vec2 in_at;
layout(location = 3) in uvec2 in_ids;

float sprite_float(uint at) { return uintBitsToFloat(sprite_words[at]); }

void main() {
  vec2 p = in_at;
  gl_Position = vec4(2.0 * p.x / A.size.x - 1.0, 1.0 - 2.0 * p.y / A.size.y, 0.0, 1.0);
  uint at = in_ids.x * 24u;
  s_tile = vec2(sprite_float(at + 14u), sprite_float(at + 15u));
  s_body = vec4(sprite_float(at + 2u), sprite_float(at + 3u), sprite_float(at + 4u), sprite_float(at + 5u));
  s_size = sprite_float(at + 6u);
  uint species = sprite_words[at + 13u];
  s_mark = sprite_float(at + 21u);
  s_tint = sprite_words[at + 22u];
  Laid l = laid[in_ids.x];
  uint k = in_ids.y & ~SLAB_DECALS;
  vec4 e = posed[l.base + k];
  vec4 turn = posed[l.base + l.slabs + k / 2u];
  vec2 pitch = (k & 1u) == 0u ? turn.xy : turn.zw;
  int column = k < l.nose ? int(l.middle) + int(k) : int(l.middle) - 1 - int(k - l.nose);
  bool second = column >= PANEL;
  int layer = second ? int(l.second) : int(species);
  int start = second ? PANEL : 0;
  s_column = ivec3(column, layer, start);
  s_middle = e.xyz;
  s_turn = vec4(cos(e.w), sin(e.w), pitch.x, pitch.y);
  Kind kind = K[min(species, SPECIES - 1u)];
  s_thick = kind.thick;
  uint after = l.base + l.slabs + (l.slabs + 1u) / 2u;
  vec4 wave = posed[after + DECAL_SLOTS];
  s_ripple = vec4(wave.x, wave.y, kind.body.x, kind.body.y);
  s_reach = reaches[layer * ART_SIDE + column - start];
  s_decals = (in_ids.y & SLAB_DECALS) != 0u ? after : NO_DECALS;
}
#endif

#ifdef TILE_FS
layout(location = 0) out uint tile_role;
void main() {
  vec2 pt = floor(gl_FragCoord.xy - s_tile);
  // A quad may reach past its fish's body box, where the tile stays clear (and beyond it, the
  // neighbouring tiles).
  if (any(lessThan(pt, s_body.xy)) || any(greaterThanEqual(pt, s_body.zw))) discard;
  Hit hit = slab(s_column.x, s_column.y, s_column.z, s_middle, s_turn.x, s_turn.y, s_turn.z, s_turn.w,
                 (pt + 0.5) / s_size, s_thick, s_ripple, s_reach);
  if (hit.role == CLEAR) discard;
  uint role = hit.role;
  if (s_decals != NO_DECALS) {
    for (uint i = 0u; i < DECAL_SLOTS; ++i) {
      vec4 decal = posed[s_decals + i];
      if (decal.w < 0.0) break;
      if (all(equal(floor(decal.xy * s_size), pt)) && abs(decal.z - hit.depth) <= float(DECAL_DEPTH)) {
        role = uint(decal.w + 0.5);
      }
    }
  }
  if (s_tint == FILL) {
    float shade = clamp((s_mark - hit.row) / FILL_EDGE + 0.5, 0.0, 1.0);
    role |= uint(roundEven(shade * SHADES)) << 4;
  }
  tile_role = role;
  gl_FragDepth = depth_key(hit.depth);
}
#endif

// ---------------------------------------------------------------- the tile's kept points

#if defined(FISH_FS) || defined(KEEP_FS)
uint texel_at(ivec2 pt) { return texelFetch(tiles, ivec2(f_tile) + pt, 0).r; }

uint tile_at(ivec2 pt) {
  uint t = texel_at(pt);
  return t == CLEAR ? CLEAR : (t & 15u);
}

bool past(ivec2 pt) {
  return float(pt.x) < f_reach.x || float(pt.y) < f_reach.y || float(pt.x) >= f_reach.z || float(pt.y) >= f_reach.w;
}

bool drawn(ivec2 pt) { return !past(pt) && tile_at(pt) != CLEAR; }

// A point none of whose four neighbours is drawn is a speck (a fin seen edge-on) and never drawn.
uint keep_role(ivec2 pt) {
  uint role = tile_at(pt);
  if (role != CLEAR && !drawn(pt + ivec2(1, 0)) && !drawn(pt - ivec2(1, 0)) && !drawn(pt + ivec2(0, 1)) &&
      !drawn(pt - ivec2(0, 1))) {
    role = CLEAR;
  }
  return role;
}
#endif

#ifdef KEEP_VS
void main() {
  gl_Position = quad(in_tile, in_reach.xy, in_reach.zw, A.size);
  hand_on(in_center);
}
#endif

#ifdef KEEP_FS
layout(location = 0) out uint kept_role;
// A point none of whose four neighbours is drawn is a speck (a fin seen edge-on) and never drawn.
// Worked out once a point of the reach here, the fish pass reads it for a pixel and its neighbours.
void main() { kept_role = keep_role(ivec2(floor(gl_FragCoord.xy - f_tile))); }
#endif

// ---------------------------------------------------------------- pass 2: fish on screen

#ifdef FISH_VS
void main() {
  float px = V.dpr * in_zoom;
  float grow = 0.0;
  bool rim = in_mark > 0.0 && in_tint != FILL && (in_tint & RING) == 0u;
  if (in_focus > 0.0 || in_freeze > 0.0 || rim) grow = GLOW_MARGIN * V.dpr;
  if ((V.fringe.w > 0.0 || (in_tint & RING) != 0u) && !SILHOUETTE) grow = max(grow, FRINGE_MARGIN * V.dpr * in_zoom);
  float room = grow + (SILHOUETTE ? float(SILHOUETTE_RIM) * V.dpr : 0.0);
  gl_Position = quad(in_center, in_reach.xy * px - room, in_reach.zw * px + room, V.size);
  hand_on(in_center);
}
#endif

#ifdef FISH_FS
layout(location = 0) out vec4 colour;

bool in_ink() { return V.ink.w > 0.0; }

vec3 table(uint row, uint role) {
  return texelFetch(palettes, ivec2(int(role + ROLES * (row / TABLE_H)), int(row % TABLE_H)), 0).rgb;
}

float shade_at(ivec2 pt) {
  uint t = texel_at(pt);
  return t == CLEAR ? 0.0 : float(t >> 4) / SHADES;
}

// The point's role with specks dropped, as the keep pass left it for every point of the reach, or
// worked out here on a frame of few fish (OWN_KEEP).
#ifdef OWN_KEEP
uint kept(ivec2 pt) { return keep_role(pt); }
#else
uint kept(ivec2 pt) { return texelFetch(kept_tiles, ivec2(f_tile) + pt, 0).r; }
#endif

// Reads never go past the reach: the neighbours' tiles lie there.
uint kept_in(ivec2 pt) { return past(pt) ? CLEAR : kept(pt); }
bool is_kept(ivec2 pt) { return kept_in(pt) != CLEAR; }

bool ringed() { return (f_tint & RING) != 0u; }

vec3 mark_rgb() { return V.marks[min(f_tint & ~RING, 4u)].rgb; }

vec4 premultiplied(vec3 c, float a) { return vec4(c * a, a); }

const ivec2 HALO_OUT[8] = ivec2[8](ivec2(2, 0), ivec2(-2, 0), ivec2(0, 2), ivec2(0, -2), ivec2(2, 1), ivec2(-2, 1),
                                   ivec2(2, -1), ivec2(-2, -1));

// A software rasteriser runs both sides of a branch its fragments disagree on, but ends a loop once
// none of them goes round again: the searches round a point below are loops whose count is 0 for
// a fish that shows no such mark, so only the fish that do pay for them.

vec4 rarity_ring(ivec2 pt) {
  int nearest = 4;
  int cells = ringed() ? 49 : 0;
  for (int i = 0; i < cells; ++i) {
    int dx = i % 7 - 3;
    int dy = i / 7 - 3;
    int ax = abs(dx);
    int ay = abs(dy);
    // The first step out goes along the grid only, the next two reach the corners too.
    int d = 1 + max(max(ax, ay) - 1, min(ax, ay));
    if (d < nearest && is_kept(pt + ivec2(dx, dy))) nearest = d;
  }
  if (nearest > 3) return vec4(0.0);
  vec3 c = nearest == 2 ? mix(mark_rgb(), RING_DARK, f_mark) : RING_DARK;
  return premultiplied(mix(V.far.rgb, c, f_lit.y), f_lit.x);
}

vec4 fringe(ivec2 pt) {
  if (ringed()) return rarity_ring(pt);
  if (V.fringe.w <= 0.0) return vec4(0.0);
  int mode = int(V.fringe.w);
  int reach = 2 * mode;
  int nearest = reach + 1;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      int d = abs(dx) + abs(dy);
      if (d >= 1 && d < nearest && is_kept(pt + ivec2(dx, dy))) nearest = d;
    }
  }
  if (nearest > reach) return vec4(0.0);
  float k = V.fringe.w <= 1.5 ? 1.0 : 0.9 * (1.0 - float(max(nearest, 2) - 2) / 3.0);
  return premultiplied(mix(V.far.rgb, V.fringe.rgb, f_lit.y), k * f_alpha);
}

vec4 focus_glow(ivec2 pt) {
  if (f_focus <= 0.0) return vec4(0.0);
  bool touching = drawn(pt + ivec2(1, 0)) || drawn(pt - ivec2(1, 0)) || drawn(pt + ivec2(0, 1)) ||
                  drawn(pt - ivec2(0, 1));
  return premultiplied(V.focus.rgb, f_focus * (touching ? 1.0 : 0.0));
}

vec4 mark_glow(ivec2 pt) {
  if (f_mark <= 0.0 || ringed()) return vec4(0.0);
  float nearest = GLOW_REACH + 1.0;
  int cells = f_mark > 0.0 && !ringed() ? 121 : 0;
  for (int i = 0; i < cells; ++i) {
    int dx = i % 11 - 5;
    int dy = i / 11 - 5;
    float d = length(vec2(float(dx), float(dy)));
    if (d < nearest && drawn(pt + ivec2(dx, dy))) nearest = d;
  }
  if (nearest >= GLOW_REACH + 1.0) return vec4(0.0);
  float k = clamp(1.0 - (nearest - 1.0) / GLOW_REACH, 0.0, 1.0);
  return premultiplied(mark_rgb(), f_mark * k * k * 0.8);
}

vec4 glows(ivec2 pt) {
  vec4 f = focus_glow(pt);
  return f + mark_glow(pt) * (1.0 - f.a);
}

vec3 iced(vec3 c, ivec2 pt, uint role) {
  bool edge = role == 0u || !is_kept(pt + ivec2(1, 0)) || !is_kept(pt - ivec2(1, 0)) ||
              !is_kept(pt + ivec2(0, 1)) || !is_kept(pt - ivec2(0, 1));
  float h = float(hash(pt) & 1023u) / 1024.0;
  // Its outline and edge first, its middle last.
  float at = edge ? 0.6 * h : 0.3 + 0.7 * h;
  vec3 out_colour = mix(c, ICE_TINT, f_freeze * 0.35);
  return f_freeze >= at ? mix(out_colour, ICE, 0.6) : out_colour;
}

bool scale_rim(ivec2 p) {
  vec2 q = vec2(p) + 0.5;
  int row = int(floor(q.y / SCALE));
  for (int r = row - 1; r <= row + 1; ++r) {
    float shift = (r & 1) != 0 ? SCALE : 0.0;
    float x = floor((q.x - shift) / (2.0 * SCALE) + 0.5) * 2.0 * SCALE + shift;
    float d = distance(q, vec2(x, float(r) * SCALE));
    if (d < SCALE) return d > SCALE - 1.0;
  }
  return false;
}

vec3 inked(vec3 c, uint role, ivec2 p) {
  vec3 ink = V.ink.rgb;
  vec3 paper = V.far.rgb;
  if (role == 0u || role == ROLE_BODY_MARKING || role == ROLE_EYE) return ink;
  float dark = 1.0 - (0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
  if (role == ROLE_FIN || role == ROLE_FIN_MARKING || role == ROLE_FIN_LIGHT) {
    bool ray = ((p.x + p.y) & 3) == 0;
    bool crossed = ((p.x - p.y) & 3) == 0 && (role == ROLE_FIN_MARKING || dark > INK_CROSSED);
    return ray || crossed ? ink : paper;
  }
  if (role == ROLE_BACK) dark += 0.12;
  if (role == ROLE_BELLY) dark -= 0.15;
  if (dark > INK_SCALES) return scale_rim(p) != (dark > INK_SOLID) ? ink : paper;
  if (dark > INK_STIPPLE) return (hash(p) & 7u) == 0u ? ink : paper;
  return paper;
}

vec4 silhouette(vec2 at, ivec2 q) {
  if (is_kept(q)) return vec4(V.shade.rgb, 1.0) * f_alpha;
  int near = int(ceil(float(SILHOUETTE_RIM) / f_zoom));
  for (int dy = -near; dy <= near; ++dy) {
    for (int dx = -near; dx <= near; ++dx) {
      ivec2 n = q + ivec2(dx, dy);
      // How far `at` lies outside the screen-point centres n covers, summed over the axes.
      vec2 lo = vec2(n) * f_zoom + 0.5;
      vec2 hi = vec2(n) * f_zoom + f_zoom - 0.5;
      vec2 outside = max(lo - at, 0.0) + max(at - hi, 0.0);
      if (outside.x + outside.y <= float(SILHOUETTE_RIM) && is_kept(n)) return vec4(V.outline.rgb, 1.0) * f_alpha;
    }
  }
  return vec4(0.0);
}

vec4 filled(vec4 dark, ivec2 q) {
  uint role = kept_in(q);
  float k = 0.0;
  if (role != CLEAR) {
    k = 1.0 - shade_at(q);
  } else {
    int near = int(ceil(float(SILHOUETTE_RIM) / f_zoom));
    for (int dy = -near; dy <= near; ++dy) {
      for (int dx = -near; dx <= near; ++dx) {
        ivec2 n = q + ivec2(dx, dy);
        if (is_kept(n)) k = max(k, 1.0 - shade_at(n));
      }
    }
    if (is_kept(q + ivec2(1, 0)) || is_kept(q - ivec2(1, 0)) || is_kept(q + ivec2(0, 1))) role = 0u;
  }
  vec4 live = role != CLEAR ? vec4(table(f_palette, role), 1.0) * f_alpha : vec4(0.0);
  return mix(dark, live, k);
}

void silhouette_main() {
  vec2 at = floor((gl_FragCoord.xy - f_center) / V.dpr) + 0.5;
  ivec2 q = ivec2(floor(at / f_zoom));
  vec4 result = silhouette(at, q);
  if (f_tint == FILL) result = filled(result, q);
  if (result.a <= 0.0) discard;
  colour = result;
}

// A plain fish with nothing round its outline (BARE): no ring, halo, fringe or glow, not in ink. Every
// point past the outline is clear, so this is the main stage below with those parts left out.
void bare_main() {
  ivec2 pt = ivec2(floor((gl_FragCoord.xy - f_center) / (V.dpr * f_zoom)));
  if (past(pt)) discard;
  uint role = kept(pt);
  if (role == CLEAR) {
    if (!is_kept(pt + ivec2(1, 0)) && !is_kept(pt - ivec2(1, 0)) && !is_kept(pt + ivec2(0, 1))) discard;
    role = 0u;
  }
  vec3 c = table(f_palette, role);
  if (role == 0u && V.line.w > 0.0) c = V.line.rgb;
  float cue = 0.0;
  float a = f_alpha + (f_lit.x - f_alpha) * cue;
  colour = vec4(mix(V.far.rgb, c, f_lit.y) * a, a);
}

void main() {
  if (BARE) {
    bare_main();
    return;
  }
  if (SILHOUETTE) {
    silhouette_main();
    return;
  }
  ivec2 pt = ivec2(floor((gl_FragCoord.xy - f_center) / (V.dpr * f_zoom)));
  if (past(pt)) {
    vec4 g = GLOWING ? glows(pt) * f_lit.x : vec4(0.0);
    vec4 result = g + fringe(pt) * (1.0 - g.a);
    if (result.a <= 0.0) discard;
    colour = result;
    return;
  }
  uint role = kept(pt);
  if (role == CLEAR) {
    if (!is_kept(pt + ivec2(1, 0)) && !is_kept(pt - ivec2(1, 0)) && !is_kept(pt + ivec2(0, 1))) {
      // Not above or beside the fish: past the outline.
      vec4 halo = vec4(0.0);
      vec4 own = K[min(f_species, SPECIES - 1u)].halo;
      if (own.a > 0.0 && !in_ink()) {
        // Touching the fish (the 3 x 3 block round pt), else two points out.
        float near = 0.0;
        int cells = own.a > 0.0 && !in_ink() ? 17 : 0;
        for (int i = 0; i < cells && near < 1.0; ++i) {
          ivec2 at = i < 9 ? ivec2(i % 3 - 1, i / 3 - 1) : HALO_OUT[i - 9];
          if (is_kept(pt + at)) near = max(near, i < 9 ? 1.0 : 0.5);
        }
        halo = premultiplied(own.rgb, own.a * near * f_alpha);
      }
      vec4 focused = GLOWING ? glows(pt) * f_lit.x : vec4(0.0);
      vec4 ring = fringe(pt);
      vec4 result = focused + (ring + halo * (1.0 - ring.a)) * (1.0 - focused.a);
      if (result.a <= 0.0) discard;
      colour = result;
      return;
    }
    role = 0u;
  }
  vec3 c = table(f_palette, role);
  if (role == 0u && V.line.w > 0.0) c = V.line.rgb;
  if (in_ink()) c = inked(c, role, pt);
  // A cue is drawn as solid as on a fish at full opacity.
  float cue = 0.0;
  if (role == 0u && ringed()) {
    c = RING_DARK;
    cue = 1.0;
  }
  if (GLOWING) {
    if (role == 0u) {
      c = mix(c, V.focus.rgb, f_focus * 0.95);
      cue = max(cue, f_focus * 0.95);
    }
    if (f_freeze > 0.0) {
      c = iced(c, pt, role);
      cue = max(cue, f_freeze);
    }
    if (f_flash > 0.0) {
      c = mix(c, vec3(1.0), f_flash * 0.7);
      cue = max(cue, min(f_flash, 1.0));
    }
  }
  float a = f_alpha + (f_lit.x - f_alpha) * cue;
  colour = vec4(mix(V.far.rgb, c, f_lit.y) * a, a);
}
#endif

// ---------------------------------------------------------------- the water, or paper in ink

#ifdef BG_FS
vec3 paper_at(vec2 q) {
  vec3 ink = V.ink.rgb;
  float bottom = V.size.y / V.dpr;
  ivec2 cell = ivec2(floor(q / BUBBLE_CELL));
  uint h = hash(cell);
  if (h % BUBBLE_ONE_IN == 0u) {
    vec2 first = vec2(cell) * BUBBLE_CELL + vec2(float((h >> 4) % 36u + 5u), float((h >> 10) % 28u + 5u));
    vec2 second = first + vec2(4.5, -0.5);
    if (abs(distance(q, first) - BUBBLE_R) <= 0.7 || abs(distance(q, second) - BUBBLE_R) <= 0.7) return ink;
  }
  int c = int(floor(q.x / WEED_EVERY));
  float up = bottom - q.y;
  // This column and its two neighbours: the sprigs whose sway can reach this point.
  for (int column = c - 1; column <= c + 1; ++column) {
    uint g = hash(ivec2(column, 7));
    float x0 = float(column) * WEED_EVERY + 20.0 + float((g >> 8) % 50u);
    if ((g >> 16) % 4u == 0u) {
      vec2 from = q - vec2(x0, bottom - (URCHIN_R + 1.0));
      float r = length(from);
      if (abs(r - URCHIN_R) <= 0.7 || r < 1.6) return ink;
      if (r >= 2.5 && r <= URCHIN_R - 0.5 && abs(fract(atan(from.y, from.x) / TAU * 10.0) - 0.5) > 0.42) return ink;
    } else {
      float height = 45.0 + float(g % 80u);
      float sway = float(g & 255u) / 40.0;
      if (up >= 0.0 && up <= height && abs(q.x - (x0 + 5.0 * sin(up * 0.06 + sway))) <= 0.8) return ink;
      float rung = floor(up / LEAF_EVERY);
      float leaf_up = rung * LEAF_EVERY + 5.0;
      if (up >= 0.0 && leaf_up < height) {
        float side = mod(rung, 2.0) == 0.0 ? 1.0 : -1.0;
        float x = x0 + 5.0 * sin(leaf_up * 0.06 + sway) + side * 4.5;
        vec2 e = vec2((q.x - x) / 4.0, (up - leaf_up) / 1.8);
        if (dot(e, e) <= 1.0) return ink;
      }
    }
  }
  return V.far.rgb;
}
#endif

#ifdef BG_VS
layout(location = 0) out vec2 uv;
void main() {
  uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(2.0 * uv.x - 1.0, 1.0 - 2.0 * uv.y, 0.0, 1.0);
}
#endif

#ifdef BG_FS
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 colour;
void main() {
  if (V.ink.w > 0.0) {
    colour = vec4(paper_at(floor(gl_FragCoord.xy / V.dpr) + 0.5), 1.0);
    return;
  }
  vec3 c = mix(V.water_top.rgb, V.water_bottom.rgb, smoothstep(0.0, 1.0, uv.y));
  c *= 1.0 - V.vignette * smoothstep(0.35, 0.95, length((uv - vec2(0.5, 0.45)) * vec2(1.0, 1.25)));
  colour = vec4(c, 1.0);
}
#endif

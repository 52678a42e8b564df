// The panel's quads: one instanced rounded box per Quad record, shaded by its kind. Lengths are
// device pixels of the target, origin top left, y down. Output is premultiplied colour.
// One stage a define: UI_VS, UI_FS. DOWN, LOOK, KIND, LENS, ICE, REST_DEPTH, REST_LIGHT and the View come
// before.

const uint PLAIN = 0u;
const uint GLYPH = 1u;
const uint FROST = 2u;
const uint GLASS = 3u;
const uint PANE = 4u;
const uint SHEET = 6u;

const vec3 SUN = vec3(-0.6, -0.8, 0.7);
const float SATURATE = 1.6;
const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);
const float PANE_FULL = 120.0;
const vec2 LIGHT = vec2(-0.447, -0.894);
const float RIM_BASE = 0.25;
const float FLARE_REACH = 8.0;
const float RIM_WHITE_DEPTH = 0.45;
const float RIM_WHITE_DEPTH_MID = 0.5;
const float RIM_WHITE_LIGHT = 0.1;
const float RIM_WHITE_LIGHT_MID = 0.35;
const float RIM_THIN = 2.0;
const float RIM_THICK = 4.5;
const float RIM_EDGE = 0.04;
const float REST_FADE_IN = 0.1;
const float LIT_GAIN = 2.5;

layout(binding = 11) uniform sampler2D glyphs;
layout(binding = 12) uniform sampler2D blurred;

// How thick a pane of this size is, 0 to 1, and the lengths that follow from it.
float thickness(vec2 size) { return min(1.0, min(size.x, size.y) / (PANE_FULL * V.dpr)); }
float bend(float k) { return (6.0 + 4.0 * k) * V.dpr; }
float drop(float k) { return (2.0 + 3.0 * k) * V.dpr; }
float spread(float k) { return (4.0 + 8.0 * k) * V.dpr; }

#ifdef UI_VS
layout(location = 0) in vec4 in_rect;
layout(location = 1) in vec4 in_fill;
layout(location = 2) in vec4 in_border;
layout(location = 3) in vec2 in_shape;
layout(location = 4) in vec2 in_uv;
layout(location = 5) in vec4 in_lens;
layout(location = 6) in uint in_kind;
layout(location = 7) in vec4 in_extra;
layout(location = 8) in vec4 in_flow;
layout(location = 9) in vec4 in_rest;

layout(location = 0) flat out vec4 q_rect;
layout(location = 1) flat out vec4 q_fill;
layout(location = 2) flat out vec4 q_border;
layout(location = 3) flat out vec2 q_shape;
layout(location = 4) flat out vec2 q_uv;
layout(location = 5) flat out vec4 q_lens;
layout(location = 6) flat out uint q_kind;
layout(location = 7) flat out vec4 q_extra;
layout(location = 8) flat out vec4 q_flow;
layout(location = 9) flat out vec4 q_rest;
layout(location = 10) out vec2 q_local;

const vec2 CORNERS[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, 1.0), vec2(1.0, 0.0),
                                vec2(1.0, 1.0));

// How far the box grows round its rect: what its shadow, rim light and flare need.
float margin() {
  bool liquid_look = LOOK != 0u;
  float m = 1.0;
  if (in_kind == GLYPH) {
    m = 0.0;
  } else if (in_kind == FROST) {
    m = in_shape.x + 1.0;
  } else if (in_kind == GLASS) {
    m = in_shape.x + 1.0 + (liquid_look ? drop(1.0) + spread(1.0) : 0.0);
  } else if (in_kind == SHEET) {
    m = liquid_look ? 4.0 * V.dpr : 1.0;
  } else if (in_kind == PANE) {
    float k = thickness(in_rect.zw);
    m = drop(k) + spread(k) + 1.0;
  }
  if (in_rest.y > 0.0) m = max(m, (FLARE_REACH + 2.0) * V.dpr);
  return m;
}

void main() {
  float m = margin();
  vec2 lo = vec2(-m);
  vec2 hi = in_rect.zw + m;
  if (in_kind == GLASS) {
    float quarter = 0.25 * in_uv.x;
    if (in_extra.x > 2.5) {
      lo = min(lo, in_lens.xy - m - quarter);
      hi = max(hi, in_lens.xy + in_extra.yz + m + quarter);
    } else if (in_lens.z > 0.0) {
      float r = in_lens.z + m + quarter;
      lo = min(lo, in_lens.xy - r);
      hi = max(hi, in_lens.xy + r);
    } else if (in_lens.z < 0.0) {
      float r = m + max(in_uv.y, 0.0);
      lo = min(lo, in_lens.xy - r);
      hi = max(hi, in_lens.xy + r);
      if (in_uv.y > 0.0) lo.y = min(lo.y, in_lens.y - (-1.0 - in_lens.z) - r);
    }
  }
  vec2 local = lo + CORNERS[gl_VertexID] * (hi - lo);
  vec2 p = in_rect.xy + local;
  gl_Position = vec4(p.x / V.size.x * 2.0 - 1.0, 1.0 - p.y / V.size.y * 2.0, 0.0, 1.0);
  q_rect = in_rect;
  q_fill = in_fill;
  q_border = in_border;
  q_shape = in_shape;
  q_uv = in_uv;
  q_lens = in_lens;
  q_kind = in_kind;
  q_extra = in_extra;
  q_flow = in_flow;
  q_rest = in_rest;
  q_local = local;
}
#endif

#ifdef UI_FS
layout(location = 0) flat in vec4 q_rect;
layout(location = 1) flat in vec4 q_fill;
layout(location = 2) flat in vec4 q_border;
layout(location = 3) flat in vec2 q_shape;
layout(location = 4) flat in vec2 q_uv;
layout(location = 5) flat in vec4 q_lens;
layout(location = 6) flat in uint q_kind;
layout(location = 7) flat in vec4 q_extra;
layout(location = 8) flat in vec4 q_flow;
layout(location = 9) flat in vec4 q_rest;
layout(location = 10) in vec2 q_local;

layout(location = 0) out vec4 colour;

// ---- shapes (device pixels, negative inside)

float rounded(vec2 p, vec2 size, float r) {
  float rr = min(r, 0.5 * min(size.x, size.y));
  vec2 half_size = size * 0.5;
  vec2 q = abs(p - half_size) - (half_size - rr);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - rr;
}

vec2 unit_or_floor(vec2 g) { return g / max(length(g), 1e-4); }

vec2 rounded_normal(vec2 p, vec2 size, float r) {
  vec2 g = vec2(rounded(p + vec2(0.5, 0.0), size, r) - rounded(p - vec2(0.5, 0.0), size, r),
                rounded(p + vec2(0.0, 0.5), size, r) - rounded(p - vec2(0.0, 0.5), size, r));
  return unit_or_floor(g);
}

// Isosceles triangle, apex at the origin, base q.x either side of the y axis at height q.y.
float triangle(vec2 p, vec2 q) {
  p.x = abs(p.x);
  vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
  vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
  float s = -sign(q.y);
  vec2 d = min(vec2(dot(a, a), s * (p.x * q.y - p.y * q.x)), vec2(dot(b, b), s * (p.y - q.y)));
  return -sqrt(d.x) * sign(d.y);
}

// Where a tail leaves the card: the tip pulled into the card on each axis it lies outside.
vec2 tail_root(vec2 size, float r, vec2 tip) {
  float rr = min(r, 0.5 * min(size.x, size.y));
  vec2 root = tip;
  if (tip.x < 0.0 || tip.x > size.x) root.x = clamp(tip.x, rr, size.x - rr);
  if (tip.y < 0.0 || tip.y > size.y) root.y = clamp(tip.y, rr, size.y - rr);
  return root;
}

float pointer(vec2 p, vec2 size, float r, vec2 tip, float neck) {
  vec2 root = tail_root(size, r, tip);
  vec2 dir = unit_or_floor(root - tip);
  float tip_r = 0.12 * neck;
  vec2 rel = p - (tip + dir * 2.0 * tip_r);
  vec2 local = vec2(dot(rel, vec2(-dir.y, dir.x)), dot(rel, dir));
  float along = length(root - tip) + 0.5 * neck;
  float reach = max(rounded(tip, size, r), 1.0);
  return max(triangle(local, vec2(0.7 * neck * along / reach, along)) - tip_r, local.y - reach - 0.5 * neck);
}

float stem(vec2 p, vec2 size, float r, vec2 tip, float neck) {
  vec2 root = tail_root(size, r, tip);
  vec2 dir = unit_or_floor(root - tip);
  vec2 end = tip + dir * 0.5 * neck;
  vec2 pa = p - root;
  vec2 ba = end - root;
  float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-4), 0.0, 1.0);
  return length(pa - ba * h) - 0.5 * neck;
}

float meniscus(float a, float b, float r) { return max(r, min(a, b)) - length(max(vec2(r - a, r - b), 0.0)); }

float smooth_join(float a, float b, float k) {
  float h = max(k - abs(a - b), 0.0) / max(k, 1e-4);
  return min(a, b) - h * h * k * 0.25;
}

float glass_sd(vec2 p) {
  vec2 size = q_rect.zw;
  float card = rounded(p, size, q_shape.y);
  float neck = q_uv.x;
  if (q_extra.x > 2.5) return smooth_join(card, rounded(p - q_lens.xy, q_extra.yz, q_extra.w), neck);
  if (q_lens.z == 0.0) return card;
  if (q_lens.z < 0.0) {
    vec2 tip = q_lens.xy;
    if (q_uv.y <= 0.0) return meniscus(card, pointer(p, size, q_shape.y, tip, neck), 0.25 * neck);
    vec2 q = p - tip;
    float bulb = length(vec2(q.x, q.y - clamp(q.y, 1.0 + q_lens.z, 0.0))) - q_uv.y;
    return meniscus(meniscus(card, stem(p, size, q_shape.y, tip, neck), 0.25 * neck), bulb, 0.25 * neck);
  }
  return smooth_join(card, length(p - q_lens.xy) - q_lens.z, neck);
}

vec2 glass_normal(vec2 p) {
  vec2 g = vec2(glass_sd(p + vec2(0.5, 0.0)) - glass_sd(p - vec2(0.5, 0.0)),
                glass_sd(p + vec2(0.0, 0.5)) - glass_sd(p - vec2(0.0, 0.5)));
  return unit_or_floor(g);
}

// ---- light

vec4 over(vec4 top, vec4 below) { return top + below * (1.0 - top.a); }
float luma(vec3 c) { return dot(c, LUMA); }
float liquid() { return clamp(V.liquid.x, 0.0, 1.0); }
float lit() { return 1.0 + LIT_GAIN * max(q_flow.x, 0.0); }
float pale(vec4 fill) { return luma(fill.rgb) > 0.5 ? 0.4 : 1.0; }
float dither(vec2 at) { return (fract(52.9829189 * fract(dot(at, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0; }
vec4 dithered(vec4 c) { return vec4(c.rgb + dither(gl_FragCoord.xy) * c.a, c.a); }

// A slab whose edge rounds over `bevel` like a quarter circle: its normal, and how deep (w).
vec4 tilt(float sd, vec2 n, float bevel) {
  float t = clamp(-sd / bevel, 0.0, 1.0);
  float u = 1.0 - t;
  float slope = min(u / sqrt(max(1.0 - u * u, 0.02)), 6.0);
  return vec4(normalize(vec3(n * slope, 1.0)), t);
}

// The rim light turns from the sun toward the pointer as the control turns to it.
vec2 light_dir() {
  vec2 sun = normalize(SUN.xy);
  vec2 to = q_flow.yz - q_rect.zw * 0.5;
  if (q_flow.x <= 0.0 || length(to) < 1.0) return sun;
  vec2 m = mix(sun, normalize(to), min(q_flow.x, 1.0));
  return length(m) <= 1e-3 ? normalize(to) : normalize(m);
}

// Shine and shade of the liquid look, all at the edge, never across the face.
void liquid_light(float sd, vec2 e, float dome, vec2 bright, float deep, vec2 toward, float gain, out vec4 shine,
                  out vec4 shade) {
  float dpr = V.dpr;
  float k = liquid();
  vec3 n = tilt(sd, e, mix(2.0 * dpr, dome, k)).xyz;
  float slant = length(n.xy);
  float away = max(-dot(n.xy, toward), 0.0) / max(slant, 1e-4);
  float fresnel = 0.5 * pow(slant, 4.0);
  float d = max(-sd, 0.0);
  float facing = dot(e, toward);
  float lit_side = 0.3 + 0.7 * pow(max(facing, 0.0), 2.0) + 0.2 * max(-facing, 0.0);
  float line = 1.0 - smoothstep(0.5 * dpr, mix(1.3, 2.2, k) * dpr, d);
  float glow = 1.0 - smoothstep(0.0, 8.0 * dpr, d);
  float flat_light = 0.34 * line * lit_side * V.liquid.y + 0.045 * glow * glow * V.liquid.z;
  float edge = (fresnel + 0.5 * line * lit_side) * V.liquid.y;
  float toward_gain = 1.0 + (gain - 1.0) * (0.3 + 0.7 * pow(max(facing, 0.0), 2.0));
  float a = clamp(mix(bright.x * flat_light, bright.y * edge, k) * toward_gain, 0.0, 1.0);
  float dark = clamp(away * pow(slant, 6.0) * deep * V.liquid.w * k, 0.0, 0.6);
  shine = vec4(ICE * a, a);
  shade = vec4(0.0, 0.0, 0.0, dark);
}

// ---- the tank through the glass

vec4 frosted(vec2 at) {
  vec4 s = textureLod(blurred, at / (DOWN * vec2(textureSize(blurred, 0))), 0.0);
  float l = luma(s.rgb);
  return vec4(clamp(mix(vec3(l), s.rgb, SATURATE), 0.0, s.a), s.a);
}

vec4 behind(vec2 at, vec4 under) { return over(vec4(under.rgb * under.a, under.a), frosted(at)); }

bool lens_on() { return LENS && LOOK == 2u && V.lens.x > 0.0; }
float lens_depth(float sd) { return clamp(-sd / (V.lens.x * V.dpr), 0.0, 1.0); }
float lens_curve(float t) { return 1.0 - sqrt(max(1.0 - (1.0 - t) * (1.0 - t), 0.0)); }

vec4 lens_soft(vec2 at, float reach, vec4 under) {
  if (reach < 0.5) return behind(at, under);
  return (behind(at, under) + behind(at + vec2(reach, 0.0), under) + behind(at - vec2(reach, 0.0), under) +
          behind(at + vec2(0.0, reach), under) + behind(at - vec2(0.0, reach), under)) / 5.0;
}

vec4 lens_seen(vec2 at, float sd, vec2 n, vec4 under) {
  float band = V.lens.x * V.dpr;
  float t = clamp(-sd / band, 0.0, 1.0);
  vec2 offset = n * lens_curve(t) * band * V.lens.y;
  float reach = V.lens.w * V.dpr * mix(0.45, 1.0, t);
  vec4 green = lens_soft(at + offset, reach, under);
  if (!(V.lens.z > 0.0 && V.lens.y > 0.0)) return green;
  vec4 red = lens_soft(at + offset * (1.0 + V.lens.z), reach, under);
  vec4 blue = lens_soft(at + offset * (1.0 - V.lens.z), reach, under);
  return vec4(red.r, green.g, blue.b, green.a);
}

float held(float l, bool light) {
  if (!light) return clamp(0.2 + 0.36 * l, 0.7 * l, 1.6 * l);
  float d = 1.0 - l;
  return 1.0 - clamp(0.2 + 0.36 * d, 0.7 * d, 1.6 * d);
}

// ---- rest and press light

vec3 rest_ink() { return q_rest.z > 0.5 ? REST_LIGHT : REST_DEPTH; }

float rim_band(float sd, float w) {
  return smoothstep(-w - 0.5, -w + 0.5, sd) * (1.0 - smoothstep(-0.5, 0.5, sd));
}

vec4 rest_rim(float sd, float w, float strength) {
  float t = clamp(-sd / w, 0.0, 1.0) * 2.0 - 1.0;
  float middle = 1.0 - t * t;
  float white = q_rest.z > 0.5 ? RIM_WHITE_LIGHT + RIM_WHITE_LIGHT_MID * middle
                               : RIM_WHITE_DEPTH + RIM_WHITE_DEPTH_MID * middle;
  float a = 0.9 * rim_band(sd, w) * strength;
  return vec4(mix(rest_ink(), vec3(1.0), white) * a, a);
}

vec4 rest_light(float sd) {
  if (q_rest.y > 0.0) return rest_rim(sd, RIM_THICK * V.dpr, q_rest.y);
  if (q_rest.x <= 0.0) return vec4(0.0);
  float fill = q_rest.x;
  float lit_part = fill >= 1.0 ? 1.0 : 1.0 - smoothstep(fill - RIM_EDGE, fill, q_local.x / q_rect.z);
  float width = mix(RIM_THIN, RIM_THICK, fill) * V.dpr;
  return rest_rim(sd, width, lit_part * min(fill / REST_FADE_IN, 1.0));
}

vec4 rest_flare(float sd) {
  if (q_rest.y <= 0.0 || q_rest.w > 0.5) return vec4(0.0);
  float left = q_rest.y;
  float at = (1.0 + (FLARE_REACH - 1.0) * (1.0 - left * left * left)) * V.dpr;
  float a = 0.8 * (1.0 - smoothstep(0.6 * V.dpr, 1.6 * V.dpr, abs(sd - at))) * pow(left, 1.5) * step(0.0, sd);
  return vec4(mix(rest_ink(), vec3(1.0), 0.5) * a, a);
}

// ---- the kinds

vec4 glyph() {
  float coverage = texelFetch(glyphs, ivec2(q_uv + floor(q_local)), 0).r * q_fill.a;
  return vec4(q_fill.rgb * coverage, coverage);
}

vec4 plain_box(float sd, float outer) {
  float inner = clamp(0.5 - (sd + q_shape.x), 0.0, 1.0);
  float edge = outer - inner;
  float alpha = q_fill.a * inner + q_border.a * edge;
  return vec4(q_fill.rgb * q_fill.a * inner + q_border.rgb * q_border.a * edge, alpha);
}

vec4 sheet(float sd, float outer) {
  vec4 plain = plain_box(sd, outer);
  if (LOOK == 0u) return plain;
  vec2 n = rounded_normal(q_local, q_rect.zw, q_shape.y);
  vec4 shine;
  vec4 shade;
  liquid_light(sd, n, 18.0 * V.dpr, vec2(0.8, 0.55), 0.25 * q_fill.a * pale(q_fill), light_dir(), lit(), shine,
               shade);
  vec4 c = over(shade * outer * plain.a, plain);
  c = over(shine * outer, c);
  return dithered(c);
}

vec4 frost(float sd, float outer) {
  vec2 at = gl_FragCoord.xy;
  vec2 n = rounded_normal(q_local, q_rect.zw, q_shape.y);
  vec4 tank;
  if (lens_on()) {
    tank = lens_seen(at, sd, n, vec4(0.0));
  } else {
    if (LOOK == 2u) {
      float bevel = mix(8.0, 18.0, liquid()) * V.dpr;
      vec4 t = tilt(sd, n, bevel);
      at += n * (1.0 - t.z) * bevel * 1.4 * V.liquid2.x;
    }
    // The bevel bends its reads outwards, farther than the blur is made past the frost's edge:
    // held at its made edge, a read never finds the cleared texels beyond, which would let the tank
    // show through the rim as a dark band.
    vec2 middle = q_rect.xy + 0.5 * q_rect.zw;
    vec2 half_size = 0.5 * q_rect.zw + FROST_READ_PAST;
    tank = frosted(clamp(at, middle - half_size, middle + half_size));
  }
  float fall = 1.0 - clamp(sd / max(q_shape.x, 1e-4), 0.0, 1.0);
  float shadow = V.shadow.a * fall * fall * (1.0 - outer);
  return tank * outer + vec4(V.shadow.rgb * shadow, shadow);
}

vec4 glass() {
  vec2 at = gl_FragCoord.xy;
  vec2 size = q_rect.zw;
  float dpr = V.dpr;
  float sd = glass_sd(q_local);
  vec2 n = glass_normal(q_local);
  float w = q_shape.x;
  float neck = q_uv.x;
  float inside = clamp(0.5 - sd, 0.0, 1.0);
  float hairline = clamp(w + 0.5 - sd, 0.0, 1.0) - inside;
  float band = inside - clamp(0.5 - (sd + w), 0.0, 1.0);
  float fa = q_fill.a * inside;
  if (q_lens.z > 0.0 && q_extra.x <= 2.5) {
    float thin = 1.0 - smoothstep(0.5 * q_lens.z, q_lens.z + 0.5 * neck, length(q_local - q_lens.xy));
    fa = q_fill.a * mix(1.0, q_uv.y, thin) * inside;
  }
  float ea = q_border.a * hairline;

  if (LOOK == 0u) {
    float facing = max(dot(n, LIGHT), 0.0);
    float ra = q_lens.w * (RIM_BASE + (1.0 - RIM_BASE) * facing * facing) * band;
    return vec4(vec3(ra) + q_fill.rgb * fa * (1.0 - ra) + q_border.rgb * ea, ra + fa * (1.0 - ra) + ea);
  }

  float strength = q_lens.w / 0.6;
  float dome = (8.0 + 6.0 * thickness(size)) * dpr;
  vec4 c = vec4(q_fill.rgb * fa, fa);
  if (LOOK == 2u && q_flow.w > 0.5) {
    if (lens_on()) {
      c = over(lens_seen(at, sd, n, vec4(0.0)) * lens_curve(lens_depth(sd)) * inside, c);
    } else {
      float t = clamp(-sd / dome, 0.0, 1.0);
      float curve = sqrt(max(1.0 - (1.0 - t) * (1.0 - t), 0.0));
      vec2 bent_at = at + n * (1.0 - curve) * dome * 1.2 * V.liquid2.x * (1.0 + 0.8 * min(q_flow.x, 1.0));
      c = over(frosted(bent_at) * (1.0 - curve) * liquid() * inside, c);
    }
  }
  vec4 shine;
  vec4 shade;
  liquid_light(sd, n, dome, vec2(1.0, 0.95) * strength, 0.55 * strength * pale(q_fill), light_dir(), lit(), shine,
               shade);
  c = over(shade * inside, c);
  c = over(shine * inside, c);
  c = over(rest_light(sd) * inside, c);
  c += vec4(q_border.rgb * ea, ea);
  float cast_sd = glass_sd(q_local - vec2(0.0, drop(0.6)));
  float fall = 1.0 - smoothstep(-spread(0.6), spread(0.6), cast_sd);
  float shadow = V.shadow.a * mix(0.2, 0.7, liquid()) * strength * fall * (1.0 - inside);
  c = over(c, vec4(V.shadow.rgb * shadow, shadow));
  c = over(rest_flare(sd), c);
  return dithered(c);
}

vec4 pane() {
  vec2 at = gl_FragCoord.xy;
  vec2 size = q_rect.zw;
  float dpr = V.dpr;
  float k = thickness(size);
  float sd = rounded(q_local, size, q_shape.y);
  vec2 n = rounded_normal(q_local, size, q_shape.y);
  vec4 under = q_lens;
  bool light = luma(under.rgb) > 0.5;
  float inside = clamp(0.5 - sd, 0.0, 1.0);

  vec4 mid = behind(q_rect.xy + size * 0.5, under);
  float mid_l = luma(mid.rgb) / max(mid.a, 1e-4);
  float depth = clamp(0.3 - 0.6 * max(mid_l - 0.3, 0.0), 0.14, 0.3) * k * V.shadow.a / 0.35;
  float cast_sd = rounded(q_local - vec2(0.0, drop(k)), size, q_shape.y);
  float fall = 1.0 - smoothstep(-spread(k), spread(k), cast_sd);
  vec4 shadow = vec4(V.shadow.rgb, 1.0) * depth * fall * (1.0 - inside);
  if (LOOK != 0u) shadow *= mix(0.3, 1.0, liquid());
  if (inside <= 0.0) return over(rest_flare(sd), shadow);

  bool bubble = LOOK != 0u && q_shape.y >= 0.5 * min(size.x, size.y) - 1.0;
  float reach = bubble ? mix(bend(k), 0.36 * min(size.x, size.y), liquid()) : bend(k);
  float t = clamp(-sd / reach, 0.0, 1.0);
  vec4 bent;
  if (lens_on()) {
    t = lens_depth(sd);
    bent = lens_seen(at, sd, n, under) * lens_curve(t);
  } else {
    float dome = sqrt(max(1.0 - (1.0 - t) * (1.0 - t), 0.0));
    float lensing = LOOK == 2u ? 1.9 * V.liquid2.x * (1.0 + 0.8 * min(q_flow.x, 1.0)) : 1.0;
    bent = behind(at + n * (1.0 - dome) * reach * (0.6 + 0.6 * k) * lensing, under) * (1.0 - dome);
  }

  // Whatever lies under the middle moves as one within a narrow band of brightness.
  vec4 here = behind(at, under);
  float l = luma(here.rgb) / max(here.a, 1e-4);
  float want = held(l, light);
  float weight = smoothstep(0.0, 1.0, t) * here.a;
  vec4 hold = want >= l ? vec4(1.0) * ((want - l) / max(1.0 - l, 1e-4) * weight)
                        : vec4(0.0, 0.0, 0.0, 1.0) * ((1.0 - want / l) * weight);

  vec4 c = over(hold, bent);
  c = over(vec4(q_fill.rgb, 1.0) * q_fill.a, c);
  c = over(vec4(q_border.rgb, 1.0) * q_border.a * (1.0 - clamp(0.5 - (sd + q_shape.x), 0.0, 1.0)), c);

  if (LOOK == 0u) {
    float line = 1.0 - smoothstep(0.4 * dpr, 1.9 * dpr, -sd);
    float facing = dot(n, LIGHT);
    float shine = q_uv.x * line * (0.44 * pow(max(facing, 0.0), 3.0) + 0.16 * pow(max(-facing, 0.0), 3.0) + 0.07);
    c = over(vec4(ICE, 1.0) * shine, c);
    return over(c * inside, shadow);
  }

  vec4 shine;
  vec4 shade;
  liquid_light(sd, n, bubble ? reach : bend(k) * 1.4, vec2(q_uv.x), bubble ? 0.6 : 0.4, light_dir(), 1.0, shine,
               shade);
  c = over(shade, c);
  c = over(shine, c);
  c = over(rest_light(sd), c);
  c = dithered(c);
  return over(rest_flare(sd), over(c * inside, shadow));
}

#ifdef KEPT
// A glass quad's colour as the glass program left it in the kept picture, pixel for pixel.
layout(binding = 14) uniform sampler2D kept_glass;
#endif

// Each kind has a program of its own (KIND, PLAIN for any other): a software rasteriser runs every
// branch of a shader for every pixel, the kinds not taken too.
void main() {
#ifdef KEPT
  colour = texelFetch(kept_glass, ivec2(gl_FragCoord.xy), 0);
  return;
#endif
#ifdef SHADOW
  // Outside a frost, where its cover is none: frost() gives its shadow alone there.
  {
    float sd = rounded(q_local, q_rect.zw, q_shape.y);
    float fall = 1.0 - clamp(sd / max(q_shape.x, 1e-4), 0.0, 1.0);
    float shadow = V.shadow.a * fall * fall;
    colour = vec4(V.shadow.rgb * shadow, shadow);
    return;
  }
#endif
#ifdef MIDDLE
  // A frost's or sheet's middle, as frost() and sheet() give it there: the blurred tank where the
  // pixel lies, or the fill, dithered.
  if (KIND == FROST) {
    colour = frosted(gl_FragCoord.xy);
  } else {
    colour = dithered(vec4(q_fill.rgb * q_fill.a, q_fill.a));
#ifdef OVER_FROST
    // A sheet's middle over its frost's, in one pass: the frost's blend, then the sheet's.
    colour = over(colour, frosted(gl_FragCoord.xy));
#endif
  }
  return;
#endif
  if (KIND == GLYPH) {
    colour = glyph();
    return;
  }
  if (KIND == GLASS) {
    colour = glass();
    return;
  }
  if (KIND == PANE) {
    colour = pane();
    return;
  }
  float sd = rounded(q_local, q_rect.zw, q_shape.y);
  float outer = clamp(0.5 - sd, 0.0, 1.0);
  if (KIND == FROST) {
    colour = frost(sd, outer);
  } else if (KIND == SHEET) {
    colour = sheet(sd, outer);
  } else {
    colour = plain_box(sd, outer);
  }
}
#endif

// The View record both shader programs read, field for field as render/gpu_types.h lays it out.
layout(std140, binding = 0) uniform ViewBlock {
  vec2 size;
  float dpr;
  float vignette;
  vec4 water_top;
  vec4 water_bottom;
  vec4 focus;
  vec4 shade;
  vec4 outline;
  vec4 marks[5];
  vec4 shadow;
  vec4 far;
  vec4 line;
  vec4 fringe;
  vec4 liquid;
  vec4 liquid2;
  vec4 lens;
  vec4 ink;
} V;

// The one-pixel-a-point layer blown up onto the target: every target pixel takes the texel of the
// point it lies in, so each point becomes dpr x dpr whole pixels.
layout(binding = 8) uniform sampler2D tank;

#ifdef LAYER_VS
void main() {
  vec2 uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(2.0 * uv.x - 1.0, 1.0 - 2.0 * uv.y, 0.0, 1.0);
}
#endif

#ifdef LAYER_FS
layout(location = 0) out vec4 colour;
void main() {
  colour = texelFetch(tank, ivec2(floor(gl_FragCoord.xy / V.dpr)), 0);
}
#endif

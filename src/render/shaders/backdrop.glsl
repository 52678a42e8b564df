// The backdrop: the sharp tank shrunk to an eighth on each axis, blurred across then down inside
// the frosts' scissors, and copied sharp to the frame everywhere a frost does not cover.
// One stage a define: FULL_VS, SHRINK_FS, BLUR_FS, COPY_FS. DOWN and MAX_HOLES come before.

layout(binding = 10) uniform sampler2D source;

layout(std140, binding = 2) uniform BlurBlock {
  vec2 step;
  float sigma;
  float reach;
} B;

// The taps' weights, normalised: tap k's is w[k / 4][k % 4].
layout(std140, binding = 4) uniform WeightBlock {
  vec4 w[9];
} W;

struct Hole {
  vec4 rect;
  float radius;
};
layout(std140, binding = 3) uniform HoleBlock {
  Hole holes[MAX_HOLES];
} H;

#ifdef FULL_VS
// One triangle over the whole target.
void main() {
  int a = (gl_VertexID << 1) & 2;
  int b = gl_VertexID & 2;
  gl_Position = vec4(2.0 * float(a) - 1.0, 2.0 * float(b) - 1.0, 0.0, 1.0);
}
#endif

#ifdef SHRINK_FS
layout(location = 0) out vec4 colour;
// Filtered taps on the corners of every other pixel: the mean of the DOWN x DOWN scene pixels under
// the texel, each 2 x 2 of them one tap.
void main() {
  vec2 p = gl_FragCoord.xy;
  vec2 size = vec2(textureSize(source, 0));
  vec2 first = (p - 0.5) * DOWN + 1.0;
  const int taps = int(DOWN) / 2;
  vec4 sum = vec4(0.0);
  for (int y = 0; y < taps; ++y)
    for (int x = 0; x < taps; ++x) sum += texture(source, (first + 2.0 * vec2(x, y)) / size);
  colour = sum / float(taps * taps);
}
#endif

#ifdef BLUR_FS
layout(location = 0) out vec4 colour;
// A Gaussian along the pass's step, read texel by texel with the edge held; its weights come worked
// out, as a software rasteriser would work out each one for every texel.
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(source, 0) - 1;
  ivec2 step = ivec2(B.step);
  int reach = int(B.reach);
  vec4 sum = W.w[0].x * texelFetch(source, p, 0);
  for (int k = 1; k <= reach; ++k) {
    float w = W.w[k >> 2][k & 3];
    sum += w * (texelFetch(source, clamp(p + k * step, ivec2(0), last), 0) +
                texelFetch(source, clamp(p - k * step, ivec2(0), last), 0));
  }
  colour = sum;
}
#endif

#ifdef COPY_FS
layout(location = 0) out vec4 colour;
// Nothing sharp where a pixel's centre lies half a pixel or more inside a frost.
void main() {
  vec2 p = gl_FragCoord.xy;
  for (int i = 0; i < MAX_HOLES; ++i) {
    vec2 half_size = H.holes[i].rect.zw * 0.5;
    float r = min(H.holes[i].radius, min(half_size.x, half_size.y));
    vec2 q = abs(p - H.holes[i].rect.xy - half_size) - (half_size - r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    if (d <= -0.5) {
      colour = vec4(0.0);
      return;
    }
  }
  colour = texelFetch(source, ivec2(p), 0);
}
#endif

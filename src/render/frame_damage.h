#pragma once
// Where a frame must be drawn again. The target (and the one-pixel-a-point layer) keep the last
// frame's pixels, so a frame draws only inside the rectangles where it can differ from the last:
// where a fish changed (where it was and where it is) and where a panel quad changed. Under frost
// the tank is drawn again in the glass's "scene" where fish changed, and the blur is made again when
// that reaches under a frost or a frost changed: then all of the panel is drawn again after a frost
// changed, and otherwise the frosts, glass and panes only as near the change as they read the
// blur (a pane whole). A frame
// whose View, size, glyphs, clip spans or frost on or off changed is drawn whole; so is the first.
// A frame with nothing to draw again shows the same picture as the last.
//
// Frames that follow one another live may keep the blur (keep_frost): for the two frames after it
// was made whatever moved, then while the fish under a frost have each moved less than half the
// blur's width since it was made, and for a few frames at most, the frosts show the blur as it was, and a fish that moved inside a frost's covered middle
// is not drawn again until the blur is made again. A recording makes the blur on every frame the
// tank under it changed, so each of its frames is the one drawn whole.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu.h"
#include "render/glass.h"
#include "render/renderer.h"
#include "render/ui_quad.h"

namespace kelvane {

struct FrameDamage {
  bool whole = true;
  std::vector<GpuRect> rects;       // target pixels, top left origin, none overlapping; empty when whole
  std::vector<GpuRect> tank_rects;  // where the tank is drawn again: `rects`, or under frost a part of them
  bool blur = true;                 // under frost: the blur is made again
  bool keep_frost = false;          // the blur may lag what lies behind it (live frames)

  // The blur last made: each school fish's reach then, and the frames since that kept it though
  // the tank under it changed.
  std::vector<GpuRect> blur_reaches;
  std::uint32_t blur_age = 0;
  // Where fish changed behind the frosts' middles while the blur was kept, not yet drawn in the
  // "scene": drawn there on the first frame that does not keep it.
  std::vector<GpuRect> hidden_tank;
  // Where the tank changed on the frames that kept the blur: where the blur differs once made again.
  std::vector<GpuRect> tank_since_blur;

  // The last prepared frame, to compare with.
  bool have_last = false;
  View last_view{};
  bool last_no_water = false;
  bool last_frost = false;
  std::uint32_t last_marker = 0;
  std::uint32_t last_school = 0;
  std::vector<Instance> last_instances;
  std::vector<Laid> last_laid;
  std::vector<Posed> last_posed;
  std::vector<OverlayRun> last_overlay_runs;
  std::vector<Quad> last_quads;
  std::vector<UiScissor> last_scissors;
};

// The most frames in a row a kept blur lags a changed tank, and the frames it is kept after it was
// made whatever moved.
inline constexpr std::uint32_t most_blur_age = 6;
inline constexpr std::uint32_t least_blur_hold = 3;

// How far a fish under a frost may move, in target pixels, before a kept blur is made again: half
// the blur's width (its sigma).
float blur_drift_limit(float dpr);

// Nothing to draw again: the last frame's picture is this one's.
inline bool unchanged(const FrameDamage& damage) { return !damage.whole && damage.rects.empty(); }

// Compares the frame just prepared (the target's View, the fish renderer's lists, the glass and the
// panel's final quads) with the last and keeps it for the next.
void take_damage(FrameDamage& damage, const View& view, const Renderer& renderer, const Glass& glass,
                 std::span<const Quad> quads);

// The last frame's quads against this frame's: how many lead and how many trail unchanged. A run of
// quads that came, went or changed between them moves the trailing ones to other places in the
// list, but they are the same quads drawn in the same order, so only the run is drawn again.
struct QuadShift {
  std::size_t same_first = 0;
  std::size_t same_last = 0;
  std::size_t last_count = 0;
  std::size_t count = 0;
  // Whether an index into the last list (a clip span's bound, the panel fish's place) names the same
  // place among the unchanged quads as `index` does in this one.
  bool maps(std::uint32_t last_index, std::uint32_t index) const;
};
QuadShift quad_shift(std::span<const Quad> last, std::span<const Quad> now);

// The rectangle a panel quad's box can cover on the target, in pixels: its rect grown as the ui
// shader grows it for its shadow, rim light, flare and lens.
GpuRect quad_reach(const Quad& quad, float dpr, std::uint32_t look);

// The rectangle a fish's pass-2 quad covers on the target, in pixels. `scale` is the layer's scale
// for a school fish drawn through the layer (its centre and View in layer points), else 1.
GpuRect fish_reach(const Instance& fish, const View& view, std::uint32_t scale, bool silhouette);

// Where no pixel shows the sharp tank: inside each used frost, past its rounded corners on one axis and
// clear of its edge on the other (two bands a frost, across and down), where the copy pass leaves
// transparent black. What lies there shows only through the blur.
std::vector<GpuRect> covered_middles(std::span<const Quad> quads);

// The rectangles, clipped to the bounds, joined or cut until none overlap: two are joined into their
// box when it adds little past them, else the smaller loses its part inside the larger. `align`
// rounds every edge out to a multiple of it first. Past `most` rectangles or half the bounds' area
// the answer is the whole.
std::vector<GpuRect> merge_damage(std::vector<GpuRect> rects, GpuRect bounds, std::uint32_t align, std::size_t most);

// The part of `a` inside `b` (zero-sized when they do not meet).
GpuRect clip_rect(const GpuRect& a, const GpuRect& b);

// The parts of the rectangles outside `hole`, none overlapping another that the rectangles did not.
std::vector<GpuRect> cut_rects(std::span<const GpuRect> rects, const GpuRect& hole);

}  // namespace kelvane

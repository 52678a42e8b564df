#pragma once
// The glass renderer: everything the menu panel needs on the GPU. The "backdrop" programs shrink,
// blur and copy the tank round the panel's frosts; three offscreen targets hold the sharp tank
// ("scene") and its blurred copies; the "ui" program draws the panel's quads over the frame with
// the glyph atlas and the blurred tank. Built once per device (the window's, or the recording's)
// and kept beside the fish renderer.
//
// Each frame the panel code writes the "ui view" and "ui quads" buffers of the current frame slot,
// the glyph rows it touched and the scissor list; prepare_glass (glass_passes.h) readies the blur,
// and draw_glass_passes encodes it all.
//
// The GL device has no mapped uploads, so there is one frame slot.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu.h"
#include "render/glyph_runs.h"
#include "render/gpu_types.h"
#include "render/ui_quad.h"
#include "text/glyph_atlas.h"

namespace kelvane {

inline constexpr std::uint32_t glass_down = 8;  // target pixels a blurred texel, each axis
// Blurred texels made round each hole past its edge.
inline constexpr std::uint32_t glass_blur_pad = 2;
// How far past its edge a frost's rim reads the blur, in target pixels: within the texels made,
// short of the last of them, whose neighbours outside were never made.
inline constexpr std::uint32_t frost_read_past = 4;
static_assert(frost_read_past <= (glass_blur_pad - 1) * glass_down);
inline constexpr std::size_t max_holes = 4;
inline constexpr std::uint32_t first_quad_capacity = 512;

// The ui programs, one a kind of quad: each shades only its own kind.
inline constexpr std::array<std::uint32_t, 6> ui_program_kinds{quad_plain, quad_glyph, quad_frost,
                                                               quad_glass, quad_pane,  quad_sheet};
inline constexpr std::size_t ui_program_count = ui_program_kinds.size();
// The program that draws a quad of this kind: plain's for a kind without its own.
constexpr std::uint8_t ui_program_of(std::uint32_t kind) {
  for (std::size_t i = 0; i < ui_program_count; ++i)
    if (ui_program_kinds[i] == kind) return static_cast<std::uint8_t>(i);
  return 0;
}

// One blur pass's uniform.
struct Blur {
  Vec2f step{};  // the pass's direction in texels
  float sigma = 0.0f;
  float reach = 0.0f;  // taps each side
};
static_assert(sizeof(Blur) == 16);

// The blur's tap weights, worked out once rather than for every tap of every texel: weight k (for
// taps k texels either side) is exp(-k^2 / (2 sigma^2)) over the sum of all the taps' weights.
struct BlurWeights {
  std::array<float, 36> weights{};  // taps 0 to 32, std140 as nine vec4
};
static_assert(sizeof(BlurWeights) == 144);

// One frost hole of the copy pass: where a frost lies, in target pixels.
struct Hole {
  Vec4f rect{};  // x, y, width, height
  float radius = 0.0f;
  std::array<float, 3> padding{};
  bool operator==(const Hole&) const = default;
};
static_assert(sizeof(Hole) == 32);

// What one backdrop or ui binding set reads.
enum class GlassSource : std::uint8_t { Scene, Blurred, BlurredAcross };
enum class GlassBlurUniform : std::uint8_t { None, Across, Down };
struct GlassBindings {
  GlassSource texture = GlassSource::Scene;
  GlassBlurUniform blur = GlassBlurUniform::None;
  bool holes = false;  // the "frost holes" uniform too
  bool operator==(const GlassBindings&) const = default;
};

// The offscreen targets, remade whenever the frame's size changes and shrunk to 1 by 1 on a frame
// without frost.
struct GlassTargets {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  GpuTexture scene;  // "scene": the fish passes draw here on frost frames
  GpuTarget scene_target;
  GpuTexture blurred;  // "blurred": the shrunk copy, then the finished blur
  GpuTarget blurred_target;
  GpuTexture blurred_across;  // "blurred across": the blur's half-way result
  GpuTarget across_target;
  // A: the shrink and copy passes; B: blur across; C: blur down; D: what the frosts sample.
  std::array<GlassBindings, 4> sets{};
};

// A clip span's scissor: device-pixel rectangle and the quads [first, end) it holds.
struct UiScissor {
  GpuRect rect;
  std::uint32_t first = 0;
  std::uint32_t end = 0;
};

// The glass quads drawn once into a picture of the target's size, and drawn from it again while each
// stays as it was: a glass quad's colour at a pixel depends only on its record, the ui View and the
// blurred tank, so a frame that draws it again over moving fish copies that colour rather than
// working out its light again, blended the same way. Only quads whose reaches do not meet are kept,
// and only without frost (the blur is then the same every frame).
struct KeptGlass {
  GpuTexture texture;  // "kept glass"
  GpuTarget target;
  View view{};                    // the ui View they were drawn with
  std::uint64_t backdrop = 0;     // the glass targets' making they saw
  std::vector<Quad> quads;        // the glass quads it holds, in quad order
};

// The middle of a frost or sheet quad, in whole target pixels, where its program gives what the
// middle program does, no bend, edge, rim or shadow: the blurred tank at the pixel for a frost, the
// dithered fill for a liquid sheet. It lies past the quad's border and the liquid look's bevel, and
// past its rounded corners too: a cross of two bands, the wide one clear of the corners across, the
// tall one down. Empty for any other quad, for a frost with the lens on (it bends the middle too),
// for a sheet in the flat look (drawn as a plain box), or when the quad is too small to have one.
//
// `body` is the quad's rect grown by a pixel: outside it a frost draws only its shadow and a sheet
// nothing at all.
struct QuadMiddle {
  GpuRect wide;
  GpuRect tall;
  GpuRect body;
  bool operator==(const QuadMiddle&) const = default;
};

struct Glass {
  std::uint32_t look = glass_look_liquid;  // the run's glass look, baked into the ui program

  // The blur.
  GpuObject shrink;  // "shrink_fs"
  GpuObject blur;    // "blur_fs"
  GpuObject copy;    // "copy_fs"
  GpuObject sampler;  // "backdrop"
  GpuBuffer blur_across;
  GpuBuffer blur_down;
  GpuBuffer blur_weights;  // "blur weights": BlurWeights
  GpuBuffer frost_holes;
  GpuObject no_vertices;
  GlassTargets targets;

  // The panel's quads: a program for each kind of quad (ui_program_of), with the lens off; and in the
  // liquid look, for the kinds the lens bends, one with it on. A software rasteriser shades both
  // sides of a branch, so the lens's many blur reads cost every frost pixel unless the program
  // leaves them out.
  std::array<GpuObject, ui_program_count> ui;
  std::array<GpuObject, ui_program_count> ui_lens;
  GpuObject ui_kept;  // a glass quad's box from the kept picture
  // The middles of frosts and sheets, where a frost shows the blur and a sheet its fill, nothing else.
  GpuObject ui_frost_middle;
  GpuObject ui_sheet_middle;
  // A sheet's middle and the frost's under it drawn together where the two middles are one.
  GpuObject ui_sheet_over_frost;
  // Outside a frost, where it draws only its shadow.
  GpuObject ui_frost_shadow;
  GpuObject quad_layout;
  GpuTexture glyphs;  // "glyphs", 1024 x 1024, one channel
  GlyphAtlas atlas;   // its CPU copy and the glyph cache
  GlyphRuns glyph_runs;  // the panel's text runs laid out in it
  std::vector<GpuBuffer> ui_views;  // "ui view", one a frame slot
  std::vector<GpuBuffer> ui_quads;  // "ui quads", one a frame slot
  std::uint32_t quad_capacity = first_quad_capacity;
  std::uint32_t slot = 0;  // advanced once a frame by the panel code before it writes
  View ui_view{};          // the current slot's, as written
  std::uint64_t targets_made = 0;  // how often the offscreen targets were made
  std::optional<KeptGlass> kept_glass;
  // Off, every glass quad is drawn by its own program, which draws the same picture.
  bool keep_glass = true;

  // This frame's, filled by the panel code and prepare_glass, read by draw_glass_passes.
  bool frost = false;
  std::array<std::vector<GpuRect>, 3> blur_scissors;  // shrink, across, down; in blurred texels
  std::array<GpuRect, 4> copy_rects{};                // target pixels
  // The copy rectangles in parts: where no frost lies, the sharp tank copied as it is; round a
  // frost's edge, drawn by the copy program, which cuts the frost's rounded hole. None overlap.
  std::vector<GpuRect> copy_blits;
  std::vector<GpuRect> copy_draws;
  std::uint32_t width = 0;  // the target's size in pixels
  std::uint32_t height = 0;
  std::uint32_t quad_count = 0;
  std::vector<GpuRect> reaches;   // what each quad can cover on the target, pixels
  std::vector<std::uint8_t> programs;  // each uploaded quad's ui program
  std::vector<std::uint32_t> glass_quads;  // the uploaded glass quads' places
  std::vector<Quad> glass_records;         // and their records
  std::vector<bool> from_kept;  // by uploaded quad: drawn from the kept picture this frame
  std::vector<QuadMiddle> middles;  // by quad: a frost's or sheet's middle (target pixels), else empty
  // By quad: a frost whose middle nothing drawn before it reaches into, so the copy pass left it
  // transparent black, and its middle is written rather than blended (the same pixels, without
  // reading the frame's). Set by draw_glass_passes.
  std::vector<bool> lone_middles;
  std::uint32_t fish_marker = 0;  // quads before it are drawn under the panel's fish
  bool glyphs_written = false;    // this frame wrote rows of the glyph atlas
  std::vector<UiScissor> scissors;
};

// The glass look of the run for the value of KELVANE_GLASS3D (read by the caller through
// read_env): "today" 0, "bevel" 1, anything else (no variable included) 2.
std::uint32_t glass_look_of(std::optional<std::string_view> value);

// The shader texts. The backdrop's (a stage of full_vs, shrink_fs, blur_fs, copy_fs) puts DOWN and
// MAX_HOLES before its body; the ui's puts the shared constants, DOWN, LOOK, KIND, LENS and the View
// first. A ui program shades one kind of quad (`kind`, plain for any kind without its own); `kept`
// gives the program that reads a glass quad's colour from the kept picture, `middle` the one that
// shades a frost's or sheet's middle (quad_middle), `shadow` the one that shades only a frost's
// shadow outside its body; `lens` one that bends the tank by the View's lens when it is on (without,
// the lens is never drawn); `over_frost` a sheet's middle program that shades the frost's middle
// under it too.
enum class BackdropStage : std::uint8_t { FullVertex, Shrink, Blur, Copy };
std::string backdrop_shader_text(BackdropStage stage);
std::string ui_shader_text(bool vertex, std::uint32_t look, std::uint32_t kind = quad_plain, bool kept = false,
                           bool middle = false, bool lens = false, bool shadow = false, bool over_frost = false);

// Whether a ui program bends the tank by the lens: only the liquid look's frosts, glass and panes.
constexpr bool lens_bends(std::uint32_t look, std::uint32_t kind) {
  return look == glass_look_liquid && (kind == quad_frost || kind == quad_glass || kind == quad_pane);
}

QuadMiddle quad_middle(const Quad& quad, float dpr, std::uint32_t look, bool lens);

// The blurred targets' size for a target of w by h pixels: each side divided by 4, rounded up.
std::array<std::uint32_t, 2> blurred_size(std::uint32_t width, std::uint32_t height);

// Builds everything; a shader the driver refuses is a fault of the built-in text and stops.
Glass new_glass(const Gpu& gpu, std::uint32_t look);

// The program that shades ui program `program`'s kind this frame: the one with the lens when the
// View's lens is on and the kind has one.
const GpuObject& ui_program(const Glass& glass, std::uint8_t program);

// The targets at w by h (each at least 1), with binding sets A to D.
GlassTargets new_glass_targets(std::uint32_t width, std::uint32_t height);

// Uploads for the current frame slot.
void write_ui_view(Glass& glass, const View& view);
// The atlas rows changed since the last upload, if any.
void upload_glyph_rows(Glass& glass);
// The ring's capacity for `count` quads: unchanged while it holds them, else the smallest power of
// two not below the count. The buffers never shrink.
std::uint32_t grown_quad_capacity(std::uint32_t capacity, std::uint32_t count);
// Makes every "ui quads" buffer anew at `capacity` quads.
void new_ui_quad_buffers(Glass& glass, std::uint32_t capacity);
// Grows the ring if needed, writes the quads into the current slot and sets the quad count.
void upload_ui_quads(Glass& glass, std::span<const Quad> quads);

}  // namespace kelvane

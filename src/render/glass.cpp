/*
 * Builds the shader programs, buffers and offscreen targets of the glass panel, and uploads each
 * frame's View, glyph rows and quads. new_glass makes everything once, starting with 1 by 1
 * targets, and stops the program if a shader fails to build. The uploads write to the buffers of
 * glass.slot, so the caller must advance the slot first. upload_ui_quads also rebuilds the lists
 * that say which program draws each quad and which quads are glass. quad_middle works apart from
 * the GPU, finding the part of a quad that a cheaper program can shade.
 */
#include "render/glass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include <fmt/format.h>

#include "base/assets.h"
#include "base/error.h"
#include "render/renderer.h"

namespace kelvane {
namespace {

// Mapped uploads can be written while the GPU still reads an earlier frame, so they rotate through
// three sets of buffers. glass.slot must stay below this count.
constexpr std::uint32_t frame_slots(const Gpu& gpu) { return gpu.mapped_uploads ? 3 : 1; }

std::string_view backdrop_define(BackdropStage stage) {
  switch (stage) {
    case BackdropStage::FullVertex: return "FULL_VS";
    case BackdropStage::Shrink: return "SHRINK_FS";
    case BackdropStage::Blur: return "BLUR_FS";
    case BackdropStage::Copy: return "COPY_FS";
  }
  return "";
}

// The backdrop passes share the full-screen vertex stage and differ only in their fragment stage.
GpuObject backdrop_program(BackdropStage fragment, std::string_view label) {
  auto program =
      new_program(backdrop_shader_text(BackdropStage::FullVertex), backdrop_shader_text(fragment), label);
  if (!program) fatal(program.error().message);
  return std::move(*program);
}

// One Quad record feeds one instance, with locations 0 to 9 that must match the inputs in ui.glsl.
// A field moved inside Quad is followed by offsetof; a changed type or width has to be changed
// here too.
std::span<const GpuAttribute> quad_attributes() {
  using enum GpuAttributeType;
  // Static, because the returned span points into it after the call ends.
  static constexpr std::array<GpuAttribute, 10> attributes{{
      {0, F32, 4, offsetof(Quad, rect)},
      {1, F32, 4, offsetof(Quad, fill)},
      {2, F32, 4, offsetof(Quad, border)},
      {3, F32, 2, offsetof(Quad, shape)},
      {4, F32, 2, offsetof(Quad, uv)},
      {5, F32, 4, offsetof(Quad, lens)},
      {6, U32, 1, offsetof(Quad, kind)},
      {7, F32, 4, offsetof(Quad, extra)},
      {8, F32, 4, offsetof(Quad, flow)},
      {9, F32, 4, offsetof(Quad, rest)},
  }};
  return attributes;
}

}  // namespace

// An absent value equals neither string, so it falls through to liquid, as does a different
// spelling or case.
std::uint32_t glass_look_of(std::optional<std::string_view> value) {
  if (value == "today") return glass_look_today;
  if (value == "bevel") return glass_look_bevel;
  return glass_look_liquid;
}

std::string backdrop_shader_text(BackdropStage stage) {
  // GLSL wants #version ahead of everything else, so the defines and constants go after it and the
  // asset's body last.
  std::string text = fmt::format("#version 450 core\n#define {}\n", backdrop_define(stage));
  // Written from the C++ constants so the shader cannot drift from them; a glass_down of 8 becomes
  // "8.0".
  text += fmt::format("const float DOWN = {}.0;\nconst int MAX_HOLES = {};\n", glass_down, max_holes);
  text += builtin_asset("src/render/shaders/backdrop.glsl");
  return text;
}

// Both stages come from the same text; the first define picks one and the other flags switch parts
// on. Options are fixed when the program is built, so each combination in use needs its own
// program.
std::string ui_shader_text(bool vertex, std::uint32_t look, std::uint32_t kind, bool kept, bool middle, bool lens,
                           bool shadow, bool over_frost) {
  std::string text = fmt::format("#version 450 core\n#define {}\n", vertex ? "UI_VS" : "UI_FS");
  if (over_frost) text += "#define OVER_FROST\n";
  if (kept) text += "#define KEPT\n";
  if (middle) text += "#define MIDDLE\n";
  if (shadow) text += "#define SHADOW\n";
  text += renderer_shader_consts();
  // LENS is true only if the caller asks for it and this look and kind bend, so asking for a sheet
  // or a plain quad changes nothing.
  text += fmt::format("const float DOWN = {}.0;\nconst uint LOOK = {}u;\nconst uint KIND = {}u;\nconst bool LENS = {};\n",
                      glass_down, look, kind, lens && lens_bends(look, kind));
  text += fmt::format("const float FROST_READ_PAST = {}.0;\n", frost_read_past);
  text += builtin_asset("src/render/shaders/view.glsl");
  text += builtin_asset("src/render/shaders/ui.glsl");
  return text;
}

// The result is in target pixels. The early returns still give `body`, since a quad without a
// middle can have an area outside it that is worth telling apart.
QuadMiddle quad_middle(const Quad& q, float dpr, std::uint32_t look, bool lens) {
  if (q.kind != quad_frost && q.kind != quad_sheet) return {};
  // A pixel outside it lies half a pixel or more outside the rect, where the box's cover is none.
  const auto body_left = std::floor(q.rect[0]) - 1.0f, body_top = std::floor(q.rect[1]) - 1.0f;
  // A rect at x 10.5 and 20 wide reaches from 9 to 32, a body 23 pixels wide.
  const auto body_right = std::ceil(q.rect[0] + q.rect[2]) + 1.0f, body_bottom = std::ceil(q.rect[1] + q.rect[3]) + 1.0f;
  const GpuRect body = q.rect[2] > 0.0f && q.rect[3] > 0.0f
                           ? GpuRect{std::int32_t(body_left), std::int32_t(body_top),
                                     std::int32_t(body_right - body_left), std::int32_t(body_bottom - body_top)}
                           : GpuRect{};
  float edge = 0.0f;  // how far in from the edge the quad's own light, bend or border reach
  if (q.kind == quad_frost) {
    if (lens && look == glass_look_liquid) return {{}, {}, body};
    // The liquid look bends the tank within its bevel (at most 18 points) of the edge.
    edge = look == glass_look_liquid ? 18.0f * dpr : 0.0f;
  } else {
    if (look == glass_look_today) return {{}, {}, body};
    // Its border, its rounded dome (at most 18 points) and the glow 8 points in.
    edge = std::max(q.shape[0] + 1.0f, 18.0f * dpr);
  }
  // No corner can be rounder than half the shorter side, so an oversized radius is cut to that.
  const float radius = std::min(q.shape[1], 0.5f * std::min(q.rect[2], q.rect[3]));
  // Past a corner's curve on one axis, a pixel lies as far inside as its distance from the straight
  // edges of the other.
  const float corner = std::max(radius, edge) + 2.0f, side = edge + 2.0f;
  const auto band = [&](float across, float down) -> GpuRect {
    // Near sides round up and far sides down, so only whole pixels inside the inset count.
    const float left = std::ceil(q.rect[0] + across), top = std::ceil(q.rect[1] + down);
    const float right = std::floor(q.rect[0] + q.rect[2] - across);
    const float bottom = std::floor(q.rect[1] + q.rect[3] - down);
    // Negated so that a quad too small for the inset, or a NaN, gives an empty band.
    if (!(right > left && bottom > top)) return {};
    return {std::int32_t(left), std::int32_t(top), std::int32_t(right - left), std::int32_t(bottom - top)};
  };
  return {band(corner, side), band(side, corner), body};
}

std::array<std::uint32_t, 2> blurred_size(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t w = std::max(width, 1u), h = std::max(height, 1u);
  // Division rounded up without the overflow that adding 7 first could cause: 1920 by 1081 gives
  // 240 by 136. Sides are at least 1 by now, so the subtraction cannot wrap.
  return {(w - 1) / glass_down + 1, (h - 1) / glass_down + 1};
}

// Two small textures are needed because a pass cannot sample the texture it draws into: the blur
// goes from blurred to blurred across, then back down into blurred.
GlassTargets new_glass_targets(std::uint32_t width, std::uint32_t height) {
  GlassTargets t;
  t.width = std::max(width, 1u);
  t.height = std::max(height, 1u);
  const auto [bw, bh] = blurred_size(t.width, t.height);
  t.scene = new_texture(GpuFormat::Rgba8, t.width, t.height, "scene");
  t.scene_target = new_target(t.scene);
  t.blurred = new_texture(GpuFormat::Rgba8, bw, bh, "blurred");
  t.blurred_target = new_target(t.blurred);
  t.blurred_across = new_texture(GpuFormat::Rgba8, bw, bh, "blurred across");
  t.across_target = new_target(t.blurred_across);
  using enum GlassSource;
  // In the order A, B, C, D that GlassTargets describes; the passes pick a set by its place.
  t.sets = {{
      {Scene, GlassBlurUniform::Across, true},
      {Blurred, GlassBlurUniform::Across, true},
      {BlurredAcross, GlassBlurUniform::Down, true},
      {Blurred, GlassBlurUniform::None, false},
  }};
  return t;
}

Glass new_glass(const Gpu& gpu, std::uint32_t look) {
  Glass g;
  g.look = look;
  for (std::size_t i = 0; i < ui_program_count; ++i) {
    const std::uint32_t kind = ui_program_kinds[i];
    auto ui = new_program(ui_shader_text(true, look, kind), ui_shader_text(false, look, kind), "ui_fs");
    if (!ui) fatal(ui.error().message);
    g.ui[i] = std::move(*ui);
    // Kinds that do not bend leave their ui_lens entry empty, which ui_program tests for.
    if (!lens_bends(look, kind)) continue;
    auto bent = new_program(ui_shader_text(true, look, kind), ui_shader_text(false, look, kind, false, false, true),
                            "ui_fs lens");
    if (!bent) fatal(bent.error().message);
    g.ui_lens[i] = std::move(*bent);
  }
  // The same vertex stage as the glass program's, so it covers the same pixels.
  auto kept = new_program(ui_shader_text(true, look, quad_glass), ui_shader_text(false, look, quad_glass, true),
                          "kept glass");
  if (!kept) fatal(kept.error().message);
  g.ui_kept = std::move(*kept);
  // Only the fragment stage differs from the full program's, so a middle's pixels land where the
  // quad's would.
  for (const std::uint32_t kind : {quad_frost, quad_sheet}) {
    auto middle = new_program(ui_shader_text(true, look, kind), ui_shader_text(false, look, kind, false, true),
                              "ui middle");
    if (!middle) fatal(middle.error().message);
    (kind == quad_frost ? g.ui_frost_middle : g.ui_sheet_middle) = std::move(*middle);
  }
  auto over_frost = new_program(ui_shader_text(true, look, quad_sheet),
                                ui_shader_text(false, look, quad_sheet, false, true, false, false, true),
                                "ui middle over frost");
  if (!over_frost) fatal(over_frost.error().message);
  g.ui_sheet_over_frost = std::move(*over_frost);
  auto shadow = new_program(ui_shader_text(true, look, quad_frost),
                            ui_shader_text(false, look, quad_frost, false, false, false, true), "ui shadow");
  if (!shadow) fatal(shadow.error().message);
  g.ui_frost_shadow = std::move(*shadow);
  g.shrink = backdrop_program(BackdropStage::Shrink, "shrink_fs");
  g.blur = backdrop_program(BackdropStage::Blur, "blur_fs");
  g.copy = backdrop_program(BackdropStage::Copy, "copy_fs");
  g.sampler = new_linear_sampler("backdrop");
  g.blur_across = new_buffer(sizeof(Blur), GpuBufferUse::Upload, "blur across");
  g.blur_down = new_buffer(sizeof(Blur), GpuBufferUse::Upload, "blur down");
  g.blur_weights = new_buffer(sizeof(BlurWeights), GpuBufferUse::Upload, "blur weights");
  g.frost_holes = new_buffer(sizeof(Hole) * max_holes, GpuBufferUse::Upload, "frost holes");
  g.no_vertices = new_empty_layout();
  // Smallest possible targets, so the textures exist before the first frost frame sets a real
  // size.
  g.targets = new_glass_targets(1, 1);
  g.quad_layout = new_instance_layout(quad_attributes());
  g.glyphs = new_texture(GpuFormat::R8, GlyphAtlas::size, GlyphAtlas::size, "glyphs");
  for (std::uint32_t i = 0; i < frame_slots(gpu); ++i)
    g.ui_views.push_back(new_buffer(sizeof(View), GpuBufferUse::Upload, "ui view"));
  // The list must have its length before the next call, which fills the entries it finds and adds
  // none.
  g.ui_quads.resize(frame_slots(gpu));
  new_ui_quad_buffers(g, first_quad_capacity);
  return g;
}

// Reads the View kept by write_ui_view, so that must have run for this frame. An index past the
// end falls back to the last program.
const GpuObject& ui_program(const Glass& glass, std::uint8_t program) {
  const bool lens = glass.ui_view.lens[0] > 0.0f;
  if (lens && program < ui_program_count && glass.ui_lens[program]) return glass.ui_lens[program];
  return glass.ui[std::min<std::size_t>(program, ui_program_count - 1)];
}

// The copy on the CPU side lets later steps look at the View without reading the GPU's buffer.
void write_ui_view(Glass& glass, const View& view) {
  glass.ui_view = view;
  write_records<View>(glass.ui_views[glass.slot], std::span(&view, 1));
}

void upload_glyph_rows(Glass& glass) {
  const std::optional<AtlasUpload> upload = take_dirty_rows(glass.atlas);
  // Set on every call, so a frame with nothing to upload clears the flag of the one before.
  glass.glyphs_written = upload && upload->rows.end > upload->rows.first;
  if (!glass.glyphs_written) return;
  // Full-width rows, first to end - 1: rows 10 to 14 become a region at y 10, 4 high. With one
  // byte a texel the row stride equals the atlas size.
  const GpuRegion region{0, upload->rows.first, GlyphAtlas::size, upload->rows.end - upload->rows.first, 0};
  write_texture(glass.glyphs, region, upload->bytes, GlyphAtlas::size);
}

std::uint32_t grown_quad_capacity(std::uint32_t capacity, std::uint32_t count) {
  if (count <= capacity) return capacity;
  // 600 quads on a capacity of 512 give 1024. A count above 2^31 has no power of two in 32 bits,
  // and std::bit_ceil is undefined there.
  return std::bit_ceil(count);
}

// Each slot's buffer is replaced and nothing is copied over, so quads have to be written after
// this, never before.
void new_ui_quad_buffers(Glass& glass, std::uint32_t capacity) {
  glass.quad_capacity = capacity;
  for (GpuBuffer& buffer : glass.ui_quads)
    buffer = new_buffer(std::uint64_t{capacity} * sizeof(Quad), GpuBufferUse::Upload, "ui quads");
}

void upload_ui_quads(Glass& glass, std::span<const Quad> quads) {
  const auto count = static_cast<std::uint32_t>(quads.size());
  const std::uint32_t capacity = grown_quad_capacity(glass.quad_capacity, count);
  // Growth comes before the write, as the old buffer could not hold the new quads.
  if (capacity != glass.quad_capacity) new_ui_quad_buffers(glass, capacity);
  if (count > 0) write_records<Quad>(glass.ui_quads[glass.slot], quads);
  glass.quad_count = count;
  // The lists are rebuilt from nothing each time. programs has an entry for each quad, while
  // glass_quads and glass_records run in step: entry n of one is the place of the record at n in
  // the other.
  glass.programs.clear();
  glass.glass_quads.clear();
  glass.glass_records.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    glass.programs.push_back(ui_program_of(quads[i].kind));
    if (quads[i].kind != quad_glass) continue;
    glass.glass_quads.push_back(i);
    glass.glass_records.push_back(quads[i]);
  }
}

}  // namespace kelvane

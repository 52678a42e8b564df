/*
 * Builds a fixed panel frame by hand, turns it into quads, draws them through the glass passes
 * over a generated backdrop and reads the pixels back. draw_sample_panel checks the size and hands
 * the frame to draw_panel_frame, which readies the glass and leaves upload, passes and readback to
 * draw_prepared_glass. The Glass is the state they share: build_ui_quads has to run before the
 * backdrop is written, because glass.frost decides where the backdrop goes. Layout stays in points
 * until the dpr turns it into pixels.
 */
#include "ui/glass_sample.h"

#include <array>

#include "render/frame_pixels.h"
#include "render/frame_view.h"
#include "render/glass_passes.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "ui/ui_build.h"
#include "ui/ui_quads.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {
namespace {

constexpr float backdrop_room = 24.0f;  // points of backdrop round the sheet
constexpr float inset = 20.0f;          // points between the sheet's edge and its controls

// The cards' glass and the text's ink in either look.
struct Palette {
  Vec4f control;
  Vec4f control_edge;
  Vec4f ink;
};

// The edge is the look's muted ink; the Light look writes in it too.
Palette palette(bool light) {
  const std::uint32_t muted = theme_colour(palette_for(light), theme_role::muted);
  if (light) return {panel_colour(0xFFFFFF, 0.35f), panel_colour(muted, 0.25f), panel_colour(muted)};
  return {panel_colour(0x10343F, 0.55f), panel_colour(muted, 0.3f),
          panel_colour(theme_colour(depth_palette(), theme_role::ink))};
}

// The sample as the menu would hand it over: a draw list with its sheet, hit regions, a rest on the
// button and a fresh press on the pill.
PanelFrame sample_frame(const SampleLayout& layout, const LookState& look) {
  const bool light = look.light;
  const Palette p = palette(light);
  const float sx = layout.sheet.x, sy = layout.sheet.y;
  PanelFrame frame;
  // The sample's own controls: two that show the rest light, on glass the light looks through.
  ControlRules glass_rules;
  glass_rules.light_passes = true;
  ControlRules lit;
  lit.rest_light = true;
  // These ids tie the frame together: the hit regions, the rest and the press below name the same
  // two controls by them.
  const UiAction button_action{{1, 1}, lit, {}}, pill_action{{2, 1}, lit, {}};
  push_sheet(frame, layout.sheet, look, UiAction{{0, 0}, glass_rules, {}});
  frame.draw.push_back(cmd::Text{"Glass panel", LABEL, sx + inset, sy + 12.0f, p.ink});
  // Positions inside `values` are panel points like the rect, so they carry sx and sy too, and
  // moving a card means moving both. The form 0 card ends at sx + 92 and is centred on sy + 104,
  // so its point (sx + 104, sy + 104) lies 12 to the right at mid height.
  auto card = [&](std::int32_t form, std::array<float, 6> values, PanelRect rect, float radius) {
    frame.draw.push_back(cmd::Card{form, values, rect, radius, p.control, p.control_edge, 0.6f});
  };
  const PanelRect button{sx + inset, sy + 44.0f, 72.0f, 28.0f}, pill{sx + 104.0f, sy + 44.0f, 56.0f, 28.0f};
  card(-1, {}, button, 14.0f);
  card(3, {10.0f, 10.0f, sx + 164.0f, sy + 48.0f, 40.0f, 20.0f}, pill, 14.0f);
  card(0, {14.0f, 10.0f, sx + 104.0f, sy + 104.0f}, {sx + inset, sy + 90.0f, 72.0f, 28.0f}, 10.0f);
  card(1, {10.0f, sx + 128.0f, sy + 128.0f}, {sx + 136.0f, sy + 88.0f, 72.0f, 28.0f}, 10.0f);
  // Where the panel's fish would be drawn: the pane and the ring go over them.
  frame.draw.push_back(cmd::FishPicture{{sx + 228.0f, sy + 130.0f, 1.0f, 1.0f}});
  const GlassTint tint = glass_tint(look);
  frame.draw.push_back(cmd::Control{tint.fill, {sx + 228.0f, sy + 44.0f, 60.0f, 74.0f}, 12.0f,
                                    panel_colour(light ? 0xFFFFFF : 0x10343F, 0.12f), p.control_edge, 1.0f});
  frame.draw.push_back(cmd::Ring{{sx + 250.0f, sy + 20.0f}, 6.0f, {1.0f, 1.0f, 1.0f, 0.9f}, 1.5f});
  frame.hits.push_back({button, button_action});
  frame.hits.push_back({pill, pill_action});
  frame.rest = RestTarget{button_action.id, 0.6f};
  frame.presses.push_back({pill_action.id, 0.3f});
  // Four fifths across the button and half way down: sx + 20 + 57.6 and sy + 44 + 14, so the
  // pointer is inside the control that `rest` names.
  frame.pointer = PanelPoint{button.x + button.w * 0.8f, button.y + button.h / 2};
  return frame;
}

// The casts drop fractions, so the rectangle is snapped to the pixel grid first.
GpuRect pixel_rect(const PanelRect& r, float dpr) {
  const Vec4f s = snap_rect(r, dpr);
  return {std::int32_t(s[0]), std::int32_t(s[1]), std::int32_t(s[2]), std::int32_t(s[3])};
}

}  // namespace

// Does not check the size: below the least height `clear` gets shorter than 40 points and can turn
// negative. At 356 x 256 the sheet is 308 x 208 and `clear` starts at (44, 172), 268 wide and 208
// - 128 - 40 = 40 high.
SampleLayout sample_layout(float width, float height) {
  SampleLayout l;
  l.sheet = {backdrop_room, backdrop_room, width - 2 * backdrop_room, height - 2 * backdrop_room};
  // Measured from the sheet's top; it has to follow the sy + 128 in sample_frame if that card
  // moves.
  const float controls_bottom = 128.0f;  // the chat pointer's tip, the lowest control
  l.clear = {l.sheet.x + inset, l.sheet.y + controls_bottom + inset, l.sheet.w - 2 * inset,
             l.sheet.h - controls_bottom - 2 * inset};
  return l;
}

std::vector<std::uint8_t> backdrop_pixels(std::uint32_t width, std::uint32_t height, SampleBackdrop backdrop) {
  // Zero is transparent black, which the see-through half relies on. Widening to size_t first
  // keeps the product from wrapping at 32 bits.
  std::vector<std::uint8_t> px(std::size_t{width} * height * 4, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* o = &px[(std::size_t{y} * width + x) * 4];
      if (backdrop == SampleBackdrop::Black) {
        o[3] = 255;
        continue;
      }
      // The division rounds down, so at an odd width the bare half is the wider: of 5 columns, 0
      // and 1 get the checker.
      if (backdrop == SampleBackdrop::SeeThrough && x >= width / 2) continue;
      // Squares are 8 pixels whatever the dpr. Pixel (8, 0) gives 1 + 0 and takes the first
      // colour; (8, 8) gives 2 and takes the second.
      const bool odd = ((x / 8) + (y / 8)) % 2 == 1;
      const std::uint32_t c = odd ? 0xE8A040 : 0x2040A0;
      o[0] = std::uint8_t(c >> 16);
      o[1] = std::uint8_t(c >> 8);
      o[2] = std::uint8_t(c);
      o[3] = 255;
    }
  }
  return px;
}

// `backdrop` must hold width * height * 4 bytes with no gaps between rows, and the glass must have
// been prepared for this same size.
Result<std::vector<std::uint8_t>> draw_prepared_glass(Glass& glass, const Gpu& gpu, std::uint32_t width,
                                                      std::uint32_t height, std::span<const std::uint8_t> backdrop) {
  // Width and height are pixels already, hence a dpr of 1.
  auto size = frame_size_check(float(width), float(height), 1.0f, gpu.limits.max_texture_side,
                               gpu.limits.max_buffer_bytes);
  if (!size) return std::unexpected(size.error());
  GpuTexture texture = new_texture(GpuFormat::Rgba8, width, height, "sample");
  GpuTarget target = new_target(texture);
  // As a frame does: the tank goes into the glass's scene when there is frost, else straight on.
  write_texture(glass.frost ? glass.targets.scene : texture, GpuRegion{0, 0, width, height, 0}, backdrop, width * 4);
  draw_glass_passes(glass, target, nullptr);

  std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
  // Rows in the readback buffer may be padded, so its size comes from the check, while `rgba` has
  // room for packed rows only.
  GpuBuffer readback = new_buffer(size->readback_bytes(), GpuBufferUse::Readback, "readback");
  if (auto read = read_back(texture, readback, size->padded_row_bytes, rgba); !read)
    return std::unexpected(read.error());
  unpremultiply(rgba);
  return rgba;
}

Result<std::vector<std::uint8_t>> draw_panel_frame(Glass& glass, UiFonts& fonts, const Gpu& gpu,
                                                   const PanelFrame& frame, std::uint32_t width,
                                                   std::uint32_t height, float dpr, const LookState& look,
                                                   SampleBackdrop backdrop) {
  PanelQuads panel;
  // The frame is in points and width and height are in pixels; `dpr` must be the one that relates
  // them.
  build_ui_quads(glass, panel, fonts, frame, width, height, dpr, look, ViewDials{});
  return draw_prepared_glass(glass, gpu, width, height, backdrop_pixels(width, height, backdrop));
}

Result<SampleFrame> draw_sample_panel(Glass& glass, UiFonts& fonts, const Gpu& gpu, const SampleOptions& options) {
  auto size = frame_size_check(options.width, options.height, options.dpr, gpu.limits.max_texture_side,
                               gpu.limits.max_buffer_bytes);
  if (!size) return std::unexpected(size.error());
  const SampleLayout layout = sample_layout(options.width, options.height);
  // The device check above covers the upper end, this one the lower. The pane ends 288 points into
  // the sheet; 20 of inset and 48 of backdrop make the 356.
  if (options.width < sample_least_width || options.height < sample_least_height)
    return fail("the sample panel needs at least {}x{} points", sample_least_width, sample_least_height);
  const std::uint32_t w = size->w_px, h = size->h_px;

  LookState look;
  look.light = options.light;
  // The look has to agree with the backdrop, since text over a see-through window is drawn with a
  // halo in place of a shadow.
  look.see_through = options.backdrop == SampleBackdrop::SeeThrough;
  auto rgba = draw_panel_frame(glass, fonts, gpu, sample_frame(layout, look), w, h, options.dpr, look,
                               options.backdrop);
  if (!rgba) return std::unexpected(rgba.error());
  SampleFrame frame;
  frame.width = w;
  frame.height = h;
  frame.rgba = std::move(*rgba);
  frame.sheet = pixel_rect(layout.sheet, options.dpr);
  frame.clear = pixel_rect(layout.clear, options.dpr);
  return frame;
}

}  // namespace kelvane

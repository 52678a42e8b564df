#pragma once
// A sample panel for looking at the glass on its own: one sheet of frost with a glass button, a
// pill, a lens, a chat pointer, a pane, a line of text and a ring, over a checker backdrop. The
// developer tool devtools/panel_sample and the glass's golden images draw it.

#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/panel_frame.h"
#include "ui/panel_rect.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {

// What lies behind the panel: 8-pixel squares of two contrasting colours, opaque black, or the
// checker on the left half and the bare desktop (nothing) on the right, as a see-through window.
enum class SampleBackdrop : std::uint8_t { Checker, Black, SeeThrough };

// The least size that holds every control and a clear stretch of 60 x 40 points.
inline constexpr float sample_least_width = 356.0f;
inline constexpr float sample_least_height = 256.0f;

struct SampleOptions {
  float width = 360.0f;  // points
  float height = 260.0f;
  float dpr = 1.0f;
  bool light = false;  // the Light look, else Depth
  SampleBackdrop backdrop = SampleBackdrop::Checker;
};

// The panel's layout in points: 24 points of backdrop round the sheet; `clear` is bare frost at
// least 20 points from any edge or control.
struct SampleLayout {
  PanelRect sheet;
  PanelRect clear;
};
SampleLayout sample_layout(float width, float height);

struct SampleFrame {
  std::uint32_t width = 0;  // pixels
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows packed, top first
  GpuRect sheet;  // pixels
  GpuRect clear;
};

// Draws the glass as prepared over a backdrop (premultiplied RGBA, w x h pixels, top row first) and
// reads the frame back in straight alpha.
Result<std::vector<std::uint8_t>> draw_prepared_glass(Glass& glass, const Gpu& gpu, std::uint32_t width,
                                                      std::uint32_t height, std::span<const std::uint8_t> backdrop);

// The sample's backdrop at w x h pixels, premultiplied.
std::vector<std::uint8_t> backdrop_pixels(std::uint32_t width, std::uint32_t height, SampleBackdrop backdrop);

// Draws a menu panel's frame (w x h pixels at the dpr, in the given look, its text in `fonts`)
// through every glass pass over a backdrop, as the sample is drawn; answers the frame in straight
// alpha. Fails when the GPU fails.
Result<std::vector<std::uint8_t>> draw_panel_frame(Glass& glass, UiFonts& fonts, const Gpu& gpu,
                                                   const PanelFrame& frame, std::uint32_t width,
                                                   std::uint32_t height, float dpr, const LookState& look,
                                                   SampleBackdrop backdrop);

// Draws the sample panel with the glass's look and the options' look, its text in `fonts`, through
// every glass pass. Fails on a size the device cannot draw, or when the GPU fails.
Result<SampleFrame> draw_sample_panel(Glass& glass, UiFonts& fonts, const Gpu& gpu, const SampleOptions& options);

}  // namespace kelvane

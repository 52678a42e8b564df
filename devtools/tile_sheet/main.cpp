// tile_sheet: the species tile card in its states, rarities, flags and spring times, through the
// glass, to a PNG.
//   tile_sheet OUT.png [--light]

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "ui/canvas.h"
#include "menu/cards/species_tile.h"
#include "platform/env.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "ui/panel_sheet.h"
#include "render/png_frame.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace {

using namespace kelvane;

// Builds one panel frame of tiles, has the glass renderer draw it to pixels at the sheet's own
// size and writes them as a PNG. `tile_frame` works down the sheet with a running `y`: two rows of
// rarities, then new tiles, then selected ones, with captions and tiles placed from that `y`.
// `main` settles the look before building the frame, because the colours are taken from it, and
// returns 2 for bad arguments and 1 for a failed step.
constexpr float sheet_width = 960.0f;
constexpr float sheet_height = 720.0f;
constexpr float tile = 64.0f;
// A 64 tile and a gap of 24. The widest row has ten tiles, so its last one runs from 48 + 9 * 88 =
// 840 to 904, inside the sheet's right edge at 944.
constexpr float step = 88.0f;
constexpr float left = 48.0f;

int usage() {
  std::fputs("usage: tile_sheet OUT.png [--light]\n", stderr);
  return 2;
}

int failed(std::string_view message) {
  std::fputs(fmt::format("tile_sheet: {}\n", message).c_str(), stderr);
  return 1;
}

PanelFrame tile_frame(UiFonts& fonts, const LookState& look, std::uint32_t glass_look) {
  PanelFrame frame;
  Canvas canvas{frame, fonts, look, glass_look};
  push_sheet(frame, {16.0f, 16.0f, sheet_width - 32.0f, sheet_height - 32.0f}, look, PanelAction{act::Panel{}});
  const Vec4f glass = glass_tint(look).fill;
  const Vec4f ink = role_colour(canvas, theme_role::muted);
  constexpr std::array<std::string_view, 5> rarities{"common", "uncommon", "rare", "epic", "legendary"};

  float y = 64.0f;
  const auto caption = [&](std::string text, float top) { push_text(canvas, std::move(text), left, top, ink, LABEL); };
  const auto row_of_rarities = [&](std::string text, TileState state) {
    caption(std::move(text), y - 36.0f);
    for (std::uint8_t r = 0; r < 5; ++r) {
      for (int in = 1; in >= 0; --in) {
        // Each rarity takes two columns, in before out: rarity 2 stands at 48 + 4 * 88 = 400 and
        // 48 + 5 * 88 = 488.
        const float x = left + step * static_cast<float>(2 * r + (1 - in));
        draw_species_tile(canvas, SpeciesTile{{x, y, tile, tile}, r, state, {}, in == 1, false, glass, false, 0.0f});
      }
      push_text(canvas, std::string(rarities[r]), left + step * static_cast<float>(2 * r), y + tile + 8.0f, ink);
    }
    // Leaves room for the names under this row and for the next caption, 36 above its tiles: `y`
    // goes 64, 208, 352.
    y += tile + 80.0f;
  };
  row_of_rarities("PLAIN: IN, OUT", TileState::Plain);
  row_of_rarities("FAINT: IN, OUT", TileState::Faint);

  caption("NEW: PLAIN IN, PLAIN OUT, SELECTED IN", y - 36.0f);
  // Reaches 8 past the third tile on both sides: x 216 to 296 for a tile at 224 to 288. The
  // selected tile is given the same rectangle that is drawn here, so the two stay in step.
  const PanelRect new_band{left + 2.0f * step - 8.0f, y + tile + 24.0f, tile + 16.0f, 24.0f};
  push_draw(frame, cmd::GlassRect{new_band, role_colour(canvas, theme_role::accent, 0.12f), {}, 0.0f, 12.0f});
  draw_species_tile(canvas, SpeciesTile{{left, y, tile, tile}, 1, TileState::Plain, {}, true, true, glass, false, 0.0f});
  draw_species_tile(canvas, SpeciesTile{{left + step, y, tile, tile}, 1, TileState::Plain, {}, false, true, glass, false, 0.0f});
  draw_species_tile(canvas, SpeciesTile{{left + 2.0f * step, y, tile, tile}, 1, TileState::Selected, new_band, true, true,
                                        glass, false, 0.0f});
  y += tile + 100.0f;

  y += 24.0f;
  caption("SELECTED: 0, 0.1, 0.3, 0.9 S, SETTLED", y - 64.0f);
  // One band shared by the five selected tiles. `y` is 540 by now, so it spans 628 to 652.
  const PanelRect band{left - 8.0f, y + tile + 24.0f, 5.0f * step, 24.0f};
  push_draw(frame, cmd::GlassRect{band, role_colour(canvas, theme_role::accent, 0.12f), {}, 0.0f, 12.0f});
  constexpr std::array<float, 4> times{0.0f, 0.1f, 0.3f, 0.9f};
  // Goes one pass past the end of `times`: the fifth tile is the settled one, with `running`
  // false, so `times[i]` is not read for it and its label is "off".
  for (std::size_t i = 0; i <= times.size(); ++i) {
    const float x = left + step * static_cast<float>(i);
    const bool running = i < times.size();
    const float t = running ? times[i] : 0.0f;
    draw_species_tile(canvas, SpeciesTile{{x, y, tile, tile}, 2, TileState::Selected, band, true, false, glass, running, t});
    push_text(canvas, running ? fmt::format("{} s", t) : std::string("off"), x, y - 28.0f, ink);
  }
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return usage();
  const std::string out(argv[1]);
  bool light = false;
  if (argc == 3) {
    if (std::string_view(argv[2]) != "--light") return usage();
    light = true;
  }
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return failed(gpu.error().message);
  Glass glass = new_glass(*gpu, glass_look_of(read_env("GLASS3D")));
  UiFonts fonts = load_ui_fonts({});
  LookState look;
  look.light = light;
  // Takes the look number from the glass that will draw the frame, so both use the same one.
  const PanelFrame frame = tile_frame(fonts, look, glass.look);
  const auto w = static_cast<std::uint32_t>(sheet_width), h = static_cast<std::uint32_t>(sheet_height);
  auto rgba = draw_panel_frame(glass, fonts, *gpu, frame, w, h, 1.0f, look, SampleBackdrop::Checker);
  if (!rgba) return failed(rgba.error().message);
  if (auto written = write_png_frame(out, w, h, *rgba); !written) return failed(written.error().message);
  return 0;
}

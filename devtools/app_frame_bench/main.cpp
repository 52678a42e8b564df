// app_frame_bench: the CPU side of one frame of the windowed game with 100 fish in a 1280 x 720
// tank: the world's step, the closed menu's panel, the fish sprites and the panel's quads; nothing
// reaches the GPU. At 30 frames a second 1 ms is 3 % of a core.

#include <benchmark/benchmark.h>

#include "menu/menu_panel.h"
#include "ui/ui_build.h"
#include "scene/fish_sprites.h"
#include "school/seeded_school.h"
#include "school/step.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"

namespace {

using namespace kelvane;

void app_frame_cpu(benchmark::State& state) {
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  World world = test::seeded_school({.seed = 7, .fish = 100});
  for (int i = 0; i < 300; ++i) step_simulation(world, 1.0f / 60.0f, tuning);
  MenuState menu;
  PanelInputs inputs;
  UiFonts fonts = load_ui_fonts({});
  LookState look;
  GlyphAtlas atlas;
  PanelQuads quads;
  FrameSprites sprites;
  SpriteScene scene;
  const QuadContext context{1.0f, glass_look_liquid, look};
  for (auto _ : state) {
    step_simulation(world, 1.0f / 30.0f, tuning);
    PanelFrame panel = build_menu_panel(world, menu, inputs, fonts, look, glass_look_liquid);
    build_sprites(world, scene, sprites);
    build_panel_quads(quads, fonts, atlas, panel, context, 1280, 720);
    benchmark::DoNotOptimize(sprites.sprites.data());
    benchmark::DoNotOptimize(quads.quads.data());
  }
  state.counters["fish"] = static_cast<double>(world.fish.size());
}
BENCHMARK(app_frame_cpu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

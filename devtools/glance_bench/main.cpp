// glance_bench: the fish glance's step over 800 fish and the two glance cards' draws.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "menu/cards/catch_card.h"
#include "menu/cards/glance.h"
#include "menu/cards/glance_card.h"
#include "menu/menu_state.h"
#include "school/world.h"
#include "species/species_table.h"
#include "text/fonts.h"
#include "menu/panel_action.h"

namespace {

using namespace kelvane;

constexpr int school = 800;

// 800 trout in the tank, each tracked by focus below full, the trout caught.
World full_tank() {
  World world = new_world(1600.0f, 1000.0f, 7);
  const std::uint64_t trout = *find_species("trout");
  for (int i = 0; i < school; ++i) {
    Fish fish;
    fish.key = "trout/fish-" + std::to_string(i);
    fish.species = trout;
    fish.id = static_cast<std::uint32_t>(i + 1);
    // Forty columns by twenty rows, 40 and 50 units apart: the last fish, i = 799, is at column
    // 39, row 19, or (1560, 950), still inside the 1600 by 1000 world.
    fish.pos = {float(i % 40) * 40.0f, float(i / 40) * 50.0f};
    FocusEntry entry;
    entry.id = fish.id;
    entry.level = 0.5f;
    // The size before the push is the slot the entry is about to take, so this line has to stay
    // ahead of push_back; after it, each id would point one past its own entry.
    world.tracker.index[fish.id] = world.tracker.entries.size();
    world.tracker.entries.push_back(entry);
    world.fish.push_back(std::move(fish));
  }
  world.tracker.active = true;
  return world;
}

void BM_UpdateGlanceSearching(benchmark::State& state) {
  World world = full_tank();
  MenuState menu;
  const std::vector<std::uint64_t> caught{*find_species("trout")};
  for (auto _ : state) {
    // The pointer rests exactly on fish 250 (column 10, row 6). The menu and the world are kept
    // from one iteration to the next, so each step carries on from the state the last one left.
    update_glance(menu, 1.0f / 60.0f, Vec2{400.0f, 300.0f}, {}, world, {caught, 0.6f});
    benchmark::DoNotOptimize(world.glance_key);
  }
}
BENCHMARK(BM_UpdateGlanceSearching);

void BM_UpdateGlanceOpen(benchmark::State& state) {
  World world = full_tank();
  MenuState menu;
  const std::vector<std::uint64_t> caught{*find_species("trout")};
  const Fish& last = world.fish.back();
  GlanceState glance;
  glance.key = last.key;
  glance.species = last.species;
  glance.pos = last.pos;
  glance.clock = 0.5f;
  glance.radius = 30.0f;
  // Forty equal regions in the top left corner. The pointer is at the last fish, (1560, 950), so
  // it is inside none of them.
  const std::vector<HitRegion> hits(40, HitRegion{{0.0f, 0.0f, 10.0f, 10.0f}, PanelAction{act::HoverCog{}}});
  for (auto _ : state) {
    // Put back before each step so that every iteration starts from the same card at clock 0.5;
    // otherwise the clock could run on and later iterations would time another moment. The copy is
    // part of the measured time.
    menu.glance.card = glance;
    update_glance(menu, 1.0f / 60.0f, last.pos, hits, world, {caught, 0.6f});
    benchmark::DoNotOptimize(menu.glance.card);
  }
}
BENCHMARK(BM_UpdateGlanceOpen);

PanelInputs window() {
  PanelInputs in;
  in.width = 1600.0f;
  in.height = 1000.0f;
  return in;
}

void BM_DrawFishGlance(benchmark::State& state) {
  UiFonts fonts = load_ui_fonts({});
  GlanceState glance;
  glance.key = "clownfish/fish-0";
  glance.species = *find_species("clownfish");
  glance.pos = {400.0f, 400.0f};
  glance.clock = 0.8f;
  glance.radius = 30.0f;
  GlanceCardSetting setting;
  setting.school_count = 3;
  for (auto _ : state) {
    // A new frame each time, so the draw list starts empty instead of growing with the iterations.
    // The fonts are loaded once, outside the timing.
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    draw_fish_glance(canvas, glance, window(), setting);
    benchmark::DoNotOptimize(frame.draw.data());
  }
}
BENCHMARK(BM_DrawFishGlance);

void BM_DrawCatchGlance(benchmark::State& state) {
  UiFonts fonts = load_ui_fonts({});
  Landing landing;
  landing.form_for = 0.5f;
  landing.pop_delay = 0.1f;
  landing.fade_for = 0.45f;
  SizeLabel card = size_label({*find_species("kingfish"), Variant::Normal}, 400.0f, 400.0f, 809, std::nullopt, 34.0f, 0);
  card.new_fish = true;
  // Argument 0 times a card 3 s old in the default mode; argument 1 times one 0.9 s old that
  // follows its fish, with the centre and radius that size_label was given above.
  card.age = state.range(0) == 0 ? 3.0f : 0.9f;
  CardMode mode;
  if (state.range(0) != 0) {
    mode.kind = CardMode::Kind::Following;
    mode.visibility = 1.0f;
    mode.centre = {400.0f, 400.0f};
    mode.radius = 34.0f;
  }
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    draw_catch_glance(canvas, card, mode, landing, window(), false, false);
    benchmark::DoNotOptimize(frame.draw.data());
  }
}
BENCHMARK(BM_DrawCatchGlance)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

// marks_bench: placing the catch lab's labels, and the lab overlay of 20 fish.

#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "menu/tank_overlays.h"
#include "school/world.h"
#include "species/species_table.h"
#include "text/fonts.h"

namespace {

using namespace kelvane;

constexpr int labels = 20;

PanelInputs window() {
  PanelInputs in;
  in.width = 1600.0f;
  in.height = 1000.0f;
  return in;
}

// Twenty fish in two close rows, so the labels crowd each other.
Vec2 fish_at(int i) { return {300.0f + float(i % 10) * 90.0f, 400.0f + float(i / 10) * 70.0f}; }

// The obstacles a frame starts from: Zazirav's glass and three hint lines.
std::vector<PanelRect> start_obstacles() {
  return {{600.0f, 100.0f, 320.0f, 160.0f}, {500.0f, 904.0f, 600.0f, 24.0f}, {500.0f, 932.0f, 600.0f, 24.0f},
          {500.0f, 960.0f, 600.0f, 24.0f}};
}

// With remembered false each entry of places stays empty, so both benchmarks time the same loop
// and differ only in what it is handed.
void place(benchmark::State& state, bool remembered) {
  const PanelInputs in = window();
  std::vector<std::optional<LabelPlace>> places(labels);
  // Seeds one place per label before the clock starts, against the start obstacles alone. The
  // timed loop only reads places, so each pass begins from the same memory.
  if (remembered) {
    std::vector<PanelRect> obstacles = start_obstacles();
    for (int i = 0; i < labels; ++i)
      places[i] = place_lab_label(std::to_string(i), fish_at(i), 160.0f, 52.0f, obstacles, std::nullopt, in).place;
  }
  for (auto _ : state) {
    // Built anew on each pass, since the next line adds twenty boxes that would otherwise pile up.
    std::vector<PanelRect> obstacles = start_obstacles();
    // The boxes of all the fish go in before the first label is placed, so label 0 is already
    // placed with fish 19 in the list. Fish 0 at (300, 400) gives the box (280, 380, 40, 40).
    for (int i = 0; i < labels; ++i) obstacles.push_back({fish_at(i).x - 20.0f, fish_at(i).y - 20.0f, 40.0f, 40.0f});
    for (int i = 0; i < labels; ++i) {
      LabelSpot spot = place_lab_label(std::to_string(i), fish_at(i), 160.0f, 52.0f, obstacles, places[i], in);
      benchmark::DoNotOptimize(spot);
    }
  }
}

void BM_PlaceTwentyLabels(benchmark::State& state) { place(state, false); }
void BM_PlaceTwentyRememberedLabels(benchmark::State& state) { place(state, true); }

void BM_LabOverlayOfTwentyFish(benchmark::State& state) {
  World world = new_world(1600.0f, 1000.0f, 3);
  Tune tune;
  tune.zone = 30.0f;
  tune.ring_size = 60.0f;
  PanelInputs in = window();
  in.tuning = &tune;
  MenuState menu;
  LabOverlay lab;
  lab.hints = LabHints::Running;
  lab.rings = true;
  lab.bring_in = "kingfish \u00b7 own pattern";
  // The inputs keep only the address, so entries added to lab below are still seen, and lab and
  // tune must outlive the loop.
  in.lab_overlay = &lab;
  const std::uint64_t trout = *find_species("trout");
  for (int i = 0; i < labels; ++i) {
    Fish fish;
    // The hex escape ends before the w, which is no hex digit, so the key begins with the single
    // byte 0x1F. The lab entry below carries the same key as its fish.
    fish.key = "\x1Fwild/trout-" + std::to_string(i);
    fish.species = trout;
    fish.pos = fish_at(i);
    fish.drawn = fish.pos;
    fish.presence = 1.0f;
    world.fish.push_back(fish);
    lab.entries.push_back({fish.key, "trout", "first", "glide", 10.0f});
  }
  UiFonts fonts = load_ui_fonts({});
  for (auto _ : state) {
    // A new frame per pass keeps the draw list from growing.
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}, glass_look_liquid};
    draw_lab_overlays(canvas, world, menu, in, {});
    benchmark::DoNotOptimize(frame.draw.data());
  }
}

BENCHMARK(BM_PlaceTwentyLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceTwentyRememberedLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabOverlayOfTwentyFish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

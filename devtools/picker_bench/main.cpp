// picker_bench: one frame's fish picker work with every wild species caught: the column's height,
// its rows and the host page's filtered list (the entries built three times), then the column drawn.

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "menu/canvas.h"
#include "menu/picker_column.h"
#include "menu/showcase_draw.h"
#include "species/packs.h"
#include "text/fonts.h"

namespace {

using namespace kelvane;

struct AllCaught {
  Collection collection;
  std::vector<std::uint64_t> school;
  Cast cast;
  PickerState state;
};

AllCaught all_caught() {
  AllCaught a;
  std::vector<std::uint64_t> caught;
  std::uint64_t time = 1;
  for (const WildSpecies& w : builtin_wild_pool()) {
    record_catch(a.collection, w.species, Variant::Normal, time++);
    caught.push_back(w.species);
  }
  std::ranges::sort(caught);
  a.cast = build_cast(load_builtin_packs(), caught, {});
  a.state.chips = {PickChip::Reef, PickChip::TheDeep, PickChip::Rare};
  return a;
}

void BM_PickerFrame(benchmark::State& state) {
  const AllCaught a = all_caught();
  UiFonts fonts = load_ui_fonts({});
  const CollectionPage page{a.collection, {}, builtin_wild_pool(), a.school, a.cast.owned};
  const PickerInputs in{a.state, a.cast, page, std::nullopt, {}};
  state.counters["caught"] = static_cast<double>(a.cast.caught.size());
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    const float height = picker_page_height(canvas, in, false);
    const std::vector<ShowcaseRow> rows = build_picker_page(canvas, in, false, picker_content_width);
    const std::vector<PickerEntry> shown = filter_picker_entries(picker_entries(in, false), in.filter());
    benchmark::DoNotOptimize(height);
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_PickerFrame);

void BM_PickerColumnDrawn(benchmark::State& state) {
  const AllCaught a = all_caught();
  UiFonts fonts = load_ui_fonts({});
  const CollectionPage page{a.collection, {}, builtin_wild_pool(), a.school, a.cast.owned};
  const PickerInputs in{a.state, a.cast, page, std::nullopt, {}};
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    draw_picker_column(canvas, in, false, {0.0f, 0.0f, picker_column_width, 800.0f}, 0.0f);
    benchmark::DoNotOptimize(frame.draw.data());
  }
}
BENCHMARK(BM_PickerColumnDrawn);

}  // namespace

BENCHMARK_MAIN();

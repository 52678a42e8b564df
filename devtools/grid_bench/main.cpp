// grid_bench: the Collection's Grid tab over --stock's collection at a content width of 712 (an
// 800-point window's panel): its items built, then every row drawn.

#include <vector>

#include <benchmark/benchmark.h>

#include "catch/wild_pool.h"
#include "ui/canvas.h"
#include "menu/pages/grid_row.h"
#include "record/stock.h"
#include "text/fonts.h"
#include "theme/palette.h"

namespace {

using namespace kelvane;

constexpr float content_width = 712.0f;

// Times the building alone. The stock, page and fonts are made once before the loop, while the
// frame, canvas and actions are new in each iteration, so nothing gathered by one build is carried
// into the next.
void BM_GridTabBuilt(benchmark::State& state) {
  const Stock stock = stock_collection(builtin_wild_pool());
  const std::vector<std::uint64_t> school;
  const CollectionPage page{stock.collection, stock.catch_log, builtin_wild_pool(), school, {}};
  UiFonts fonts = load_ui_fonts({});
  for (auto _ : state) {
    PanelFrame frame;
    const Canvas canvas{frame, fonts, LookState{}};
    PageActions actions;
    const std::vector<PageItem> items =
        grid_tab_items(actions, canvas, page, CollectionSort::Depth, content_width, 600.0f);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_GridTabBuilt);

// The same build with the same arguments, followed by the drawing, so the difference between the
// two benchmarks is roughly what drawing the rows costs. Keep their setups alike or that
// comparison is lost.
void BM_GridTabBuiltAndDrawn(benchmark::State& state) {
  const Stock stock = stock_collection(builtin_wild_pool());
  const std::vector<std::uint64_t> school;
  const CollectionPage page{stock.collection, stock.catch_log, builtin_wild_pool(), school, {}};
  UiFonts fonts = load_ui_fonts({});
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    PageActions actions;
    const std::vector<PageItem> items =
        grid_tab_items(actions, canvas, page, CollectionSort::Depth, content_width, 600.0f);
    float top = 0.0f;
    for (const PageItem& item : items) {
      // Items of other kinds are neither drawn nor given room: top grows only by the heights of
      // grid rows, so these are stacked from 0 without gaps. Every grid row is drawn, however far
      // down it falls.
      if (item.kind != PageItemKind::GridRow) continue;
      draw_grid_row(canvas, 24.0f, top, content_width, item.count, item.tier,
                    role_colour(canvas, tier_roles[item.tier]), item.tiles);
      top += item.height;
    }
    benchmark::DoNotOptimize(frame.draw.data());
  }
}
BENCHMARK(BM_GridTabBuiltAndDrawn);

}  // namespace

BENCHMARK_MAIN();

// card_bench: a whole fish card laid out and drawn, with its facts and 200 logged lengths.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "collection/collection_page.h"
#include "collection/tile_details.h"
#include "ui/canvas.h"
#include "menu/cards/fish_card.h"
#include "species/species_table.h"
#include "text/fonts.h"

namespace {

using namespace kelvane;

// Time of the first catch; the later ones follow 600 apart.
constexpr std::uint64_t day = 1792108800;

// The trout caught 200 times over a few colours, each catch logged with its length.
struct Caught {
  Collection collection;
  std::vector<CatchLogEntry> log;
  std::vector<std::uint64_t> school;
  std::vector<std::uint64_t> owned;
};

// Builds the fixture so the collection and the log tell the same story: each pass records one
// catch in both, with the same colour and time.
Caught caught_trout() {
  Caught c;
  const std::size_t trout = *find_species("trout");
  for (std::uint32_t i = 0; i < 200; ++i) {
    // Sevens are tested first, so i = 77, a multiple of both, is Albino. Over 200 catches that
    // gives 29 Albino, 16 Xanthic and 155 Normal.
    const Variant colour = i % 7 == 0 ? Variant::Albino : (i % 11 == 0 ? Variant::Xanthic : Variant::Normal);
    record_catch(c.collection, trout, colour, day + i * 600);
    std::string key(species(trout).slug);
    if (colour == Variant::Albino) key += "--alb";
    if (colour == Variant::Xanthic) key += "--xan";
    // Lengths stay within 300 to 799 and none repeats, as 37 and 500 share no factor: i = 14 gives
    // 518 % 500 = 18, so 318.
    c.log.push_back({key, day + i * 600, 300 + (i * 37) % 500});
  }
  c.school.assign(12, trout);
  c.owned = {trout};
  return c;
}

void card(benchmark::State& state, float width, float height) {
  const Caught c = caught_trout();
  UiFonts fonts = load_ui_fonts({});
  const CollectionPage page{c.collection, c.log, builtin_wild_pool(), c.school, c.owned};
  const std::size_t trout = *find_species("trout");
  for (auto _ : state) {
    // A new frame each pass keeps the draw list from growing across iterations.
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    const TileDetails details = *tile_details(page, trout);
    float top = 0.0f;
    // Rows are stacked downwards, each starting where the heights before it end.
    for (const CardRow& row : layout_fish_card(canvas, details, width, height)) {
      const float h = card_row_height(row);
      draw_card_row(canvas, details, row, {0.0f, top, width, h}, 0.0f, width);
      top += h;
    }
    benchmark::DoNotOptimize(frame.draw.data());
  }
}

void BM_WideCard(benchmark::State& state) { card(state, 1232.0f, 1052.0f); }
BENCHMARK(BM_WideCard);

void BM_StackedCard(benchmark::State& state) { card(state, 432.0f, 752.0f); }
BENCHMARK(BM_StackedCard);

}  // namespace

BENCHMARK_MAIN();

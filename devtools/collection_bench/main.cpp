// collection_bench: how long the collection grid's sort of all 108 tiles takes against a full
// collection, how long the catch log's whole-file save of 20,000 entries takes (and the frame's share
// of it through the saver), and how long the dive view's layout and its filter sheet take over the
// made-up stock.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/catch_log_file.h"
#include "collection/collection.h"
#include "collection/collection_sort.h"
#include "menu/pages/dive_view.h"
#include "menu/pages/filter_sheet.h"
#include "platform/file_saver.h"
#include "record/stock.h"
#include "text/fonts.h"
#include "species/variants.h"

namespace {

using namespace kelvane;

// 650 entries: every species caught plain and in four colours, two foreign keys, every species seen.
Collection full_collection() {
  Collection c;
  for (std::size_t s = 0; s < species_count; ++s) {
    for (Variant v : {Variant::Normal, Variant::Albino, Variant::Melanistic, Variant::Leucistic, Variant::Xanthic})
      c.caught.push_back({variant_key(s, v), 1792108800 + (s * 7919) % 100000, static_cast<std::uint32_t>(s % 9 + 1)});
    c.seen.push_back({std::string(species(s).slug), static_cast<std::uint32_t>(s % 5 + 1)});
  }
  c.caught.push_back({"no-such-fish", 1, 1});
  c.caught.push_back({"koi--bad", 1, 1});
  return c;
}

void sort_all_tiles(benchmark::State& state) {
  const auto order = static_cast<CollectionSort>(state.range(0));
  const Collection collection = full_collection();
  std::vector<GridTile> input;
  for (std::size_t s = 0; s < species_count; ++s) input.push_back(GridTile{.species = (s * 37) % species_count});
  for (auto _ : state) {
    std::vector<GridTile> tiles = input;
    sort_tiles(order, tiles, collection);
    benchmark::DoNotOptimize(tiles.data());
  }
  state.SetLabel(std::string(collection_sort_label(order)) + ", 108 tiles, " +
                 std::to_string(collection.caught.size() + collection.seen.size()) + " entries");
}
BENCHMARK(sort_all_tiles)->DenseRange(1, 4);

std::vector<CatchLogEntry> full_log() {
  std::vector<CatchLogEntry> log;
  for (std::size_t i = 0; i < catch_log_max_entries; ++i)
    log.push_back({variant_key(i % species_count, static_cast<Variant>(i % 6)), 1792108800 + i * 3600,
                   static_cast<std::uint32_t>(100 + i % 5000)});
  return log;
}

void catch_log_as_text(benchmark::State& state) {
  const std::vector<CatchLogEntry> log = full_log();
  for (auto _ : state) benchmark::DoNotOptimize(catch_log_text(log));
  state.SetLabel("20000 entries");
}
BENCHMARK(catch_log_as_text);

void save_catch_log(benchmark::State& state) {
  const std::vector<CatchLogEntry> log = full_log();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvane-collection-bench";
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    if (!write_catch_log(folder / "catches", log)) state.SkipWithError("the save failed");
  }
  state.SetLabel("20000 entries, with the file synced");
  std::filesystem::remove_all(folder);
}
BENCHMARK(save_catch_log)->Unit(benchmark::kMillisecond);

// The frame's share of the same save through the window's saver: the text made and handed over,
// while the saver's thread syncs the newest snapshot.
void hand_catch_log_to_saver(benchmark::State& state) {
  const std::vector<CatchLogEntry> log = full_log();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvane-collection-bench";
  std::filesystem::create_directories(folder);
  {
    FileSaver saver;
    for (auto _ : state) saver.save({folder / "catches", catch_log_text(log)});
    saver.drain();
    if (!saver.take_failures().empty()) state.SkipWithError("a save failed");
  }
  state.SetLabel("20000 entries, synced on the saver's thread");
  std::filesystem::remove_all(folder);
}
BENCHMARK(hand_catch_log_to_saver)->Unit(benchmark::kMillisecond);

}  // namespace

// The stock's fonts are loaded once; the figures are of warm frames (species frames built).
UiFonts& bench_fonts() {
  static UiFonts fonts = load_ui_fonts({});
  return fonts;
}

void dive_view_stock(benchmark::State& state) {
  const auto order = static_cast<CollectionSort>(state.range(0));
  const std::span<const WildSpecies> pool = builtin_wild_pool();
  const Stock stock = stock_collection(pool);
  const CollectionPage page{stock.collection, stock.catch_log, pool, {}, {}};
  const LookState look;
  std::size_t cells = 0;
  for (auto _ : state) {
    const DiveLayout layout = build_dive_view(page, order, 752.0f, bench_fonts(), look);
    cells = layout.cells.size();
    benchmark::DoNotOptimize(layout.height);
  }
  state.SetLabel(std::string(collection_sort_label(order)) + ", stock, 752 points, " + std::to_string(cells) + " cells");
}
BENCHMARK(dive_view_stock)->DenseRange(0, 4);

void filter_sheet_stock(benchmark::State& state) {
  const std::span<const WildSpecies> pool = builtin_wild_pool();
  const Stock stock = stock_collection(pool);
  const CollectionPage page{stock.collection, stock.catch_log, pool, {}, {}};
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, bench_fonts(), LookState{}};
    build_filter_sheet(canvas, page, CollectionSort::Depth, {24.0f, 80.0f, 256.0f, 1000.0f}, 0.0f);
    benchmark::DoNotOptimize(frame.draw.size());
  }
  state.SetLabel("stock, the whole column in view");
}
BENCHMARK(filter_sheet_stock);

BENCHMARK_MAIN();

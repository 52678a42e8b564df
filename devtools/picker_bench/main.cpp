// picker_bench: one frame's fish picker work with every wild species caught: the column's height,
// its rows and the host page's filtered list (the entries built three times), then the column drawn;
// and a host page's rarity headers and species strips of them all, drawn.

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "ui/canvas.h"
#include "menu/cards/picker_column.h"
#include "menu/cards/showcase_draw.h"
#include "species/packs.h"
#include "text/fonts.h"

namespace {

using namespace kelvane;

// Three benchmarks share one fixture, which all_caught() builds afresh for each of them before its
// timed loop. The fixture goes into a CollectionPage and then PickerInputs, from which the picker
// functions work out heights, rows and entries. Each timed pass starts with a new PanelFrame and
// Canvas, so nothing drawn piles up from pass to pass, and the results go to DoNotOptimize so that
// the compiler keeps the work.
struct AllCaught {
  Collection collection;
  // Stays empty: all_caught() puts nothing here, so the pages are made with no school species.
  std::vector<std::uint64_t> school;
  Cast cast;
  PickerState state;
};

AllCaught all_caught() {
  AllCaught a;
  std::vector<std::uint64_t> caught;
  // Goes up by one a catch, so no two catches share a time and the log runs in pool order.
  std::uint64_t time = 1;
  for (const WildSpecies& w : builtin_wild_pool()) {
    record_catch(a.collection, w.species, Variant::Normal, time++);
    caught.push_back(w.species);
  }
  // The pool need not be in species order; build_cast gets the list ascending.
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
    // The rows are laid out to the content width, while the drawing benchmark below passes the
    // column's width.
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

// A host page's showcase of every caught species: a rarity header per tier and strips of nine
// tiles, the first strip carrying the card of its first species; all of it drawn.
void BM_ShowcaseStripsDrawn(benchmark::State& state) {
  const AllCaught a = all_caught();
  UiFonts fonts = load_ui_fonts({});
  const CollectionPage page{a.collection, {}, builtin_wild_pool(), a.school, a.cast.owned};
  const PickerInputs in{a.state, a.cast, page, std::nullopt, {}};
  // Rows are built once, ahead of the timed loop, so only spacing and drawing are measured.
  std::vector<ShowcaseRow> rows;
  const std::vector<PickerEntry> entries = picker_entries(in, false);
  // Covers rarities 0 to 4; an entry with a higher rarity would get no row.
  for (std::uint8_t tier = 0; tier < 5; ++tier) {
    std::vector<PickerEntry> of_tier;
    for (const PickerEntry& e : entries)
      if (e.rarity == tier) of_tier.push_back(e);
    if (of_tier.empty()) continue;
    rows.emplace_back(row::RarityHeader{of_tier.size(), of_tier.size(), tier});
    // Steps through the tier nine at a time: 20 entries give strips starting at 0, 9 and 18,
    // holding 9, 9 and 2 tiles.
    for (std::size_t first = 0; first < of_tier.size(); first += 9) {
      row::SpeciesStrip strip;
      for (std::size_t i = first; i < std::min(first + 9, of_tier.size()); ++i) {
        const PickerEntry& e = of_tier[i];
        // Tiles sit 88 points apart from the strip's own left, so the ninth starts at 704.
        strip.strip.push_back({e.species, e.count, e.rarity, e.in, e.is_new, 88.0f * static_cast<float>(i - first)});
      }
      strip.card_species = of_tier[first].species;
      strip.caught = of_tier[first].caught;
      strip.in = true;
      strip.count = 1;
      // Each tier's first strip is open, not just the first of the page; the others in the tier
      // are strips only.
      strip.card_mode = first == 0 ? StripCard::Open : StripCard::StripOnly;
      strip.strip_height = 100.0f;
      rows.push_back(std::move(strip));
    }
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}};
    float top = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The gap depends on the row above, and the first row has none, hence the null. The gap lies
      // above the row, so top moves on by gap and height together.
      const RowSpacing s = showcase_row_spacing(rows[i], i ? &rows[i - 1] : nullptr);
      draw_showcase_row(canvas, {0.0f, top + s.gap, 824.0f, s.height}, 12.0f, 812.0f, rows[i]);
      top += s.gap + s.height;
    }
    benchmark::DoNotOptimize(frame.draw.data());
  }
}
BENCHMARK(BM_ShowcaseStripsDrawn);

}  // namespace

BENCHMARK_MAIN();

// panel_bench: how long the panel's quad build takes for a busy settings page, how long the
// widgets take to build the widget gallery's frame, and how long the open panel's frame takes, on
// the settings and on the Lab page; one frame of the pointer over 300 hit regions; and Zazirav's tour.

#include <string>

#include <benchmark/benchmark.h>

#include "menu/edge_scroll.h"
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_draw.h"
#include "menu/menu_panel.h"
#include "menu/panel_sprites.h"
#include "menu/panel_pointer.h"
#include "panel_samples.h"
#include "widget_gallery.h"
#include "ui/panel_sheet.h"
#include "ui/ui_build.h"
#include "menu/panel_action.h"

namespace {

using namespace kelvane;

constexpr int controls = 40;
constexpr int glyphs = 1500;

// A sheet with `controls` buttons in two columns, each with its hit region and a label, and body
// text filling up the rest of the glyphs; no spaces, so every character is a glyph.
PanelFrame busy_panel() {
  PanelFrame frame;
  LookState look;
  push_sheet(frame, {20, 20, 760, 1040}, look, PanelAction{act::Panel{}});
  const Vec4f label_ink{0.85f, 0.95f, 0.92f, 1.0f};
  int drawn = 0;
  for (int i = 0; i < controls; ++i) {
    PanelRect rect{40.0f + 370.0f * static_cast<float>(i % 2), 60.0f + 48.0f * static_cast<float>(i / 2), 340, 40};
    frame.controls.push_back(rect);
    push_draw(frame, cmd::GlassRect{rect, {1, 1, 1, 0.1f}, {1, 1, 1, 0.2f}, 1, 12});
    std::string label = std::to_string(100 + i);
    label.insert(0, "Setting");
    push_draw(frame, cmd::Text{label, BODY, rect.x + 12, rect.y + 8, label_ink});
    frame.hits.push_back({rect, PanelAction{act::Tile{static_cast<std::uint64_t>(i)}}});
    drawn += 10;
  }
  const std::string line = "Zaziravswimspasttheglassandtheschoolturnstofollowhim";  // 52 glyphs
  float top = 1040;
  PanelGroup group;
  group.kind = 2;
  group.rect = {40, 1000, 700, 40};
  group.range.first = frame.draw.size();
  while (drawn < glyphs) {
    std::size_t n = std::min<std::size_t>(line.size(), static_cast<std::size_t>(glyphs - drawn));
    push_draw(frame, cmd::Text{line.substr(0, n), BODY, 40, top, label_ink});
    drawn += static_cast<int>(n);
    top += 24;
  }
  group.range.end = frame.draw.size();
  frame.groups.push_back(group);
  GroupTransition opening;
  opening.kind = 2;
  opening.seconds = 0.3f;
  opening.source = {40, 60, 340, 40};
  frame.transitions.push_back(opening);
  frame.presses = {{control_id(act::Tile{3}), 0.1f}};
  frame.hovers = {{control_id(act::Tile{5}), 0.2f}};
  frame.rest = RestTarget{control_id(act::Tile{7}), 0.5f};
  frame.pointer = PanelPoint{200, 300};
  return frame;
}

void build_panel_quads_busy(benchmark::State& state) {
  const PanelFrame frame = busy_panel();
  const QuadContext context{2.0f, glass_look_liquid, LookState{}};
  PanelQuads panel;
  UiFonts fonts = load_ui_fonts({});
  GlyphAtlas atlas;
  build_panel_quads(panel, fonts, atlas, frame, context, 1600, 2160);  // warms the atlas
  for (auto _ : state) {
    build_panel_quads(panel, fonts, atlas, frame, context, 1600, 2160);
    benchmark::DoNotOptimize(panel.quads.data());
  }
  state.counters["quads"] = static_cast<double>(panel.quads.size());
  state.SetLabel("40 controls, 1500 glyphs, dpr 2");
}

BENCHMARK(build_panel_quads_busy)->Unit(benchmark::kMicrosecond);

// The widgets' half of a frame: the gallery's draw list and hit regions from nothing, text widths
// measured (their advances cached, as in a running panel); no quads.
void gallery_frame_build(benchmark::State& state) {
  const LookState look;
  UiFonts fonts = load_ui_fonts({});
  const std::size_t commands = gallery_frame(fonts, look, glass_look_liquid).draw.size();
  for (auto _ : state) {
    PanelFrame frame = gallery_frame(fonts, look, glass_look_liquid);
    benchmark::DoNotOptimize(frame.draw.data());
  }
  state.counters["commands"] = static_cast<double>(commands);
}

BENCHMARK(gallery_frame_build)->Unit(benchmark::kMicrosecond);

// Builds the whole panel frame of a sample's menu state, as every frame builds it.
void panel_frame_of(benchmark::State& state, const PanelSample& sample) {
  const World world;
  LookState look;
  UiFonts fonts = load_ui_fonts({});
  const std::size_t commands =
      build_menu_panel(world, sample.menu, sample.inputs, fonts, look, glass_look_liquid).draw.size();
  for (auto _ : state) {
    PanelFrame frame = build_menu_panel(world, sample.menu, sample.inputs, fonts, look, glass_look_liquid);
    benchmark::DoNotOptimize(frame.draw.data());
  }
  state.counters["commands"] = static_cast<double>(commands);
}

// The open settings panel at 800 x 720: side list, sheet, corner buttons with their tag and a
// tooltip, caption bar, focus ring.
void menu_panel_build(benchmark::State& state) { panel_frame_of(state, open_panel_sample()); }

BENCHMARK(menu_panel_build)->Unit(benchmark::kMicrosecond);

// The Lab page's second page at 800 x 720: its items collected, cut into pages and drawn in the
// whole panel frame, as every frame builds it while the Lab is open.
void lab_page_build(benchmark::State& state) { panel_frame_of(state, lab_page_sample()); }

BENCHMARK(lab_page_build)->Unit(benchmark::kMicrosecond);

// The settings search for "e", which keeps rows of every category: every category's rows built,
// matched against the help table in Unicode lower case, and the kept rows drawn with their help
// markers, in the whole panel frame.
void settings_search_build(benchmark::State& state) {
  PanelSample sample = settings_search_sample();
  sample.menu.settings_draft.search = "e";
  panel_frame_of(state, sample);
}

BENCHMARK(settings_search_build)->Unit(benchmark::kMicrosecond);

// The pointer's frame over 300 hit regions (a 20 x 15 grid of switches under a sheet): the hover
// test, the glows, the quick fan, the smoothed pointer and the rest's charge, as every frame runs it
// with the pointer moving across the panel.
void panel_pointer_step(benchmark::State& state) {
  std::vector<HitRegion> hits{{{0, 0, 800, 600}, PanelAction{act::Panel{}}}};
  for (int i = 0; i < 299; ++i) {
    const PanelRect rect{10.0f + 39.0f * static_cast<float>(i % 20), 10.0f + 39.0f * static_cast<float>(i / 20), 36, 36};
    hits.push_back({rect, PanelAction{act::Tile{static_cast<std::uint64_t>(i)}}});
  }
  const World world;
  const PanelInputs in;
  MenuState menu;
  float x = 0.0f;
  for (auto _ : state) {
    x = x >= 780.0f ? 0.0f : x + 1.5f;
    MaybeCommand pressed = step_panel_pointer(menu, PanelPoint{x, 300.0f}, hits, 1.0f / 60.0f, world, in);
    benchmark::DoNotOptimize(pressed);
  }
  state.SetLabel("300 regions");
}

BENCHMARK(panel_pointer_step)->Unit(benchmark::kNanosecond);

// The panel's fish for the renderer: 200 fish pictures in 40 groups of 5 (each with a glass card
// before it), every group opening so each picture's fade is looked up, half the pictures inside the
// scrolling body, one species singled out.
void scene_item_list_200(benchmark::State& state) {
  PanelFrame frame;
  for (int g = 0; g < 40; ++g) {
    PanelGroup group;
    group.kind = 3;
    group.index = static_cast<std::uint8_t>(g);
    group.rect = {10.0f, 10.0f + 40.0f * static_cast<float>(g), 400, 36};
    group.range.first = frame.draw.size();
    push_draw(frame, cmd::GlassRect{group.rect, {1, 1, 1, 0.1f}, {}, 0, 8});
    for (int i = 0; i < 5; ++i) {
      cmd::FishPicture picture;
      picture.rect = {group.rect.x + 80.0f * static_cast<float>(i), group.rect.y, 32, 32};
      picture.species = static_cast<std::uint64_t>((g * 5 + i) % 100);
      push_draw(frame, picture);
    }
    group.range.end = frame.draw.size();
    frame.groups.push_back(group);
    GroupTransition opening;
    opening.kind = 3;
    opening.index = group.index;
    opening.seconds = 0.01f * static_cast<float>(g);
    frame.transitions.push_back(opening);
  }
  frame.body_clip = ClipSpan{{0, 0, 800, 600}, {0, frame.draw.size() / 2}};
  double time = 0.0;
  for (auto _ : state) {
    time += 1.0 / 60.0;
    std::vector<OverlaySprite> sprites = scene_item_list(frame, time, 2.0f, SingledOut{12, 0.5f});
    benchmark::DoNotOptimize(sprites);
  }
  state.SetLabel("200 pictures, 40 groups");
}

BENCHMARK(scene_item_list_200)->Unit(benchmark::kMicrosecond);

// One step of the edge scroll with the pointer resting in the page's bottom zone, the side pane
// beside it: the areas, the clock, the speed and the clamped offset.
void step_edge_scroll_resting(benchmark::State& state) {
  MenuState menu;
  menu.open = true;
  Reach reach;
  reach.page_max = 1.0e9f;
  reach.page_view = {424, 160, 360, 500};
  reach.has_side = true;
  reach.side_max = 400.0f;
  reach.side_view = {240, 160, 176, 500};
  const std::optional<Reach> given = reach;
  for (auto _ : state) {
    step_edge_scroll(menu, PanelPoint{600.0f, 650.0f}, given, 1.0f / 60.0f);
    benchmark::DoNotOptimize(menu.scroll.target);
  }
}

BENCHMARK(step_edge_scroll_resting)->Unit(benchmark::kNanosecond);

// Zazirav's tour on its last page at 800 x 720: all four pages' lines wrapped (the tallest fixes the
// card), the header, the page's rows with the hotkey's caps and the turner, as every frame draws it
// while the tour shows.
void guide_tour_draw(benchmark::State& state) {
  UiFonts fonts = load_ui_fonts({});
  PanelInputs in;
  in.width = 800;
  in.height = 720;
  GuideState guide;
  guide.shown = tour_bubble(3);
  guide.anchored = true;
  guide.anchor = {420, 180};
  for (auto _ : state) {
    PanelFrame frame;
    Canvas canvas{frame, fonts, LookState{}, glass_look_liquid};
    draw_guide(canvas, guide, Vec2{424, 182}, in, false, 12, 106);
    benchmark::DoNotOptimize(frame.draw.data());
  }
}

BENCHMARK(guide_tour_draw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

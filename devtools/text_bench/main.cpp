// text_bench: how long the text layer takes for what a panel build does many times a frame.

#include <string>

#include <benchmark/benchmark.h>

#include "platform/files.h"
#include "text/glyph_atlas.h"
#include "text/text_layout.h"

namespace {

using namespace kelvane;

constexpr std::string_view line40 = "Pixel puts every word in the pixel font";  // 39 + the full stop below
const std::string line = std::string(line40) + ".";
constexpr std::string_view paragraph200 =
    "Pixel puts every word in the pixel font, and mixed puts pixel headings over clean text. "
    "Native uses your system's font. Zazirav swims past the glass and the school turns to follow him.";

// The fonts with the system's, as the program builds them; one set for every benchmark.
UiFonts& fonts() {
  static UiFonts loaded = load_ui_fonts([](const std::string& path) -> std::optional<std::string> {
    auto bytes = read_file(path);
    return bytes ? std::optional(std::move(*bytes)) : std::nullopt;
  });
  return loaded;
}

LookState with_font(Font font) {
  LookState look;
  look.font = font;
  return look;
}

void text_width_40(benchmark::State& state) {
  const LookState look = with_font(static_cast<Font>(state.range(0)));
  text_width(fonts(), look, line, BODY);  // the advances are cached after the first use, as in a running panel
  for (auto _ : state) benchmark::DoNotOptimize(text_width(fonts(), look, line, BODY));
  state.SetLabel(state.range(0) == 0 ? "pixel" : "native");
}

void wrap_text_200(benchmark::State& state) {
  const LookState look = with_font(static_cast<Font>(state.range(0)));
  wrap_text(fonts(), look, paragraph200, BODY, 300, no_line_limit);
  for (auto _ : state) benchmark::DoNotOptimize(wrap_text(fonts(), look, paragraph200, BODY, 300, no_line_limit));
  state.SetLabel(state.range(0) == 0 ? "pixel" : "native");
}

// Every request is a new key (the size moves by a hair each time), so each one rasterises and packs.
void atlas_glyph_cold(benchmark::State& state) {
  const auto slot = static_cast<std::uint8_t>(state.range(0));
  GlyphAtlas atlas;
  float size = 16.0f;
  for (auto _ : state) {
    size += 1.0f / 1024.0f;
    benchmark::DoNotOptimize(atlas_glyph(atlas, fonts(), U'g', size, slot, 1.0f, 0));
    if (atlas.full) {
      state.PauseTiming();
      reset_if_full(atlas);
      state.ResumeTiming();
    }
  }
  state.SetLabel(state.range(0) == 0 ? "DotGothic16 16 px" : "Inter 16 px");
}

BENCHMARK(text_width_40)->Arg(0)->Arg(2);
BENCHMARK(wrap_text_200)->Arg(0)->Arg(2);
BENCHMARK(atlas_glyph_cold)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

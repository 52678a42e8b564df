// fish_frame: a frame of real species through the GPU renderer, to a PNG.
//   fish_frame OUT.png [--size N] [--dpr D] SLUG...

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/gpu.h"
#include "render/frame_pixels.h"
#include "render/png_frame.h"
#include "render/renderer.h"
#include "species/species_table.h"
#include "species/species_tables.h"

namespace {

int usage() {
  std::fputs("usage: fish_frame OUT.png [--size N] [--dpr D] SLUG...\n", stderr);
  return 2;
}

// Reads 0xRRGGBB into channels from 0 to 1, with alpha fixed at 1. The shift binds tighter than
// the &, so each channel is moved down first and then masked: 0x1d5a7a gives 29/255, 90/255 and
// 122/255, about 0.11, 0.35 and 0.48.
kelvane::Vec4f colour(std::uint32_t rgb) {
  return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, 1};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvane;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string out(args[0]);
  unsigned size = 3, dpr = 1;
  std::vector<std::size_t> chosen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // A flag given as the last argument has no value to take, so it fails this test and goes on to
    // the species lookup like any slug.
    if ((args[i] == "--size" || args[i] == "--dpr") && i + 1 < args.size()) {
      unsigned& target = args[i] == "--size" ? size : dpr;
      auto [end, ec] = std::from_chars(args[i + 1].data(), args[i + 1].data() + args[i + 1].size(), target);
      // The number has to fill the whole argument: from_chars stops at the first character it
      // can't use, so "2x" parses as 2 but leaves end short of the argument's end and is refused.
      if (ec != std::errc() || end != args[i + 1].data() + args[i + 1].size()) return usage();
      ++i;
      continue;
    }
    auto found = find_species(args[i]);
    if (!found) {
      std::fputs(fmt::format("fish_frame: no species {}\n", args[i]).c_str(), stderr);
      return 2;
    }
    chosen.push_back(*found);
  }
  // Checked after the loop because flags may stand before, between or after the slugs; the last
  // value given holds for every fish. A slug given twice is kept twice and takes two places.
  if (chosen.empty() || size < 1 || size > 8 || dpr < 1 || dpr > 2) return usage();

  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) {
    std::fputs(fmt::format("fish_frame: {}\n", gpu.error().message).c_str(), stderr);
    return 1;
  }
  Renderer renderer = new_renderer(*gpu);

  // One cell of 52 art pixels a fish (long bodies take two), in points.
  std::vector<Sprite> school;
  // The left edge of the next fish, in points. At size 3 a cell is 156 points, so an ordinary fish
  // followed by a long one starts them at 0 and 156 and leaves x at 468.
  float x = 0;
  const float cell = 52.0f * float(size);
  for (std::size_t s : chosen) {
    const float width = species_is_long(s) ? 2 * cell : cell;
    Sprite sprite;
    sprite.species = s;
    sprite.size = float(size);
    sprite.palette = palette_row_number({s, Variant::Normal, false, 0});
    // The middle of the fish's cell, turned from points into pixels by dpr. At size 3 and dpr 2
    // the first ordinary fish lands at (156, 156) in a picture 312 pixels high.
    sprite.position = {float(dpr) * (x + width / 2), float(dpr) * cell / 2};
    school.push_back(sprite);
    x += width;
  }
  const std::uint32_t width = std::uint32_t(x) * dpr, height = std::uint32_t(cell) * dpr;
  View view;
  view.size = {float(width), float(height)};
  view.dpr = float(dpr);
  view.vignette = 0.3f;
  view.water_top = colour(0x1d5a7a);
  view.water_bottom = colour(0x0a2233);

  GpuTexture texture = new_texture(GpuFormat::Rgba8, width, height, "scene");
  GpuTarget target = new_target(texture);
  prepare_frame(renderer, FishFrame{school, {}, view});
  draw_fish_passes(renderer, target);
  auto frame = frame_size_check(width, height, 1, gpu->limits.max_texture_side, gpu->limits.max_buffer_bytes);
  if (!frame) {
    std::fputs(fmt::format("fish_frame: {}\n", frame.error().message).c_str(), stderr);
    return 1;
  }
  GpuBuffer readback = new_buffer(frame->readback_bytes(), GpuBufferUse::Readback, "readback");
  // Four bytes a pixel with no gap between rows, unlike the readback buffer, whose rows are
  // padded. The size_t comes first so the product is not worked out in 32 bits.
  std::vector<std::uint8_t> pixels(std::size_t{width} * height * 4);
  if (auto read = read_back(texture, readback, frame->padded_row_bytes, pixels); !read) {
    std::fputs(fmt::format("fish_frame: {}\n", read.error().message).c_str(), stderr);
    return 1;
  }
  if (auto written = write_png_frame(out, width, height, pixels); !written) {
    std::fputs(fmt::format("fish_frame: {}\n", written.error().message).c_str(), stderr);
    return 1;
  }
  return 0;
}

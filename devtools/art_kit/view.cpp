// art_kit_view: pictures art files straight from disk, through the game's own parser and body
// builder, so a drawing can be looked at without rebuilding the program that embeds it.
//
//   art_kit_view OUT.png [--texels N] [--scale N] [--columns N] ART[=PALETTE] ...
//
// ART is an art file; its file name (<slug>.txt) picks the species palette. PALETTE, ten RRGGBB
// colours joined by commas in role order (# b u l v f m e k g), replaces it, so a palette can be
// tried before the species table has it. --texels samples each art pixel N times a side (1, as
// small as the game draws a fish; 8, every texel); --scale draws each sample N pixels wide.
// Parts of a fish outside the columns the game draws are shown faded.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "preview.h"
#include "species/art.h"
#include "species/solid_body.h"
#include "species/species_table.h"

namespace {

using kelvane::Palette;

using kelvane::preview::water;
using kelvane::preview::water_alt;
constexpr Palette grey = {0x101010, 0x606870, 0x7A828A, 0xA0A8B0, 0xD0D4D8,
                          0x8890A0, 0x303840, 0x101010, 0x404850, 0xC0C8D0};

using kelvane::preview::Image;

void put(Image& image, std::uint32_t x, std::uint32_t y, std::uint32_t colour) {
  if (x >= image.width || y >= image.height) return;
  std::uint8_t* p = image.rgba.data() + (std::size_t{y} * image.width + x) * 4;
  p[0] = static_cast<std::uint8_t>(colour >> 16);
  p[1] = static_cast<std::uint8_t>(colour >> 8);
  p[2] = static_cast<std::uint8_t>(colour);
  p[3] = 0xFF;
}

std::uint32_t blend(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return out;
}

struct Item {
  std::string path;
  Palette palette{};
  kelvane::SpeciesBody body;
};

std::optional<std::uint32_t> parse_whole(std::string_view text) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Palette> parse_palette(std::string_view text) {
  Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    std::string_view word = text.substr(0, text.find(','));
    if (word.size() != 6) return std::nullopt;
    auto [end, ec] = std::from_chars(word.data(), word.data() + 6, palette[i], 16);
    if (ec != std::errc() || end != word.data() + 6) return std::nullopt;
    text.remove_prefix(std::min(text.size(), word.size() + 1));
  }
  if (!text.empty()) return std::nullopt;
  return palette;
}

std::optional<Item> load(std::string_view arg) {
  Item item;
  std::string_view path = arg.substr(0, arg.find('='));
  item.path = std::string(path);
  const std::string slug = std::filesystem::path(item.path).stem().string();
  if (auto index = kelvane::find_species(slug)) {
    item.palette = kelvane::species(*index).palette;
  } else {
    item.palette = grey;
  }
  if (path.size() < arg.size()) {
    auto palette = parse_palette(arg.substr(path.size() + 1));
    if (!palette) {
      std::fputs(fmt::format("art_kit_view: {} needs ten RRGGBB colours joined by commas.\n", arg).c_str(), stderr);
      return std::nullopt;
    }
    item.palette = *palette;
  }
  std::ifstream in(item.path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fputs(fmt::format("art_kit_view: could not read {}.\n", item.path).c_str(), stderr);
    return std::nullopt;
  }
  auto art = kelvane::parse_species_art(text.str());
  if (!art) {
    std::fputs(fmt::format("art_kit_view: {}: {}\n", item.path, art.error().message).c_str(), stderr);
    return std::nullopt;
  }
  item.body = kelvane::build_art_body(*art, slug);
  return item;
}

// Draws one body with its top-left corner at (ox, oy).
void draw(Image& image, const Item& item, std::uint32_t ox, std::uint32_t oy, std::uint32_t texels,
          std::uint32_t scale) {
  const std::uint32_t step = kelvane::texels_per_pixel / texels;
  const std::int64_t w = item.body.columns / step;
  const std::int64_t h = kelvane::body_rows / step;
  const std::int64_t drawn_from = 6 * texels;
  const std::int64_t drawn_to = (static_cast<std::int64_t>(item.body.columns / kelvane::texels_per_pixel) - 4) * texels;
  auto role = [&](std::int64_t x, std::int64_t y) -> std::uint8_t {
    if (x < 0 || y < 0 || x >= w || y >= h) return kelvane::role_clear;
    return item.body.role_at(static_cast<std::uint32_t>(x * step + step / 2), static_cast<std::uint32_t>(y * step + step / 2));
  };
  auto fill = [&](std::int64_t x, std::int64_t y, std::uint32_t colour) {
    if (x < drawn_from || x >= drawn_to) colour = blend(colour, water);
    for (std::uint32_t dy = 0; dy < scale; ++dy) {
      for (std::uint32_t dx = 0; dx < scale; ++dx) {
        put(image, ox + static_cast<std::uint32_t>(x) * scale + dx, oy + static_cast<std::uint32_t>(y) * scale + dy, colour);
      }
    }
  };
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      std::uint8_t r = role(x, y);
      if (r != kelvane::role_clear) {
        fill(x, y, item.palette[r]);
      } else if (role(x - 1, y) != kelvane::role_clear || role(x + 1, y) != kelvane::role_clear ||
                 role(x, y - 1) != kelvane::role_clear || role(x, y + 1) != kelvane::role_clear) {
        fill(x, y, item.palette[kelvane::role_outline]);
      }
    }
  }
  // A decal is one screen point in the game: one sample, or a small block when finely sampled.
  const std::int64_t size = std::max<std::int64_t>(1, texels / 3);
  for (const kelvane::Decal& d : item.body.decals) {
    const auto cx = static_cast<std::int64_t>(d.x * static_cast<float>(texels));
    const auto cy = static_cast<std::int64_t>(d.y * static_cast<float>(texels));
    for (std::int64_t y = cy - size / 2; y < cy - size / 2 + size; ++y) {
      for (std::int64_t x = cx - size / 2; x < cx - size / 2 + size; ++x) fill(x, y, item.palette[d.role]);
    }
  }
}

int usage() {
  std::fputs("usage: art_kit_view OUT.png [--texels 1|2|4|8] [--scale N] [--columns N] ART[=PALETTE] ...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string out(args[0]);
  std::uint32_t texels = 1, scale = 4, columns = 5;
  std::vector<Item> items;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--texels" || args[i] == "--scale" || args[i] == "--columns") {
      if (i + 1 >= args.size()) return usage();
      auto n = parse_whole(args[i + 1]);
      if (!n || *n == 0 || *n > 64) return usage();
      (args[i] == "--texels" ? texels : args[i] == "--scale" ? scale : columns) = *n;
      ++i;
      continue;
    }
    auto item = load(args[i]);
    if (!item) return 1;
    items.push_back(std::move(*item));
  }
  if (items.empty() || kelvane::texels_per_pixel % texels != 0) return usage();

  const std::uint32_t cell = 48 * texels * scale;
  std::uint32_t wide = 0;
  for (const Item& item : items) wide = std::max(wide, item.body.columns / kelvane::body_columns);
  const std::uint32_t per_row = std::min<std::uint32_t>(columns, static_cast<std::uint32_t>(items.size()));
  const std::uint32_t rows = static_cast<std::uint32_t>((items.size() + per_row - 1) / per_row);
  Image image{per_row * cell * wide, rows * cell, {}};
  image.rgba.resize(std::size_t{image.width} * image.height * 4);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      put(image, x, y, ((x / (cell * wide) + y / cell) % 2) ? water_alt : water);
    }
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(i % per_row), r = static_cast<std::uint32_t>(i / per_row);
    draw(image, items[i], c * cell * wide, r * cell, texels, scale);
  }
  if (auto written = kelvane::preview::write_png(image, out); !written) {
    std::fputs(fmt::format("art_kit_view: could not write {}: {}\n", out, written.error().message).c_str(), stderr);
    return 1;
  }
  return 0;
}

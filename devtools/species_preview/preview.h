#pragma once
// Side-on pictures of species bodies: one art pixel a block of `scale` image pixels, sampled at
// the centre of each art pixel, coloured by role from the species palette, with the outline the
// renderer would draw and the decals on top.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"

namespace kelvane::preview {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // row-major, 4 bytes a pixel
};

inline constexpr std::uint32_t water = 0x0B2233;
inline constexpr std::uint32_t water_alt = 0x0E2A3E;

// One species' picture: 48 art pixels square (96 wide for a long body) times `scale`.
Image render_species(std::size_t species_index, std::uint32_t scale);

// All 108 species in index order on one sheet, 12 cells a row (a long body takes two cells).
Image render_sheet(std::uint32_t scale);

// Where each species sits on the sheet, in art-pixel cells: column and row of its first cell.
struct SheetPlace {
  std::uint32_t column = 0;
  std::uint32_t row = 0;
  std::uint32_t cells = 1;
};
std::vector<SheetPlace> sheet_layout();
inline constexpr std::uint32_t sheet_columns = 12;

std::uint32_t pixel(const Image& image, std::uint32_t x, std::uint32_t y);  // 0xRRGGBB

Result<std::vector<std::uint8_t>> encode_png(const Image& image);
Status write_png(const Image& image, const std::string& path);
Result<Image> decode_png(const std::vector<std::uint8_t>& bytes);

}  // namespace kelvane::preview

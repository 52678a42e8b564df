/*
 * Paints species bodies into RGBA buffers and converts those buffers to and from PNG. Both
 * renderers start with blank(), which fills the picture with opaque water, and then let
 * draw_species overwrite only the squares that belong to a body, its outline or its decals. Every
 * write ends in put(), which has no bounds check, so the picture sizes and offsets worked out by
 * the renderers are what keep drawing inside the buffer.
 */
#include "preview.h"

#include <cstdlib>
#include <memory>

#include <fmt/format.h>
#include <spng.h>

#include "render/png_frame.h"
#include "species/solid_body.h"
#include "species/species_table.h"
#include "species/species_tables.h"

namespace kelvane::preview {
namespace {

// Takes 0xRRGGBB and always writes full alpha. x and y must lie inside the image; the index is
// widened to size_t before multiplying so that it does not wrap at 32 bits on a large picture.
void put(Image& image, std::uint32_t x, std::uint32_t y, std::uint32_t colour) {
  std::uint8_t* p = image.rgba.data() + (std::size_t{y} * image.width + x) * 4;
  p[0] = static_cast<std::uint8_t>(colour >> 16);
  p[1] = static_cast<std::uint8_t>(colour >> 8);
  p[2] = static_cast<std::uint8_t>(colour);
  p[3] = 255;
}

void block(Image& image, std::uint32_t x0, std::uint32_t y0, std::uint32_t size, std::uint32_t colour) {
  for (std::uint32_t y = y0; y < y0 + size; ++y) {
    for (std::uint32_t x = x0; x < x0 + size; ++x) put(image, x, y, colour);
  }
}

Image blank(std::uint32_t width, std::uint32_t height) {
  Image image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) put(image, x, y, water);
  }
  return image;
}

// Draws a species with its top-left art pixel at image pixel (ox, oy).
void draw_species(Image& image, std::size_t index, std::uint32_t ox, std::uint32_t oy, std::uint32_t scale) {
  const Species& row = species(index);
  const SpeciesBody body = build_species_body(row);
  // From here on sizes are in art pixels, not texels.
  const std::uint32_t w = body.columns / texels_per_pixel;
  const std::uint32_t h = body_rows / texels_per_pixel;
  // Coordinates are signed so that the neighbour left of column 0 is -1 and reads as clear instead
  // of wrapping. Inside the grid the middle texel is sampled: art pixel 3 spans texels 24 to 31
  // and reads 28.
  auto role = [&](std::int64_t x, std::int64_t y) -> std::uint8_t {
    if (x < 0 || y < 0 || x >= w || y >= h) return role_clear;
    return body.role_at(static_cast<std::uint32_t>(8 * x + 4), static_cast<std::uint32_t>(8 * y + 4));
  };
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      std::uint8_t r = role(x, y);
      std::uint32_t colour = 0;
      if (r != role_clear) {
        colour = row.palette[r];
      } else if (role(x - 1, y) != role_clear || role(x + 1, y) != role_clear || role(x, y - 1) != role_clear ||
                 role(x, y + 1) != role_clear) {
        // A clear pixel touching the body along a side takes the outline colour; touching at a
        // corner does not count. The outline therefore lies around the body and covers none of it.
        colour = row.palette[role_outline];
      } else {
        continue;
      }
      block(image, ox + static_cast<std::uint32_t>(x) * scale, oy + static_cast<std::uint32_t>(y) * scale, scale,
            colour);
    }
  }
  // Decals come last so that they lie over both body and outline. One outside the grid is skipped,
  // since block() would paint it into a neighbouring cell or past the buffer.
  for (const Decal& d : body.decals) {
    auto x = static_cast<std::uint32_t>(d.x), y = static_cast<std::uint32_t>(d.y);
    if (x < w && y < h) block(image, ox + x * scale, oy + y * scale, scale, row.palette[d.role]);
  }
}

}  // namespace

// Drops the alpha, so the result compares directly with colours such as `water`.
std::uint32_t pixel(const Image& image, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* p = image.rgba.data() + (std::size_t{y} * image.width + x) * 4;
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

Image render_species(std::size_t species_index, std::uint32_t scale) {
  const bool long_body = species_is_long(species_index);
  Image image = blank((long_body ? 96 : 48) * scale, 48 * scale);
  draw_species(image, species_index, 0, 0, scale);
  return image;
}

std::vector<SheetPlace> sheet_layout() {
  std::vector<SheetPlace> places;
  std::uint32_t column = 0, row = 0;
  for (std::size_t i = 0; i < species_count; ++i) {
    const std::uint32_t cells = species_is_long(i) ? 2 : 1;
    // A long body is not split across rows: with one cell left, at column 11, it needs 11 + 2 = 13
    // of 12, so it moves down and leaves that cell empty.
    if (column + cells > sheet_columns) column = 0, ++row;
    places.push_back({column, row, cells});
    column += cells;
    if (column == sheet_columns) column = 0, ++row;
  }
  return places;
}

Image render_sheet(std::uint32_t scale) {
  const std::vector<SheetPlace> places = sheet_layout();
  // Taken from the last place, because the layout's own row counter has already moved on when the
  // last species fills its row.
  const std::uint32_t rows = places.back().row + 1;
  const std::uint32_t cell = 48 * scale;
  Image image = blank(sheet_columns * cell, rows * cell);
  // A checkerboard of two water shades shows where each cell starts.
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t c = 0; c < sheet_columns; ++c) {
      // Cells with an even sum keep the water from blank(), so only the others are repainted.
      if ((r + c) % 2 == 0) continue;
      for (std::uint32_t y = r * cell; y < (r + 1) * cell; ++y) {
        for (std::uint32_t x = c * cell; x < (c + 1) * cell; ++x) put(image, x, y, water_alt);
      }
    }
  }
  // Must follow the checkerboard, which would paint over the fish. Places are in species order, so
  // the position in the list is also the species index.
  for (std::size_t i = 0; i < places.size(); ++i) draw_species(image, i, places[i].column * cell, places[i].row * cell, scale);
  return image;
}

Result<std::vector<std::uint8_t>> encode_png(const Image& image) {
  // The qualified name is needed: inside this namespace the one-argument encode_png hides the
  // outer one.
  return kelvane::encode_png(image.width, image.height, image.rgba);
}

Status write_png(const Image& image, const std::string& path) {
  return write_png_frame(path, image.width, image.height, image.rgba);
}

Result<Image> decode_png(const std::vector<std::uint8_t>& bytes) {
  // The deleter frees the decoder on every return below, including the error ones.
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) return fail("could not start the PNG decoder.");
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  if (int error = spng_get_ihdr(ctx.get(), &ihdr)) return fail("could not read the PNG: {}.", spng_strerror(error));
  // Asking for the size in RGBA8 whatever the file's own format gives the four bytes a pixel that
  // Image and pixel() count on.
  std::size_t size = 0;
  if (int error = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
    return fail("could not read the PNG: {}.", spng_strerror(error));
  }
  Image image{ihdr.width, ihdr.height, std::vector<std::uint8_t>(size)};
  if (int error = spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, 0)) {
    return fail("could not read the PNG: {}.", spng_strerror(error));
  }
  return image;
}

}  // namespace kelvane::preview

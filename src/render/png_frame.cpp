/*
 * Turns RGBA pixels into PNG bytes and reads a desktop picture back into RGBA, both through
 * libspng. write_png_frame encodes in memory first and saves after, so an encoding error leaves
 * the file untouched. load_desktop reads a size-capped file and hands its bytes to decode_desktop,
 * which checks the header before it allocates pixels. Failures come back as error results, while
 * pixels that do not match the stated size go to fatal.
 */
#include "render/png_frame.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>
#include <spng.h>

#include "platform/files.h"

namespace kelvane {
namespace {

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

}  // namespace

std::string frame_file_name(std::uint64_t index) { return fmt::format("frame_{:05}.png", index); }

Result<std::vector<std::uint8_t>> encode_png(std::uint32_t width, std::uint32_t height,
                                             std::span<const std::uint8_t> rgba) {
  // The width is widened to 64 bits before multiplying: 65536 x 65536 would wrap to 0 in 32 bits
  // and match an empty span.
  if (rgba.size() != std::uint64_t{width} * height * 4) fatal("a PNG's pixels do not match its size");
  SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return fail("out of memory");
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  // Recordings write a frame every few tens of milliseconds: one cheap row filter and fast
  // deflate keep encoding off the frame loop's back, for files about a third larger.
  spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
  spng_ihdr ihdr{};
  ihdr.width = width;
  ihdr.height = height;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (int error = spng_set_ihdr(ctx.get(), &ihdr)) return fail("{}", spng_strerror(error));
  // SPNG_FMT_PNG says the pixels already have the header's layout, so nothing is converted.
  // FINALIZE writes the closing chunk, without which the PNG would be incomplete.
  int error = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  if (error) return fail("{}", spng_strerror(error));
  std::size_t size = 0;
  // libspng hands over ownership of this malloc'd buffer, so it is copied into the vector and then
  // released with free, not delete.
  void* buffer = spng_get_png_buffer(ctx.get(), &size, &error);
  if (!buffer) return fail("{}", spng_strerror(error));
  std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
  std::free(buffer);
  return bytes;
}

Status write_png_frame(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                       std::span<const std::uint8_t> rgba) {
  auto bytes = encode_png(width, height, rgba);
  if (!bytes) return fail("{}: {}", path.string(), bytes.error().message);
  if (auto saved = save_file(path, *bytes, SaveKind::Output); !saved)
    return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

Result<Picture> decode_desktop(std::string_view path, std::span<const std::uint8_t> bytes) {
  auto refuse = [&](std::string_view message) { return fail("--desktop {}: {}", path, message); };
  SpngContext ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) return refuse("out of memory");
  // The limits are set before the header is read, so that spng_get_ihdr already refuses a side
  // that is too long.
  spng_set_image_limits(ctx.get(), max_desktop_side, max_desktop_side);
  // At most 1 MiB for one chunk and 8 MiB for the chunks libspng keeps in memory.
  spng_set_chunk_limits(ctx.get(), 1u << 20, 8u << 20);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  if (int error = spng_get_ihdr(ctx.get(), &ihdr)) return refuse(spng_strerror(error));
  // The header is checked before anything is sized from it.
  if (std::uint64_t{ihdr.width} * ihdr.height > max_desktop_pixels) {
    return refuse(fmt::format("a {}x{} picture is past {} pixels", ihdr.width, ihdr.height, max_desktop_pixels));
  }
  // Grey, palette and 16-bit pictures are refused because the code below knows only three or four
  // bytes a pixel.
  const bool rgb = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR;
  if (ihdr.bit_depth != 8 || (!rgb && ihdr.color_type != SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)) {
    return refuse("not an 8-bit RGB or RGBA picture");
  }
  std::size_t size = 0;
  // The size follows the stored layout: a 2x1 picture takes 6 bytes as RGB and 8 as RGBA.
  if (int error = spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &size)) return refuse(spng_strerror(error));
  std::vector<std::uint8_t> stored(size);
  if (int error = spng_decode_image(ctx.get(), stored.data(), size, SPNG_FMT_PNG, 0)) {
    return refuse(spng_strerror(error));
  }
  Picture picture{ihdr.width, ihdr.height, {}};
  if (!rgb) {
    picture.rgba = std::move(stored);
    return picture;
  }
  picture.rgba.resize(std::size_t{ihdr.width} * ihdr.height * 4);
  // `i` steps through the three-byte pixels and `o` through the four-byte ones: the second pixel
  // is read from byte 3 and written at byte 4.
  for (std::size_t i = 0, o = 0; i + 3 <= stored.size(); i += 3, o += 4) {
    picture.rgba[o] = stored[i];
    picture.rgba[o + 1] = stored[i + 1];
    picture.rgba[o + 2] = stored[i + 2];
    picture.rgba[o + 3] = 255;
  }
  return picture;
}

Result<Picture> load_desktop(const std::filesystem::path& path) {
  // One byte past the limit is asked for, so a file over it can be told from one exactly at it.
  auto read = read_file_capped(path, max_desktop_file_bytes + 1);
  if (!read) return fail("--desktop {}: {}", path.string(), read.error().message);
  // The outer result holds a read error; an empty inner one is reported as a file that does not
  // exist.
  if (!*read) return fail("--desktop {}: {}", path.string(), describe_os_error(ENOENT));
  const std::string& text = **read;
  if (text.size() > max_desktop_file_bytes) {
    return fail("--desktop {}: the file is past {} bytes", path.string(), max_desktop_file_bytes);
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return decode_desktop(path.string(), {data, text.size()});
}

}  // namespace kelvane

#pragma once
// PNG files of the windowless modes: the frames a recording writes and the desktop picture a
// see-through recording is laid over. 8-bit RGBA, rows top to bottom.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

// "frame_" and the index with at least five digits, then ".png".
std::string frame_file_name(std::uint64_t index);

// The picture as PNG bytes (width x height x 4 RGBA bytes).
Result<std::vector<std::uint8_t>> encode_png(std::uint32_t width, std::uint32_t height,
                                             std::span<const std::uint8_t> rgba);

// Writes the picture as a PNG file, replacing one there. Errors read "{path}: {message}".
Status write_png_frame(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                       std::span<const std::uint8_t> rgba);

// The largest desktop picture read: at most this many pixels a side and in all (256 MiB as RGBA).
// Its header is checked before anything is decoded, so a forged header cannot make the program
// allocate gigabytes.
inline constexpr std::uint32_t max_desktop_side = 16384;
inline constexpr std::uint64_t max_desktop_pixels = 8192ull * 8192;
// The largest desktop file read.
inline constexpr std::size_t max_desktop_file_bytes = 256u << 20;

// Decodes an 8-bit RGB or RGBA PNG (RGB gains alpha 255). `path` names the file in messages.
Result<Picture> decode_desktop(std::string_view path, std::span<const std::uint8_t> bytes);

// Reads and decodes the desktop picture: errors read "--desktop {path}: {message}".
Result<Picture> load_desktop(const std::filesystem::path& path);

}  // namespace kelvane

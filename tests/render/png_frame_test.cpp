/*
 * Checks frame file names, the decoding of a desktop picture, and PNG files written and loaded
 * again. Test pictures are encoded in memory with libspng, so colour types and depths that the
 * decoder must refuse can be made too. Results are either a picture or an error, and the error
 * texts are compared in full.
 */
#include "render/png_frame.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spng.h>

#include "temp_folder.h"

namespace kelvane {
namespace {

// Five digits are a minimum, not a limit. Names sort in frame order only up to 99999, as
// frame_100000 sorts before it.
TEST(FrameFileName, PadsToFiveDigitsAndGrowsPastThem) {
  EXPECT_EQ(frame_file_name(0), "frame_00000.png");
  EXPECT_EQ(frame_file_name(179), "frame_00179.png");
  EXPECT_EQ(frame_file_name(99999), "frame_99999.png");
  EXPECT_EQ(frame_file_name(100000), "frame_100000.png");
}

// A PNG of any colour type and depth, made with the encoder directly.
std::vector<std::uint8_t> png_of(std::uint32_t width, std::uint32_t height, std::uint8_t colour_type,
                                 std::uint8_t depth, const std::vector<std::uint8_t>& data) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = width;
  ihdr.height = height;
  ihdr.bit_depth = depth;
  ihdr.color_type = colour_type;
  spng_set_ihdr(ctx, &ihdr);
  // SPNG_FMT_PNG means the data is already in the layout the header describes, so its size must
  // match that header; finalising writes the closing chunk.
  int error = spng_encode_image(ctx, data.data(), data.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  EXPECT_EQ(error, 0);
  std::size_t size = 0;
  // The encoder hands this buffer over to the caller, so it is copied into the vector and then
  // released with free, apart from the context.
  auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &size, &error));
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  spng_ctx_free(ctx);
  return bytes;
}

// An RGB picture gains an alpha of 255 for each pixel, so 6 bytes become 8, while RGBA passes
// through unchanged.
TEST(DecodeDesktop, TakesRgbAndRgbaEightBit) {
  auto rgb = decode_desktop("d.png", png_of(2, 1, SPNG_COLOR_TYPE_TRUECOLOR, 8, {1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(rgb) << rgb.error().message;
  EXPECT_EQ(rgb->width, 2u);
  EXPECT_EQ(rgb->rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
  auto rgba = decode_desktop("d.png", png_of(1, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, {9, 8, 7, 6}));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->rgba, (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

TEST(DecodeDesktop, RefusesSixteenBitAndGrey) {
  const std::string refusal = "--desktop d.png: not an 8-bit RGB or RGBA picture";
  auto deep = decode_desktop("d.png", png_of(1, 1, SPNG_COLOR_TYPE_TRUECOLOR, 16, std::vector<std::uint8_t>(6, 1)));
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error().message, refusal);
  auto grey = decode_desktop("d.png", png_of(2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, {1, 2}));
  ASSERT_FALSE(grey);
  EXPECT_EQ(grey.error().message, refusal);
}

// A one-pixel RGBA file whose header claims another size (its header CRC mended to match).
std::vector<std::uint8_t> forged(std::uint32_t side) {
  auto bytes = png_of(1, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, {1, 2, 3, 4});
  for (int k = 0; k < 4; ++k) {
    // Width sits at byte 16 and height at byte 20, both big-endian: 16000 becomes 0, 0, 0x3E,
    // 0x80.
    bytes[16 + k] = bytes[20 + k] = static_cast<std::uint8_t>(side >> (24 - 8 * k));
  }
  std::uint32_t crc = 0xFFFFFFFFu;  // CRC-32 over the chunk type and data (bytes 12 to 28)
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= bytes[i];
    // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch. Without a matching CRC the file would be refused for
    // that and never reach the size check.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
  return bytes;
}

TEST(DecodeDesktop, ChecksAForgedHeaderBeforeDecoding) {
  // 16000 x 16000 is 256 million pixels, past the limit of 67108864, which is 8192 squared. The
  // wider picture is stopped earlier, by the decoder's own width limit, so the message differs.
  auto square = decode_desktop("d.png", forged(16000));  // 1 GB decoded
  ASSERT_FALSE(square);
  EXPECT_EQ(square.error().message, "--desktop d.png: a 16000x16000 picture is past 67108864 pixels");
  auto wide = decode_desktop("d.png", forged(100000));
  ASSERT_FALSE(wide);
  EXPECT_EQ(wide.error().message, "--desktop d.png: image width exceeds user limit");
}

TEST(LoadDesktop, NamesTheFileInItsErrors) {
  TempFolder folder;
  auto missing = load_desktop(folder.path() / "none.png");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "--desktop " + (folder.path() / "none.png").string() + ": No such file or directory");
  const auto junk = folder.path() / "junk.png";
  // Despite its name, this file is a valid one-pixel PNG, so loading it checks that written bytes
  // come back unchanged.
  ASSERT_TRUE(write_png_frame(junk, 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4}));
  auto loaded = load_desktop(junk);
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(loaded->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// Writing does not create the missing folder; it returns an error with the full path and the
// system's reason.
TEST(WritePngFrame, NamesThePathWhenTheFolderIsMissing) {
  TempFolder folder;
  const auto path = folder.path() / "no-folder" / "frame_00000.png";
  auto written = write_png_frame(path, 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, path.string() + ": No such file or directory");
}

}  // namespace
}  // namespace kelvane

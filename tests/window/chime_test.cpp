/*
 * Checks the chime's bytes in memory, first the WAV header field by field, then the shape of the
 * sound. The little-endian readers serve both tests, and sample builds on u16_at to step past the
 * header.
 */
#include "window/chime.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened first because shifting it by 24 as an int could reach the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::int16_t sample(const std::vector<std::uint8_t>& b, std::size_t n) {
  // Samples are two bytes each after a 44-byte header: sample 252 starts at byte 548.
  return static_cast<std::int16_t>(u16_at(b, 44 + 2 * n));
}

TEST(Chime, AWholeWavFile) {
  const std::vector<std::uint8_t>& wav = chime_wav();
  // 44 header bytes plus 8820 samples of 2 bytes; the RIFF size at byte 4 leaves out the first 8
  // bytes, giving 17676.
  ASSERT_EQ(wav.size(), 17684u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(u32_at(wav, 4), 17676u);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32_at(wav, 16), 16u);
  EXPECT_EQ(u16_at(wav, 20), 1);  // PCM
  EXPECT_EQ(u16_at(wav, 22), 1);  // mono
  EXPECT_EQ(u32_at(wav, 24), 22050u);
  EXPECT_EQ(u32_at(wav, 28), 44100u);
  EXPECT_EQ(u16_at(wav, 32), 2);
  EXPECT_EQ(u16_at(wav, 34), 16);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(u32_at(wav, 40), 17640u);
  EXPECT_EQ(&chime_wav(), &wav) << "made once";
}

TEST(Chime, RisesQuicklyAndFadesToNothing) {
  const std::vector<std::uint8_t>& wav = chime_wav();
  EXPECT_EQ(sample(wav, 0), 0) << "the attack starts from silence";
  for (std::size_t n = 8815; n < 8820; ++n) EXPECT_EQ(sample(wav, n), 0) << n;
  std::size_t loudest = 0;
  int peak = 0;
  for (std::size_t n = 0; n < 8820; ++n) {
    // The strict comparison keeps the earliest of equal peaks.
    if (std::abs(sample(wav, n)) > peak) {
      peak = std::abs(sample(wav, n));
      loudest = n;
    }
  }
  // About 11 ms in, at the envelope's top times 0.16 of full scale: far from the clamp.
  EXPECT_NEAR(peak, 4413, 10);
  // 252 samples at 22050 a second is about 11.4 ms.
  EXPECT_NEAR(static_cast<double>(loudest), 252.0, 6.0);
}

}  // namespace
}  // namespace kelvane

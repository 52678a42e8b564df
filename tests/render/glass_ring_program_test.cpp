/*
 * Runs the real program to record a single frame with the pointer shown, then checks the ring in
 * the written picture. The place to look comes from the recording's own fish.jsonl, so the test
 * holds wherever the pointer goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "program_runner.h"
#include "render/png_frame.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sum of red, green and blue, 0 to 765, with alpha left out. x and y must lie inside the
// picture.
int brightness(const Picture& picture, int x, int y) {
  const std::size_t i = (std::size_t(y) * picture.width + std::size_t(x)) * 4;
  return picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2];
}

// The recording's pointer ring (6 points round, a line of 1.5, white) sits where fish.jsonl says.
TEST(GlassRing, RecordedCursorFramesShowTheRing) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane({"--record", dir.string(), "--size", "320x240", "--dpr", "2", "--frames", "1",
                                      "--warmup", "0", "--demo", "0", "--cursor"},
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto at = test::first_match(file_text(dir / "fish.jsonl"), R"("cursor":\[([0-9.]+),([0-9.]+)\])");
  ASSERT_TRUE(at);
  // The log gives points and the picture has two pixels to a point, hence the doubling.
  const int cx = int(std::lround(std::stod((*at)[1]))) * 2, cy = int(std::lround(std::stod((*at)[2]))) * 2;
  const std::string png = file_text(dir / "frame_00000.png");
  auto picture =
      decode_desktop("frame_00000.png", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  // On the line, each side of the middle; the middle itself shows the water.
  for (const auto& [dx, dy] : {std::pair{-11, 0}, std::pair{10, 0}, std::pair{0, -11}, std::pair{0, 10}})
    EXPECT_GT(brightness(*picture, cx + dx, cy + dy), 500) << dx << "," << dy;
  // A filled disc would pass the four checks above, and only a dark middle shows that it is a
  // ring.
  EXPECT_LT(brightness(*picture, cx, cy), 300);
}

}  // namespace
}  // namespace kelvane

// What the bait options put on the recorded sea floor, seen in the frames: the props come and the
// upper tank stays as it was; the worm can stands away from the cog; the bank's count shows beside
// the menu button and nothing else changes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

constexpr int width = 480, height = 320;

Picture last_frame(const std::vector<std::string>& flags) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  std::vector<std::string> args{"--record", dir.string(), "--size", "480x320", "--dpr", "1", "--fps", "10",
                                "--frames", "11", "--warmup", "0", "--demo", "8", "--seed", "7"};
  args.insert(args.end(), flags.begin(), flags.end());
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string png = file_bytes(dir / "frame_00010.png");
  auto picture = decode_desktop("frame", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value());
  return picture ? std::move(*picture) : Picture{};
}

struct Changed {
  int count = 0;
  int left = width, top = height, right = -1, bottom = -1;
};

// Pixels that differ in rows above `rows`.
Changed changed_pixels(const Picture& a, const Picture& b, std::uint32_t rows = height) {
  Changed c;
  if (a.rgba.size() != b.rgba.size()) return c;
  for (std::uint32_t y = 0; y < a.height && y < rows; ++y) {
    for (std::uint32_t x = 0; x < a.width; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + x) * 4;
      if (a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] && a.rgba[i + 2] == b.rgba[i + 2]) continue;
      ++c.count;
      c.left = std::min(c.left, int(x));
      c.right = std::max(c.right, int(x));
      c.top = std::min(c.top, int(y));
      c.bottom = std::max(c.bottom, int(y));
    }
  }
  return c;
}

TEST(PropsProgram, TheOpenChestAndItsWormTakeTheFloorAlone) {
  const Changed c = changed_pixels(last_frame({}), last_frame({"--chest", "open", "--bait-kind", "reef", "--bait", "3"}));
  EXPECT_GT(c.count, 500);
  EXPECT_GE(c.top, height / 2);
}

// The can of a worm put to use now sinks in from the surface, away from the cog (the worm's chip
// beside the cog changes the bottom too).
TEST(PropsProgram, TheCanSinksAwayFromTheCog) {
  const Changed right_cog = changed_pixels(last_frame({}), last_frame({"--bait-use"}), height / 4);
  ASSERT_GT(right_cog.count, 0);
  EXPECT_LT(right_cog.right, width / 4);
  const Changed left_cog = changed_pixels(last_frame({"--cog", "bottom-left"}),
                                          last_frame({"--bait-use", "--cog", "bottom-left"}), height / 4);
  ASSERT_GT(left_cog.count, 0);
  EXPECT_GT(left_cog.left, width * 3 / 4);
}

TEST(PropsProgram, TheBanksCountShowsBesideTheMenuButtonAlone) {
  const Changed c = changed_pixels(last_frame({}), last_frame({"--banked", "3"}));
  EXPECT_GT(c.count, 0);
  EXPECT_GT(c.left, width / 2);
  EXPECT_GT(c.top, height / 2);
}

}  // namespace
}  // namespace kelvane

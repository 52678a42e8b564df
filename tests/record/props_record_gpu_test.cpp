// Two recorded frames of the sea floor's props against their goldens, a second into the recording:
// the open chest with its worm laid out beside a worm in use, and the can of a worm put to use now
// sinking in on the side away from the cog.
//
// Goldens live in tests/record/props_golden/. To write them afresh after a deliberate change, run
// this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before keeping them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "golden_image.h"
#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

void expect_props_golden(const std::vector<std::string>& flags, const std::string& name) {
  SCOPED_TRACE(name);
  TempFolder home;
  const std::filesystem::path dir = home.path() / "rec";
  std::vector<std::string> args{"--record", dir.string(), "--size", "480x320", "--dpr", "1", "--fps", "10",
                                "--frames", "11", "--warmup", "0", "--demo", "8", "--seed", "7"};
  args.insert(args.end(), flags.begin(), flags.end());
  const ProgramRun run = run_kelvane(args, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string bytes = file_bytes(dir / "frame_00010.png");
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  auto picture = decode_desktop("frame_00010.png", data);
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  test::expect_golden(std::string(kelvane::test::source_dir()) + "/tests/record/props_golden/" + name, picture->width,
                      picture->height, picture->rgba);
}

TEST(PropsRecordGpu, TheOpenChestWithAWormInUseMatchesItsGolden) {
  expect_props_golden({"--chest", "open", "--bait-kind", "reef", "--bait", "3"}, "chest_open_bait3.png");
}

TEST(PropsRecordGpu, TheSinkingCanMatchesItsGolden) { expect_props_golden({"--bait-use"}, "bait_use.png"); }

}  // namespace
}  // namespace kelvane

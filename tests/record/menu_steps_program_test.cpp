// The menu walk of a recording (--steps): each step presses its tab where the panel drew it, as a
// click does, and a tab not on screen ends the recording with its message.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The last frame's PNG bytes of a recording of 1.1 s at 10 frames a second: long enough for the walk's
// press flares (0.98 s) to have faded, in as few drawn frames as that takes.
std::string last_frame(const TempFolder& home, const std::string& name, const std::vector<std::string>& args) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--dpr", "1", "--fps", "10", "--frames", "12", "--warmup", "0",
                               "--size", "640x560", "--demo", "0"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("--steps does nothing"), std::string::npos) << run.err;
  std::ifstream in(dir / "frame_00011.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MenuStepsProgram, AWalkThereAndBackEndsWhereItBegan) {
  TempFolder home;
  const std::string settings = last_frame(home, "settings", {"--panel", "--tab", "settings"});
  const std::string walked =
      last_frame(home, "walked", {"--panel", "--tab", "settings", "--steps", "collection,back"});
  const std::string collection = last_frame(home, "collection", {"--panel", "--tab", "settings", "--steps", "collection"});
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(walked, settings);
  EXPECT_NE(collection, settings);
}

TEST(MenuStepsProgram, ASubTabStepGoesOnFromThePlace) {
  TempFolder home;
  const std::string dive = last_frame(home, "dive", {"--panel", "--steps", "collection"});
  const std::string grid = last_frame(home, "grid", {"--panel", "--steps", "collection,collection/grid"});
  ASSERT_FALSE(dive.empty());
  EXPECT_NE(grid, dive);
}

TEST(MenuStepsProgram, ATabNotOnScreenEndsTheRecording) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--steps", "collection"}, "kelvane: --steps: MenuTab(Collection) is not on screen\n"},
      {{"--panel", "--steps", "settings/admin"}, "kelvane: --steps: SubTab(Settings(Admin)) is not on screen\n"},
  };
  for (const auto& c : cases) {
    TempFolder home;
    std::vector<std::string> all{"--record", (home.path() / "out").string(), "--dpr", "1", "--frames", "1",
                                 "--warmup", "0", "--demo", "0"};
    all.insert(all.end(), c.args.begin(), c.args.end());
    const ProgramRun run = run_kelvane(all, home.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kelvane

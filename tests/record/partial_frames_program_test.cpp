// A recording draws each frame only where it differs from the last (the target keeps the rest):
// its twelfth frame is, byte for byte, the frame that a recording warmed up to the same moment
// draws whole as its first. Through the one-pixel-a-point layer, under the panel's frost, with the
// pointer's ring moving over it and see-through.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

struct PartialCase {
  const char* name;
  std::vector<std::string> flags;
};

TEST(PartialFramesProgram, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
  const std::vector<PartialCase> cases = {
      {"plain", {"--dpr", "1"}},
      {"the pointer's ring under the panel's frost", {"--dpr", "1", "--panel", "--cursor"}},
      {"through the layer, under frost", {"--dpr", "2", "--panel", "--cursor"}},
      {"see-through", {"--dpr", "1", "--transparent"}},
      {"fish under a wide panel's frost", {"--dpr", "1", "--panel", "--size", "1280x720"}},
  };
  for (const PartialCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home;
    const auto record = [&](const std::string& folder, const std::string& frames, const std::string& warmup) {
      std::vector<std::string> args{"--record", (home.path() / folder).string(), "--size", "480x320", "--fps", "10",
                                    "--frames", frames, "--warmup", warmup, "--demo", "8", "--seed", "7"};
      args.insert(args.end(), c.flags.begin(), c.flags.end());
      const ProgramRun run = run_kelvane(args, home.path());
      EXPECT_EQ(run.exit_code, 0) << run.err;
    };
    record("partial", "12", "0");
    record("whole", "1", "1.1");
    const std::string partial = file_bytes(home.path() / "partial" / "frame_00011.png");
    const std::string whole = file_bytes(home.path() / "whole" / "frame_00000.png");
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(partial == whole) << "the twelfth frame differs from the same moment drawn whole";
  }
}

}  // namespace
}  // namespace kelvane

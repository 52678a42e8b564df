// What the user typed is refused in one line that names it, before the GPU starts where the input
// alone decides.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// With no EGL vendor to load, a GPU start-up fails with its own line: a refusal that still comes is
// made before the GPU is asked for.
const std::string no_gpu = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json";

TEST(RefusalsProgram, EachRefusalIsOneLineNamingWhatWasGiven) {
  TempFolder home;
  const fs::path file = home.path() / "a-file";
  const fs::path full = home.path() / "full";
  write_file_bytes(file, "x");
  fs::create_directories(full);
  write_file_bytes(full / "frame_00000.png", "x");
  const std::string record = std::string(kelvane::test::source_dir()) + "/tests/record/fixtures/session-70s.jsonl";
  const std::string not_empty = " is not empty: record into a new or empty directory";
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--record", ""}, "kelvane: --record \"\": no folder has an empty name"},
      {{"--record", file.string()}, "kelvane: " + file.string() + ": Not a directory"},
      {{"--record", (file / "rec").string()}, "kelvane: " + (file / "rec").string() + ": Not a directory"},
      {{"--record", full.string()}, "kelvane: " + full.string() + not_empty},
      {{"--record", full.string(), "--bench"}, "kelvane: " + full.string() + not_empty},
      {{"--record", "out", "--resize-at", "1:nanxnan"}, "kelvane: --resize-at takes FRAME:WxH"},
      {{"--record", "out", "--resize-at", "1:100x100"}, "kelvane: --resize-at's WxH is 320x240 to 10000x10000 points"},
      {{"--replay", record}, "kelvane: --replay needs --record DIR"},
      {{"--replay", record, "--frames", "5"}, "kelvane: --replay needs --record DIR"},
      {{"--check-species", "clownfish", "--record", full.string()}, "kelvane: " + full.string() + not_empty},
      {{"--check-species", "clownfish", "--record", ""}, "kelvane: --record \"\": no folder has an empty name"},
      {{"--check-species", "clownfish", "--record", file.string()}, "kelvane: " + file.string() + ": Not a directory"},
      {{"--check-perf", "--record", full.string()}, "kelvane: " + full.string() + not_empty},
      {{"--check-perf", "--record", ""}, "kelvane: --record \"\": no folder has an empty name"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_kelvane(c.args, home.path(), {no_gpu});
    EXPECT_EQ(run.exit_code, 1) << c.line;
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "") << c.line;
  }
  // Nothing was written into the folder that was not empty, and no "out" was made.
  EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(home.path() / "out"));
}

TEST(RefusalsProgram, AMissingParentIsMade) {
  TempFolder home;
  const fs::path dir = home.path() / "new" / "deeper" / "rec";
  const ProgramRun run = run_kelvane({"--record", dir.string(), "--frames", "1", "--no-png", "--size", "320x240",
                                      "--dpr", "1", "--warmup", "0"},
                                     home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "fish.jsonl"));
}

}  // namespace
}  // namespace kelvane

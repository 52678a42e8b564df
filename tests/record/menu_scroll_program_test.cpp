// --scroll in a recording: refused where the open page does not scroll.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

// The settings page turns by --page rather than scrolling, so --scroll has nothing to move here
// and the run must fail instead of ignoring the option.
TEST(MenuScrollProgram, ScrollOnAPageThatTurnsIsRefused) {
  TempFolder home;
  const std::vector<std::string> args{"--record", (home.path() / "out").string(), "--size", "800x720", "--dpr", "1",
                                      "--frames", "1", "--warmup", "0", "--panel", "--tab", "settings",
                                      "--scroll", "0.5"};
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 1);
  // A substring search lets other lines stand around the message on standard error, while the
  // closing newline pins where it ends.
  EXPECT_NE(run.err.find("kelvane: --scroll: the collection's dive or list is not open (--panel --tab collection)\n"),
            std::string::npos)
      << run.err;
}

// Each call needs its own name, since the recordings share one home. ASSERT_ macros cannot be used
// in a function that returns a value, so a failed run is only noted and the reading goes on.
std::string recorded_png(const TempFolder& home, const std::string& name, const std::vector<std::string>& more) {
  const std::filesystem::path dir = home.path() / name;
  std::vector<std::string> args{"--record", dir.string(), "--size", "800x720", "--dpr",   "1", "--frames", "1",
                                "--warmup", "0",          "--demo", "0",       "--panel", "--stock"};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::ifstream in(dir / "frame_00000.png", std::ios::binary);
  // If the frame could not be opened, this gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Dive and Grid tabs list the collection; --scroll moves down each.
TEST(MenuScrollProgram, TheCollectionTabsScrollThroughTheCollection) {
  TempFolder home;
  const std::string top = recorded_png(home, "top", {"--tab", "collection", "--scroll", "0"});
  const std::string end = recorded_png(home, "end", {"--tab", "collection", "--scroll", "1"});
  const std::string grid = recorded_png(home, "grid", {"--tab", "collection/grid", "--scroll", "0"});
  const std::string grid_end = recorded_png(home, "grid-end", {"--tab", "collection/grid", "--scroll", "1"});
  // An empty string would differ from a real frame and satisfy EXPECT_NE without a picture.
  ASSERT_FALSE(top.empty());
  EXPECT_NE(top, end);
  EXPECT_NE(grid, grid_end);
  // Both stand at scroll 0, so the tab makes the difference, not the position.
  EXPECT_NE(top, grid);
}

}  // namespace
}  // namespace kelvane

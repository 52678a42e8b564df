// The menu's typed search and held-back openings in a recording: --search typed into the settings
// search on the first frame (its "hello" starts a figure beside the panel), and --later putting the
// opened panel back at its time, growing from the menu button.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Records without PNGs and answers fish.jsonl.
std::string fish_lines(std::vector<std::string> more) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  std::vector<std::string> args{"--record", dir.string(), "--size", "800x720", "--dpr", "1", "--fps", "10",
                                "--frames", "3", "--warmup", "0.5", "--no-png", "--demo", "40"};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("does nothing"), std::string::npos) << run.err;
  return file_bytes(dir / "fish.jsonl");
}

bool has_figure(const std::string& lines) { return lines.find(",\"figure\":") != std::string::npos; }

TEST(SearchProgram, HelloTypedIntoTheOpenSettingsSearchStartsAFigure) {
  EXPECT_TRUE(has_figure(fish_lines({"--panel", "--tab", "settings", "--search", "hello"})));
  EXPECT_FALSE(has_figure(fish_lines({"--panel", "--tab", "settings", "--search", "shell"})));
  // With the menu closed no box has the keys: the text waits in the settings search.
  EXPECT_FALSE(has_figure(fish_lines({"--search", "hello"})));
}

// Each recorded frame's PNG bytes.
std::vector<std::string> frames(const TempFolder& home, const std::string& name, std::vector<std::string> more) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> args{"--record", dir.string(), "--size", "800x720", "--dpr", "1", "--fps", "10",
                                "--frames", "30", "--demo", "5", "--seed", "3"};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> out;
  for (int i = 0; i < 30; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "frame_%05d.png", i);
    out.push_back(file_bytes(dir / file));
    EXPECT_FALSE(out.back().empty()) << file;
  }
  return out;
}

TEST(LaterProgram, ThePanelHeldBackOpensAtItsTimeGrowingFromTheMenuButton) {
  TempFolder home;
  const std::vector<std::string> closed = frames(home, "closed", {});
  const std::vector<std::string> open = frames(home, "open", {"--panel", "--tab", "settings"});
  const std::vector<std::string> later = frames(home, "later", {"--later", "1", "--panel", "--tab", "settings"});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(later[i], closed[i]) << "frame " << i << " (before 1 s)";
  for (int i = 25; i < 30; ++i) EXPECT_EQ(later[i], open[i]) << "frame " << i << " (from 2.5 s)";
  // Between, the panel grows: neither the closed tank nor the panel at rest.
  for (int i = 10; i < 14; ++i) {
    EXPECT_NE(later[i], closed[i]) << "frame " << i;
    EXPECT_NE(later[i], open[i]) << "frame " << i;
  }
}

}  // namespace
}  // namespace kelvane

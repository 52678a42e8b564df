/*
 * Runs the whole program on a temporary home folder and checks what its start-up does with the
 * player's bait file: written when missing, kept aside when damaged, left alone when it is of a
 * later version or the run is headless. A test that needs an existing file writes it before the
 * run, then compares standard error and the bytes left on disk.
 */
#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Without a display the window run ends right after the start-up, with this line.
const std::string window_without_display = "kelvane: the aquarium window needs an X display, and DISPLAY is not set\n";

// Members are initialised in the order they are declared, so `home` has to come before the two
// paths derived from it. The constructor makes the data folder so that a test can put a bait file
// there before the program has ever run.
struct Player {
  TempFolder home;
  fs::path folder = home.path() / ".local/share/kelvane";
  fs::path bait = folder / "bait";
  Player() { fs::create_directories(folder); }
  ProgramRun run(std::vector<std::string> args = {}) const { return run_kelvane(args, home.path()); }
  // Finds set-aside files by prefix, because the stamp at the end of the name comes from the
  // program's run and the test cannot know it.
  std::vector<fs::path> kept() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("bait.unreadable-")) found.push_back(entry.path());
    return found;
  }
};

TEST(BaitProgram, TheFirstRunWritesTheFirstBaitFile) {
  Player player;
  ProgramRun run = player.run();
  EXPECT_TRUE(run.err.ends_with(window_without_display)) << run.err;
  EXPECT_EQ(run.err.find("bait"), std::string::npos) << run.err;
  const std::string bait = file_bytes(player.bait);
  // The comparison stops before the clock's number, which the test does not fix.
  EXPECT_TRUE(bait.starts_with("quorl bait 2\nheld plain 1\nclock ")) << bait;
  // A second run reads it as it is.
  player.run();
  EXPECT_EQ(file_bytes(player.bait), bait);
}

TEST(BaitProgram, ADamagedBaitFileIsKeptByteForByte) {
  Player player;
  // The byte 0xFE never occurs in UTF-8, so the file is refused although its first two lines are
  // well formed.
  const std::string damaged = "quorl bait 2\nheld plain 1\n\xfe\n";
  write_file_bytes(player.bait, damaged);
  ProgramRun run = player.run();
  const auto kept = player.kept();
  ASSERT_EQ(kept.size(), 1u) << run.err;
  EXPECT_EQ(file_bytes(kept[0]), damaged);
  EXPECT_TRUE(run.err.starts_with("kelvane: " + player.bait.string() + ": stream did not contain valid UTF-8: kept as " +
                                  kept[0].string() + ", starting the bait again\n"))
      << run.err;
  // There is no held line here: the plain worm of a first run is not given again after a damaged
  // file.
  EXPECT_TRUE(file_bytes(player.bait).starts_with("quorl bait 2\nclock "));
}

TEST(BaitProgram, ALaterBaitFileStaysAndBaitIsOff) {
  Player player;
  const std::string later = "quorl bait 3\nsomething new\n";
  write_file_bytes(player.bait, later);
  ProgramRun run = player.run();
  EXPECT_TRUE(run.err.starts_with("kelvane: " + player.bait.string() +
                                  ": version 3, from a later Kelvane: bait is off this run\n"))
      << run.err;
  EXPECT_EQ(file_bytes(player.bait), later);
  EXPECT_TRUE(player.kept().empty());
}

TEST(BaitProgram, HeadlessReadsNoBait) {
  Player player;
  write_file_bytes(player.bait, "damaged");
  ProgramRun run = run_kelvane_until(signal_when("tank at launch"), {"--headless"}, player.home.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err.find("bait"), std::string::npos) << run.err;
  EXPECT_EQ(file_bytes(player.bait), "damaged");
  EXPECT_TRUE(player.kept().empty());
}

}  // namespace
}  // namespace kelvane

/*
 * Starts the built program on a prepared player folder and checks what it says and leaves on disk.
 * Each test writes its files through Player, calls run() once, then compares the whole of standard
 * error with an exact text. The notices about single files come first, then the launch line, then
 * the live tuning's line, which also marks the point where the run is ended. Because the
 * comparison is exact, an added, lost or reordered message fails the test even when the files are
 * right.
 */
#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The start-up as a headless run in test mode sees it: the player's folder is its own, and the run
// is ended once the live tuning has said its line.
struct Player {
  // Must stay above folder: members are initialised in the order they are declared, and folder is
  // built from home.path().
  TempFolder home;
  fs::path folder = home.path() / ".local/share/kelvane";
  Player() { fs::create_directories(folder); }
  void write(const std::string& name, std::string_view bytes) const { write_file_bytes(folder / name, bytes); }
  std::string read(const std::string& name) const { return file_bytes(folder / name); }
  // The awaited text is a piece of tuning_line(), so the two must change together. The checks here
  // do not stop the test, so the caller still gets the run and can show its standard error.
  ProgramRun run() const {
    ProgramRun run = run_kelvane_until(signal_when("tune.toml not used"), {"--headless"}, home.path(),
                                       {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + folder.string()});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(run.timed_out);
    return run;
  }
  // The playtest folder is not made by this fixture, hence the missing-file reason at the end of
  // the line.
  std::string tuning_line() const {
    return "kelvane: catch tuning " + (folder / "playtest" / "tune.toml").string() +
           " not used: No such file or directory\n";
  }
};

TEST(GameStart, TheLaunchLineCountsWhatThePlayerHas) {
  Player player;
  // Three caught lines with the counts 2, 1 and 4 give "caught 2 species" and "school 2 fish"
  // below, so the launch line counts neither the lines (3) nor the single catches (7).
  player.write("collection", "quorl collection 2\ncaught koi 2 5\ncaught clownfish--alb 1 6\ncaught tuna 4 7\n"
                             "seen guppy 3\n");
  player.write("prestige", "quorl prestige 1\ncount 1\nrun 5 3 0\n");
  player.write("catches", "quorl catches 1\ncatch koi 30.5 5\n");
  ProgramRun run = player.run();
  EXPECT_EQ(run.err,
            "kelvane: tank at launch: aquarium=caught, caught 2 species, school 2 fish, prestige 1, collection read\n" +
                player.tuning_line());
}

TEST(GameStart, ADamagedCollectionIsKeptByteForByte) {
  Player player;
  // Two things are wrong here: the koi line lacks its last number, and the byte 0xff can't occur
  // in UTF-8. The notice names only the encoding, so that is the fault reported when both are
  // present.
  const std::string damaged = "quorl collection 2\ncaught koi 2\n\xff";
  player.write("collection", damaged);
  ProgramRun run = player.run();
  // The program picks the number after "unreadable-" during the run, so the test finds the kept
  // file by the start of its name.
  fs::path kept;
  for (const auto& entry : fs::directory_iterator(player.folder))
    if (entry.path().filename().string().starts_with("collection.unreadable-")) kept = entry.path();
  ASSERT_FALSE(kept.empty()) << run.err;
  EXPECT_EQ(file_bytes(kept), damaged);
  EXPECT_EQ(run.err, "kelvane: " + (player.folder / "collection").string() +
                         ": stream did not contain valid UTF-8: kept as " + kept.string() +
                         ", starting a new collection\n"
                         "kelvane: tank at launch: aquarium=caught, caught 0 species, school 0 fish, prestige 0, "
                         "collection set aside, a new one started\n" +
                         player.tuning_line());
}

// A later Kelvane's collection is left alone, and so are the catch log and the prestige record that
// belong with it: this run saves none of them.
TEST(GameStart, ALaterCollectionAndItsFilesStayAsTheyAre) {
  Player player;
  const std::string collection = "quorl collection 3\ncaught koi 2 5 extra\n";
  // The file says prestige 2, yet the launch line below says prestige 0: beside a later collection
  // this record isn't taken into the run.
  const std::string prestige = "quorl prestige 1\ncount 2\n";
  const std::string catches = "quorl catches 1\ncatch koi 30.5 5\n";
  player.write("collection", collection);
  player.write("prestige", prestige);
  player.write("catches", catches);
  ProgramRun run = player.run();
  EXPECT_EQ(run.err, "kelvane: " + (player.folder / "collection").string() +
                         ": version 3, from a later Kelvane: this run's catches are not saved\n"
                         "kelvane: tank at launch: aquarium=caught, caught 0 species, school 0 fish, prestige 0, "
                         "collection from a later Kelvane, catches not saved\n" +
                         player.tuning_line());
  EXPECT_EQ(player.read("collection"), collection);
  EXPECT_EQ(player.read("prestige"), prestige);
  EXPECT_EQ(player.read("catches"), catches);
  // Exactly the three files written above: no set-aside copy and no leftover temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(player.folder), fs::directory_iterator()), 3);
}

// There is no collection file here, and the launch line still says "collection read": a missing
// one counts as an ordinary empty start.
TEST(GameStart, ALaterPrestigeRecordStaysAsItIs) {
  Player player;
  const std::string prestige = "quorl prestige 2\ncount 2\nsomething new\n";
  player.write("prestige", prestige);
  ProgramRun run = player.run();
  EXPECT_EQ(run.err, "kelvane: " + (player.folder / "prestige").string() +
                         ": version 2, from a later Kelvane: start-over is off for this run\n"
                         "kelvane: tank at launch: aquarium=caught, caught 0 species, school 0 fish, prestige 0, "
                         "collection read\n" +
                         player.tuning_line());
  EXPECT_EQ(player.read("prestige"), prestige);
}

}  // namespace
}  // namespace kelvane

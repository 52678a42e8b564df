#include <sys/stat.h>

#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Without a display the window run ends right after the start-up, with this line.
const std::string window_without_display = "kelvane: the aquarium window needs an X display, and DISPLAY is not set\n";
// The game path's launch line for a new player.
const std::string first_launch =
    "kelvane: tank at launch: aquarium=caught, caught 0 species, school 0 fish, prestige 0, collection read\n";

// The window run without a display fails with one line, rather than exit 0 having done nothing.
TEST(ProgramEntry, TheWindowRunWithoutADisplayFailsWithOneLine) {
  TempFolder home;
  ProgramRun run = run_kelvane({}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, first_launch + window_without_display);
  EXPECT_EQ(run.out, "");
  // The game path found no settings and wrote none.
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".local/share/kelvane/settings"));
}

// Of two one-shot modes the first wins: --mcp serves its (empty) input and ends, writing nothing
// but JSON-RPC on standard output.
TEST(ProgramEntry, TheFirstOneShotModeWins) {
  TempFolder home;
  ProgramRun run = run_kelvane({"--mcp", "--claude-school"}, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
}

// A relative KELVANE_STATE names a folder under the working folder the program started in.
TEST(ProgramEntry, ARelativeStateFolderIsTakenFromTheWorkingFolder) {
  TempFolder home, work;
  const ProgramRun run =
      run_kelvane_in(work.path(), {"--tune-mcp"}, home.path(), {"KELVANE_PLAYTEST=1", "KELVANE_STATE=./mine/state"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "kelvane: catch levers on " + (work.path() / "mine" / "state" / "playtest" / "tune.toml").string() +
                         "\n");
  EXPECT_TRUE(fs::is_directory(work.path() / "mine" / "state" / "playtest"));
}

// What cannot be copied from the older data folder is named and left behind; the move itself
// goes through, so the next start has nothing to move.
TEST(ProgramEntry, AnOlderFolderWithAPipeAndALinkMovesOnNamingThem) {
  TempFolder home;
  const fs::path old = home.path() / ".local" / "share" / "quorl";
  fs::create_directories(old);
  write_file_bytes(old / "keep-me", "kept\n");
  ASSERT_EQ(::mkfifo((old / "pipe").c_str(), 0600), 0);
  fs::create_symlink("keep-me", old / "link");
  const ProgramRun run = run_kelvane({}, home.path());
  EXPECT_NE(run.err.find("kelvane: left " + (old / "pipe").string() + " out of the copy to kelvane: not a file or a folder\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("kelvane: left " + (old / "link").string() +
                         " out of the copy to kelvane: a symbolic link is not followed\n"),
            std::string::npos);
  EXPECT_TRUE(run.err.ends_with(first_launch + window_without_display)) << run.err;
  EXPECT_EQ(file_bytes(home.path() / ".local" / "share" / "kelvane" / "keep-me"), "kept\n");
  const ProgramRun again = run_kelvane({}, home.path());
  EXPECT_EQ(again.err, first_launch + window_without_display);
}

// The one "<name>.unreadable-<stamp>" file the start-up set aside, or an empty path.
fs::path set_aside(const fs::path& folder, const std::string& name) {
  fs::path found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(name + ".unreadable-")) {
      if (!found.empty()) return {};
      found = entry.path();
    }
  return found;
}

// A player's file the start-up cannot use costs one line, never a hang: a FIFO there once made the
// start-up wait for ever for someone to open its other end.
TEST(ProgramEntry, APlayersFileThatCannotBeReadIsOneLine) {
  const std::string damaged_log = "quorl catches 1\ncatch clownfish 0 1\n";
  struct Case {
    std::string name;
    bool fifo;
    std::string reason;  // for the catch log, the refusal after its path
  };
  for (const Case& c : std::vector<Case>{{"running.lock", true, ""},
                                         {"catches", true, "not a regular file"},
                                         {"catches", false, "line 2: a bad length or species"}}) {
    TempFolder home;
    fs::path folder = home.path() / ".local/share/kelvane", file = folder / c.name;
    fs::create_directories(folder);
    if (c.fifo)
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      write_file_bytes(file, damaged_log);
    ProgramRun run = run_kelvane_within(20s, {}, home.path());
    ASSERT_FALSE(run.timed_out) << c.name << " hung the start-up";
    std::string line;
    if (c.name == "running.lock") {
      line = "kelvane: could not take the one-at-a-time lock (" + file.string() +
             ": not a regular file): running without it\n";
    } else {
      fs::path kept = set_aside(folder, c.name);
      ASSERT_FALSE(kept.empty()) << c.reason;
      EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
      if (c.fifo)
        EXPECT_TRUE(fs::is_fifo(kept));
      else
        EXPECT_EQ(file_bytes(kept), damaged_log);
      line = "kelvane: " + file.string() + ": " + c.reason + ": kept as " + kept.string() +
             ", starting a new catch log\n";
    }
    EXPECT_EQ(run.err, line + first_launch + window_without_display) << c.name;
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
  }
}

// A settings file read as defaults would be saved over with them: one with a byte that is not
// UTF-8, or one over 16,384 bytes, is set aside whole first, and one line names it.
TEST(ProgramEntry, ASettingsFileThatDoesNotReadIsSetAsideWhole) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{{"hidden=koi\nlegend_ring=off\xff\n", "stream did not contain valid UTF-8"},
                                         {std::string(16385, '#'), "over 16384 bytes"}}) {
    TempFolder home;
    const fs::path folder = home.path() / ".local/share/kelvane", file = folder / "settings";
    fs::create_directories(folder);
    write_file_bytes(file, c.bytes);
    const ProgramRun run = run_kelvane({}, home.path());
    const fs::path kept = set_aside(folder, "settings");
    ASSERT_FALSE(kept.empty()) << c.reason;
    EXPECT_EQ(file_bytes(kept), c.bytes);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(run.err.starts_with("kelvane: " + file.string() + ": " + c.reason + ": kept as " + kept.string() +
                                    ", starting from the defaults\nkelvane: tank at launch: "))
        << run.err;
    EXPECT_EQ(run.exit_code, 1);  // the window is not built yet
  }
}

}  // namespace
}  // namespace kelvane

/*
 * Tests where the settings folder lies, how the environment switches are read, and how a data
 * folder under the older name is copied to the current one. The fixture points HOME at a temporary
 * folder, and each test adds the variables and files it needs. The result of move_old_data_folder
 * is handed on to settings_folder, which uses it to choose between the older and the current name.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/env.h"
#include "platform/files.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Every test starts from a clean environment pointing at its own HOME.
class DataFolder : public ::testing::Test {
 protected:
  // Declared before home_env, whose initialiser reads its path; members are built in the order
  // they are declared.
  TempFolder home;
  ScopedEnv home_env{"HOME", home.path().c_str()};
  // A null value unsets the variable, so what the developer's own shell has set does not leak into
  // a test.
  ScopedEnv xdg{"XDG_DATA_HOME", nullptr};
  ScopedEnv playtest{"KELVANE_PLAYTEST", nullptr};
  ScopedEnv q_playtest{"QUORL_PLAYTEST", nullptr};
  ScopedEnv state{"KELVANE_STATE", nullptr};
  ScopedEnv q_state{"QUORL_STATE", nullptr};
  fs::path share() const { return home.path() / ".local" / "share"; }
  // Counts whatever stands in the share folder, so a leftover temporary copy shows up without the
  // test knowing its name.
  std::size_t entries_in_share() const {
    return std::distance(fs::directory_iterator(share()), fs::directory_iterator());
  }
};

// The KELVANE_ name is looked up first and the QUORL_ name only when that one is unset. Set but
// empty counts as set: with QUORL_TUNE=old and an empty KELVANE_TUNE the answer is the empty
// string, not "old".
TEST_F(DataFolder, ReadEnvFallsBackOnlyWhenUnset) {
  ScopedEnv q("QUORL_TUNE", "old");
  {
    ScopedEnv k("KELVANE_TUNE", nullptr);
    EXPECT_EQ(read_env("TUNE"), "old");
  }
  {
    ScopedEnv k("KELVANE_TUNE", "");
    EXPECT_EQ(read_env("TUNE"), "");
  }
  ScopedEnv k2("KELVANE_TUNE", nullptr);
  ScopedEnv q2("QUORL_TUNE", nullptr);
  EXPECT_FALSE(read_env("TUNE"));
}

// Among these words only "1" and "true", in the letter cases listed, turn test mode on. Nothing is
// trimmed, so " 1" with its leading space leaves it off.
TEST_F(DataFolder, TestModeWords) {
  struct Case { const char* value; bool on; };
  for (Case c : {Case{"1", true}, Case{"true", true}, Case{"TRUE", true}, Case{"True", true},
                 Case{"yes", false}, Case{"0", false}, Case{"", false}, Case{" 1", false}}) {
    ScopedEnv p("KELVANE_PLAYTEST", c.value);
    EXPECT_EQ(test_mode(), c.on) << c.value;
  }
  // The older name turns test mode on as well.
  ScopedEnv q("QUORL_PLAYTEST", "1");
  EXPECT_TRUE(test_mode());
}

// Each row pairs a variable's name, without its prefix, with the member of EnvSwitches that must
// hold it. A member wired to another variable would stay empty when its own is set, and the row
// fails.
TEST_F(DataFolder, TheSwitchesAreReadIntoOneRecord) {
  using Field = std::optional<std::string> EnvSwitches::*;
  struct Case { const char* name; Field field; };
  for (Case c : {Case{"STATE", &EnvSwitches::state}, Case{"GLASS3D", &EnvSwitches::glass3d},
                 Case{"TUNE", &EnvSwitches::tune}, Case{"LAB", &EnvSwitches::lab},
                 Case{"CHECK_PERF", &EnvSwitches::check_perf}, Case{"CHECK_LOG", &EnvSwitches::check_log},
                 Case{"ENDPOINT", &EnvSwitches::endpoint}, Case{"ENDPOINT_CA", &EnvSwitches::endpoint_ca}}) {
    // Both names are cleared first, so the three steps see neither name, then the older one alone,
    // then the newer one alone.
    const std::string name = std::string("KELVANE_") + c.name, old = std::string("QUORL_") + c.name;
    ScopedEnv unset(name.c_str(), nullptr), old_unset(old.c_str(), nullptr);
    EXPECT_FALSE(read_env_switches().*c.field) << c.name;
    {
      ScopedEnv older(old.c_str(), "older");
      EXPECT_EQ(read_env_switches().*c.field, "older") << c.name;
    }
    ScopedEnv set(name.c_str(), "x");
    EXPECT_EQ(read_env_switches().*c.field, "x") << c.name;
  }
  EXPECT_FALSE(read_env_switches().playtest);
  ScopedEnv on("KELVANE_PLAYTEST", "true");
  EXPECT_TRUE(read_env_switches().playtest);
}

// An absolute XDG_DATA_HOME wins, then HOME with .local/share below it, and otherwise there is no
// folder at all.
TEST_F(DataFolder, XdgThenHomeAndOnlyAbsolutePaths) {
  const std::string h = home.path().string();
  const fs::path from_home = share() / "kelvane";
  // A null xdg or an empty optional in home means the variable is unset, which differs from set to
  // "". An empty folder means that settings_folder must give none.
  struct Case {
    const char* xdg;
    std::optional<std::string> home;
    std::optional<fs::path> folder;
  };
  const Case cases[] = {
      {nullptr, h, from_home},
      {"/srv/data", h, fs::path("/srv/data/kelvane")},
      {"", h, from_home},
      // A relative XDG_DATA_HOME is ignored, as the XDG rules say; a relative HOME gives no folder.
      {"data", h, from_home},
      {"./data", h, from_home},
      {"/srv/data", "home/me", fs::path("/srv/data/kelvane")},
      {nullptr, "home/me", std::nullopt},
      {"data", "home/me", std::nullopt},
      {nullptr, "", std::nullopt},
      {nullptr, std::nullopt, std::nullopt},
  };
  // HOME matters only when XDG_DATA_HOME is unusable: "/srv/data" with the relative HOME "home/me"
  // still gives /srv/data/kelvane, while "data" with the same HOME gives nothing.
  for (const Case& c : cases) {
    ScopedEnv x("XDG_DATA_HOME", c.xdg), e("HOME", c.home);
    EXPECT_EQ(settings_folder(), c.folder) << (c.xdg ? c.xdg : "(unset)") << " " << c.home.value_or("(unset)");
  }
}

// After a failed copy the run must keep to the older folder, where the user's settings still are.
TEST_F(DataFolder, AFailedMoveFindsTheOlderFolder) {
  EXPECT_EQ(settings_folder(OldFolderMove::Failed), share() / "quorl");
  EXPECT_EQ(settings_folder(OldFolderMove::Copied), share() / "kelvane");
  // In test mode the state folder comes before the result of the move, even a failed one.
  ScopedEnv p("KELVANE_PLAYTEST", "1"), s("KELVANE_STATE", "/tmp/x");
  EXPECT_EQ(settings_folder(OldFolderMove::Failed), fs::path("/tmp/x"));
}

// KELVANE_STATE by itself changes nothing; the same value takes effect as soon as test mode is on.
TEST_F(DataFolder, StateIsHonouredOnlyInTestMode) {
  ScopedEnv s("KELVANE_STATE", "/tmp/x");
  EXPECT_EQ(settings_folder(), share() / "kelvane");
  ScopedEnv p("KELVANE_PLAYTEST", "1");
  EXPECT_EQ(settings_folder(), fs::path("/tmp/x"));
  {
    // The newer name has to be unset here, or it would hide the older one and the answer would
    // stay /tmp/x.
    ScopedEnv s2("KELVANE_STATE", nullptr);
    ScopedEnv q("QUORL_STATE", "/tmp/y");
    EXPECT_EQ(settings_folder(), fs::path("/tmp/y"));
  }
  // Set but empty hides the older name.
  ScopedEnv s3("KELVANE_STATE", "");
  ScopedEnv q("QUORL_STATE", "/tmp/y");
  EXPECT_EQ(settings_folder(), share() / "kelvane");
}

// settle_state_folder writes the absolute path back into the environment, so later changes of the
// working folder no longer matter.
TEST_F(DataFolder, ARelativeStateFolderIsMadeAbsoluteOnce) {
  const fs::path was = fs::current_path();
  TempFolder work, elsewhere;
  fs::current_path(work.path());
  struct Case {
    const char* playtest;
    const char* name;  // the variable given
    const char* value;
    std::optional<std::string> settled;  // the variable's value afterwards
  };
  const std::string here = work.path().string();
  // A relative value is joined to the working folder and its dot parts are folded: "./a/../state/"
  // ends as the work folder plus "/state/", keeping the closing slash. Absolute and empty values
  // stay as they are.
  const Case cases[] = {
      {"1", "KELVANE_STATE", "state", here + "/state"},
      {"1", "KELVANE_STATE", "./a/../state/", here + "/state/"},
      {"1", "QUORL_STATE", "old", here + "/old"},
      {"1", "KELVANE_STATE", "/abs/state", "/abs/state"},
      {"1", "KELVANE_STATE", "", ""},
      // Outside test mode the variable means nothing and is left as it is.
      {nullptr, "KELVANE_STATE", "state", "state"},
  };
  for (const Case& c : cases) {
    ScopedEnv p("KELVANE_PLAYTEST", c.playtest), v(c.name, c.value);
    // The row before this one left the process in the other folder.
    fs::current_path(work.path());
    ASSERT_TRUE(settle_state_folder()) << c.value;
    // Read by its full name, which shows that the path was written back to the variable it came
    // from: a value given as QUORL_STATE is settled in QUORL_STATE.
    EXPECT_EQ(read_env_exact(c.name), c.settled) << c.value;
    // Where the run works later does not move the folder.
    fs::current_path(elsewhere.path());
    // Without test mode, or with an empty value, the settings folder does not come from this
    // variable, so there is nothing to compare.
    if (c.playtest && c.settled && !c.settled->empty()) {
      EXPECT_EQ(settings_folder(), fs::path(*c.settled)) << c.value;
    }
  }
  // The working folder belongs to the whole process; later tests would otherwise start inside a
  // temporary folder of this one.
  fs::current_path(was);
}

// Each row breaks one condition for the move, and the share folder must come out with as many
// entries as it had.
TEST_F(DataFolder, NothingIsMovedUnlessOnlyTheOlderFolderExists) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing and get the folder as
    // their argument.
    void (*arrange)(const fs::path& share);
    const char* playtest;
    const char* home;  // nullptr: the test's own
  };
  auto old_settings = [](const fs::path& share) {
    fs::create_directories(share / "quorl");
    std::ofstream(share / "quorl" / "settings") << "x";
  };
  const Case cases[] = {
      {"no older folder", [](const fs::path& share) { fs::create_directories(share); }, nullptr, nullptr},
      {"the older name is a file", [](const fs::path& share) {
         fs::create_directories(share);
         std::ofstream(share / "quorl") << "x";
       }, nullptr, nullptr},
      {"the current folder exists", [](const fs::path& share) {
         // With both folders present the older one's settings must not be merged into the current
         // one.
         fs::create_directories(share / "kelvane");
         fs::create_directories(share / "quorl");
         std::ofstream(share / "quorl" / "settings") << "x";
       }, nullptr, nullptr},
      {"a test folder", old_settings, "1", nullptr},
      {"no HOME", old_settings, nullptr, ""},
  };
  for (const Case& c : cases) {
    TempFolder fresh;
    fs::path share = fresh.path() / ".local" / "share";
    // In the row without HOME the variable is empty, yet the older folder is still laid out under
    // the fresh one, so a move that found it by some other way would be noticed.
    ScopedEnv h("HOME", c.home ? c.home : fresh.path().c_str());
    // The state folder is named in every row but counts only in the one with test mode; the last
    // check makes sure that it was not created either.
    ScopedEnv p("KELVANE_PLAYTEST", c.playtest), s("KELVANE_STATE", (fresh.path() / "t").c_str());
    c.arrange(share);
    std::size_t before = std::distance(fs::directory_iterator(share), fs::directory_iterator());
    EXPECT_EQ(move_old_data_folder(), OldFolderMove::NothingToMove) << c.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(share), fs::directory_iterator()), before) << c.name;
    EXPECT_TRUE(path_is_missing(share / "kelvane" / "settings")) << c.name;
    EXPECT_TRUE(path_is_missing(fresh.path() / "t")) << c.name;
  }
}

// Files that belong to a running program, the logs and the top schools folder stay behind, while
// the settings and deeper folders are copied.
TEST_F(DataFolder, OlderFolderIsCopiedOnceWithoutRunningCopyFiles) {
  fs::path old = share() / "quorl";
  fs::create_directories(old / "schools");
  // A second folder called schools, one level down: the name is left out only at the top, so this
  // one must arrive with its file.
  fs::create_directories(old / "a" / "schools");
  for (const char* name : {"running.lock", "mcp.json", "quorl.log", "quorl.prev.log", "settings"})
    std::ofstream(old / name) << name;
  std::ofstream(old / "schools" / "claude-code.json") << "{}";
  std::ofstream(old / "a" / "schools" / "x") << "deep";
  // Its target lies outside the data folder, so following the link would bring a foreign file into
  // the copy.
  fs::create_symlink("/etc/passwd", old / "link");
  StderrCapture cap;
  OldFolderMove move = move_old_data_folder();
  EXPECT_EQ(move, OldFolderMove::Copied);
  // Comparing the whole output also shows that the files left out on purpose are passed over
  // without a message; only the link is named.
  EXPECT_EQ(cap.text(), "kelvane: left " + (old / "link").string() +
                            " out of the copy to kelvane: a symbolic link is not followed\n");
  fs::path cur = share() / "kelvane";
  EXPECT_EQ(settings_folder(move), cur);
  EXPECT_EQ(read_file(cur / "settings").value_or(""), "settings");
  EXPECT_EQ(read_file(cur / "a" / "schools" / "x").value_or(""), "deep");
  for (const char* name : {"running.lock", "mcp.json", "quorl.log", "quorl.prev.log", "schools", "link"})
    EXPECT_TRUE(path_is_missing(cur / name)) << name;
  EXPECT_FALSE(path_is_missing(old / "running.lock"));  // the older folder stays as it was

  // The current folder always wins: nothing is merged later.
  std::ofstream(old / "later") << "x";
  // The file added above must not set off a second copy, or old files would flow into a folder
  // already in use.
  EXPECT_EQ(move_old_data_folder(), OldFolderMove::NothingToMove);
  EXPECT_TRUE(path_is_missing(cur / "later"));
}

TEST_F(DataFolder, APipeOrALinkIsLeftBehindNamedAndTheMoveGoesOn) {
  fs::path old = share() / "quorl";
  fs::create_directories(old / "a");
  std::ofstream(old / "settings") << "x";
  // Opening a pipe to read blocks until someone writes to it, so a copy that treated it as a file
  // would hang here.
  ASSERT_EQ(::mkfifo((old / "a" / "pipe").c_str(), 0600), 0);
  fs::create_symlink("settings", old / "a" / "link");
  StderrCapture cap;
  const OldFolderMove move = move_old_data_folder();
  const std::string err = cap.text();
  EXPECT_EQ(move, OldFolderMove::Copied);
  fs::path cur = share() / "kelvane";
  EXPECT_EQ(read_file(cur / "settings").value_or(""), "x");
  EXPECT_TRUE(fs::is_directory(cur / "a"));
  EXPECT_TRUE(path_is_missing(cur / "a" / "pipe"));
  EXPECT_TRUE(path_is_missing(cur / "a" / "link"));
  // Searched for rather than compared as a whole, because the order in which a folder's entries
  // are listed is not fixed and the two messages may come either way round.
  EXPECT_NE(err.find("kelvane: left " + (old / "a" / "pipe").string() +
                     " out of the copy to kelvane: not a file or a folder\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("kelvane: left " + (old / "a" / "link").string() +
                     " out of the copy to kelvane: a symbolic link is not followed\n"),
            std::string::npos)
      << err;
  // Two lines and no more, one for each entry left behind.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // The older folder stays as it was, and the next start finds the new one.
  EXPECT_FALSE(path_is_missing(old / "a" / "pipe"));
  EXPECT_EQ(move_old_data_folder(), OldFolderMove::NothingToMove);
}

// The temporary copy's name holds the process id, so the test can work it out and block it
// beforehand. The failure must be told in one line, and the run goes on with the older folder.
TEST_F(DataFolder, FailedCopyLeavesNoTemporaryAndUsesTheOldFolder) {
  fs::path old = share() / "quorl";
  fs::create_directories(old);
  std::ofstream(old / "settings") << "x";
  // A file where the copy's folder must go: the copy cannot start.
  std::ofstream(share() / ("kelvane.copying-" + std::to_string(::getpid()))) << "in the way";
  StderrCapture cap;
  OldFolderMove move = move_old_data_folder();
  std::string err = cap.text();
  EXPECT_EQ(move, OldFolderMove::Failed);
  EXPECT_EQ(settings_folder(move), old);
  // Only the opening is fixed; the reason that follows it is left open.
  EXPECT_TRUE(err.starts_with("kelvane: could not copy quorl to kelvane, so this run uses the old one: ")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(err.ends_with("\n"));
  // The file put in the way is gone by now too, or the count would be 2.
  EXPECT_EQ(entries_in_share(), 1u);  // only the older folder: no current one, no temporary copy
}

}  // namespace
}  // namespace kelvane

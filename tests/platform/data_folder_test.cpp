#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/env.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Every test starts from a clean environment pointing at its own HOME.
class DataFolder : public ::testing::Test {
 protected:
  TempFolder home;
  ScopedEnv home_env{"HOME", home.path().c_str()};
  ScopedEnv xdg{"XDG_DATA_HOME", nullptr};
  ScopedEnv playtest{"KELVANE_PLAYTEST", nullptr};
  ScopedEnv q_playtest{"QUORL_PLAYTEST", nullptr};
  ScopedEnv state{"KELVANE_STATE", nullptr};
  ScopedEnv q_state{"QUORL_STATE", nullptr};
  fs::path share() const { return home.path() / ".local" / "share"; }
};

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

TEST_F(DataFolder, TestModeWords) {
  struct Case { const char* value; bool on; };
  for (Case c : {Case{"1", true}, Case{"true", true}, Case{"TRUE", true}, Case{"True", true},
                 Case{"yes", false}, Case{"0", false}, Case{"", false}, Case{" 1", false}}) {
    ScopedEnv p("KELVANE_PLAYTEST", c.value);
    EXPECT_EQ(test_mode(), c.on) << c.value;
  }
  ScopedEnv q("QUORL_PLAYTEST", "1");
  EXPECT_TRUE(test_mode());
}

TEST_F(DataFolder, HomeAndXdg) {
  EXPECT_EQ(settings_folder(), share() / "kelvane");
  {
    ScopedEnv x("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(settings_folder(), fs::path("/srv/data/kelvane"));
  }
  {
    ScopedEnv x("XDG_DATA_HOME", "");
    EXPECT_EQ(settings_folder(), share() / "kelvane");
  }
  ScopedEnv h("HOME", "");
  EXPECT_FALSE(settings_folder());
  move_old_data_folder();  // nowhere to move: does nothing
}

TEST_F(DataFolder, StateIsHonouredOnlyInTestMode) {
  ScopedEnv s("KELVANE_STATE", "/tmp/x");
  EXPECT_EQ(settings_folder(), share() / "kelvane");
  ScopedEnv p("KELVANE_PLAYTEST", "1");
  EXPECT_EQ(settings_folder(), fs::path("/tmp/x"));
  {
    ScopedEnv s2("KELVANE_STATE", nullptr);
    ScopedEnv q("QUORL_STATE", "/tmp/y");
    EXPECT_EQ(settings_folder(), fs::path("/tmp/y"));
  }
  // Set but empty hides the older name.
  ScopedEnv s3("KELVANE_STATE", "");
  ScopedEnv q("QUORL_STATE", "/tmp/y");
  EXPECT_EQ(settings_folder(), share() / "kelvane");
}

TEST_F(DataFolder, TestFolderIsNeverMovedInto) {
  fs::create_directories(share() / "quorl");
  std::ofstream(share() / "quorl" / "settings") << "x";
  ScopedEnv p("KELVANE_PLAYTEST", "1");
  ScopedEnv s("KELVANE_STATE", (home.path() / "t").c_str());
  move_old_data_folder();
  EXPECT_TRUE(path_is_missing(share() / "kelvane"));
}

TEST_F(DataFolder, OlderFolderIsCopiedOnceWithoutRunningCopyFiles) {
  fs::path old = share() / "quorl";
  fs::create_directories(old / "schools");
  fs::create_directories(old / "a" / "schools");
  for (const char* name : {"running.lock", "mcp.json", "quorl.log", "quorl.prev.log", "settings"})
    std::ofstream(old / name) << name;
  std::ofstream(old / "schools" / "claude-code.json") << "{}";
  std::ofstream(old / "a" / "schools" / "x") << "deep";
  fs::create_symlink("/etc/passwd", old / "link");
  move_old_data_folder();
  fs::path cur = share() / "kelvane";
  EXPECT_EQ(read_file(cur / "settings").value_or(""), "settings");
  EXPECT_EQ(read_file(cur / "a" / "schools" / "x").value_or(""), "deep");
  for (const char* name : {"running.lock", "mcp.json", "quorl.log", "quorl.prev.log", "schools", "link"})
    EXPECT_TRUE(path_is_missing(cur / name)) << name;
  EXPECT_FALSE(path_is_missing(old / "running.lock"));  // the older folder stays as it was
  EXPECT_FALSE(using_old_folder());

  // The current folder always wins: nothing is merged later.
  std::ofstream(old / "later") << "x";
  move_old_data_folder();
  EXPECT_TRUE(path_is_missing(cur / "later"));
}

TEST_F(DataFolder, FailedCopyLeavesNoTemporaryAndUsesTheOldFolder) {
  fs::path old = share() / "quorl";
  fs::create_directories(old);
  std::ofstream(old / "settings") << "x";
  ASSERT_EQ(::mkfifo((old / "pipe").c_str(), 0600), 0);  // a special file cannot be copied
  EXPECT_EXIT(
      {
        move_old_data_folder();
        bool ok = using_old_folder() && settings_folder() == old &&
                  path_is_missing(share() / "kelvane") &&
                  fs::directory_iterator(share()) != fs::directory_iterator() &&
                  std::distance(fs::directory_iterator(share()), fs::directory_iterator()) == 1;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "kelvane: could not copy quorl to kelvane, so this run uses the old one: ");
}

}  // namespace
}  // namespace kelvane

// A data folder that another user owns, or that others may write or swap, is refused with one line
// before anything is read from it or written in it: test mode's KELVANE_STATE and a misconfigured
// XDG_DATA_HOME alike.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

fs::path folder_with_mode(const fs::path& path, mode_t mode) {
  fs::create_directories(path);
  EXPECT_EQ(::chmod(path.c_str(), mode), 0);
  return path;
}

TEST(DataFolderProgram, AFolderOthersOwnOrMayWriteIsRefusedInOneLine) {
  // Only root can give a folder away; elsewhere the other cases still run.
  const bool can_chown = ::geteuid() == 0;
  TempFolder home;
  const fs::path foreign = folder_with_mode(home.path() / "foreign", 0700);
  if (can_chown) {
    EXPECT_EQ(::chown(foreign.c_str(), nobody, nobody), 0);
  }
  const fs::path shared = folder_with_mode(home.path() / "shared", 0775);
  const fs::path open_xdg = folder_with_mode(home.path() / "open", 0777);
  const fs::path foreign_xdg = home.path() / "xdg";
  folder_with_mode(foreign_xdg / "kelvane", 0700);
  if (can_chown) {
    EXPECT_EQ(::chown((foreign_xdg / "kelvane").c_str(), nobody, nobody), 0);
  }
  const std::string refused = "kelvane: not using the data folder: ";
  const std::string test_mode = "KELVANE_PLAYTEST=1";
  struct Case {
    bool needs_chown;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string line;
  };
  const Case cases[] = {
      {true, {"--tune-mcp"}, {test_mode, "KELVANE_STATE=" + foreign.string()},
       foreign.string() + " belongs to another user (uid 65534)"},
      // The window run is refused before it takes its lock or opens a window.
      {true, {"--headless"}, {test_mode, "KELVANE_STATE=" + foreign.string()},
       foreign.string() + " belongs to another user (uid 65534)"},
      {false, {"--mcp"}, {test_mode, "KELVANE_STATE=" + shared.string()},
       shared.string() + " may be written by other users (mode 0775)"},
      {false, {"--headless"}, {test_mode, "KELVANE_STATE=" + shared.string()},
       shared.string() + " may be written by other users (mode 0775)"},
      {true, {"--tune-mcp"}, {"XDG_DATA_HOME=" + foreign_xdg.string()},
       (foreign_xdg / "kelvane").string() + " belongs to another user (uid 65534)"},
      // No kelvane folder yet, but anyone could plant one, or swap the one the game makes.
      {false, {"--tune-mcp"}, {"XDG_DATA_HOME=" + open_xdg.string()},
       open_xdg.string() + " may be written by every user and is not sticky (mode 0777)"},
  };
  for (const Case& c : cases) {
    if (c.needs_chown && !can_chown) continue;
    const ProgramRun run = run_kelvane_within(std::chrono::seconds(60), c.args, home.path(), c.env);
    EXPECT_FALSE(run.timed_out) << c.line;
    EXPECT_EQ(run.exit_code, 1) << c.line;
    EXPECT_EQ(run.err, refused + c.line + "\n");
    EXPECT_EQ(run.out, "") << c.line;
  }
  // Nothing was made in the folders that were refused.
  for (const fs::path& folder : {foreign, shared, open_xdg, foreign_xdg / "kelvane"})
    EXPECT_TRUE(fs::is_empty(folder)) << folder;
}

}  // namespace
}  // namespace kelvane

// The menu's restart button in the real window: the game ends, gives up its lock and starts again
// as a new process with the same options less --at and --transparent.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::size_t records_in(const fs::path& data) {
  std::size_t n = 0;
  if (!fs::exists(data / "sessions")) return 0;
  for (const auto& entry : fs::directory_iterator(data / "sessions")) n += entry.path().extension() == ".jsonl";
  return n;
}

// The processes whose environment holds `line` exactly: the game started again knows no parent
// of the test's, only the data folder it was given.
std::vector<pid_t> processes_with(const std::string& line) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "environ", std::ios::binary);
    for (std::string item; std::getline(in, item, '\0');)
      if (item == line) {
        found.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
  }
  return found;
}

// The game started again is no child of the test's: it is ended by its id when the test ends.
struct StartedAgain {
  std::string marker;
  ~StartedAgain() {
    for (pid_t pid : processes_with(marker)) ::kill(pid, SIGKILL);
  }
};

// A see-through run placed with --at, the menu open. A click on the restart button in the panel's
// corner row ends it with exit 0; a new game starts on the same data folder (so the lock was given
// up), with a new session record, its window not where --at put the first, and no see-through
// notice a second time.
TEST(RestartWindow, TheRestartButtonStartsTheGameAgainWithoutAtAndTransparent) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home, state;
  const std::string marker = "KELVANE_STATE=" + state.path().string();
  StartedAgain again{marker};
  write_file_bytes(state.path() / "settings", "zazirav_away=true\ntips=off\n");
  GameRun game(display, {"--size", "800x600", "--demo", "10", "--panel", "--at", "100,50", "--transparent"},
               home.path(), {"KELVANE_PLAYTEST=1", marker});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry first = geometry_of(display, *id);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, 50);
  ASSERT_TRUE(record_comes(state.path(), "panel", "open", true)) << game.err();
  ASSERT_EQ(records_in(state.path()), 1u);

  // The corner row over the panel of an 800-point tank: 48-point buttons 8 apart from 16 in on the
  // right, 44 down (close, bug, idea, fit, restart, quit, back): restart's middle is at (536, 68).
  display.tool({"xdotool", "mousemove", "--window", *id, "536", "68", "click", "1"});
  EXPECT_EQ(game.finish(0), 0) << game.err();
  EXPECT_TRUE(comes_within([&] { return records_in(state.path()) == 2; })) << "no new run\n" << game.err();
  ASSERT_TRUE(comes_within([&] { return count_of(game.err(), "kelvane: tank at launch:") == 2; }))
      << game.err();
  const auto again_id = display.wait_for_window();
  ASSERT_TRUE(again_id) << game.err();
  const Geometry second = geometry_of(display, *again_id);
  EXPECT_EQ(second.width, 800);
  EXPECT_FALSE(second.x == 100 && second.y == 50) << "--at is the first window's only";
  EXPECT_EQ(count_of(game.err(), "no compositor is running"), 1u) << "--transparent is the first run's only\n"
                                                                   << game.err();
  EXPECT_EQ(game.err().find("could not start Kelvane again"), std::string::npos) << game.err();
  EXPECT_EQ(game.err().find("already running"), std::string::npos) << game.err();
}

}  // namespace
}  // namespace kelvane::test

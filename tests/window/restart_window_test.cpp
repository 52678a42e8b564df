// The menu's restart button in the real window under Xvfb: the game ends and starts again as the
// same program with the same options, less its window place (--at) and see-through (--transparent),
// which the restarted game takes from its settings instead.
#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/menu_walk.h"

namespace kelvane::test {
namespace {

constexpr int restart_x = 536, restart_y = 68;  // the restart button over the 800 x 1000 tank's panel

// The command line of a running process, its arguments joined by single spaces; empty once it has
// ended (a process that has ended but is not yet reaped has none).
std::string command_line(pid_t pid) {
  std::string bytes = file_bytes("/proc/" + std::to_string(pid) + "/cmdline");
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  for (char& c : bytes)
    if (c == '\0') c = ' ';
  return bytes;
}

// The game that a restart started: a "Kelvane" window of another process than `old`.
std::optional<pid_t> restarted_game(const MenuWalk& run, pid_t old) {
  const std::string ids = run.display.tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane"});
  for (std::size_t at = 0, end = 0; (end = ids.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string pid = run.display.tool({"xdotool", "getwindowpid", ids.substr(at, end - at)});
    if (pid.empty() || pid[0] < '0' || pid[0] > '9') continue;
    const pid_t found = std::stoi(pid);
    if (found != old) return found;
  }
  return std::nullopt;
}

TEST(RestartWindow, TheRestartButtonStartsTheGameAgainWithoutItsPlaceAndSeeThrough) {
  MenuWalk run("menu_tab=settings\nsettings_tab=window\ntips=off\n",
               {"--demo", "0", "--at", "40,30", "--panel", "--transparent"});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  const pid_t old = run.game->pid();

  run.click(restart_x, restart_y);
  std::optional<pid_t> again;
  ASSERT_TRUE(comes_within([&] { return (again = restarted_game(run, old)).has_value(); }))
      << "no game started again\n" << run.err();
  const std::string line = command_line(*again);
  ::kill(*again, SIGTERM);
  EXPECT_EQ(line, "kelvane --size 800x1000 --demo 0 --panel");
  EXPECT_TRUE(comes_within([&] { return command_line(*again).empty(); })) << "the restarted game did not end";
  EXPECT_EQ(run.game->finish(), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test

// A locked session hides the tank from the game's point of view: it stops drawing until the
// session is unlocked (the performance log's "drawing" says which).
#include <gtest/gtest.h>

#include "platform/fake_logind.h"
#include "temp_folder.h"
#include "window/perf_lines.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

// Waits for a line after the first `after` lines; whether it says "drawing" is `drawing`.
std::optional<bool> next_drawing(const std::filesystem::path& path, std::size_t after) {
  if (!eventually([&] { return perf_lines(path).size() > after; }, std::chrono::seconds(30))) return std::nullopt;
  return perf_lines(path)[after].value("drawing", false);
}

TEST(SessionLock, TheGameSleepsWhileTheSessionIsLocked) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  FakeLogind logind(bus);
  ASSERT_TRUE(logind.ok());
  TempFolder home;
  const std::filesystem::path perf = home.path() / "perf.jsonl";
  GameRun game(display, {}, home.path(),
               {"DBUS_SYSTEM_BUS_ADDRESS=" + bus.address(), "XDG_SESSION_ID=c7", "KELVANE_PERF=" + perf.string()});
  ASSERT_TRUE(display.wait_for_window()) << game.err();

  // A line covers the five seconds before it: the one after a change may straddle it.
  std::size_t seen = perf_lines(perf).size();
  EXPECT_EQ(next_drawing(perf, seen), true) << game.err();
  logind.lock(true);
  seen = perf_lines(perf).size();
  (void)next_drawing(perf, seen);
  EXPECT_EQ(next_drawing(perf, seen + 1), false) << game.err();
  logind.lock(false);
  seen = perf_lines(perf).size();
  (void)next_drawing(perf, seen);
  EXPECT_EQ(next_drawing(perf, seen + 1), true) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test

// The player away from the keyboard and mouse for longer than the away time: the visitors' clock and
// the bait wait for them, and the first input sets both going again.
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "platform/x11_desktop.h"
#include "visitors/bait_file.h"
#include "window/x_display.h"

// Xlib's macros would clash with the game's names: it comes last.
#include <X11/Xlib.h>

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The display's own count of seconds without input, the one the game reads; none when it cannot be asked.
std::optional<double> display_idle(const XDisplay& display) {
  Display* x = XOpenDisplay(display.name().c_str());
  if (!x) return std::nullopt;
  const std::optional<double> idle = idle_seconds(DesktopHandle{x, 0});
  XCloseDisplay(x);
  return idle;
}

// Whether the display comes to count `seconds` without input before `deadline`: false when something
// keeps resetting its count, as a window that holds the screen saver off does.
bool idle_reaches(const XDisplay& display, double seconds, std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    if (display_idle(display).value_or(0.0) >= seconds) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

// The player starts the game, moves the mouse once and leaves: once the display has had no input
// for 120 s they count as away. A chest due 130 s into the run has not come once the display has been
// idle 150 s, nor has any visitor since the player went; a move of the mouse brings the chest in the
// little time it had left (longer on a loaded machine, whose slow frames slow the tank's clocks).
TEST(AwayWindow, AnIdlePlayerHoldsTheVisitorsAndTheBaitUntilInput) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home;
  const fs::path data = home.path() / ".local/share/kelvane";
  fs::create_directories(data);
  write_file_bytes(data / "settings", "");
  BaitState bait;
  bait.chest_clock = 130000;
  bait.held[0] = 1;
  write_file_bytes(data / "bait", bait_text(bait));
  const auto chest_waits = [&] {
    const auto read = read_bait(file_bytes(data / "bait"), "bait");
    return read && read->chest_waiting;
  };

  GameRun game(display, {"--size", "320x240", "--demo", "8"}, home.path());
  ASSERT_TRUE(display.wait_for_window()) << game.err();
  display.tool({"xdotool", "mousemove", "20", "20"});
  const auto touched = std::chrono::steady_clock::now();
  // The game looks at the idle time once a second: 6 s past the away time it has seen it.
  ASSERT_TRUE(idle_reaches(display, 126.0, touched + 200s))
      << "the display's idle time never reached the away time: something resets it while the game runs\n"
      << game.err();
  const std::size_t visitors_when_away = count_of(game.err(), "kelvane: visitor ");
  ASSERT_TRUE(idle_reaches(display, 150.0, touched + 240s)) << game.err();
  EXPECT_FALSE(chest_waits()) << "the bait's clock ran on while the player was away\n" << game.err();
  EXPECT_EQ(count_of(game.err(), "kelvane: visitor "), visitors_when_away) << game.err();

  display.tool({"xdotool", "mousemove", "60", "60"});
  bool came = false;
  for (const auto end = std::chrono::steady_clock::now() + 240s; !came && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(100ms);
    came = chest_waits();
  }
  EXPECT_TRUE(came) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test

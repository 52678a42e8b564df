// A tank where nothing moves costs nothing to show: with Zazirav out of the tank (the school never
// holds him still: he bobs even while he talks), no fish and the pointer away, the window draws no new frames (its performance log counts none) and draws again
// as soon as the pointer comes over it; hidden, it draws nothing.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/perf_lines.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;

TEST(StillTankWindow, NothingMovingDrawsNoFramesUntilThePointerComesOver) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home;
  const fs::path data = home.path() / ".local/share/kelvane";
  fs::create_directories(data);
  // Zazirav away and his tips answered: no offer brings him back in.
  write_file_bytes(data / "settings", "zazirav_away=true\ntips=off\n");
  const fs::path perf = home.path() / "perf.jsonl";
  // The pointer starts in the screen's far corner, away from the window in its middle.
  display.tool({"xdotool", "mousemove", "1279", "719"});
  GameRun game(display, {"--size", "320x240"}, home.path(), {"KELVANE_PERF=" + perf.string()});
  const auto window = display.wait_for_window();
  ASSERT_TRUE(window) << game.err();

  std::size_t still = 0;
  ASSERT_TRUE(perf_line_comes(perf, 0, false, &still)) << "the still tank kept drawing\n" << file_bytes(perf) << game.err();
  // Still for a whole further interval: nothing at all was drawn while nothing changed.
  ASSERT_TRUE(perf_line_comes(perf, still, false, &still)) << file_bytes(perf) << game.err();

  display.tool({"xdotool", "mousemove", "--window", *window, "160", "120"});
  std::size_t drawn = 0;
  EXPECT_TRUE(perf_line_comes(perf, still, true, &drawn)) << "the pointer over the window drew nothing\n"
                                                     << file_bytes(perf) << game.err();

  // Hidden, the window draws nothing even while the pointer moves over where it was.
  display.tool({"xdotool", "windowunmap", *window});
  std::size_t hidden = 0;
  ASSERT_TRUE(perf_line_comes(perf, drawn, false, &hidden)) << file_bytes(perf) << game.err();
  for (int x = 100; x < 220; x += 20) display.tool({"xdotool", "mousemove", "--window", *window, std::to_string(x), "120"});
  EXPECT_TRUE(perf_line_comes(perf, hidden, false)) << file_bytes(perf) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test

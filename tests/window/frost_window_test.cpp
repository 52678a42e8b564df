// The menu panel open over a school in the real window under Xvfb: the window keeps the frost's
// blur a few frames while the fish behind it move, but the fish seen through the empty middle of
// the panel's glass still show moving, frame after frame.
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

TEST(FrostWindow, FishBehindTheOpenPanelsGlassStillShowMoving) {
  XDisplay display(false, "1280x1024x24");
  ASSERT_TRUE(display.ok());
  Viewer viewer(display);
  ASSERT_NE(viewer.x, nullptr);
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "tips=off\nzazirav_away=true\n");
  // The pointer far off the window, so nothing on the panel lights up.
  viewer.move_on_screen(1279, 1023);
  // A playtest opens the menu from the start.
  GameRun game(display, {"--size", "1280x720", "--demo", "100", "--seed", "7", "--panel"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  const auto window = display.wait_for_window();
  ASSERT_TRUE(window) << game.err();
  const Geometry g = geometry_of(display, *window);
  ASSERT_GT(g.width, 0);
  const int w = 1280, h = 1024;
  // The empty lower right of the open page: only the frost over the tank shows there.
  const ScreenRect glass{g.x + 700, g.y + 500, 450, 140};
  const std::array<unsigned char, 3> black{0, 0, 0};
  ASSERT_TRUE(comes_within([&] { return viewer.screen(w, h).at(glass.x + 10, glass.y + 10) != black; }, 60s, 100ms))
      << game.err();
  // Each look finds the glass changed since the last: the blurred school behind it keeps moving.
  Screen last = viewer.screen(w, h);
  for (int look = 0; look < 4; ++look) {
    std::optional<Screen> moved;
    EXPECT_TRUE(comes_within(
        [&] {
          Screen now = viewer.screen(w, h);
          if (changed_share(last, now, glass, 3) <= 0.0) return false;
          moved = std::move(now);
          return true;
        },
        30s, 200ms))
        << "the frost stood still over a moving school, look " << look << "\n"
        << game.err();
    if (!moved) break;
    last = std::move(*moved);
  }
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test

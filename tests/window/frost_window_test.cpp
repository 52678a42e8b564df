// The menu panel open over a school in the real window under Xvfb: the window keeps the frost's
// blur a few frames while the fish behind it move, but the fish seen through the empty middle of
// the panel's glass still show moving, frame after frame; so do those seen through the glass just
// inside its edge, and the sharp tank beside the panel.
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
  struct Place {
    const char* what;
    ScreenRect rect;
    int looks;
  };
  // The page's glass lies from (336, 100) to (1264, 704) in the window. The edge strips run the
  // page's whole length: the school wanders, and a short strip can lie clear of it for a minute.
  const std::array<Place, 4> places{{
      {"the empty lower right of the open page, only frost over the tank", {g.x + 700, g.y + 500, 450, 140}, 4},
      {"the glass just inside the page's top edge, past its bevel", {g.x + 370, g.y + 121, 860, 12}, 2},
      {"the glass just inside the page's right edge, past its bevel", {g.x + 1231, g.y + 140, 12, 550}, 2},
      {"the sharp tank left of the panel", {g.x + 4, g.y + 250, 130, 440}, 2},
  }};
  const std::array<unsigned char, 3> black{0, 0, 0};
  const ScreenRect first = places[0].rect;
  ASSERT_TRUE(comes_within([&] { return viewer.screen(w, h).at(first.x + 10, first.y + 10) != black; }, 60s, 100ms))
      << game.err();
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    // Each look finds the place changed since the last: the school behind it keeps moving.
    Screen last = viewer.screen(w, h);
    for (int look = 0; look < place.looks; ++look) {
      std::optional<Screen> moved;
      EXPECT_TRUE(comes_within(
          [&] {
            Screen now = viewer.screen(w, h);
            if (changed_share(last, now, place.rect, 3) <= 0.0) return false;
            moved = std::move(now);
            return true;
          },
          60s, 200ms))
          << "it stood still over a moving school, look " << look << "\n"
          << game.err();
      if (!moved) break;
      last = std::move(*moved);
    }
  }
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test

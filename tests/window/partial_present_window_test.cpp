// A frame that changed in part is sent to the window only where it changed, and the window then
// shows what the whole frame shows. A patch another program paints on the window where the tank
// did not change stays through the frames the pointer's moves bring; when the window is shown
// again whole the patch goes, and every other pixel is what the partial frames had left.
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::array<unsigned char, 3> patch_colour{255, 0, 255};

// The screen once it has stood still for a while: the same picture several looks in a row.
std::optional<Screen> still_screen(const Viewer& viewer, int width, int height) {
  Screen last = viewer.screen(width, height);
  int same = 0;
  std::optional<Screen> still;
  comes_within(
      [&] {
        Screen now = viewer.screen(width, height);
        same = now.rgb == last.rgb ? same + 1 : 0;
        last = std::move(now);
        if (same >= 4) still = last;
        return still.has_value();
      },
      90s, 250ms);
  return still;
}

// The pixels of the window's rectangle that differ between two pictures, leaving out one rectangle.
int differing(const Screen& a, const Screen& b, const Geometry& g, const ScreenRect& left_out) {
  int differ = 0;
  each_pixel(a.width, a.height, {g.x, g.y, g.width, g.height}, [&](int x, int y) {
    const bool out = x >= left_out.x && x < left_out.x + left_out.width && y >= left_out.y &&
                     y < left_out.y + left_out.height;
    if (!out && a.at(x, y) != b.at(x, y)) ++differ;
  });
  return differ;
}

TEST(PartialPresentWindow, OnlyWhereTheFrameChangedIsSentAndTheWindowShowsTheWholeFrame) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Viewer viewer(display);
  ASSERT_NE(viewer.x, nullptr);
  TempFolder home;
  const fs::path data = home.path() / ".local/share/kelvane";
  fs::create_directories(data);
  // Zazirav away and his tips answered, no fish: the tank stands still until the pointer comes.
  write_file_bytes(data / "settings", "zazirav_away=true\ntips=off\n");
  viewer.move_on_screen(1279, 719);
  GameRun game(display, {"--size", "640x480"}, home.path());
  const auto window = display.wait_for_window();
  ASSERT_TRUE(window) << game.err();
  const Geometry g = geometry_of(display, *window);
  ASSERT_GT(g.width, 0);
  const int w = 1280, h = 720;
  // The tank is drawn (its water is not the black of an empty window), then stands still.
  const std::array<unsigned char, 3> black{0, 0, 0};
  ASSERT_TRUE(comes_within([&] { return viewer.screen(w, h).at(g.x + g.width / 2, g.y + g.height / 2) != black; },
                           60s, 100ms))
      << game.err();
  // The pointer comes over the right of the tank and rests: the title bar shows, its text drawn.
  viewer.move(*window, g.width - 180, 160);
  ASSERT_TRUE(still_screen(viewer, w, h)) << game.err();

  // Another program paints a patch on the window, low on its left where nothing moves.
  const ScreenRect patch{20, g.height - 120, 24, 24};
  {
    const Window id = Window(std::stoul(*window));
    GC gc = XCreateGC(viewer.x, id, 0, nullptr);
    XSetForeground(viewer.x, gc, 0xff00ff);
    XFillRectangle(viewer.x, id, gc, patch.x, patch.y, unsigned(patch.width), unsigned(patch.height));
    XFreeGC(viewer.x, gc);
    XSync(viewer.x, False);
  }
  const auto patched = [&](const Screen& s) { return s.at(g.x + patch.x + 12, g.y + patch.y + 12) == patch_colour; };
  const std::optional<Screen> before = still_screen(viewer, w, h);
  ASSERT_TRUE(before && patched(*before));

  // The pointer moves over the tank: its ring is drawn where it goes, and those frames are sent.
  const ScreenRect near_pointer{g.x + g.width - 200, g.y + 100, 160, 120};
  for (int x = g.width - 160; x <= g.width - 80; x += 20) viewer.move(*window, x, 180);
  EXPECT_TRUE(comes_within([&] { return changed_share(*before, viewer.screen(w, h), near_pointer, 8) > 0.0; }, 60s,
                           100ms))
      << "the pointer over the tank drew nothing\n"
      << game.err();
  // The panel settles back as it stood before the moves (the gear dims while the pointer moves):
  // the window shows that, the ring where the pointer rests and the patch, all sent in part.
  std::optional<Screen> partial;
  EXPECT_TRUE(comes_within(
      [&] {
        partial = still_screen(viewer, w, h);
        return partial && differing(*before, *partial, g, near_pointer) == 0;
      },
      60s, 100ms))
      << game.err();
  ASSERT_TRUE(partial);
  EXPECT_TRUE(patched(*partial)) << "the frames the pointer brought were sent whole, over the patch";

  // A window of another program passes over the left of the tank and goes, taking neither the
  // focus nor the pointer: the tank's window lost its picture there and is sent the whole frame.
  {
    XSetWindowAttributes over{};
    over.override_redirect = True;
    over.background_pixel = 0x00ff00;
    const Window cover = XCreateWindow(viewer.x, DefaultRootWindow(viewer.x), g.x, g.y, unsigned(g.width / 2),
                                       unsigned(g.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &over);
    XMapRaised(viewer.x, cover);
    XSync(viewer.x, False);
    const std::array<unsigned char, 3> green{0, 255, 0};
    ASSERT_TRUE(comes_within([&] { return viewer.screen(w, h).at(g.x + 10, g.y + 10) == green; }, 30s, 50ms));
    XDestroyWindow(viewer.x, cover);
    XSync(viewer.x, False);
  }
  // Then all of it is the frame as the partial sends had left it, the patch gone.
  const ScreenRect patch_on_screen{g.x + patch.x, g.y + patch.y, patch.width, patch.height};
  std::optional<Screen> whole;
  EXPECT_TRUE(comes_within(
      [&] {
        whole = still_screen(viewer, w, h);
        return whole && !patched(*whole) && differing(*partial, *whole, g, patch_on_screen) == 0;
      },
      60s, 100ms))
      << "the frames sent in part left a picture other than the whole frame's: "
      << (whole ? differing(*partial, *whole, g, patch_on_screen) : -1) << " pixels differ\n"
      << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test

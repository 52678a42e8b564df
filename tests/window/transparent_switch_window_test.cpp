/*
 * Runs the app on a test X display and switches its window to see-through and back, checking the
 * real windows from outside with X tools. Colour depth tells the two kinds apart: 24 bits for the
 * ordinary window, 32 for the see-through one. The place and the fish count are noted before the
 * first switch and compared afterwards, because the switch makes a new window while the scene must
 * carry on.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "scene/scene_parts.h"
#include "school/world.h"
#include "text_match.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/open_window.h"
#include "window/overlay_modes.h"
#include "window/sdl_desktop.h"
#include "window/window_start.h"
#include "x_display.h"

namespace kelvane::test {
namespace {

// Reads the number after "Depth:" in what xwininfo prints for the window. It gives -1 when no such
// line is found, which matches neither expected depth.
int depth_of(const XDisplay& display, const std::string& id) {
  const auto m = first_match(display.tool({"xwininfo", "-id", id}), "Depth:\\s+(\\d+)");
  return m ? std::stoi((*m)[1]) : -1;
}

// The Transparent switch re-makes the window where it stood, see-through now, with the same school
// swimming, and the frames go on; switched back, the water returns.
TEST(TransparentSwitch, TheWindowIsMadeAgainInItsPlaceAndTheSchoolSwimsOn) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  auto desktop = SdlDesktop::start();
  ASSERT_TRUE(desktop) << desktop.error().message;
  testing_support::FakeTuningHost host;
  WindowStart start;
  start.run.size = {640, 480};
  start.run.size_given = true;
  start.run.demo = 20;
  start.school = make_school_source(start.run.demo, start.run.seed, start.cast, {});
  start.tuning_host = &host;
  {
    // The inner scope destroys the App before the desktop it was started on is reset below.
    App app;
    ASSERT_TRUE(start_app(app, start, **desktop));
    const auto first = display.wait_for_window();
    ASSERT_TRUE(first);
    EXPECT_EQ(depth_of(display, *first), 24);
    // Moved by the player before the switch.
    display.tool({"xdotool", "windowmove", *first, "150", "90"});
    // Twenty waits of 20 ms, about 400 ms in all, separate the move from the reading of the
    // window's place.
    for (int i = 0; i < 20; ++i) app.shell.desktop->wait_until(app.shell.desktop->now() + std::chrono::milliseconds(20));
    const auto before = app.shell.desktop->live_place();
    ASSERT_TRUE(before);
    const std::size_t fish = scene_world(*app.scene).fish.size();

    ASSERT_TRUE(switch_window_mode(app, Switch::Transparent));
    EXPECT_TRUE(app.shell.overlay.see_through);
    EXPECT_TRUE(app.settings.transparent);
    const auto after = app.shell.desktop->live_place();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->corner, before->corner);
    EXPECT_EQ(after->width_px, before->width_px);
    EXPECT_EQ(after->height_px, before->height_px);
    const auto second = display.wait_for_window();
    ASSERT_TRUE(second);
    // A different window id proves that the window was really made again, not just changed.
    EXPECT_NE(*second, *first);
    EXPECT_EQ(depth_of(display, *second), 32);
    EXPECT_TRUE(scene_renderer(*app.scene).no_water);
    EXPECT_EQ(scene_world(*app.scene).fish.size(), fish);
    // The next frame is made due now, so that the new window is asked for a frame straight away.
    app.frame.pacing.next_frame_at = app.shell.desktop->now();
    EXPECT_TRUE(draw_frame(app));
    EXPECT_TRUE(wait_gpu());

    ASSERT_TRUE(switch_window_mode(app, Switch::Transparent));
    EXPECT_FALSE(scene_renderer(*app.scene).no_water);
    const auto third = display.wait_for_window();
    ASSERT_TRUE(third);
    EXPECT_EQ(depth_of(display, *third), 24);
    // Compared with the place before the first switch, so a small shift in either remake would
    // show.
    EXPECT_EQ(app.shell.desktop->live_place()->corner, before->corner);
  }
  desktop->reset();
  ::unsetenv("DISPLAY");
}

}  // namespace
}  // namespace kelvane::test

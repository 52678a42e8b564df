#include <cstdlib>
#include <regex>

#include <gtest/gtest.h>

#include "scene/scene.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/sdl_desktop.h"
#include "x_display.h"

namespace kelvane::test {
namespace {

int depth_of(const XDisplay& display, const std::string& id) {
  std::smatch m;
  const std::string info = display.tool({"xwininfo", "-id", id});
  return std::regex_search(info, m, std::regex("Depth:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

WindowStart window_start(testing_support::FakeTuningHost& host) {
  WindowStart start;
  start.options.size = {640, 480};
  start.options.size_given = true;
  start.options.demo = 20;
  start.school = make_school_source(start.options.demo, start.options.seed, start.cast, {});
  start.tuning_host = &host;
  return start;
}

// A reset of the Window page with the window see-through turns it off as the switch does: the
// window is made again, opaque.
TEST(AppCommandsWindow, AResetOfTheWindowPageRemakesASeeThroughWindow) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  auto desktop = SdlDesktop::start();
  ASSERT_TRUE(desktop) << desktop.error().message;
  testing_support::FakeTuningHost host;
  WindowStart start = window_start(host);
  start.settings.transparent = true;
  {
    App app;
    ASSERT_TRUE(start_app(app, start, **desktop));
    const auto first = display.wait_for_window();
    ASSERT_TRUE(first);
    if (!app.see_through) GTEST_SKIP() << "the display offers no see-through window";
    EXPECT_EQ(depth_of(display, *first), 32);

    run_command(app, command::Reset{ResetTarget{ResetTarget::Kind::Page, Category::Window}});
    EXPECT_FALSE(app.settings.transparent);
    EXPECT_FALSE(app.see_through);
    const auto second = display.wait_for_window();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(depth_of(display, *second), 24);
  }
  desktop->reset();
  ::unsetenv("DISPLAY");
}

// The caption bar's close button, 24 points from the right and 20 down, ends the game.
TEST(AppCommandsWindow, TheCaptionsCloseButtonEndsTheGame) {
  GTEST_SKIP() << "the window's clicks do not reach the panel on this branch yet (the input plumbing lands apart)";
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  auto desktop = SdlDesktop::start();
  ASSERT_TRUE(desktop) << desktop.error().message;
  testing_support::FakeTuningHost host;
  WindowStart start = window_start(host);
  {
    App app;
    ASSERT_TRUE(start_app(app, start, **desktop));
    const auto window = display.wait_for_window();
    ASSERT_TRUE(window);
    display.tool({"xdotool", "mousemove", "--window", *window, "616", "20", "click", "1"});
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
      ended = !(*desktop)->wait_until((*desktop)->now() + std::chrono::milliseconds(20));
      if (!ended) window_news(app, (*desktop)->take_window_news());
      before_wait(app);
    }
    EXPECT_TRUE(ended);
  }
  desktop->reset();
  ::unsetenv("DISPLAY");
}

}  // namespace
}  // namespace kelvane::test

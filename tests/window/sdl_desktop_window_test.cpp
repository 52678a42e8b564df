#include "window/sdl_desktop.h"

#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/gpu.h"
#include "window/chime.h"
#include "x_display.h"

// Xlib comes last: its macros clash with the game's names.
#include "beneath_window.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

// The desktop in this process on a display of the test's own: SDL's dummy sound driver plays the
// chime without a word, Fit centres the fitted size, the clipboard keeps what was set, a post wakes
// the wait, and close ends it.
TEST(SdlDesktop, TheChimePlaysOnTheDummyDriverAndFitTheClipboardAndPostsWork) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto desktop = SdlDesktop::start();
  ASSERT_TRUE(desktop) << desktop.error().message;
  WindowAsk ask;
  ask.title = "Kelvane";
  ask.placement = starting_placement(400, 300, true);
  ask.placement.position = PointPair{20, 30};
  auto opened = (*desktop)->open_window(ask);
  ASSERT_TRUE(opened) << opened.error().message;
  EXPECT_EQ(opened->size.width, 400u);
  EXPECT_EQ(opened->size.height, 300u);
  EXPECT_FALSE(opened->see_through);

  testing::internal::CaptureStderr();
  (*desktop)->play_sound(chime_wav());
  (*desktop)->play_sound(chime_wav());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_TRUE((*desktop)->set_clipboard_text("a school to share"));
  EXPECT_EQ((*desktop)->clipboard_text(), "a school to share");

  // Fit: 80 % of the 1280 x 720 monitor, centred.
  (*desktop)->fit_window();
  for (int i = 0; i < 50; ++i) {
    (*desktop)->wait_until((*desktop)->now() + 20ms);
    if ((*desktop)->live_place()->width_px == 1024) break;
  }
  const auto fitted = (*desktop)->live_place();
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->width_px, 1024);
  EXPECT_EQ(fitted->height_px, 576);
  EXPECT_EQ(fitted->corner, (PixelCorner{128, 72}));
  EXPECT_FALSE((*desktop)->window_hidden());
  // No window manager runs and no other window holds the focus.
  EXPECT_EQ((*desktop)->foreground().kind, 2);

  int ran = 0;
  (*desktop)->post([&] { ++ran; });
  EXPECT_TRUE((*desktop)->wait_until((*desktop)->now() + 5s));
  EXPECT_EQ(ran, 1);
  // Another thread's post ends a wait that has no deadline (the poster gives the wait a moment to
  // begin; a post before it is taken at once all the same). The server's events end waits too.
  std::jthread poster([&] {
    std::this_thread::sleep_for(50ms);
    (*desktop)->post([&] { ++ran; });
  });
  while (ran < 2) ASSERT_TRUE((*desktop)->wait_until(std::nullopt));
  poster.join();
  (*desktop)->close();
  EXPECT_FALSE((*desktop)->wait_until(std::nullopt));
  desktop->reset();
  ::unsetenv("DISPLAY");
}

// The pointer as the server has it at each ask, moved by another client with no event in between:
// points from the window's inner top left, a held button, and whether this window is under it.
// A desktop on a display of the test's own, with one 400 x 300 window at (100, 50).
class SdlDesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok());
    ::setenv("DISPLAY", display.name().c_str(), 1);
    auto started = SdlDesktop::start();
    ASSERT_TRUE(started) << started.error().message;
    desktop = std::move(*started);
    WindowAsk ask;
    ask.title = "Kelvane";
    ask.placement = starting_placement(400, 300, true);
    ask.placement.position = PointPair{100, 50};
    ASSERT_TRUE(desktop->open_window(ask));
    (void)desktop->wait_until(desktop->now() + 100ms);
    const auto live = desktop->live_place();
    ASSERT_TRUE(live && live->corner);
    corner = *live->corner;  // no window manager: no frame round the inner area
  }
  void TearDown() override {
    desktop.reset();
    ::unsetenv("DISPLAY");
  }
  XDisplay display{false};
  std::unique_ptr<SdlDesktop> desktop;
  PixelCorner corner{};
};

TEST_F(SdlDesktopWindow, ThePointerIsReadFreshAtEachAsk) {

  struct Case {
    int x, y;  // on the screen
    bool over;
  };
  for (const Case c : {Case{300, 200, true}, Case{150, 320, true}, Case{900, 600, false}}) {
    display.tool({"xdotool", "mousemove", std::to_string(c.x), std::to_string(c.y)});
    const auto sample = desktop->pointer();
    ASSERT_TRUE(sample);
    EXPECT_FLOAT_EQ(sample->x, float(c.x - corner.x)) << c.x;
    EXPECT_FLOAT_EQ(sample->y, float(c.y - corner.y)) << c.y;
    EXPECT_EQ(sample->over_window, c.over) << c.x;
    EXPECT_FALSE(sample->button_down);
  }
  // Another client's window raised over part of this one: the pointer there is not over this
  // window, and beside it, it is again.
  Display* other = XOpenDisplay(display.name().c_str());
  ASSERT_NE(other, nullptr);
  map_window(other, 280, 180, 60, 60);
  for (const Case c : {Case{300, 200, false}, Case{150, 320, true}, Case{310, 210, false}, Case{400, 300, true}}) {
    display.tool({"xdotool", "mousemove", std::to_string(c.x), std::to_string(c.y)});
    const auto sample = desktop->pointer();
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->over_window, c.over) << c.x;
  }
  XCloseDisplay(other);
  display.tool({"xdotool", "mousemove", "150", "320", "mousedown", "1"});
  auto held = desktop->pointer();
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->button_down);
  display.tool({"xdotool", "mouseup", "1"});
}

// The window's picture takes the pointer's question with it to the server, and the next ask reads
// that answer; but once the window's own events say the pointer went on, the ask reads it afresh: a
// frame must not take the pointer back to where it was when the picture went.
TEST_F(SdlDesktopWindow, APointerMovedAfterThePictureIsReadWhereItWent) {
  const auto size = desktop->window_size();
  ASSERT_TRUE(size);
  Display* other = XOpenDisplay(display.name().c_str());
  ASSERT_NE(other, nullptr);
  const auto warp = [&](int x, int y) {
    XWarpPointer(other, 0, DefaultRootWindow(other), 0, 0, 0, 0, x, y);
    XSync(other, False);
  };
  warp(300, 200);
  (void)desktop->wait_until(desktop->now() + 50ms);
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::Current);
  ASSERT_TRUE(gpu) << gpu.error().message;
  // The test's own objects go before the window's context, at the fixture's end.
  const GpuTexture texture = new_texture(GpuFormat::Rgba8, size->width, size->height, "frame");
  const GpuTarget frame = new_target(texture);
  for (const auto& [x, y] : {std::pair{150, 220}, std::pair{320, 90}}) {
    desktop->present_frame(frame, std::nullopt);
    warp(x, y);
    // The motion's event reaches the window before the next frame reads the pointer.
    (void)desktop->wait_until(desktop->now() + 1s);
    const auto sample = desktop->pointer();
    ASSERT_TRUE(sample);
    EXPECT_FLOAT_EQ(sample->x, float(x - corner.x)) << x;
    EXPECT_FLOAT_EQ(sample->y, float(y - corner.y)) << y;
  }
  // Still since the picture: its answer is the pointer's place.
  desktop->present_frame(frame, std::nullopt);
  const auto still = desktop->pointer();
  ASSERT_TRUE(still);
  EXPECT_FLOAT_EQ(still->x, float(320 - corner.x));
  XCloseDisplay(other);
}

}  // namespace
}  // namespace kelvane::test

/*
 * Checks how the desktop's pointer and the window's state reach the panel and the tank. A pointer
 * sample becomes a position with an inside flag, that flag goes with the settings and chrome into
 * the panel's view, and a desktop pointer is handed to the world slice by slice. The tests build
 * their inputs by hand and compare plain values.
 */
#include "window/window_frame.h"

#include <gtest/gtest.h>

#include "school/world.h"

namespace kelvane {
namespace {

TEST(ReadPointer, InsideTheInnerAreaAndOverNoOtherWindowUnlessClicksPassThrough) {
  struct Case {
    std::optional<PointerSample> sample;
    ThroughState through;
    bool inside;
    Vec2 at;
  };
  const Vec2 kept{5.0f, 6.0f};
  // The area is half-open: 0 is inside, 800 of a width of 800 is not. The position is taken over
  // even when the pointer counts as outside; only a missing sample leaves both position and flag
  // alone. Another window in front is ignored for On, but not for NoHotkey.
  const std::vector<Case> cases{
      {PointerSample{10.0f, 20.0f, true}, ThroughState::Off, true, {10.0f, 20.0f}},
      {PointerSample{0.0f, 0.0f, true}, ThroughState::Off, true, {0.0f, 0.0f}},
      {PointerSample{800.0f, 20.0f, true}, ThroughState::Off, false, {800.0f, 20.0f}},  // the right edge is out
      {PointerSample{10.0f, -1.0f, true}, ThroughState::Off, false, {10.0f, -1.0f}},
      {PointerSample{10.0f, 20.0f, false}, ThroughState::Off, false, {10.0f, 20.0f}},  // another window in front
      {PointerSample{10.0f, 20.0f, false}, ThroughState::NoHotkey, false, {10.0f, 20.0f}},
      {PointerSample{10.0f, 20.0f, false}, ThroughState::On, true, {10.0f, 20.0f}},  // the desktop under it
      {std::nullopt, ThroughState::Off, true, kept},  // unread: as it was
  };
  for (const Case& c : cases) {
    // It starts inside, so each false in the table has to be written by the call.
    PointerState pointer{kept, true};
    read_pointer(pointer, c.sample, 800.0f, 600.0f, c.through);
    EXPECT_EQ(pointer.inside, c.inside);
    EXPECT_EQ(pointer.at.x, c.at.x);
    EXPECT_EQ(pointer.at.y, c.at.y);
  }
}

TEST(WindowPanelView, TheSettingsAsTheyStandAndTheWindowsChrome) {
  Settings settings;
  settings.cog = MenuCorner::TopLeft;
  settings.lock_in_minutes = 50;
  settings.through = true;
  // The size comes from the arguments, maximised from the chrome, and hover from the pointer's
  // inside flag.
  WindowPanelView view = window_panel_view(settings, WindowChrome{true, true, true}, ThroughState::Off,
                                           PointerState{{1, 2}, true}, 640.0f, 480.0f);
  EXPECT_EQ(view.width, 640.0f);
  EXPECT_EQ(view.height, 480.0f);
  EXPECT_TRUE(view.maximised);
  EXPECT_EQ(view.corner, MenuCorner::TopLeft);
  EXPECT_EQ(view.lock_in_minutes, 50u);
  EXPECT_TRUE(view.passing);  // off, but the setting asks for it
  EXPECT_TRUE(view.hover);

  // A hotkey that could not be registered leaves the clicks on the tank.
  view = window_panel_view(settings, WindowChrome{}, ThroughState::NoHotkey, PointerState{}, 640.0f, 480.0f);
  EXPECT_FALSE(view.passing);
  EXPECT_FALSE(view.maximised);
  EXPECT_FALSE(view.hover);
}

TEST(DesktopPointer, TheWorldSeesThePointerWhileItIsOverTheTank) {
  World world = new_world(800.0f, 600.0f, 7);
  DesktopPointer pointer;
  pointer.at = Vec2{100.0f, 200.0f};
  // Each slice copies the pointer into the world, or clears it there once it is gone.
  pointer.step_slice(world, 1.0 / 60.0);
  ASSERT_TRUE(world.pointer);
  EXPECT_EQ(world.pointer->x, 100.0f);
  EXPECT_EQ(pointer.shown(800.0f, 600.0f)->y, 200.0f);
  pointer.at.reset();
  pointer.step_slice(world, 1.0 / 60.0);
  EXPECT_FALSE(world.pointer);
  // The clock counts the slice without a pointer too; the tolerance allows for rounding.
  EXPECT_NEAR(pointer.clock, 2.0 / 60.0, 1e-12);
}

}  // namespace
}  // namespace kelvane

#include "window/overlay_modes.h"
#include "window/quiet_desktop.h"

#include <gtest/gtest.h>

#include "window/app.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

HitRegion region(float x, float y, float w, float h, PanelAction action) { return {{x, y, w, h}, action}; }

TEST(OverlayModes, TheLastDrawnRegionUnderThePointerDecidesAndFiveKindsLetClicksThrough) {
  const std::vector<HitRegion> regions = {region(0, 0, 100, 100, act::Run{command::Quit{}}),
                                          region(50, 50, 100, 100, act::Glance{3}),
                                          region(200, 0, 50, 50, act::CatchBubble{}),
                                          region(300, 0, 50, 50, act::HoverCog{}),
                                          region(400, 0, 50, 50, act::QuickZone{})};
  struct Case {
    PanelPoint at;
    bool inside;
    bool control;
  };
  const Case cases[] = {
      {{10, 10}, true, true},    // the panel's control
      {{60, 60}, true, false},   // the glance card drawn over it
      {{210, 10}, true, false},  // the catch bubble
      {{310, 10}, true, false},
      {{410, 10}, true, false},
      {{99.9f, 10}, true, true},
      {{100, 10}, true, false},  // right edge is outside
      {{10, 10}, false, false},  // the pointer is elsewhere
      {{600, 600}, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(over_a_control(regions, c.inside, c.at), c.control) << c.at.x << "," << c.at.y;
  EXPECT_FALSE(over_a_control({}, true, {10, 10}));
}

TEST(OverlayModes, ClicksPassOnlyWhileOnAndNotOverAControlAndAHeldButtonKeepsTheLatch) {
  ClickThrough off{ThroughState::Off, true, false};
  EXPECT_FALSE(wanted_click_through(off, {true, true, false, false}));
  EXPECT_FALSE(off.over_control);
  ClickThrough refused{ThroughState::NoHotkey, false, false};
  EXPECT_FALSE(wanted_click_through(refused, {}));

  ClickThrough on{ThroughState::On, false, false};
  EXPECT_TRUE(wanted_click_through(on, {}));
  // A control holds the clicks only on the open panel or with a selected fish's card.
  EXPECT_TRUE(wanted_click_through(on, {true, false, false, false}));
  EXPECT_FALSE(wanted_click_through(on, {true, true, false, false}));
  EXPECT_FALSE(wanted_click_through(on, {true, false, true, false}));
  // Pressed over a control and dragged onto open water: the window keeps the clicks until release.
  EXPECT_FALSE(wanted_click_through(on, {false, true, false, true}));
  EXPECT_TRUE(wanted_click_through(on, {false, true, false, false}));
  // Pressed on the desktop and dragged onto a control: the drag is not captured.
  EXPECT_TRUE(wanted_click_through(on, {true, true, false, true}));
}

class StyleDesktop final : public test::QuietDesktop {
 public:
  std::vector<std::pair<bool, bool>> styles;
  void set_overlay_style(bool topmost, bool through) override { styles.emplace_back(topmost, through); }
};

TEST(OverlayModes, AboveFlipsAndAppliesAndThroughWithoutAHotkeySaysSoAndKeepsTheClicks) {
  StyleDesktop desktop;
  App app;
  app.shell.desktop = &desktop;
  EXPECT_TRUE(switch_window_mode(app, Switch::Above));
  EXPECT_TRUE(app.shell.overlay.above);
  EXPECT_TRUE(app.settings.above);
  ASSERT_EQ(desktop.styles.size(), 1u);
  EXPECT_EQ(desktop.styles[0], (std::pair{true, false}));
  EXPECT_TRUE(switch_window_mode(app, Switch::Above));
  EXPECT_FALSE(app.settings.above);

  testing::internal::CaptureStderr();
  EXPECT_TRUE(switch_window_mode(app, Switch::Through));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kelvane: clicks stay on the window: the hotkey " + hotkey_text(app.settings.hotkey) +
                " could not be registered\n");
  EXPECT_EQ(app.shell.overlay.through_state, ThroughState::NoHotkey);
  EXPECT_FALSE(app.settings.through);
  EXPECT_EQ(desktop.styles.size(), 2u);  // no style change

  // Asked for by the settings but never started: the switch only turns the setting off.
  app.shell.overlay.through_state = ThroughState::Off;
  app.settings.through = true;
  EXPECT_TRUE(switch_window_mode(app, Switch::Through));
  EXPECT_FALSE(app.settings.through);
  EXPECT_EQ(desktop.styles.back(), (std::pair{false, false}));
}

}  // namespace
}  // namespace kelvane

// The user events and the desktop watch over the App and the tests' desktop: the tray's asks,
// hotkey presses, lock-in, the fullscreen override and the once-a-second checks.
#include <gtest/gtest.h>

#include <fstream>

#include "small_start.h"
#include "fake_desktop.h"
#include "menu/menu_actions.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/world.h"
#include "visitors/lab_ideas.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/window_start.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plays the desktop's side against a started App. A test sets fields of the fake desktop, posts an
// event or hands over window news, and then reads both the App's state and what the desktop noted:
// counts of calls, the last style, the last show. Posted hotkeys and changes in the desktop's own
// state take effect in a later pass, while user events and window news are handled at the call.
// Time moves as the test moves it, with desktop.clock for frames and checks and desktop.wall for
// the lock-in.
class Watch : public testing::Test {
 protected:
  void SetUp() override {
    WindowStart s = test::small_window_start(host);
    s.settings_path = folder.path() / "settings";
    // A failed assertion here is fatal, so the test's body does not run over an App that never
    // started.
    const Status started = start_app(app, s, desktop);
    ASSERT_TRUE(started) << started.error().message;
    // Set after the start, which therefore ran with the desktop's and the App's own first values.
    desktop.window = true;
    app.run.headless = false;
  }
  MenuState& menu() { return scene_menu_state(*app.scene); }
  // One pass of the loop before its wait, the clock moved on first.
  std::optional<Instant> pass(Duration later = 0s) {
    // The clock moves before the call, so the pass already sees the new time; with the default of
    // 0s it handles what is pending at an unchanged time.
    desktop.clock += later;
    return before_wait(app);
  }

  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  TempFolder folder;
  // Declared last and so destroyed first: the App reaches the desktop in calls that are given the
  // App alone, and the desktop must outlive it.
  App app;
};

TEST_F(Watch, OpenMenuKeepsAnOpenMenuOpenAndBringsTheWindowForward) {
  handle_user_event(app, {UserEvent::Kind::OpenMenu});
  EXPECT_TRUE(menu().open);
  handle_user_event(app, {UserEvent::Kind::OpenMenu});
  EXPECT_TRUE(menu().open);
  // The second ask finds the menu open and still fronts the window, so the count is 2.
  EXPECT_EQ(desktop.fronted, 2);
}

TEST_F(Watch, OpenPlaceSettingsSavesTheMenuTab) {
  handle_user_event(app, {UserEvent::Kind::OpenPlace, 4});
  EXPECT_TRUE(menu().open);
  EXPECT_EQ(menu().place, Place::Settings);
  EXPECT_EQ(app.settings.menu_tab, Place::Settings);
  // The save is brought to its end before the file is looked for.
  settle_saves(app.saves, *app.session.events);
  EXPECT_TRUE(fs::exists(folder.path() / "settings"));
}

TEST_F(Watch, QuitEndsTheLoopAndToggleThroughWithoutATrayKeepsTheClicks) {
  // Starting from off makes the toggle an ask to turn click-through on.
  app.settings.through = false;
  handle_user_event(app, {UserEvent::Kind::Toggle, 2});
  EXPECT_EQ(app.shell.overlay.through_state, ThroughState::NoHotkey);  // the desktop registers no keys yet: the clicks stay
  EXPECT_FALSE(app.shell.overlay.click_through_applied);
  handle_user_event(app, {UserEvent::Kind::Quit});
  EXPECT_TRUE(desktop.closing);
}

TEST_F(Watch, ABackKeysPressStopsThemShowsTheCogAndTheyReturnAfterTheMenu) {
  desktop.registers = true;
  // The state is written in without registering keys, so the count of registrations stays 0 until
  // the keys return at the end.
  app.shell.overlay.through_state = ThroughState::On;
  app.shell.overlay.click_through_applied = true;
  app.input.click_over_control = true;
  // With the file from before gone, finding one later proves that this press saved.
  fs::remove(folder.path() / "settings");
  post_hotkey_event(app.input.hotkeys, desktop, 0);
  post_hotkey_event(app.input.hotkeys, desktop, 0);  // two before one wait are one press
  pass();
  EXPECT_EQ(app.shell.overlay.through_state, ThroughState::Off);
  EXPECT_EQ(desktop.unregistrations, 1);
  EXPECT_TRUE(app.input.hotkey_rearm);
  EXPECT_FLOAT_EQ(menu().button.cog_timer, 10.0f);
  ASSERT_FALSE(desktop.overlay_styles.empty());
  EXPECT_FALSE(desktop.overlay_styles.back().second) << "the clicks stay on the window";
  EXPECT_FALSE(app.shell.overlay.click_through_applied);
  EXPECT_FALSE(app.input.click_over_control) << "the pointer's reading starts afresh";
  settle_saves(app.saves, *app.session.events);
  EXPECT_TRUE(fs::exists(folder.path() / "settings")) << "saved as the switch saves it";
  pass();
  EXPECT_EQ(desktop.unregistrations, 1);
  EXPECT_EQ(desktop.registrations, 0);  // not before the menu was used
  handle_user_event(app, {UserEvent::Kind::OpenMenu});
  // The menu was just opened, so this toggle closes it; the keys come back in the pass after that.
  toggle_menu(menu());
  pass();
  EXPECT_EQ(desktop.registrations, 1);
  EXPECT_EQ(app.shell.overlay.through_state, ThroughState::On);
  EXPECT_FALSE(app.input.hotkey_rearm);
}

TEST_F(Watch, APressWhileTheBackKeysAreOffDoesNothing) {
  app.shell.overlay.through_state = ThroughState::Off;
  post_hotkey_event(app.input.hotkeys, desktop, 0);
  pass();
  // A re-arm left pending here would register keys after the next use of the menu, though they
  // were off.
  EXPECT_FALSE(app.input.hotkey_rearm);
  EXPECT_EQ(desktop.unregistrations, 0);
}

TEST_F(Watch, LockInHidesForItsMinutesAndShowsAgainAlsoWhenTheClockGoesBack) {
  // Both rounds run on the same App, so the second also shows that a lock-in can start again after
  // one has ended. The passes leave desktop.clock alone: the wall clock is what ends it.
  for (const bool back : {false, true}) {
    app.settings.lock_in_minutes = 25;
    post_hotkey_event(app.input.hotkeys, desktop, 1);
    pass();
    ASSERT_TRUE(app.input.lock_in.active);
    EXPECT_TRUE(app.frame.pacing.asleep);
    EXPECT_EQ(desktop.shows.back(), false);
    if (back) {
      *desktop.wall -= 10;
    } else {
      *desktop.wall += 24 * 60;
      // At 24 of the 25 minutes (1440 of 1500 seconds) it still holds; the 60 seconds added next
      // reach the end exactly.
      pass();
      EXPECT_TRUE(app.input.lock_in.active);
      *desktop.wall += 60;
    }
    // Counted just before the pass that ends the lock-in, so the one redraw more belongs to the
    // waking.
    const int redraws = desktop.redraws;
    pass();
    EXPECT_FALSE(app.input.lock_in.active) << back;
    EXPECT_FALSE(app.frame.pacing.asleep);
    EXPECT_EQ(desktop.shows.back(), true);
    EXPECT_EQ(desktop.redraws, redraws + 1);  // awake with the frame clocks at now: a frame at once
  }
}

TEST_F(Watch, ACoveringFullscreenWindowRegistersTheBackKeysOnceAndRestoresThemAfter) {
  desktop.registers = true;
  app.shell.overlay.above = true;
  app.settings.through = false;
  app.shell.overlay.through_state = ThroughState::Off;
  desktop.foreground_window = {7, 1};
  pass(300ms);
  // A second pass over the same covering window must not repeat the work: the counts below stay at
  // 1.
  pass(300ms);
  EXPECT_EQ(desktop.restacked, 1);
  EXPECT_EQ(desktop.registrations, 1);
  EXPECT_EQ(app.shell.overlay.through_state, ThroughState::On);
  EXPECT_EQ(app.shell.overlay.fullscreen_override, FullscreenOverride::KeysRegistered);
  ASSERT_FALSE(desktop.overlay_styles.empty());
  EXPECT_TRUE(desktop.overlay_styles.back().second) << "clicks pass to the fullscreen program";
  desktop.foreground_window = {7, 0};
  pass(300ms);
  EXPECT_EQ(app.shell.overlay.fullscreen_override, FullscreenOverride::None);
  // Back to Off, the state before the override, as the user's own setting is off.
  EXPECT_EQ(app.shell.overlay.through_state, ThroughState::Off);
  EXPECT_EQ(desktop.unregistrations, 1);
  EXPECT_FALSE(desktop.overlay_styles.back().second);
}

// The frame leaves a place that is no longer offered: the Lab without the catch lab.
TEST_F(Watch, AFrameLeavesThePlaceThatIsNoLongerOffered) {
  menu().open = true;
  menu().place = Place::Lab;
  scene_lab(*app.scene).on = false;
  desktop.clock += 1s;
  // Drawing the frame is what moves the menu on; no pass of the loop runs here.
  ASSERT_TRUE(draw_frame(app));
  EXPECT_EQ(menu().place, Place::Aquarium);
}

TEST_F(Watch, TheDisplayRateKeeps23HzAndCaps300) {
  app.frame.pacing.display_hz = 60.0f;
  desktop.rate = 23.0f;
  pass(2s);
  // A reading of 23 is not taken over, and the 60 from before stands; the 300 below is taken as
  // 240.
  EXPECT_EQ(app.frame.pacing.display_hz, 60.0f);
  desktop.rate = 300.0f;
  pass(2s);
  EXPECT_EQ(app.frame.pacing.display_hz, 240.0f);
}

TEST_F(Watch, AwayWithNoFramesWakesEachSecondAndHiddenEvery250ms) {
  app.settings.quality.when_away = 2;
  desktop.away = true;
  pass(2s);
  ASSERT_TRUE(app.frame.pacing.away);
  const int redraws = desktop.redraws;
  const std::optional<Instant> wake = pass(10ms);
  EXPECT_EQ(desktop.redraws, redraws);
  ASSERT_TRUE(wake);
  EXPECT_LE(*wake - desktop.clock, 1s);
  // More than 300ms tells this wait from the shorter one of a hidden window, at most 250ms.
  EXPECT_GT(*wake - desktop.clock, 300ms);

  // The check ran in the 2s pass and the clock has moved 10ms since, so the stop lies 10ms back.
  EXPECT_EQ(app.frame.pacing.last_frame_at, desktop.clock - 10ms) << "the frames stopped at the check";
  desktop.away = false;
  pass(1s);
  EXPECT_EQ(app.frame.pacing.last_frame_at, desktop.clock) << "and start again from it, not from the last frame";
  desktop.hidden = true;  // a locked session hides the window
  pass(2s);
  ASSERT_TRUE(app.frame.pacing.asleep);
  const int asleep_redraws = desktop.redraws;
  const std::optional<Instant> watch = pass(10ms);
  EXPECT_EQ(desktop.redraws, asleep_redraws);
  ASSERT_TRUE(watch);
  EXPECT_LE(*watch - desktop.clock, 250ms);
}

TEST_F(Watch, MinimisingSleepsAndRestoringWakesBothFrameClocks) {
  desktop.hidden = true;
  desktop.news.shown = false;
  window_news(app, desktop.take_window_news());
  EXPECT_TRUE(app.frame.pacing.asleep) << "asleep at the minimise itself";
  // The watch now reads the hidden flag for itself and must agree with the news, leaving the App
  // asleep.
  pass(300ms);
  ASSERT_TRUE(app.frame.pacing.asleep);
  desktop.clock += 5s;
  desktop.hidden = false;
  desktop.news.shown = true;
  window_news(app, desktop.take_window_news());
  EXPECT_FALSE(app.frame.pacing.asleep);
  EXPECT_FALSE(app.frame.pacing.frames_stopped);
  // Both clocks stand at now: the 5 seconds asleep do not count as one long frame, and the next
  // frame is due at once.
  EXPECT_EQ(app.frame.pacing.last_frame_at, desktop.clock);
  EXPECT_EQ(app.frame.pacing.next_frame_at, desktop.clock);
}

TEST_F(Watch, AResizeToWidthZeroSleepsAndARealOneWakesWithTheTankInPoints) {
  desktop.news.resized = WindowSize{0, 0, 1.0f};
  window_news(app, desktop.take_window_news());
  EXPECT_TRUE(app.frame.pacing.asleep);
  desktop.clock += 3s;
  desktop.news.resized = WindowSize{1000, 800, 2.0f};
  window_news(app, desktop.take_window_news());
  EXPECT_FALSE(app.frame.pacing.asleep);
  EXPECT_EQ(app.frame.pacing.next_frame_at, desktop.clock);
  // Pixels divided by the scale: 1000 / 2 = 500 points wide and 800 / 2 = 400 high.
  EXPECT_FLOAT_EQ(scene_world(*app.scene).width, 500.0f);
  EXPECT_FLOAT_EQ(scene_world(*app.scene).height, 400.0f);
}

}  // namespace
}  // namespace kelvane

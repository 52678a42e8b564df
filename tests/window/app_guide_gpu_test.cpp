// Zazirav's start from the player's settings, and his answers saved, over a real offscreen scene and
// the tests' desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app_commands_fixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "menu/press_hooks.h"
#include "menu/settings_rows.h"
#include "scene/scene_menu.h"
#include "small_start.h"
#include "scene/scene.h"
#include "scene/scene_window.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "catch/wild_pool.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "text_match.h"
#include "visitors/bait.h"
#include "visitors/visitor_life.h"
#include "window/app_commands_school.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/link_switch.h"
#include "window/window_start.h"
#include "platform/files.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::AppCommands;

// Zazirav starts from what the player told him and which hints he has said, not from a recording's
// silence; nothing of his is saved again while nothing changes.
TEST(AppGuide, ZaziravStartsFromTheSettings) {
  testing_support::FakeTuningHost host;
  struct Case {
    Tips tips;
    bool hints;
    bool notices;
    bool away;
  };
  for (const Case& c : std::vector<Case>{{Tips::Unasked, false, true, false}, {Tips::On, true, false, true}}) {
    TempFolder folder;
    test::FakeDesktop desktop;
    App app;
    WindowStart start = test::small_window_start(host);
    start.settings_path = folder.path() / "settings";
    start.settings.tips = c.tips;
    start.settings.visitor_hint = c.hints;
    start.settings.dart_hint = c.hints;
    start.settings.zazirav_quiet = c.hints;
    start.settings.zazirav_notices = c.notices;
    start.settings.zazirav_away = c.away;
    ASSERT_TRUE(start_app(app, start, desktop));
    const GuideState& guide = app.scene->menu->guide;
    EXPECT_EQ(guide.tips, c.tips);
    EXPECT_EQ(guide.visitor_hint_given, c.hints);
    EXPECT_EQ(guide.dart_hint_given, c.hints);
    EXPECT_EQ(guide.quiet, c.hints);
    EXPECT_EQ(guide.notices_off, !c.notices);
    EXPECT_EQ(guide.away, c.away);
    for (int i = 0; i < 3; ++i) step_world(app, 1.0 / 60.0);
    EXPECT_EQ(app.scene->school.roster_mode == GuideMode::Swims, !c.away);
    // Unasked, he offers the tour at once.
    EXPECT_EQ(guide.offered, c.tips == Tips::Unasked);
    const Settings kept = app.settings;
    EXPECT_EQ(kept.tips, c.tips);
    EXPECT_EQ(kept.visitor_hint, c.hints);
    EXPECT_EQ(kept.zazirav_notices, c.notices);
  }
}

// The tour offer's answer, pressed on the panel, reaches Zazirav at the next step and is saved.
TEST_F(AppCommands, TheTourOffersAnswerIsSaved) {
  struct Case {
    GuideButton button;
    Tips saved;
    std::optional<BubbleKind> shown;
  };
  for (const Case& c : std::vector<Case>{{GuideButton::ShowMe, Tips::On, BubbleKind::Tour},
                                         {GuideButton::NoThanks, Tips::Off, std::nullopt}}) {
    GuideState& guide = app.scene->menu->guide;
    guide.tips = Tips::Unasked;
    app.settings.tips = Tips::Unasked;
    guide.shown = offer_bubble(BubbleKind::TourOffer);
    run_command(app, guide_button(app.scene->menu->menu, c.button));
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(guide.tips, c.saved);
    EXPECT_EQ(saved_settings().tips, c.saved);
    EXPECT_EQ(guide.shown ? std::optional<BubbleKind>(guide.shown->kind) : std::nullopt, c.shown);
    EXPECT_TRUE(app.scene->menu->menu.presses.queue.empty());
  }
}

// A hint he has said is saved, so the next run does not say it again; with nothing new nothing is
// written.
TEST_F(AppCommands, AHintSaidIsSavedOnce) {
  GuideState& guide = app.scene->menu->guide;
  guide.tips = Tips::On;
  app.settings.tips = Tips::On;
  app.scene->menu->spotted = SpottedVisitor{"visitor-1", 1.0f};
  step_world(app, 1.0 / 60.0);
  ASSERT_TRUE(guide.shown);
  EXPECT_EQ(guide.shown->kind, BubbleKind::Hint);
  EXPECT_TRUE(saved_settings().visitor_hint);
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  app.scene->menu->spotted = SpottedVisitor{"visitor-1", 1.0f};
  step_world(app, 1.0 / 60.0);
  EXPECT_FALSE(settings_saved());
}

// His switches change him with the setting, and the next steps keep both.
TEST_F(AppCommands, ZaziravsSwitchesChangeHimAndStay) {
  run_command(app, command::Toggle{Switch::Noticing});
  run_command(app, command::Toggle{Switch::InTank});
  run_command(app, command::Toggle{Switch::Tips});
  for (int i = 0; i < 3; ++i) step_world(app, 1.0 / 60.0);
  const GuideState& guide = app.scene->menu->guide;
  EXPECT_TRUE(guide.notices_off);
  EXPECT_TRUE(guide.away);
  EXPECT_EQ(guide.tips, Tips::Off);
  EXPECT_NE(app.scene->school.roster_mode, GuideMode::Swims);
  const Settings saved = saved_settings();
  EXPECT_FALSE(saved.zazirav_notices);
  EXPECT_TRUE(saved.zazirav_away);
  EXPECT_EQ(saved.tips, Tips::Off);
}

}  // namespace
}  // namespace kelvane

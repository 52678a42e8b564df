// The App's commands for the catch, the lab and the report over a real offscreen scene and the
// tests' desktop. (The species in the tank are in app_picks_commands_gpu_test.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "app_commands_fixture.h"
#include "catch/wild_pool.h"
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "stderr_capture.h"
#include "visitors/bait.h"
#include "visitors/visitor_life.h"
#include "window/app.h"
#include "window/app_commands.h"

namespace kelvane {
namespace {

using test::AppCommands;

// Without a report folder the draft goes nowhere: no thanks, and the picture taken for it is let go.
// With nothing to keep a report the note says so and the typed text goes back into the open form.
TEST_F(AppCommands, AReportWithoutAReportFolderIsKeptInTheFormAndSaidSo) {
  Draft draft;
  draft.text = "the fish sank";
  app.report.shot = ReportShot{};
  StderrCapture captured;
  run_command(app, command::Report{draft});
  const MenuState& menu = app.scene->menu->menu;
  ASSERT_TRUE(menu.messages.note);
  EXPECT_NE(captured.text().find("kelvane: this run keeps no reports: the report was not sent"), std::string::npos);
  EXPECT_TRUE(menu.report.open);
  EXPECT_EQ(menu.report.form.draft.text, "the fish sank");
  EXPECT_FALSE(app.report.shot);
}

TEST_F(AppCommands, TheLabCallsALegendaryVisitorAndReleaseLetsTheBankedIn) {
  WildState& wild = app.scene->visitors->wild;
  wild.visitors.clear();
  run_command(app, command::Lab{LabTool::LegendNow});
  ASSERT_EQ(wild.visitors.size(), 1u);
  EXPECT_EQ(wild_rarity(wild.visitors[0].species), Rarity::Legendary);

  wild.visitors.clear();
  wild.bank.emplace();
  wild.bank->push_back(VisitorEntry{});
  run_command(app, command::Release{});
  EXPECT_TRUE(!wild.bank || wild.bank->empty());
  EXPECT_EQ(app.settings.bank, wild.bank.has_value());
}

// The tenth catch quiets him for good: the step is saved with his notices off. A brought visitor's
// catch does not count.
TEST_F(AppCommands, TheTenthCatchIsSaved) {
  app.scene->collection = Collection{{{"whale-shark", 1, 10}}, {}};
  for (const bool brought : {true, false}) {
    app.scene->events->queue.push_back(LandedCatch{{0, Variant::Normal}, 1, false, brought, std::nullopt, {}});
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(app.scene->menu->guide.quiet, !brought);
    EXPECT_EQ(app.settings.zazirav_quiet, !brought);
  }
  const Settings saved = saved_settings();
  EXPECT_TRUE(saved.zazirav_quiet);
  EXPECT_FALSE(saved.zazirav_notices);
}

// With the menu closed the panel keeps the collection's counts while what they come from stands; a
// catch made meanwhile reaches them on the next frame: Zazirav's count of the wild species caught
// and the caught count the fish cards step through.
TEST_F(AppCommands, ACatchWithTheMenuClosedReachesItsCountsOnTheNextFrame) {
  MenuState& menu = app.scene->menu->menu;
  ASSERT_FALSE(menu.open);
  const std::uint64_t wild = builtin_wild_pool().front().species;
  const auto card_count = [&] {
    for (const CardEntry& entry : app.scene->panel_collection.cards.entries)
      if (entry.species == wild) return entry.caught;
    return 0u;
  };
  (void)scene_menu_panel(*app.scene);
  (void)scene_menu_panel(*app.scene);
  const std::uint32_t before = app.scene->menu->inputs.wild_caught;
  EXPECT_EQ(card_count(), 0u);
  app.scene->collection.caught.push_back({std::string(species(wild).slug), 10, 1});
  (void)scene_menu_panel(*app.scene);
  EXPECT_EQ(app.scene->menu->inputs.wild_caught, before + 1);
  EXPECT_EQ(card_count(), 1u);
}

// A catch that finishes sets gives a worm for each and has him name the first; a brought
// visitor's catch gives and says nothing.
TEST_F(AppCommands, AFinishedSetGivesWormsAndHisThemeLine) {
  const auto worms = [&] {
    std::uint32_t n = 0;
    for (const std::uint32_t held : app.scene->props->bait->state.held) n += held;
    return n;
  };
  app.scene->props->bait = new_bait_holder(BaitState{}, 1, nullptr);
  GuideState& guide = app.scene->menu->guide;
  guide.tips = Tips::Off;
  for (const bool brought : {true, false}) {
    guide.shown.reset();
    app.scene->events->queue.push_back(LandedCatch{{0, Variant::Normal}, 1, false, brought, std::nullopt, {2, 0}});
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(worms(), brought ? 0u : 2u);
    if (brought) {
      EXPECT_FALSE(guide.shown && guide.shown->kind == BubbleKind::Hint);
      continue;
    }
    ASSERT_TRUE(guide.shown);
    EXPECT_EQ(guide.shown->kind, BubbleKind::Hint);
    EXPECT_EQ(guide.shown->text, "You have every fish in " + theme_sets()[2].name + "!");
  }
}

// A beginner's dart brings his first-dart hint once, and the settings keep that it was said; a
// later visitor's dart, or tips off, leaves it owed.
TEST_F(AppCommands, ABeginnersDartBringsTheFirstDartHint) {
  struct Case {
    ArrivalClass arrival;
    Tips tips;
    bool said;
  };
  const std::string text(guide_line("first dart"));
  for (const Case c : {Case{ArrivalClass::Regular, Tips::On, false}, Case{ArrivalClass::Early, Tips::Off, false},
                       Case{ArrivalClass::Early, Tips::On, true}}) {
    SCOPED_TRACE(static_cast<int>(c.arrival));
    GuideState& guide = app.scene->menu->guide;
    guide.shown.reset();
    guide.tips = c.tips;
    app.settings.tips = c.tips;
    WildState& wild = app.scene->visitors->wild;
    wild.visitors.clear();
    bring_visitor(wild, app.scene->tuning.live->get(), {*find_species("trout"), Variant::Normal}, c.arrival);
    wild.visitors.back().stay = 1000.0f;
    app.scene->world.breakout_key = wild.visitors.back().fish.key;
    step_world(app, 1.0 / 60.0);
    EXPECT_FALSE(app.scene->world.breakout_key);
    EXPECT_EQ(guide.shown && guide.shown->text == text, c.said);
    EXPECT_EQ(guide.dart_hint_given, c.said);
    EXPECT_EQ(saved_settings().dart_hint, c.said);
  }
  // Said once: the next beginner's dart says nothing.
  GuideState& guide = app.scene->menu->guide;
  guide.shown.reset();
  app.scene->world.breakout_key = app.scene->visitors->wild.visitors.back().fish.key;
  step_world(app, 1.0 / 60.0);
  EXPECT_FALSE(guide.shown && guide.shown->text == text);
  // Each dart the steps reported is in the session record, hint or not.
  EXPECT_GE(events_of_kind("dart"), 4);
}

// A visitor that flees after a breakout is noted in the session record as "broke_out".
TEST_F(AppCommands, AVisitorFleeingAfterABreakoutIsRecorded) {
  WildState& wild = app.scene->visitors->wild;
  wild.visitors.clear();
  bring_visitor(wild, app.scene->tuning.live->get(), {*find_species("trout"), Variant::Normal}, ArrivalClass::Regular);
  Visitor& visitor = wild.visitors.back();
  visitor.stay = 1000.0f;
  visitor.allowance = 1;
  const int before = events_of_kind("broke_out");
  app.scene->world.thawed_keys.push_back(visitor.fish.key);
  step_world(app, 1.0 / 60.0);
  EXPECT_EQ(events_of_kind("broke_out"), before + 1);
}

}  // namespace
}  // namespace kelvane

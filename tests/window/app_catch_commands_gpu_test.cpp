// The App's commands for the catch, the species and the lab over a real offscreen scene and the
// tests' desktop.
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

// Without a report folder the draft goes nowhere: no thanks, and the picture taken for it is let go.
// With nothing to keep a report the note says so and the typed text goes back into the open form.
TEST_F(AppCommands, AReportWithoutAReportFolderIsKeptInTheFormAndSaidSo) {
  Draft draft;
  draft.text = "the fish sank";
  app.report.shot = ReportShot{};
  StderrCapture captured;
  run_command(app, command::Report{draft});
  const MenuState& menu = app.scene->menu.menu;
  ASSERT_TRUE(menu.note);
  EXPECT_NE(captured.text().find("kelvane: this run keeps no reports: the report was not sent"), std::string::npos);
  EXPECT_TRUE(menu.report_open);
  EXPECT_EQ(menu.report.draft.text, "the fish sank");
  EXPECT_FALSE(app.report.shot);
}

TEST_F(AppCommands, TheLabCallsALegendaryVisitorAndReleaseLetsTheBankedIn) {
  WildState& wild = app.scene->visitors.wild;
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

// A pick hides the species, saves the list and takes it out of the tank's cast; a second brings it
// back; a pick the cast refuses leaves the list as it was.
TEST_F(AppCommands, APickHidesAndBringsBackASpecies) {
  const Cast& cast = app.scene->school.cast;
  ASSERT_GE(cast.owned.size(), 2u);
  const std::uint64_t sp = cast.owned[0];
  ASSERT_TRUE(toggle_species(cast, app.settings.hidden, sp));
  run_command(app, command::Pick{sp});
  EXPECT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_EQ(saved_settings().hidden, app.settings.hidden);
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 0);
  run_command(app, command::Pick{sp});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 1);

  // Everything but one hidden: the cast refuses to hide the last.
  std::vector<std::uint64_t> all_but_last(cast.owned.begin(), cast.owned.end() - 1);
  run_command(app, command::Many{all_but_last, Side::Out, ManyFrom{}});
  const std::vector<std::string> before = app.settings.hidden;
  if (!toggle_species(app.scene->school.cast, before, cast.owned.back())) {
    settle_saves(app.saves, *app.session.events);
    fs::remove(settings_path);
    run_command(app, command::Pick{cast.owned.back()});
    EXPECT_EQ(app.settings.hidden, before);
    EXPECT_FALSE(settings_saved());
  }
}

// Taking every caught species out is refused: nothing changes and the picker's shelf shows why.
TEST_F(AppCommands, ARefusedSwimChangeLeavesItsNoticeUnderTheShelf) {
  Cast& cast = app.scene->school.cast;
  const std::vector<std::uint64_t> owned = cast.owned;
  ASSERT_FALSE(owned.empty());
  // A caught species that swims is what the rule keeps.
  if (cast.caught.empty()) cast.caught.push_back(cast.allowed.front());
  const std::vector<std::string> before = app.settings.hidden;
  ASSERT_FALSE(set_hidden(cast, before, owned, true));
  run_command(app, command::Many{owned, Side::Out, {ManyFrom::Kind::Shelf, 2, {}}});
  EXPECT_EQ(app.settings.hidden, before);
  EXPECT_EQ(app.scene->menu.menu.picker.refused_target, (SwimTarget{SwimTargetKind::Shelf, 2}));
}

// A refused pick leaves the list as it was and the menu's edit note says what was tried.
TEST_F(AppCommands, ARefusedPickShowsTheEditNote) {
  Cast& cast = app.scene->school.cast;
  const std::uint64_t only = cast.owned[0];
  cast.caught = {only};  // the one caught species must swim
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  run_command(app, command::Pick{only});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_FALSE(settings_saved());
  EXPECT_EQ(app.scene->menu.menu.picker.refused_target, (SwimTarget{SwimTargetKind::Fish, only}));
  // A change that goes through clears it.
  run_command(app, command::Pick{cast.owned[1]});
  EXPECT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_FALSE(app.scene->menu.menu.picker.refused_target);
}

// A species never caught may have one fish in a school; a caught one up to its catches, at most 80.
TEST_F(AppCommands, EachIsBoundByTheCatches) {
  const std::uint64_t sp = app.scene->school.cast.owned[0];
  ASSERT_EQ(school_count_bound(app, sp), 1u);
  for (int i = 0; i < 3; ++i) run_command(app, command::Each{sp, Step::Next});
  const std::uint64_t stored = swim_count(app.scene->school.cast, sp);
  EXPECT_LE(stored, 1u);
  EXPECT_EQ(saved_settings().school_counts, app.settings.school_counts);

  app.scene->collection = Collection{{{std::string(species(sp).slug), 0, 200}}, {}};
  EXPECT_EQ(school_count_bound(app, sp), 80u);
  app.scene->collection = Collection{{{std::string(species(sp).slug), 0, 3}}, {}};
  EXPECT_EQ(school_count_bound(app, sp), 3u);
  for (int i = 0; i < 5; ++i) run_command(app, command::Each{sp, Step::Next});
  EXPECT_EQ(swim_count(app.scene->school.cast, sp), 3u);
}

// Keep down from one leaves the species out and up brings it back; a refused step leaves the edit
// note and saves nothing.
TEST_F(AppCommands, KeepStepsASpeciesOutAndBackIn) {
  Cast& cast = app.scene->school.cast;
  const std::uint64_t sp = cast.owned[0];
  const std::string slug(species(sp).slug);
  run_command(app, command::Keep{sp, Step::Back});
  EXPECT_EQ(app.settings.hidden, std::vector<std::string>{slug});
  EXPECT_EQ(saved_settings().hidden, app.settings.hidden);
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 0);
  run_command(app, command::Keep{sp, Step::Next});
  EXPECT_TRUE(app.settings.hidden.empty());

  cast.caught = {sp};  // the one caught species must swim
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  run_command(app, command::Keep{sp, Step::Back});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_FALSE(settings_saved());
  EXPECT_EQ(app.scene->menu.menu.picker.refused_target, (SwimTarget{SwimTargetKind::Fish, sp}));
}

TEST_F(AppCommands, AnAquariumChoiceIsSavedAndSwum) {
  const AquariumKind demo{AquariumMember::Demo, 0};
  run_command(app, command::Aquarium{demo});
  EXPECT_EQ(saved_settings().aquarium, demo);
  const auto* source = std::get_if<AquariumSource>(&app.scene->school.source.state);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->choice, demo);
  EXPECT_EQ(app.scene->menu.menu.aquarium_choice, demo);

  // Own: the edited schools become the settings', with the menu's choice.
  const std::uint64_t sp = app.scene->school.cast.owned[0];
  app.scene->menu.menu.schools.own_school = {{sp, 2}};
  app.scene->menu.menu.aquarium_choice = AquariumKind{AquariumMember::Mine, 0};
  run_command(app, command::Own{});
  const Settings read = saved_settings();
  EXPECT_EQ(read.school_mine, (std::vector<SchoolMember>{{sp, 2}}));
  EXPECT_EQ(read.aquarium, (AquariumKind{AquariumMember::Mine, 0}));
  EXPECT_EQ(source->mine, read.school_mine);
  EXPECT_EQ(source->members.size(), 2u);
}

// The tenth catch quiets him for good: the step is saved with his notices off. A brought visitor's
// catch does not count.
TEST_F(AppCommands, TheTenthCatchIsSaved) {
  app.scene->collection = Collection{{{"whale-shark", 1, 10}}, {}};
  for (const bool brought : {true, false}) {
    app.scene->events.queue.push_back(LandedCatch{{0, Variant::Normal}, 1, false, brought, std::nullopt, {}});
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(app.scene->menu.guide.quiet, !brought);
    EXPECT_EQ(app.settings.zazirav_quiet, !brought);
  }
  const Settings saved = saved_settings();
  EXPECT_TRUE(saved.zazirav_quiet);
  EXPECT_FALSE(saved.zazirav_notices);
}

// A catch that finishes sets gives a worm for each and has him name the first; a brought
// visitor's catch gives and says nothing.
TEST_F(AppCommands, AFinishedSetGivesWormsAndHisThemeLine) {
  const auto worms = [&] {
    std::uint32_t n = 0;
    for (const std::uint32_t held : app.scene->props.bait->state.held) n += held;
    return n;
  };
  app.scene->props.bait = new_bait_holder(BaitState{}, 1, nullptr);
  GuideState& guide = app.scene->menu.guide;
  guide.tips = Tips::Off;
  for (const bool brought : {true, false}) {
    guide.shown.reset();
    app.scene->events.queue.push_back(LandedCatch{{0, Variant::Normal}, 1, false, brought, std::nullopt, {2, 0}});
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
    GuideState& guide = app.scene->menu.guide;
    guide.shown.reset();
    guide.tips = c.tips;
    app.settings.tips = c.tips;
    WildState& wild = app.scene->visitors.wild;
    wild.visitors.clear();
    bring_visitor(wild, app.scene->tuning->get(), {*find_species("trout"), Variant::Normal}, c.arrival);
    wild.visitors.back().stay = 1000.0f;
    app.scene->world.breakout_key = wild.visitors.back().fish.key;
    step_world(app, 1.0 / 60.0);
    EXPECT_FALSE(app.scene->world.breakout_key);
    EXPECT_EQ(guide.shown && guide.shown->text == text, c.said);
    EXPECT_EQ(guide.dart_hint_given, c.said);
    EXPECT_EQ(saved_settings().dart_hint, c.said);
  }
  // Said once: the next beginner's dart says nothing.
  GuideState& guide = app.scene->menu.guide;
  guide.shown.reset();
  app.scene->world.breakout_key = app.scene->visitors.wild.visitors.back().fish.key;
  step_world(app, 1.0 / 60.0);
  EXPECT_FALSE(guide.shown && guide.shown->text == text);
  // Each dart the steps reported is in the session record, hint or not.
  EXPECT_GE(events_of_kind("dart"), 4);
}

// A visitor that flees after a breakout is noted in the session record as "broke_out".
TEST_F(AppCommands, AVisitorFleeingAfterABreakoutIsRecorded) {
  WildState& wild = app.scene->visitors.wild;
  wild.visitors.clear();
  bring_visitor(wild, app.scene->tuning->get(), {*find_species("trout"), Variant::Normal}, ArrivalClass::Regular);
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

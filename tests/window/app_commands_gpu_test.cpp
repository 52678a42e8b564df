// The App's commands over a real offscreen scene and the tests' desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "fake_desktop.h"
#include "small_start.h"
#include "scene/scene.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "catch/wild_pool.h"
#include "session/session_record.h"
#include "species/packs.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

class AppCommands : public ::testing::Test {
 protected:
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  App app;
  fs::path settings_path = folder.path() / "settings";

  void SetUp() override {
    WindowStart start = test::small_window_start(host);
    start.settings_path = settings_path;
    start.data_folder = folder.path();
    ASSERT_TRUE(start_app(app, start, desktop));
  }

  // The `setting` events the session record holds so far, by their pref word.
  std::vector<std::string> setting_events() {
    flush_session_record(true);
    std::vector<std::string> prefs;
    const std::regex pref("\"k\"\\s*:\\s*\"setting\".*\"pref\"\\s*:\\s*\"([^\"]+)\"");
    for (const auto& entry : fs::directory_iterator(folder.path() / "sessions")) {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, pref)) prefs.push_back(m[1]);
      }
    }
    return prefs;
  }
};

// A press the scene's panel gives waits for the App's step, which carries it out: the tank's
// opacity changes, the event is recorded and the settings saved.
TEST_F(AppCommands, APanelPressRunsOnTheAppAtItsNextStep) {
  apply_command(*app.scene, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P100);  // not yet
  step_world(app, 1.0 / 60.0);
  EXPECT_EQ(app.settings.opacity, FishOpacity::P75);
  EXPECT_FLOAT_EQ(app.scene->opacity, 0.75f);
  EXPECT_EQ(read_settings(settings_path).opacity, FishOpacity::P75);
  EXPECT_TRUE(app.scene->commands.for_app.empty());
}

TEST_F(AppCommands, OpacityAtItsEndStillRecordsAndSaves) {
  app.settings.opacity = FishOpacity::P25;
  run_command(app, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P25);
  EXPECT_TRUE(fs::exists(settings_path));
  EXPECT_EQ(setting_events(), std::vector<std::string>{"opacity"});
}

TEST_F(AppCommands, AnUnchangedShowsRecordsNothingAndRememberOnlyRecords) {
  app.settings.text = Every::Off;
  run_command(app, command::Shows{ShowsKind::Text, Step::Back});
  const Settings before = app.settings;
  run_command(app, command::Toggle{Switch::Remember});
  EXPECT_EQ(app.settings, before);
  EXPECT_FALSE(fs::exists(settings_path));
  const std::vector<std::string> events = setting_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("remember"), std::string::npos) << events[0];
}

TEST_F(AppCommands, ThePanelAndTheTankReadTheChangedSettings) {
  run_command(app, command::CogOpacity{Step::Next});
  EXPECT_EQ(app.scene->menu.menu.cog_opacity, app.settings.cog_opacity);
  EXPECT_NE(app.settings.cog_opacity, 40);
  run_command(app, command::Sort{Step::Back});
  EXPECT_EQ(app.scene->menu.menu.sort_order, CollectionSort::Rarity);
  run_command(app, command::Toggle{Switch::ClearCentre});
  EXPECT_TRUE(app.settings.clear_centre);
  EXPECT_TRUE(app.scene->world.clear_centre);
  EXPECT_TRUE(app.scene->menu.settings.settings.clear_centre);
}

TEST_F(AppCommands, VisitorPaceStepsBetweenRealFifteenAndSixtySeconds) {
  WildState& wild = app.scene->visitors.wild;
  run_command(app, command::VisitorPace{Step::Next});
  EXPECT_EQ(wild.clock_mode, ClockMode::Fixed);
  EXPECT_EQ(wild.fixed_seconds, 15u);
  run_command(app, command::VisitorPace{Step::Next});
  EXPECT_EQ(wild.fixed_seconds, 60u);
  run_command(app, command::VisitorPace{Step::Back});
  run_command(app, command::VisitorPace{Step::Back});
  EXPECT_EQ(wild.clock_mode, ClockMode::Real);
  EXPECT_FALSE(fs::exists(settings_path));  // the pace is the run's
}

TEST_F(AppCommands, APastedLineTakesTheArtOnlyWhileAdminIsUnlocked) {
  const std::string line = glass_line_text(LiquidGlass{}, Lens{});
  for (const bool unlocked : {false, true}) {
    app.settings.art = FishArt::Pixel;
    app.scene->menu.menu.glass.art = FishArt::BlueInk;  // the art being edited
    app.scene->menu.menu.admin_unlocked = unlocked;
    desktop.clipboard = line;
    run_command(app, command::PasteGlass{});
    EXPECT_EQ(app.settings.art, unlocked ? FishArt::BlueInk : FishArt::Pixel);
    EXPECT_EQ(app.scene->menu.menu.note->text, "Glass settings pasted");
  }
  desktop.clipboard.reset();
  run_command(app, command::PasteGlass{});
  EXPECT_EQ(app.scene->menu.menu.note->text, "The clipboard has no text to paste.");
  desktop.clipboard = "hello";
  run_command(app, command::PasteGlass{});
  EXPECT_EQ(app.scene->menu.menu.note->text, "That is not a glass settings line.");
  run_command(app, command::CopyGlass{"kelvane-glass v1"});
  EXPECT_EQ(desktop.clipboard, "kelvane-glass v1");
  EXPECT_EQ(app.scene->menu.menu.note->text, "Glass settings copied");
}


TEST_F(AppCommands, HideAdminLocksTheTabAndPutsTheCaptainGlassBack) {
  app.scene->menu.menu.admin_unlocked = true;
  app.scene->menu.menu.category = Category::Admin;
  app.settings.admin = true;
  app.settings.settings_tab = Category::Admin;
  app.settings.agent_link = LinkLevel::Watch;
  app.settings.glass.rim = 0.5f;
  app.settings.lens.on = true;
  app.settings.art = FishArt::BlueInk;
  run_command(app, command::HideAdmin{});
  const Settings read = read_settings(settings_path);
  EXPECT_FALSE(read.admin);
  EXPECT_EQ(read.settings_tab, Category::Window);
  EXPECT_EQ(read.agent_link, LinkLevel::Off);
  EXPECT_EQ(read.glass, LiquidGlass{});
  EXPECT_FLOAT_EQ(read.glass.liquid, 0.71f);
  EXPECT_EQ(read.lens, Lens{});
  EXPECT_FALSE(read.lens.on);
  EXPECT_EQ(read.art, FishArt::Pixel);
  EXPECT_FALSE(app.scene->menu.menu.admin_unlocked);
  EXPECT_EQ(app.scene->menu.menu.category, Category::Window);

  // Locked again, a style keeps the art.
  run_command(app, command::Style{Style{FishArt::BlueInk, LiquidGlass{0.2f}, Lens{}}});
  EXPECT_EQ(app.settings.art, FishArt::Pixel);
  EXPECT_FLOAT_EQ(app.settings.glass.liquid, 0.2f);
}

TEST_F(AppCommands, TheTanksPaceAndSizesClampAndSaveAtTheirEnds) {
  app.settings.pace = Pace::Frantic;
  run_command(app, command::Tank{TankDial::Pace, Step::Next});
  EXPECT_EQ(read_settings(settings_path).pace, Pace::Frantic);
  fs::remove(settings_path);
  run_command(app, command::Tank{TankDial::Sizes, Step::Next});
  EXPECT_EQ(read_settings(settings_path).sizes, Sizes::True);
  EXPECT_EQ(app.scene->world.sizes, Sizes::True);
}

// Four visitors held through a 50-minute focus come over its 600-second break, one every 150 s,
// the first after 75 s; a stop in the break lets none in.
TEST_F(AppCommands, StoppingAFocusLetsTheHeldInOverTheBreak) {
  WildState& wild = app.scene->visitors.wild;
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Start, 1}});
  EXPECT_TRUE(wild.holding);
  wild.held.resize(4);
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Stop}});
  EXPECT_FALSE(wild.holding);
  EXPECT_TRUE(wild.burst.active);
  EXPECT_FLOAT_EQ(wild.burst.interval, 150.0f);
  EXPECT_FLOAT_EQ(wild.burst.timer, 75.0f);

  wild.burst = Burst{};
  app.scene->props.focus = FocusClock{100.0f, FocusLength::Long, FocusPhase::Break};
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Stop}});
  EXPECT_FALSE(wild.burst.active);
}

// Without a report folder the draft goes nowhere: no thanks, and the picture taken for it is let go.
TEST_F(AppCommands, AReportWithoutAReportFolderIsDroppedWithoutThanks) {
  Draft draft;
  draft.text = "the fish sank";
  app.report_shot = ReportShot{};
  run_command(app, command::Report{draft});
  EXPECT_FALSE(app.scene->menu.menu.note);
  EXPECT_FALSE(app.report_shot);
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
  EXPECT_EQ(read_settings(settings_path).hidden, app.settings.hidden);
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 0);
  run_command(app, command::Pick{sp});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 1);

  // Everything but one hidden: the cast refuses to hide the last.
  std::vector<std::uint64_t> all_but_last(cast.owned.begin(), cast.owned.end() - 1);
  run_command(app, command::Many{all_but_last, Side::Out, ManyFrom{}});
  const std::vector<std::string> before = app.settings.hidden;
  if (!toggle_species(app.scene->school.cast, before, cast.owned.back())) {
    fs::remove(settings_path);
    run_command(app, command::Pick{cast.owned.back()});
    EXPECT_EQ(app.settings.hidden, before);
    EXPECT_FALSE(fs::exists(settings_path));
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

}  // namespace
}  // namespace kelvane

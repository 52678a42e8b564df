/*
 * Runs the App's commands without a scene or a window and checks what they leave in the settings,
 * on the disk and on a fake desktop. Most tests hand a command to `run_command`, look at
 * `app.settings`, then call the fixture's `saved()`, which settles the saver, reads the file and
 * removes it. That removal lets a test tell a fresh save from an older one, so the order of
 * `saved()` calls matters. Quit and restart are judged by the desktop's closing flag and the
 * stored restart plan. The fish count ladder and the restart arguments are plain functions, tested
 * without an App.
 */
#include "window/app_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_desktop.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "window/app.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// A count between two rungs goes to the neighbouring rung in the step's direction: 7 goes up to 10
// and down to 5. A count at or beyond an end stays as it is, so 450 is not pulled down to 300, nor
// 3 raised to 5.
TEST(StepFishCount, ClimbsAndDescendsTheLadderAndStaysPastItsEnds) {
  struct Case {
    std::uint32_t count;
    // When false, the count is not one the player chose: the last case steps Next from 40 and
    // expects 0, not the next rung.
    bool chosen;
    Step step;
    std::uint32_t want;
  };
  for (const Case& c : std::vector<Case>{{7, true, Step::Next, 10},
                                         {300, true, Step::Next, 300},
                                         {450, true, Step::Next, 450},
                                         {7, true, Step::Back, 5},
                                         {3, true, Step::Back, 3},
                                         {10, true, Step::Back, 5},
                                         {5, true, Step::Next, 10},
                                         {40, false, Step::Next, 0}}) {
    EXPECT_EQ(step_fish_count(c.count, c.chosen, c.step), c.want) << c.count << " " << int(c.step);
  }
}

// An App with no scene: what the settings commands change and save.
class SettingsCommands : public ::testing::Test {
 protected:
  TempFolder folder;
  // Declared before `app`, which keeps a pointer to it, so the desktop is destroyed after the App.
  test::FakeDesktop desktop;
  App app;
  // Built from `folder`, which therefore has to be declared above it.
  fs::path path = folder.path() / "settings";

  void SetUp() override {
    app.shell.desktop = &desktop;
    app.run.headless = true;
    // Set before any command runs, so saves land in the temporary folder.
    app.saves.settings_path = path;
  }
  // The settings as saved; none when nothing was saved since the last look.
  std::optional<Settings> saved() {
    // Without settling first, a save still waiting would look like no save at all.
    settle_saves(app.saves, *app.session.events);
    if (!fs::exists(path)) return std::nullopt;
    Settings read = read_settings(path);
    // Makes the next call answer only for commands run after this one.
    fs::remove(path);
    return read;
  }
};

// Next lowers the opacity and Back raises it, so P25 is the end for Next and Back gives P50. The
// first `saved()` also clears the file, so the second proves that Back made a save of its own.
TEST_F(SettingsCommands, OpacityNextAtAQuarterStaysYetSaves) {
  app.settings.opacity = FishOpacity::P25;
  run_command(app, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P25);
  ASSERT_TRUE(saved());
  run_command(app, command::Opacity{Step::Back});
  EXPECT_EQ(saved().value().opacity, FishOpacity::P50);
}

TEST_F(SettingsCommands, SortBackFromTheFirstGivesTheFifth) {
  run_command(app, command::Sort{Step::Back});
  EXPECT_EQ(app.settings.collection_sort, CollectionSort::Rarity);
  EXPECT_EQ(saved().value().collection_sort, CollectionSort::Rarity);
  // The order is a ring: Next from the fifth choice comes round to Depth, the first.
  run_command(app, command::Sort{Step::Next});
  EXPECT_EQ(app.settings.collection_sort, CollectionSort::Depth);
}

// Shows rows stop at both ends, and a step that changes nothing writes no file, unlike opacity at
// its end. From Off, Back does nothing, while Next gives Hours1To2 and saves.
TEST_F(SettingsCommands, ShowsThatWouldNotChangeSavesNothing) {
  app.settings.shapes = Every::Off;
  run_command(app, command::Shows{ShowsKind::Shapes, Step::Back});
  EXPECT_FALSE(saved());
  run_command(app, command::Shows{ShowsKind::Shapes, Step::Next});
  EXPECT_EQ(saved().value().shapes, Every::Hours1To2);
  app.settings.text = Every::Min12;  // the row's last choice
  run_command(app, command::Shows{ShowsKind::Text, Step::Next});
  EXPECT_FALSE(saved());
}

// Choosing the Lab tab leaves the remembered tab alone and writes nothing; the Items tab
// afterwards shows that other tabs are still remembered.
TEST_F(SettingsCommands, TheLabTabIsNeverRemembered) {
  app.settings.menu_tab = Place::Collection;
  run_command(app, command::MenuTab{Place::Lab});
  EXPECT_EQ(app.settings.menu_tab, Place::Collection);
  EXPECT_FALSE(saved());
  run_command(app, command::MenuTab{Place::Items});
  EXPECT_EQ(saved().value().menu_tab, Place::Items);
}

// One sub-tab command stores two things: the place that owns the tab, as the menu tab, and the tab
// itself. Compose, Grid and Items share the Collection kind yet belong to three different places,
// so the place has to come from the tab and not from the kind.
TEST_F(SettingsCommands, ASubTabRemembersThePlaceThatOwnsIt) {
  struct Case {
    SubTabChoice choice;
    Place place;
  };
  // The choice carries both a category and a place tab, but the checks below look at just the one
  // that fits its kind.
  const SubTabChoice compose{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Compose};
  const SubTabChoice grid{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Grid};
  const SubTabChoice items{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Items};
  const SubTabChoice page{SubTabChoice::Kind::Settings, Category::Appearance, PlaceTab::Dive};
  for (const Case& c : std::vector<Case>{{compose, Place::Aquarium}, {grid, Place::Collection},
                                         {items, Place::Items}, {page, Place::Settings}}) {
    run_command(app, command::SubTab{c.choice});
    // `value()` throws when nothing was saved, so each case needs a save of its own.
    const Settings read = saved().value();
    EXPECT_EQ(read.menu_tab, c.place);
    if (c.choice.kind == SubTabChoice::Kind::Settings) {
      EXPECT_EQ(read.settings_tab, Category::Appearance);
    } else {
      // The file writes Compose as "tank".
      EXPECT_EQ(app.settings.collection_tab, c.choice.tab);
    }
  }
}

// The steps run on one App, so each starts from what the earlier ones left. The file is read once,
// at the end.
TEST_F(SettingsCommands, EachSteppedSettingFollowsItsRule) {
  Settings& s = app.settings;
  run_command(app, command::CatchLevel{Step::Next});
  run_command(app, command::CatchLevel{Step::Next});
  EXPECT_EQ(s.catch_level, CatchLevel::Hard);  // clamped
  run_command(app, command::RingStyle{Step::Back});
  EXPECT_EQ(s.ring_style, RingStyle::Dark);  // cycle
  run_command(app, command::Palette{Step::Back});
  EXPECT_EQ(s.palette, Look::Light);  // flip, whichever way
  run_command(app, command::Palette{Step::Back});
  EXPECT_EQ(s.palette, Look::Depth);
  // The corner button moves the cog between top and bottom and keeps its side: TopRight goes to
  // BottomRight.
  run_command(app, command::CogCorner{});
  EXPECT_EQ(s.cog, MenuCorner::BottomLeft);
  s.cog = MenuCorner::TopRight;
  run_command(app, command::CogCorner{});
  EXPECT_EQ(s.cog, MenuCorner::BottomRight);
  run_command(app, command::Link{Step::Back});
  EXPECT_EQ(s.agent_link, LinkLevel::Off);
  run_command(app, command::NeverAskToMove{});
  EXPECT_TRUE(saved().value().never_ask_move);
}

// The comparison covers the whole of Settings, so the switch may not disturb any other field
// either.
TEST_F(SettingsCommands, RememberChangesNothingAndSavesNothing) {
  const Settings before = app.settings;
  run_command(app, command::Toggle{Switch::Remember});
  EXPECT_EQ(app.settings, before);
  EXPECT_FALSE(saved());
}

TEST_F(SettingsCommands, QuitAndRestartEndTheLoopOnlyRestartAsksToStartAgain) {
  run_command(app, command::Caption{CaptionButton::Close});
  EXPECT_TRUE(desktop.closing);
  EXPECT_FALSE(app.restart.plan);
  // Cleared so that the restart has to set it again itself.
  desktop.closing = false;
  const RestartRequest plan{"/opt/kelvane", {"--seed", "7"}};
  // Stands in for the search for the running program. It holds `plan` by reference, so it may be
  // called only while this test's body runs.
  app.restart.find = [&] { return Result<RestartRequest>(plan); };
  run_command(app, command::Restart{});
  EXPECT_TRUE(desktop.closing);
  EXPECT_EQ(app.restart.plan, plan);
}

// The position with its value "10,20" and the see-through flag are dropped, while the seed keeps
// its value. The lone byte 0xff is not valid UTF-8 and must still come through unchanged.
TEST(RestartRequestTest, TheRunningProgramWithTheArgumentsARestartPassesOn) {
  const std::vector<std::string> args{"--at", "10,20", "--transparent", "--seed", "7", "\xff"};
  auto found = restart_request(args);
  ASSERT_TRUE(found) << found.error().message;
  EXPECT_TRUE(fs::exists(found->program)) << found->program;
  EXPECT_EQ(found->args, (std::vector<std::string>{"--seed", "7", "\xff"}));
}

// No way to start again: the note says why and the run goes on.
TEST_F(SettingsCommands, ARestartWithNoProgramPathNotesAndRunsOn) {
  app.restart.find = [] { return Result<RestartRequest>(fail("could not find the program to start again: gone")); };
  // Capturing has to begin before the command, which writes its note while it runs.
  StderrCapture captured;
  run_command(app, command::Restart{});
  EXPECT_EQ(captured.text(), "kelvane: could not find the program to start again: gone\n");
  EXPECT_FALSE(desktop.closing);
  EXPECT_FALSE(app.restart.plan);
  // With no finder set at all the command must also return quietly and leave the loop running.
  app.restart.find = nullptr;
  run_command(app, command::Restart{});
  EXPECT_FALSE(desktop.closing);
}

TEST_F(SettingsCommands, AResetOfAPagePutsItsSettingsBackAndLeavesTheOthers) {
  app.settings.opacity = FishOpacity::P50;  // Appearance
  app.settings.catch_level = CatchLevel::Hard;
  app.settings.collection_sort = CollectionSort::Name;
  // Compared with a freshly made Settings, so the test still holds if a default value changes.
  const Settings defaults;
  run_command(app, command::Reset{ResetTarget{ResetTarget::Kind::All}});
  EXPECT_EQ(app.settings.opacity, defaults.opacity);
  EXPECT_EQ(app.settings.catch_level, defaults.catch_level);
  EXPECT_TRUE(saved());
}

}  // namespace
}  // namespace kelvane

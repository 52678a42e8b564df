// The App's commands over a real offscreen scene and the tests' desktop.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "fake_desktop.h"
#include "scene/scene.h"
#include "school/cast.h"
#include "school/school_source.h"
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
    WindowStart start;
    start.options.headless = true;
    start.options.size = {320.0f, 240.0f};
    start.options.warmup = 0.0;
    start.cast = build_cast(load_builtin_packs(), {}, {});
    start.school = make_school_source(start.options.demo, start.options.seed, start.cast, start.options.aquarium);
    start.tuning_host = &host;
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

}  // namespace
}  // namespace kelvane

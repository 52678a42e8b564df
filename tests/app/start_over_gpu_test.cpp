// The start-over pressed in the windowed game: the player's files close the run, then the App's
// own state starts afresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/player_store_file.h"
#include "window/fake_desktop.h"
#include "window/small_start.h"
#include "platform/files.h"
#include "scene/scene.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/window_start.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

const std::string old_log = "quorl catches 1\ncatch whale-shark 900.0 5\n";

class StartOver : public ::testing::Test {
 protected:
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  std::optional<FilePlayerStore> store;
  App app;

  void start() {
    PlayerFiles files;
    files.folder = folder.path();
    store.emplace(folder.path(), files);
    WindowStart start = test::small_window_start(host);
    start.settings_path = folder.path() / "settings";
    start.player = &*store;
    start.saved = Collection{{{"whale-shark", 5, 1}}, {}};
    start.catch_log = {{"whale-shark", 5, 9000}};
    start.settings.visitors = 3;
    start.settings.tips = Tips::Off;
    start.cast.caught = {start.cast.owned[0]};
    ASSERT_TRUE(start_app(app, start, desktop));
    app.scene->menu.menu.selected = "fish-1";
    app.scene->menu.menu.page = 3;
    app.scene->menu.menu.scroll = app.scene->menu.menu.scroll_target = 120.0f;
    app.scene->menu.menu.side_scroll = 40.0f;
    app.settings.visitor_hint = app.settings.zazirav_quiet = true;
    app.scene->menu.guide.visitor_hint_given = app.scene->menu.guide.quiet = true;
    write_file_bytes(folder.path() / "collection", "quorl collection 2\ncaught whale-shark 1 5\n");
    write_file_bytes(folder.path() / "catches", old_log);
  }
};

TEST_F(StartOver, ClosesTheRunKeepsTheOldLogAsideAndSaysItOnce) {
  start();
  StderrCapture captured;
  run_command(app, command::Prestige{});
  EXPECT_EQ(captured.text(), "kelvane: prestige 1\n");
  EXPECT_EQ(app.scene->menu.menu.note->text, "prestige 1");
  EXPECT_TRUE(fs::exists(folder.path() / "prestige"));
  EXPECT_EQ(file_bytes(folder.path() / "catches.before-prestige-1"), old_log);
  EXPECT_EQ(file_bytes(folder.path() / "catches"), "quorl catches 1\n");
  EXPECT_EQ(app.saves.saved, Collection{});
  EXPECT_TRUE(app.saves.catch_log.empty());
  EXPECT_EQ(app.settings.visitors, 0u);
  EXPECT_EQ(app.settings.tips, Tips::Unasked);
  EXPECT_EQ(read_settings(folder.path() / "settings").tips, Tips::Unasked);
  EXPECT_EQ(app.scene->menu.prestige_count, 1u);
  EXPECT_EQ(app.scene->menu.guide.tips, Tips::Unasked);
  EXPECT_FALSE(app.scene->menu.guide.visitor_hint_given);
  EXPECT_FALSE(app.scene->menu.guide.quiet);
  EXPECT_FALSE(app.scene->menu.menu.selected);
  EXPECT_EQ(app.scene->menu.menu.page, 0u);
  EXPECT_EQ(app.scene->menu.menu.scroll, 0.0f);
  EXPECT_EQ(app.scene->menu.menu.side_scroll, 0.0f);
  EXPECT_TRUE(app.scene->school.cast.caught.empty());
  const float next = app.scene->visitors.wild.countdown;
  EXPECT_GE(next, 20.0f);
  EXPECT_LE(next, 70.0f);
}

// The prestige record cannot be written (its temporary name is taken by a folder): nothing changes,
// in memory or in the files the game reads, and the tank says so.
TEST_F(StartOver, AFailedStartOverChangesNoFile) {
  start();
  const fs::path prestige = folder.path() / "prestige";
  fs::create_directories(with_extension(prestige, "tmp-" + std::to_string(process_id())) / "in-the-way");
  const Collection saved = app.saves.saved;
  StderrCapture captured;
  run_command(app, command::Prestige{});
  const std::string said = captured.text();
  EXPECT_EQ(said.find("kelvane: could not start over: "), 0u) << said;
  EXPECT_EQ(said.find("nothing changed"), std::string::npos) << said;  // the note is not echoed
  EXPECT_EQ(app.scene->menu.menu.note->text, "could not start over: nothing changed");
  EXPECT_EQ(file_bytes(folder.path() / "catches"), old_log);
  EXPECT_EQ(file_bytes(folder.path() / "collection"), "quorl collection 2\ncaught whale-shark 1 5\n");
  EXPECT_FALSE(fs::exists(prestige));
  EXPECT_FALSE(fs::exists(folder.path() / "catches.before-prestige-1"));
  EXPECT_FALSE(fs::exists(folder.path() / "settings"));
  EXPECT_EQ(app.saves.saved, saved);
  EXPECT_EQ(app.saves.catch_log.size(), 1u);
}

// The old log cannot be set aside (its copy's temporary name is taken by a folder): the start-over
// stands, "catches" stays as it was with one line said, and a later catch does not write over it.
TEST_F(StartOver, ALogThatCannotBeSetAsideIsKeptAndTheStartOverStands) {
  start();
  const fs::path copy = folder.path() / "catches.before-prestige-1";
  fs::create_directories(with_extension(copy, "tmp-" + std::to_string(process_id())) / "in-the-way");
  StderrCapture captured;
  run_command(app, command::Prestige{});
  const std::string said = captured.text();
  EXPECT_EQ(said.find("kelvane: could not set the catch log aside: "), 0u) << said;
  EXPECT_NE(said.find("kelvane: prestige 1\n"), std::string::npos) << said;
  EXPECT_EQ(app.scene->menu.menu.note->text, "prestige 1");
  EXPECT_TRUE(fs::exists(folder.path() / "prestige"));
  EXPECT_EQ(file_bytes(folder.path() / "catches"), old_log);
  EXPECT_TRUE(app.saves.catch_log.empty());
  EXPECT_FALSE(store->catch_log_file(std::vector<CatchLogEntry>{{"koi", 1, 100}}));
}

}  // namespace
}  // namespace kelvane

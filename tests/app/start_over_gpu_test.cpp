// The start-over pressed in the windowed game: the player's files close the run, then the App's
// own state starts afresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/player_store_file.h"
#include "window/fake_desktop.h"
#include "window/small_start.h"
#include "platform/files.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "visitors/wild_state.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/window_start.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The same single catch that start() puts in memory, where the 900.0 written here is held as 9000.
const std::string old_log = "quorl catches 1\ncatch whale-shark 900.0 5\n";

// Starts a small windowed game whose state is set away from its fresh values, so that a reset
// shows in each check. The App is given pointers to the store and is declared after it, so it is
// destroyed first and its pointer stays good to the end.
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
    // The store must exist before start.player takes its address below.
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
    scene_menu_state(*app.scene).selected = "fish-1";
    scene_menu_state(*app.scene).page = 3;
    scene_menu_state(*app.scene).scroll.at = scene_menu_state(*app.scene).scroll.target = 120.0f;
    scene_menu_state(*app.scene).scroll.side = 40.0f;
    // The settings and the scene's guide each hold their own copy of these flags, so both are set.
    app.settings.visitor_hint = app.settings.zazirav_quiet = true;
    scene_guide(*app.scene).visitor_hint_given = scene_guide(*app.scene).quiet = true;
    // Written after start_app, so the files hold exactly these bytes when the command runs,
    // whatever the start-up did with the folder.
    write_file_bytes(folder.path() / "collection", "quorl collection 2\ncaught whale-shark 1 5\n");
    write_file_bytes(folder.path() / "catches", old_log);
  }
};

TEST_F(StartOver, ClosesTheRunKeepsTheOldLogAsideAndSaysItOnce) {
  start();
  StderrCapture captured;
  run_command(app, command::Prestige{});
  EXPECT_EQ(captured.text(), "kelvane: prestige 1\n");
  EXPECT_EQ(scene_menu_state(*app.scene).messages.note->text, "prestige 1");
  EXPECT_TRUE(fs::exists(folder.path() / "prestige"));
  // The old log moves byte for byte to a name that carries the new prestige count, here 1, and
  // "catches" is left with its header line alone.
  EXPECT_EQ(file_bytes(folder.path() / "catches.before-prestige-1"), old_log);
  EXPECT_EQ(file_bytes(folder.path() / "catches"), "quorl catches 1\n");
  EXPECT_EQ(app.saves.saved, Collection{});
  EXPECT_TRUE(app.saves.catch_log.empty());
  EXPECT_EQ(app.settings.visitors, 0u);
  EXPECT_EQ(app.settings.tips, Tips::Unasked);
  // Read back from disk: the reset has to reach the settings file as well as memory, or the next
  // start would bring the old choice back.
  EXPECT_EQ(read_settings(folder.path() / "settings").tips, Tips::Unasked);
  EXPECT_EQ(scene_prestige_count(*app.scene), 1u);
  EXPECT_EQ(scene_guide(*app.scene).tips, Tips::Unasked);
  EXPECT_FALSE(scene_guide(*app.scene).visitor_hint_given);
  EXPECT_FALSE(scene_guide(*app.scene).quiet);
  EXPECT_FALSE(scene_menu_state(*app.scene).selected);
  EXPECT_EQ(scene_menu_state(*app.scene).page, 0u);
  EXPECT_EQ(scene_menu_state(*app.scene).scroll.at, 0.0f);
  EXPECT_EQ(scene_menu_state(*app.scene).scroll.side, 0.0f);
  EXPECT_TRUE(scene_cast(*app.scene).caught.empty());
  // The wild countdown starts afresh too; it is held to a range, 20 to 70, as no single value is
  // promised.
  const float next = scene_wild(*app.scene).countdown;
  EXPECT_GE(next, 20.0f);
  EXPECT_LE(next, 70.0f);
}

// The prestige record cannot be written (its temporary name is taken by a folder): nothing changes,
// in memory or in the files the game reads, and the tank says so.
TEST_F(StartOver, AFailedStartOverChangesNoFile) {
  start();
  const fs::path prestige = folder.path() / "prestige";
  // A folder cannot be opened as a file for writing, and the folder inside it keeps it from being
  // removed as an empty one. The name holds this process's id because the game runs inside the
  // test process.
  fs::create_directories(with_extension(prestige, "tmp-" + std::to_string(process_id())) / "in-the-way");
  const Collection saved = app.saves.saved;
  StderrCapture captured;
  run_command(app, command::Prestige{});
  const std::string said = captured.text();
  // Only the start of the line is fixed, since the reason after the colon comes from the failed
  // write.
  EXPECT_EQ(said.find("kelvane: could not start over: "), 0u) << said;
  EXPECT_EQ(said.find("nothing changed"), std::string::npos) << said;  // the note is not echoed
  EXPECT_EQ(scene_menu_state(*app.scene).messages.note->text, "could not start over: nothing changed");
  EXPECT_EQ(file_bytes(folder.path() / "catches"), old_log);
  EXPECT_EQ(file_bytes(folder.path() / "collection"), "quorl collection 2\ncaught whale-shark 1 5\n");
  EXPECT_FALSE(fs::exists(prestige));
  EXPECT_FALSE(fs::exists(folder.path() / "catches.before-prestige-1"));
  // start() writes no settings file, so one found here would mean the reset went on after the
  // prestige record had failed.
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
  // The log's failure is said first and the prestige line follows, so the captured text must begin
  // with the former and merely contain the latter.
  EXPECT_EQ(said.find("kelvane: could not set the catch log aside: "), 0u) << said;
  EXPECT_NE(said.find("kelvane: prestige 1\n"), std::string::npos) << said;
  EXPECT_EQ(scene_menu_state(*app.scene).messages.note->text, "prestige 1");
  EXPECT_TRUE(fs::exists(folder.path() / "prestige"));
  // Memory and disk part here: the run's own log is emptied while the file keeps the old catches,
  // their only copy.
  EXPECT_EQ(file_bytes(folder.path() / "catches"), old_log);
  EXPECT_TRUE(app.saves.catch_log.empty());
  // The store hands out no log file for a later catch, which is what keeps the new, shorter log
  // from replacing the old one.
  EXPECT_FALSE(store->catch_log_file(std::vector<CatchLogEntry>{{"koi", 1, 100}}));
}

}  // namespace
}  // namespace kelvane

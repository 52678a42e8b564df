// The App over a real offscreen scene (EGL on llvmpipe) and the tests' desktop with its own clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "fake_desktop.h"
#include "small_start.h"
#include "scene/scene_catch.h"
#include "scene/scene_parts.h"
#include "school/world.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "visitors/visitor_clock.h"
#include "visitors/wild_state.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/window_start.h"
#include "collection/collection_file.h"
#include "platform/files.h"
#include "settings_file.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

WindowStart small_start(TuningHost& host) { return test::small_window_start(host); }

std::string file_text(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AppGpu, ExitingTwiceWritesTheBankedListOnce) {
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  WindowStart start = small_start(host);
  start.settings_path = folder.path() / "settings.toml";
  App app;
  ASSERT_TRUE(start_app(app, start, desktop));
  scene_wild(*app.scene).kept_keys = {"lyretail-anthias"};

  exiting(app);
  ASSERT_TRUE(fs::exists(*start.settings_path));
  EXPECT_NE(file_text(*start.settings_path).find("lyretail-anthias"), std::string::npos);
  fs::remove(*start.settings_path);
  exiting(app);  // the second run of the end finds the list kept
  EXPECT_FALSE(fs::exists(*start.settings_path));
}

class CountingBait final : public BaitStore {
 public:
  int writes = 0;
  Status write(const BaitState&) override {
    ++writes;
    return {};
  }
  void say(std::string_view) override {}
};

TEST(AppGpu, EachEndOfTheRunSavesTheBait) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  CountingBait bait;
  WindowStart start = small_start(host);
  start.bait.state = BaitState{};
  start.bait_store = &bait;
  App app;
  ASSERT_TRUE(start_app(app, start, desktop));
  ASSERT_TRUE(scene_holds_bait(*app.scene));
  const int before = bait.writes;
  exiting(app);
  exiting(app);
  EXPECT_EQ(bait.writes, before + 2);
}

// The player's files in a folder of the test's own.
class FolderStore final : public PlayerStore {
 public:
  explicit FolderStore(fs::path folder) : folder_(std::move(folder)) {}
  std::optional<FileSnapshot> collection_file(const Collection& collection) override {
    return FileSnapshot{folder_ / "collection", collection_text(collection)};
  }
  std::optional<FileSnapshot> catch_log_file(std::span<const CatchLogEntry> entries) override {
    return FileSnapshot{folder_ / "catches", catch_log_text(entries)};
  }

 private:
  fs::path folder_;
};

// On a disk that holds every save for seconds, a catch and a settings change cost the frame
// nothing: neither file is there when they return. The end of the run waits for both.
TEST(AppGpu, ASlowDiskHoldsNoFrameAndTheEndOfTheRunSavesWhatWaits) {
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  FolderStore store(folder.path());
  WindowStart start = small_start(host);
  start.settings_path = folder.path() / "settings";
  start.player = &store;
  std::atomic<bool> slow = false;
  start.save_file = [&slow](const fs::path& path, std::string_view bytes) {
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the slow disk
    return save_file(path, bytes);
  };
  App app;
  ASSERT_TRUE(start_app(app, start, desktop));
  slow = true;
  const std::uint64_t sp = find_species("whale-shark").value();
  book_catch(app.saves, {{sp, Variant::Normal}, 5, true, false, CatchLogEntry{"whale-shark", 5, 300}, {}});
  run_command(app, command::Opacity{Step::Next});
  EXPECT_FALSE(fs::exists(folder.path() / "collection"));
  EXPECT_FALSE(fs::exists(start.settings_path.value()));

  exiting(app);
  EXPECT_NE(file_text(folder.path() / "collection").find("caught whale-shark 1 5"), std::string::npos);
  EXPECT_NE(file_text(folder.path() / "catches").find("whale-shark"), std::string::npos);
  EXPECT_EQ(read_settings(start.settings_path.value()).opacity, FishOpacity::P75);
}

TEST(AppGpu, AHeadlessFrameStepsTheWorldAndTheTitleFollowsTheScene) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  WindowStart start = small_start(host);
  App app;
  ASSERT_TRUE(start_app(app, start, desktop));
  EXPECT_EQ(scene_world(*app.scene).width, 320.0f);
  EXPECT_EQ(scene_world(*app.scene).height, 240.0f);
  desktop.clock += std::chrono::milliseconds(20);
  ASSERT_TRUE(draw_frame(app));
  EXPECT_EQ(app.frame.count, 1u);
  EXPECT_EQ(app.shell.shown_title, "Kelvane");
  EXPECT_TRUE(desktop.titles.empty());  // no window to show it
  EXPECT_FALSE(draw_frame(app));        // not due again at once

  // A smaller tank keeps its fish inside.
  resize_window(app, WindowSize{200, 100, 1.0f});
  EXPECT_EQ(scene_world(*app.scene).width, 200.0f);
  EXPECT_EQ(scene_world(*app.scene).height, 100.0f);
}

}  // namespace
}  // namespace kelvane

#include "tuning/live_tune.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing_support::EnvGuard;
using testing_support::TempFolder;

// A clean environment: no tuning file named, test mode off, no older-name fallbacks.
struct CleanEnv {
  EnvGuard tune{"KELVANE_TUNE", std::nullopt};
  EnvGuard old_tune{"QUORL_TUNE", std::nullopt};
  EnvGuard playtest{"KELVANE_PLAYTEST", std::nullopt};
  EnvGuard old_playtest{"QUORL_PLAYTEST", std::nullopt};
  EnvGuard state{"KELVANE_STATE", std::nullopt};
  EnvGuard old_state{"QUORL_STATE", std::nullopt};
};

void write_text(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Writes the file and moves its last-write time on, so every write is a change.
void rewrite(const fs::path& path, std::string_view text) {
  auto before = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::clock::now();
  write_text(path, text);
  fs::last_write_time(path, before + std::chrono::seconds(2));
}

struct Captured {
  explicit Captured() { ::testing::internal::CaptureStderr(); }
  std::string take() { return ::testing::internal::GetCapturedStderr(); }
};

int count_of(const std::string& text, std::string_view needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(IsPlaytest, AcceptsOneAndTrueOnly) {
  CleanEnv env;
  EXPECT_FALSE(is_playtest());
  struct Case {
    std::string_view value;
    bool on;
  };
  const Case cases[] = {{"1", true},     {"true", true},  {"TRUE", true},  {"tRuE", true}, {" 1", false},
                        {"true ", false}, {"yes", false},  {"0", false},    {"tru", false}, {"", false}};
  for (const Case& c : cases) {
    EnvGuard playtest("KELVANE_PLAYTEST", std::string(c.value));
    EXPECT_EQ(is_playtest(), c.on) << '"' << c.value << '"';
  }
  // The older name counts only when the new one is not set at all.
  EnvGuard old("QUORL_PLAYTEST", "1");
  EXPECT_TRUE(is_playtest());
  EnvGuard empty("KELVANE_PLAYTEST", "");
  EXPECT_FALSE(is_playtest());
}

TEST(LiveTuneSetup, ChoosesTheFileFromTheEnvironment) {
  CleanEnv env;
  TempFolder folder;
  EXPECT_FALSE(live_tune_setup_from_environment().path.has_value());
  {
    EnvGuard empty("KELVANE_TUNE", "");
    EXPECT_FALSE(live_tune_setup_from_environment().path.has_value());
  }
  {
    EnvGuard named("KELVANE_TUNE", "/some/x.toml");
    LiveTuneSetup setup = live_tune_setup_from_environment();
    EXPECT_EQ(setup.path, fs::path("/some/x.toml"));
    EXPECT_FALSE(setup.test_mode);
  }
  EnvGuard playtest("KELVANE_PLAYTEST", "1");
  EnvGuard state("KELVANE_STATE", folder.path().string());
  LiveTuneSetup setup = live_tune_setup_from_environment();
  EXPECT_EQ(setup.path, folder.path() / "playtest" / "tune.toml");
  EXPECT_TRUE(setup.test_mode);
  EXPECT_EQ(find_playtest_tune_path(), folder.path() / "playtest" / "tune.toml");
  EXPECT_FALSE(fs::exists(folder.path() / "playtest"));

  // Test mode without a data folder and without a named file: no file at all.
  EnvGuard no_state("KELVANE_STATE", std::nullopt);
  EnvGuard no_xdg("XDG_DATA_HOME", std::nullopt);
  EnvGuard no_home("HOME", std::nullopt);
  LiveTuneSetup bare = live_tune_setup_from_environment();
  EXPECT_FALSE(bare.path.has_value());
  EXPECT_TRUE(bare.test_mode);
  EXPECT_FALSE(find_playtest_tune_path().has_value());
}

TEST(LiveTune, WithoutAFileStaysShippedAndSilent) {
  CleanEnv env;
  Captured err;
  LiveTune live(live_tune_setup_from_environment());
  for (int i = 0; i < 50; ++i) live.poll(0.1f);
  EXPECT_TRUE(compare_tunes(live.get(), shipped_tune()));
  EXPECT_EQ(err.take(), "");
  // The process's own live tuning, set up from this clean environment.
  EXPECT_TRUE(compare_tunes(get_live_tune(), shipped_tune()));
  EXPECT_EQ(get_profiles_mode(), 0u);
}

TEST(LiveTune, AnnouncesANamedFileOnceAndSeesEditsOnTheTenthStep) {
  CleanEnv env;
  TempFolder folder;
  fs::path file = folder.path() / "x.toml";
  rewrite(file, "zone = 30\n");
  EnvGuard named("KELVANE_TUNE", file.string());

  Captured err;
  LiveTune live(live_tune_setup_from_environment());
  EXPECT_EQ(live.get().zone, 30.0f);
  for (int i = 0; i < 30; ++i) live.poll(0.1f);
  std::string said = err.take();
  EXPECT_EQ(said, fmt::format("kelvane: catch tuning from {}: {}\n", file.string(), dump_text(live.get())));
  EXPECT_FALSE(fs::exists(file.string() + ".applied"));  // test mode is off

  rewrite(file, "zone = 40\n");
  Captured again;
  for (int i = 0; i < 9; ++i) live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 30.0f);
  live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 40.0f);
  EXPECT_EQ(count_of(again.take(), "kelvane: catch tuning from "), 1);
}

TEST(LiveTune, SixtyFrameStepsLookOnTheSixtyFirst) {
  CleanEnv env;
  TempFolder folder;
  fs::path file = folder.path() / "t.toml";
  rewrite(file, "zone = 30\n");
  Captured err;
  LiveTune live(LiveTuneSetup{file, false});
  rewrite(file, "zone = 50\n");
  for (int i = 0; i < 60; ++i) live.poll(1.0f / 60.0f);
  EXPECT_EQ(live.get().zone, 30.0f);
  live.poll(1.0f / 60.0f);
  EXPECT_EQ(live.get().zone, 50.0f);
  err.take();
}

TEST(LiveTune, ARewriteWithTheSameWriteTimeIsNotNoticed) {
  CleanEnv env;
  TempFolder folder;
  fs::path file = folder.path() / "x.toml";
  rewrite(file, "zone = 30\n");
  Captured err;
  LiveTune live(LiveTuneSetup{file, false});
  auto time = fs::last_write_time(file);
  write_text(file, "zone = 50\n");
  fs::last_write_time(file, time);
  for (int i = 0; i < 30; ++i) live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 30.0f);
  EXPECT_EQ(count_of(err.take(), "kelvane: catch tuning from "), 1);
}

TEST(LiveTune, KeepsTheLastGoodTuningThroughFaultsAndDeletion) {
  CleanEnv env;
  TempFolder folder;
  fs::path file = folder.path() / "x.toml";
  fs::path marker = folder.path() / "x.toml.applied";
  rewrite(file, "zone = 30\n");
  Captured err;
  LiveTune live(LiveTuneSetup{file, true});
  EXPECT_EQ(file_bytes(marker), applied_marker_text("zone = 30\n"));

  // Edited into text that does not read: refused, the tuning and the marker stay.
  rewrite(file, "zone = 30\nZone = 31\n");
  for (int i = 0; i < 10; ++i) live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 30.0f);
  EXPECT_EQ(file_bytes(marker), applied_marker_text("zone = 30\n"));
  // Not read again until it changes again.
  for (int i = 0; i < 30; ++i) live.poll(0.1f);

  // Deleted: one refusal, the tuning stays.
  fs::remove(file);
  for (int i = 0; i < 30; ++i) live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 30.0f);

  // Put back: read again.
  rewrite(file, "zone = 44\n");
  for (int i = 0; i < 10; ++i) live.poll(0.1f);
  EXPECT_EQ(live.get().zone, 44.0f);
  EXPECT_EQ(file_bytes(marker), applied_marker_text("zone = 44\n"));

  std::string said = err.take();
  std::string refusal = fmt::format("kelvane: catch tuning {} not used: ", file.string());
  EXPECT_EQ(count_of(said, refusal), 2) << said;
  EXPECT_NE(said.find(refusal + "TOML parse error at line 2, column 1\n"), std::string::npos) << said;
  EXPECT_EQ(count_of(said, "kelvane: catch tuning from "), 2) << said;
}

TEST(LiveTune, TestModeWaitsForTheDefaultFileAndMarksIt) {
  CleanEnv env;
  TempFolder folder;
  EnvGuard playtest("KELVANE_PLAYTEST", "true");
  EnvGuard state("KELVANE_STATE", folder.path().string());
  fs::path file = folder.path() / "playtest" / "tune.toml";

  Captured err;
  LiveTune live(live_tune_setup_from_environment());
  for (int i = 0; i < 25; ++i) live.poll(0.1f);
  EXPECT_TRUE(compare_tunes(live.get(), shipped_tune()));
  std::string first = err.take();
  EXPECT_EQ(count_of(first, fmt::format("kelvane: catch tuning {} not used: ", file.string())), 1) << first;

  fs::create_directories(file.parent_path());
  Captured later;
  rewrite(file, "");
  for (int i = 0; i < 10; ++i) live.poll(0.1f);
  EXPECT_EQ(file_bytes(folder.path() / "playtest" / "tune.toml.applied"), "cbf29ce484222325");
  EXPECT_EQ(count_of(later.take(), "kelvane: catch tuning from "), 1);
  // No temporary file is left beside the marker.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
  EXPECT_EQ(files, 2);
}

TEST(LoadTuningFile, PrintsTheNoticeThenTheValuesThenMarks) {
  CleanEnv env;
  TempFolder folder;
  fs::path file = folder.path() / "x.toml";
  write_text(file, "type = \"dart\"\nzone = 30\n");
  Captured err;
  auto tune = load_tuning_file(file, true);
  ASSERT_TRUE(tune.has_value());
  std::string said = err.take();
  EXPECT_EQ(said, fmt::format("kelvane: catch tuning: ignored type (the tracking fight is retired; dart is the only "
                              "catch)\nkelvane: catch tuning from {}: {}\n",
                              file.string(), dump_text(*tune)));
  EXPECT_EQ(file_bytes(folder.path() / "x.toml.applied"), applied_marker_text("type = \"dart\"\nzone = 30\n"));
  EXPECT_EQ(applied_marker_text("type = \"dart\"\nzone = 30\n").size(), 16u);

  write_text(file, "zone = \"\xff\"\n");
  Captured bad;
  EXPECT_FALSE(load_tuning_file(file, true).has_value());
  EXPECT_EQ(bad.take(), fmt::format("kelvane: catch tuning {} not used: the file is not valid UTF-8 text\n", file.string()));

  Captured missing;
  EXPECT_FALSE(load_tuning_file(folder.path() / "none.toml", false).has_value());
  EXPECT_TRUE(missing.take().starts_with(
      fmt::format("kelvane: catch tuning {} not used: ", (folder.path() / "none.toml").string())));
}

TEST(LoadTuningFile, WritesAPathThatIsNotUtf8WithReplacementCharacters) {
  CleanEnv env;
  TempFolder folder;
  fs::path file = folder.path() / "bad\xff.toml";
  write_text(file, "zone = 30\n");
  Captured err;
  ASSERT_TRUE(load_tuning_file(file, false).has_value());
  EXPECT_NE(err.take().find("bad\xEF\xBF\xBD.toml: Tune { zone: 30.0"), std::string::npos);
  EXPECT_EQ(applied_marker_path(file), folder.path() / "bad\xff.toml.applied");
}

TEST(ProfilesMode, NeedsProfilesAndTestModeOrAFile) {
  Tune tune = shipped_tune();
  EXPECT_EQ(profiles_mode(tune, true, true), 0u);
  tune.profiles = 2;
  EXPECT_EQ(profiles_mode(tune, false, false), 0u);
  EXPECT_EQ(profiles_mode(tune, true, false), 1u);
  EXPECT_EQ(profiles_mode(tune, false, true), 1u);
  tune.profiles_calm_trial = 2;
  EXPECT_EQ(profiles_mode(tune, true, false), 1u);
  tune.profiles_calm_trial = 1;
  EXPECT_EQ(profiles_mode(tune, true, false), 2u);
}

}  // namespace
}  // namespace kelvane

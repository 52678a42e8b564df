// What a played session leaves in its record: frames that miss their aim as hitch and perf lines the
// checker takes, with the quality governor timing the GPU rather than taking a stall for load; and a
// settings save that fails as an err line.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "program_runner.h"
#include "settings/settings.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<fs::path> records_in(const fs::path& data) {
  std::vector<fs::path> found;
  if (!fs::exists(data / "sessions")) return found;
  for (const auto& entry : fs::directory_iterator(data / "sessions"))
    if (entry.path().extension() == ".jsonl") found.push_back(entry.path());
  return found;
}

bool has_kind(const std::vector<RecordLine>& lines, const std::string& kind) {
  for (const auto& line : lines)
    if (line.is_object() && line.value("k", "") == kind) return true;
  return false;
}

// The game stalled again and again, as a busy machine stalls it: frames of well over 100 ms against
// a 30 fps aim. The record gets hitch lines and perf lines, which --check-log accepts; the governor,
// going by the GPU's time, takes none of the stalls for load and keeps its rung.
TEST(PlayedRecord, StalledFramesAreRecordedAsHitchesAndPerfLinesAndTheGovernorTimesTheGpu) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home, tools;
  const fs::path data = home.path() / ".local/share/kelvane";
  fs::create_directories(data);
  Settings settings;
  settings.quality.frame_rate = 0;  // 30 frames a second
  write_file_bytes(data / "settings", settings_text(settings));
  GameRun game(display, {"--size", "320x240", "--demo", "8"}, home.path());
  ASSERT_TRUE(display.wait_for_window()) << game.err();

  // The stalls themselves are the test's input: each stop holds a frame well past 100 ms.
  const bool both = comes_within([&] {
    for (int i = 0; i < 8; ++i) {
      ::kill(game.pid(), SIGSTOP);
      std::this_thread::sleep_for(130ms);
      ::kill(game.pid(), SIGCONT);
      std::this_thread::sleep_for(120ms);
    }
    const auto lines = record_lines(data);
    return has_kind(lines, "perf") && has_kind(lines, "hitch");
  }, 90s, 0ms);
  EXPECT_TRUE(both) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();

  const auto lines = record_lines(data);
  EXPECT_TRUE(has_kind(lines, "perf"));
  EXPECT_TRUE(has_kind(lines, "hitch"));
  EXPECT_FALSE(has_kind(lines, "rung")) << "a stall is no GPU load";
  const auto records = records_in(data);
  ASSERT_EQ(records.size(), 1u);
  const ProgramRun check = run_kelvane({"--check-log", records[0].string()}, tools.path());
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
}

// The settings cannot be saved (a folder stands where the save writes its temporary file): the line
// on the terminal, and an err line of the settings module in the record.
TEST(PlayedRecord, AFailedSettingsSaveLeavesAnErrLine) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home;
  const fs::path data = home.path() / ".local/share/kelvane";
  // The first run: click-through on, the back keys registered.
  GameRun game(display, {"--size", "800x600", "--demo", "8"}, home.path());
  ASSERT_TRUE(display.wait_for_window()) << game.err();
  fs::create_directories(data / ("settings.tmp-" + std::to_string(game.pid())) / "in-the-way");
  // Each press of the back keys saves the settings; the keys may not be registered at the first.
  const bool said = comes_within([&] {
    display.tool({"xdotool", "key", "shift+Escape"});
    return err_comes(game, "kelvane: could not save the settings: ", 1, 2s);
  });
  EXPECT_TRUE(said) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_TRUE(has_event(record_lines(data), "err", "module", "settings")) << game.err();
}

}  // namespace
}  // namespace kelvane::test

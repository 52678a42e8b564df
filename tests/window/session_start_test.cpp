/*
 * Checks that starting a new session record reports the crash left in the previous one, and that
 * the new record carries the given inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "json_fields.h"
#include "window/session_start.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(GameRecord, AnswersTheCrashBeforeStartingAndRecordsTheLaunch) {
  TempFolder data;
  fs::create_directories(data.path() / "sessions");
  // The planted record stops at a panic line, which is what has to be read as a crash.
  write_file_bytes(data.path() / "sessions" / "20250101T000000Z-0001.jsonl",
                   "{\"v\":1,\"k\":\"session\"}\n{\"t\":1,\"f\":1,\"k\":\"panic\"}\n");
  GameRecordInputs inputs;
  inputs.os = "Debian 12";
  inputs.gpu = "llvmpipe (Gl)";
  inputs.quality = Quality::Balanced;
  inputs.catch_level = CatchLevel::Hard;
  // The fractional width comes out whole: 1100.4 is expected as 1100 in "/win".
  inputs.width = 1100.4f;
  inputs.height = 700;
  inputs.launch = LaunchEvent{AquariumWord::Demo, 3, 40, 0, CollectionRead::Read};
  SessionRecorder recorder(session_frame);
  const GameRecordStart start = start_game_record(recorder, data.path(), inputs);
  EXPECT_TRUE(start.crashed_last_time);
  ASSERT_TRUE(start.path);
  // Flushed before the file is read back, so the lines checked below are in it.
  recorder.flush(true);
  const std::string text = file_bytes(*start.path);
  // Only the first line, the record's head, is parsed as JSON; the launch line is searched for as
  // text.
  const test::JsonFields head(text.substr(0, text.find('\n')));
  EXPECT_EQ(head.text("/settings/quality"), "balanced");
  EXPECT_EQ(head.text("/settings/catch"), "hard");
  EXPECT_EQ(head.at("/win"), "[1100,700]");
  EXPECT_NE(text.find(R"("k":"launch","aquarium":"demo","caught":3,"fish":40)"), std::string::npos);
  EXPECT_FALSE(last_run_crashed(data.path()));  // the new record is the newest now
}

}  // namespace
}  // namespace kelvane

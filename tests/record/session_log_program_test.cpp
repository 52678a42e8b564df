/*
 * Runs the built program with its session log options and checks what a user or script would see:
 * exit code, standard output, standard error and the files left behind. Each test gets its own
 * temporary home folder and reads its records from the fixtures in the source tree. The rules for
 * records are tested in-process elsewhere; here the point is how their results reach the outside.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "json_fields.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Built on the source folder, so it holds whatever folder the tests start in. The program repeats
// the path in its messages, so the tests build the expected text from this same string.
std::string fixture(std::string_view name) {
  return std::string(kelvane::test::source_dir()) + "/tests/record/fixtures/" + std::string(name);
}

TEST(SessionLogProgram, PrintsTheSchema) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--log-schema"}, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("{\n  \"head\": {\n    \"keys\": [\n      \"v\",\n")) << run.out;
  // Reads the printed text back as JSON, so the counts below come from real output and not from
  // the table in memory.
  const test::JsonFields schema(run.out);
  EXPECT_EQ(schema.size("/kind"), 21u);
  EXPECT_EQ(schema.size("/species"), 108u);
  EXPECT_EQ(schema.at("/kind/hitch"), R"({"ms":"int"})");
}

// Success prints one line to standard output and nothing to standard error; failure does the
// reverse and exits with 1.
TEST(SessionLogProgram, ChecksRecords) {
  TempFolder home;
  struct Case {
    std::string file;
    int exit_code;
    std::string out, err;
  };
  // A torn record still passes, with "no end line" in its summary. A file that cannot be opened
  // gets the system's reason instead of a line number.
  const std::string ended = fixture("session-ended.jsonl"), torn = fixture("session-torn.jsonl"),
                    backwards = fixture("session-backwards.jsonl"), missing = fixture("no-such.jsonl");
  const Case cases[]{
      {ended, 0, ended + ": session 1a2b, 120 events, ended, a panic\n", ""},
      {torn, 0, torn + ": session 1a2b, 1 event, no end line\n", ""},
      {backwards, 1, "", "kelvane: " + backwards + ": line 3: time goes backwards\n"},
      {missing, 1, "", "kelvane: could not read " + missing + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_kelvane({"--check-log", c.file}, home.path());
    EXPECT_EQ(run.exit_code, c.exit_code) << c.file;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(SessionLogProgram, RefusesARecordPast4MiB) {
  TempFolder home;
  const fs::path big = home.path() / "big.jsonl";
  // Blank lines are skipped when a record is read, so the padding leaves the record valid and only
  // its size can be refused. The padding alone is 4 x 1024 x 1024 = 4194304 bytes, and the
  // fixture's own bytes push the file past the limit.
  write_file_bytes(big, file_bytes(fixture("session-ended.jsonl")) + std::string(4 * 1024 * 1024, '\n'));
  for (const std::string mode : {"--check-log", "--replay"}) {
    const ProgramRun run = run_kelvane({mode, big.string()}, home.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "kelvane: could not read " + big.string() + ": larger than 4194304 bytes\n");
  }
}

// Follows a replay through to its report. The 70.0 s session would be 70 x 30 + 1 = 2101 frames,
// but only two are recorded, so both clicks fall after the last one.
TEST(SessionLogProgram, ReplayWritesItsReport) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  // The record asks for 1800 frames; --frames after it wins, and the report tells of the 2 recorded.
  const ProgramRun run = run_kelvane(
      {"--replay", fixture("session-70s.jsonl"), "--record", dir.string(), "--frames", "2", "--no-png", "--dpr", "1"},
      home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("at 320x240\n"), std::string::npos) << run.err;
  const std::string report = file_bytes(dir / "replay-report.txt");
  // Standard output and the file must hold the same text, byte for byte.
  EXPECT_EQ(run.out, report);
  EXPECT_TRUE(report.starts_with("Replay of session c0de (0.4.9 Linux 6.1, game build)\n"
                                 "From the log: a 320x240 point window, seed 7, a made-up school of 12 fish, 9 events "
                                 "over 70.0 s.\n"
                                 "Replayed: 0 clicks at their points and times (2 more came after the last frame and "
                                 "are not replayed), as 2 frames at 30 a second (the first 2 of 2101: the session is "
                                 "longer; --frames N asks for more).\n"
                                 "Not replayed (a recording cannot press or do these): key ? 1, key escape 2, launch "
                                 "1.\n"))
      << report;
  EXPECT_NE(report.find("The log says: spawn 1; 0 perf lines"), std::string::npos);
}

// A report that cannot be printed fails the run, and its file is written all the same.
TEST(SessionLogProgram, ReplayWhoseReportCannotBePrintedExitsOne) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  // Writes to /dev/full fail with "No space left on device", which stands in for a full disk
  // without filling one.
  const ProgramRun run = run_kelvane_with_stdout(
      StdoutTo::DevFull,
      {"--replay", fixture("session-70s.jsonl"), "--record", dir.string(), "--frames", "2", "--no-png", "--dpr", "1"},
      home.path());
  EXPECT_EQ(run.exit_code, 1);
  // Only the end is compared, as the run may print other lines to standard error first.
  EXPECT_TRUE(run.err.ends_with("kelvane: could not write the replay report: No space left on device\n")) << run.err;
  EXPECT_TRUE(file_bytes(dir / "replay-report.txt").starts_with("Replay of session c0de"));
}

// The record is checked before the output folder is made, so a refusal leaves nothing on disk.
TEST(SessionLogProgram, ReplayRefusesABadRecordBeforeRecording) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const std::string file = fixture("session-backwards.jsonl");
  const ProgramRun run = run_kelvane({"--replay", file, "--record", dir.string()}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "kelvane: " + file + " is not a session record: line 3: time goes backwards\n");
  EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
}  // namespace kelvane

/*
 * Covers the step that turns a session record into a recording. replay_options reads the record's
 * text and gives command-line arguments plus the data for a report; replay_record does this for
 * the file named after --replay and puts the arguments in its place. Once the number of frames and
 * their rate are known, replay_report_text writes the report from that data. The tests therefore
 * check the arguments first and the report after, since options given later on the command line
 * can change what is recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "cli/options.h"
#include "record/session_replay.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

// The header of a record an earlier build wrote: a replay reads it whatever its version.
std::string header(const std::string& win = "[1100,700]") {
  // Ends with a line feed, so event lines can be added straight after it. The seed of 42 is what
  // the expected arguments below carry.
  return R"({"v":1,"k":"session","sid":"1a2b","ver":"0.4.9","build":"game","os":"check","arch":"x86_64",)"
         R"("gpu":"check","scale":2.0,"win":)" +
         win + R"(,"seed":42,"src":"demo","settings":{"quality":"auto","catch":"normal","reduce_motion":false}})" +
         "\n";
}

// The body starts with the kind's quoted name, because the text before it already ends in "k":.
// For example, a body of "hitch","ms":150 gives "k":"hitch","ms":150.
std::string line(int t, const std::string& body) {
  return "{\"t\":" + std::to_string(t) + ",\"f\":1,\"k\":" + body + "}\n";
}

// The name s.jsonl is only used in messages; no such file is opened.
ReplayRewrite replayed(const std::string& text) {
  Result<ReplayRewrite> rewrite = replay_options(text, "s.jsonl");
  // The error is read only when the expectation fails, so a good result is not asked for one.
  EXPECT_TRUE(rewrite) << rewrite.error().message;
  // After a failure the caller gets an empty rewrite and fails its own checks, instead of reading
  // a value that is not there.
  return rewrite.value_or(ReplayRewrite{});
}

// The report as a recording of the frames the replay asked for (its --frames) at 30 a second.
std::string report_as_asked(const ReplayRewrite& rewrite) {
  // The value follows its option as the next argument, hence the frames + 1 below.
  const auto frames = std::find(rewrite.args.begin(), rewrite.args.end(), "--frames");
  EXPECT_NE(frames, rewrite.args.end());
  EXPECT_TRUE(rewrite.report);
  // The expectations above do not stop the function, so this keeps it from reading past the
  // arguments or an absent report.
  if (frames == rewrite.args.end() || !rewrite.report) return "";
  return replay_report_text(*rewrite.report, static_cast<std::uint32_t>(std::stoul(*(frames + 1))), 30);
}

// Shows the fallbacks. With no school line the school is 40 fish, a 200x100 window is raised to
// 320x240, and a session of 0 s still gives 0 x 30 + 1 = 1 frame.
TEST(SessionReplay, AHeaderAloneIsOneFrameOfFortyFish) {
  const ReplayRewrite rewrite = replayed(header("[200,100]"));
  EXPECT_EQ(rewrite.args, (std::vector<std::string>{"--demo", "40", "--seed", "42", "--size", "320x240", "--warmup",
                                                    "0", "--frames", "1"}));
  EXPECT_EQ(report_as_asked(rewrite),
            "Replay of session 1a2b (0.4.9 check, game build)\n"
            "From the log: a 320x240 point window, seed 42, a made-up school of 40 fish, 0 events over 0.0 s.\n"
            "Replayed: 0 clicks at their points and times, as 1 frame at 30 a second.\n"
            "Not replayed (a recording cannot press or do these): none.\n"
            "Not reproduced: the session's own visitors and fish. The log says: none; 0 perf lines, worst 95th "
            "percentile frame 0.0 ms, 0 hitches, worst 0 ms.\n"
            "The window's frames are not the recording's: the window steps by real frame time, the recording by "
            "1/30.\n"
            "Outcomes are not compared: a replay swims a made-up school, so what the session caught or met is "
            "listed above and not checked against the frames.\n");
}

// The last event is at 5.000 s, which makes 5 x 30 + 1 = 151 frames. The extra frame matters: the
// click falls on frame 150, counted from 0, and would be lost without it.
TEST(SessionReplay, ClicksSchoolAndTallies) {
  const std::string text = header() + line(100, R"("launch","aquarium":"demo")") +
                           line(200, R"("school","fish":900,"visitors":2)") +
                           line(300, R"("school","fish":12,"visitors":0)") +
                           line(400, R"("key","key":"escape")") + line(500, R"("key")") +
                           line(600, R"("key","key":"escape")") + line(700, R"("spawn","sp":"unknown","tier":"rare")") +
                           line(800, R"("perf","n":60,"p95":251)") + line(900, R"("perf","n":60,"p95":180)") +
                           line(1000, R"("hitch","ms":150)") + line(5000, R"("click","x":10,"y":20,"did":"nothing")");
  const ReplayRewrite rewrite = replayed(text);
  // The school of 900 is held to 800, and the later count of 12 does not lower it.
  EXPECT_EQ(rewrite.args, (std::vector<std::string>{"--demo", "800", "--seed", "42", "--size", "1100x700",
                                                    "--warmup", "0", "--frames", "151", "--click", "10,20@5.000"}));
  const std::string report = report_as_asked(rewrite);
  EXPECT_NE(report.find("a made-up school of 800 fish, 11 events over 5.0 s.\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Replayed: 1 click at their points and times, as 151 frames at 30 a second.\n"),
            std::string::npos);
  // A key line without a name is counted under "?", and the two escapes are added up in one entry.
  EXPECT_NE(report.find("(a recording cannot press or do these): key ? 1, key escape 2, launch 1.\n"),
            std::string::npos);
  // The log holds p95 in tenths of a millisecond, so 251 is printed as 25.1. The worst value is
  // kept, not the last one, which is 180.
  EXPECT_NE(report.find("The log says: spawn 1; 2 perf lines, worst 95th percentile frame 25.1 ms, 1 hitch, "
                        "worst 150 ms.\n"),
            std::string::npos);
  EXPECT_EQ(report.find("panic"), std::string::npos);
}

// The session runs 70 s, or 2101 frames, and the replay asks for no more than 1800. Frame 1799 is
// at about 59.97 s, so the click at 65 s is left out of the arguments but still counted in the
// report.
TEST(SessionReplay, ALongSessionIsCutAndLaterClicksCounted) {
  const std::string text = header() + line(1000, R"("click","x":1,"y":2,"did":"nothing")") +
                           line(65000, R"("click","x":3,"y":4,"did":"nothing")") +
                           line(70000, R"("panic","thread":"main","at":"unknown","msg":"boom")");
  const ReplayRewrite rewrite = replayed(text);
  // Index 9 is the value after --frames, the fifth option in the list.
  EXPECT_EQ(rewrite.args[9], "1800");
  EXPECT_EQ(rewrite.args.back(), "1,2@1.000");
  const std::string report = report_as_asked(rewrite);
  EXPECT_NE(report.find("Replayed: 1 click at their points and times (1 more came after the last frame and is not "
                        "replayed), as 1800 frames at 30 a second (the first 1800 of 2101: the session is longer; "
                        "--frames N asks for more).\n"),
            std::string::npos)
      << report;
  // The line about the panic comes last, after the remarks that every report ends with.
  EXPECT_TRUE(report.ends_with("The session ended in a panic; its line is in the log.\n"));
}

// The report is written for the frames actually recorded, which may differ from what the replay
// asked for, so one rewrite is used with several counts and rates.
TEST(SessionReplay, TheReportTellsOfTheFramesRecordedAndTheClicksWithinThem) {
  std::string text = header();
  // One click every 0.1 s, 120 in all, the last at 12 s.
  for (int t = 100; t <= 12000; t += 100) text += line(t, R"("click","x":1,"y":2,"did":"nothing")");
  const ReplayRewrite rewrite = replayed(text);
  ASSERT_TRUE(rewrite.report);
  struct Case {
    std::uint32_t frames, fps;
    std::string line;
  };
  // A click counts if its time is no later than the last frame's. With 30 frames that is 29/30 s,
  // about 0.97, so the clicks from 0.1 to 0.9 make 9. With 4 frames it is 3/30 = 0.1 s, exactly
  // the first click. The session's full length is worked out at the rate given: 12 x 60 + 1 = 721
  // at 60 a second.
  const Case cases[] = {
      // As asked: 361 frames take in every click.
      {361, 30, "Replayed: 120 clicks at their points and times, as 361 frames at 30 a second.\n"},
      // --frames 30: the clicks before frame 30, and the rest of the session not recorded.
      {30, 30,
       "Replayed: 9 clicks at their points and times (111 more came after the last frame and are not replayed), as "
       "30 frames at 30 a second (the first 30 of 361: the session is longer; --frames N asks for more).\n"},
      {4, 30,
       "Replayed: 1 click at their points and times (119 more came after the last frame and are not replayed), as "
       "4 frames at 30 a second (the first 4 of 361: the session is longer; --frames N asks for more).\n"},
      {1, 30,
       "Replayed: 0 clicks at their points and times (120 more came after the last frame and are not replayed), as "
       "1 frame at 30 a second (the first 1 of 361: the session is longer; --frames N asks for more).\n"},
      // --fps 60: the same 12 s are twice the frames.
      {721, 60, "Replayed: 120 clicks at their points and times, as 721 frames at 60 a second.\n"},
      {2000, 30, "Replayed: 120 clicks at their points and times, as 2000 frames at 30 a second.\n"},
  };
  for (const Case& c : cases) {
    const std::string report = replay_report_text(*rewrite.report, c.frames, c.fps);
    // The line feed in front, with the one ending c.line, makes the whole line match and not just
    // part of it.
    EXPECT_NE(report.find("\n" + c.line), std::string::npos) << c.frames << "\n" << report;
    EXPECT_NE(report.find("the recording by 1/" + std::to_string(c.fps) + ".\n"), std::string::npos) << report;
  }
}

// A record's fault is passed on behind the file's name. An option without a value and a file that
// cannot be read have their own messages.
TEST(SessionReplay, RefusesWhatIsNoRecord) {
  EXPECT_EQ(replay_options(header() + line(5, R"("sleep")"), "s.jsonl").error().message,
            "s.jsonl is not a session record: line 2: unknown kind");
  EXPECT_EQ(replay_options("", "s.jsonl").error().message, "s.jsonl is not a session record: empty");
  const std::vector<std::string> last{"--record", "out", "--replay"};
  EXPECT_EQ(replay_record(last).error().message, "--replay needs a session record");
  const std::vector<std::string> missing{"--replay", "/nonexistent/s.jsonl"};
  EXPECT_EQ(replay_record(missing).error().message,
            "could not read /nonexistent/s.jsonl: No such file or directory");
}

// The replay's arguments take the place of --replay among the others, and the last value of an
// option wins. So --seed 9 before it loses to the record's 42, while --frames 60 after it beats
// the 151 that a 5 s session asks for.
TEST(SessionReplay, LaterOptionsWin) {
  TempFolder home;
  const std::string file = (home.path() / "s.jsonl").string();
  write_file_bytes(file, header() + line(5000, R"("school","fish":12,"visitors":0)"));
  const std::vector<std::string> args{"--seed", "9", "--replay", file, "--frames", "60", "--record", "out"};
  // replay_record is handed in as the step that rewrites the arguments before they are read as
  // options.
  const Result<CommandLine> read = read_command_line(args, replay_record);
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->options.frames, 60u);
  EXPECT_EQ(read->options.seed, 42u);  // the record's seed overrides the one before --replay
  EXPECT_EQ(read->options.demo, 12u);
  ASSERT_TRUE(read->options.replay_report);
  EXPECT_TRUE(read->options.replay_report->head.starts_with("Replay of session 1a2b"));

  // Without --replay the arguments come back as they were and there is no report, so the step can
  // run on any command line.
  const std::vector<std::string> plain{"--seed", "9"};
  const Result<ReplayRewrite> unchanged = replay_record(plain);
  ASSERT_TRUE(unchanged);
  EXPECT_EQ(unchanged->args, plain);
  EXPECT_FALSE(unchanged->report);
}

}  // namespace
}  // namespace kelvane

/*
 * Runs the whole program in recording mode and checks what its show options (murmurations,
 * greetings, arranged text) do to the fish over scene time. A test hands its options to
 * `recorded`, which runs the program in a temporary folder, checks exit code and standard error,
 * and turns fish.jsonl into `Line` values through `fish_lines` and `member`. The tests then look
 * at when `murmur` and `figure` appear along `t`, and search the raw text for the rest.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_runner.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// One recorded frame. `murmur` and `figure` stay empty when the line has no such member, which the
// tests read as no show running.
struct Line {
  std::string text;
  double t = 0;
  std::optional<double> murmur;
  std::optional<double> figure;
};

// Reads the first match in the line as text, not as parsed JSON. The key must follow a comma and
// its number must have a decimal point: `,"murmur":0.10` gives 0.1, while a whole number counts as
// absent.
std::optional<double> member(const std::string& line, const std::string& key) {
  const auto m = test::first_match(line, ",\"" + key + "\":(-?[0-9]+\\.[0-9]+)");
  if (!m) return std::nullopt;
  return std::stod((*m)[1]);
}

std::vector<Line> fish_lines(const fs::path& home) {
  std::vector<Line> lines;
  const std::string text = file_bytes(home / "rec" / "fish.jsonl");
  for (std::size_t at = 0; at < text.size();) {
    // Counts on the last line ending in a newline too, as the next start is one past the newline
    // found.
    const std::size_t end = text.find('\n', at);
    Line line;
    line.text = text.substr(at, end - at);
    line.t = *member(line.text, "t");
    line.murmur = member(line.text, "murmur");
    line.figure = member(line.text, "figure");
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

// Records a small school, no PNG and 10 frames a second (the shows take seconds of scene time, not
// many frames), checks that the run ends well saying only `said` between the adapter line and the
// line of what it wrote, and answers the lines of fish.jsonl.
std::vector<Line> recorded(std::string demo, std::uint32_t frames, std::vector<std::string> more,
                           std::string_view said = "") {
  TempFolder home;
  std::vector<std::string> args{"--record", (home.path() / "rec").string(), "--size", "320x240", "--dpr", "1",
                                "--fps", "10", "--frames", std::to_string(frames), "--warmup", "0.5", "--no-png",
                                "--demo", demo};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Drops the first line of standard error, the adapter line, whose text is left unchecked.
  const std::string past_adapter = run.err.substr(run.err.find('\n') + 1);
  const std::size_t last = past_adapter.rfind("kelvane: recorded ");
  EXPECT_NE(last, std::string::npos) << run.err;
  // Compares exactly, so an unexpected warning fails the test, and `said` must carry its own
  // newline.
  EXPECT_EQ(past_adapter.substr(0, last), said);
  std::vector<Line> lines = fish_lines(home.path());
  EXPECT_EQ(lines.size(), frames);
  return lines;
}

TEST(ShowProgram, MurmurFromItsSecondWithNoShapesInItsMiddle) {
  for (const Line& line : recorded("40", 200, {"--murmur", "1"})) {
    ASSERT_EQ(line.murmur.has_value(), line.t >= 1.0) << line.text.substr(0, 80);
    if (line.murmur) {
      // A line at t = 1.0 should already read 0.1, one frame's step at 10 frames a second.
      EXPECT_NEAR(*line.murmur, line.t - 1.0 + 0.1, 0.011);  // stepped once as it fired
    }
    // By the sum above this covers t from about 4.9 to 18.9, within the 20 seconds that 200 frames
    // last.
    if (line.murmur && *line.murmur >= 4 && *line.murmur <= 18) {
      EXPECT_EQ(line.text.find("\"shapes\""), std::string::npos) << line.text.substr(0, 120);
    }
  }
}

TEST(ShowProgram, TooFewFishToMurmurateRecordsOn) {
  const std::vector<Line> lines =
      recorded("5", 20, {"--murmur", "1"}, "kelvane: --murmur: too few school fish to murmurate\n");
  // An empty recording would let the loop below pass without checking anything.
  EXPECT_FALSE(lines.empty());
  for (const Line& line : lines) EXPECT_FALSE(line.murmur);
}

TEST(ShowProgram, HelloEasesInWithExtraFishRisingFromBelow) {
  const std::vector<Line> lines = recorded("12", 40, {"--show", "1:hello"});
  ASSERT_FALSE(lines.empty());
  // Matches the JSON escape as six written characters, not as the control character itself. Group
  // 1 is the fish's y.
  const std::string extra("\\{\"key\":\"\\\\u001dfigure/[^\"]+\",\"x\":-?[0-9.]+,\"y\":(-?[0-9.]+)");
  bool risen = false;
  double last = 0;
  for (const Line& line : lines) {
    ASSERT_EQ(line.figure.has_value(), line.t >= 1.0) << line.text.substr(0, 80);
    if (!line.figure) {
      EXPECT_EQ(line.text.find("\\u001dfigure/"), std::string::npos);
      continue;
    }
    EXPECT_GE(*line.figure, last);
    last = *line.figure;
    // Only the first line with a figure is checked for height, since the fish rise afterwards. y
    // grows downwards, so the lower half of 240 is above 120.
    if (!risen) {
      // The first extra fish start in the tank's lower half.
      std::size_t count = 0;
      for (const test::MatchGroups& m : test::every_match(line.text, extra)) {
        EXPECT_GT(std::stod(m[1]), 120.0) << m[0];
        ++count;
      }
      EXPECT_GT(count, 0u);
      risen = true;
    }
  }
  EXPECT_NE(lines.back().text.find(",\"figure\":1.00,"), std::string::npos);
}

TEST(ShowProgram, ArrangeAroundAFishThatDoesNotSwim) {
  const std::vector<Line> lines =
      recorded("12", 20, {"--arrange", "1:{\"text\":\"HI\",\"around\":\"nobody\"}"},
               "kelvane: --arrange: no fish to arrange, or around a fish that does not swim\n");
  EXPECT_FALSE(lines.empty());
  for (const Line& line : lines) EXPECT_FALSE(line.figure);
}

// The bounds are 20 seconds less and plus a quarter. 260 frames last 26 seconds, just long enough
// to catch the latest start.
TEST(ShowProgram, MurmurationsEveryTwentySecondsComeFifteenToTwentyFiveSecondsIn) {
  std::optional<double> first;
  for (const Line& line : recorded("40", 260, {"--murmurs", "20s"})) {
    if (line.murmur && !first) first = line.t;
  }
  ASSERT_TRUE(first);
  EXPECT_GE(*first, 15.0);
  EXPECT_LE(*first, 25.0);
}

}  // namespace
}  // namespace kelvane

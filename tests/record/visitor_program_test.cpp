/*
 * Runs the real program in recording mode with different visitor options and checks which visitors
 * its fish.jsonl lists, frame by frame. visitor_run puts a test's own options after the shared
 * ones, run_kelvane starts the program in a fresh temporary folder, and visitor_lines cuts the
 * recorded text into one entry per frame. The tests then compare keys, leaving flags and times,
 * after first asserting a zero exit code so that a failed run shows its error output.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Small, few frames, no pictures: CI draws these on llvmpipe.
std::vector<std::string> visitor_run(const fs::path& dir, std::vector<std::string> more) {
  std::vector<std::string> args{"--record", dir.string(), "--size", "320x240", "--dpr", "1", "--no-png",
                                "--warmup", "0", "--demo", "8"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// One fish.jsonl line as the visitors read it: its time and, in order, each visitor's key (as the
// file escapes it) and its leaving flag.
struct VisitorLine {
  // Kept as text, so that a test can compare it with the exact digits written, such as 29.80.
  std::string t;
  std::vector<std::pair<std::string, bool>> visitors;
};

// Searches for fixed pieces of text and does not parse JSON, so it depends on the way the file is
// written: no spaces after colons, a comma after the time, and each visitor's leaving flag behind
// its key.
std::vector<VisitorLine> visitor_lines(const std::string& text) {
  std::vector<VisitorLine> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    // A last line without a newline runs to the end of the text, and this then ends the loop.
    at = end == std::string::npos ? text.size() : end + 1;
    VisitorLine out;
    const std::size_t t = line.find("\"t\":") + 4;
    out.t = line.substr(t, line.find(',', t) - t);
    // Visitors are told from the other fish by a key that starts with the escaped control
    // character. The doubled backslash matches the six characters of the escape as they stand in
    // the file, not the character itself.
    for (std::size_t key = line.find("{\"key\":\"\\u001f"); key != std::string::npos;
         key = line.find("{\"key\":\"\\u001f", key + 1)) {
      // Skips the 8 characters up to and including the key's opening quote, so the name starts
      // with the escape.
      const std::size_t from = key + 8;
      const std::string name = line.substr(from, line.find('"', from) - from);
      // The first flag after the key belongs to the same fish; 10 is the length of the searched
      // text.
      const std::size_t leaving = line.find("\"leaving\":", from) + 10;
      out.visitors.emplace_back(name, line.compare(leaving, 4, "true") == 0);
    }
    lines.push_back(std::move(out));
  }
  return lines;
}

std::vector<std::string> names_at(const VisitorLine& line) {
  std::vector<std::string> names;
  for (const auto& v : line.visitors) names.push_back(v.first);
  return names;
}

// 155 frames at 5 a second make 31 seconds, one more than the stay, so the start of the leaving
// falls inside the recording.
TEST(VisitorProgram, VisitSwimsFromTheFirstFrameAndLeavesAfterItsStay) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run =
      run_kelvane(visitor_run(dir, {"--visit", "trout", "--stay", "30", "--fps", "5", "--frames", "155"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<VisitorLine> lines = visitor_lines(file_bytes(dir / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 155u);
  std::optional<std::string> left_at;
  for (const VisitorLine& line : lines) {
    // Up to and including the line where it starts to leave, the trout must be the one visitor.
    // The assertion also guards the access to visitors[0] below. Later lines are not checked.
    if (!left_at) {
      ASSERT_EQ(names_at(line), std::vector<std::string>{"\\u001fwild/trout-1"}) << line.t;
    }
    if (!left_at && line.visitors[0].second) left_at = line.t;
  }
  // The frame whose step reaches 30 s of stay (the line's time is its frame's start).
  EXPECT_EQ(left_at, "29.80");
}

TEST(VisitorProgram, ArriveBringsTheVisitAtItsTime) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run =
      run_kelvane(visitor_run(dir, {"--visit", "trout", "--arrive", "2", "--track", "visitor", "--fps", "10",
                                    "--frames", "25"}),
                  home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<VisitorLine> lines = visitor_lines(file_bytes(dir / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 25u);
  for (std::size_t f = 0; f < lines.size(); ++f) {
    const std::vector<std::string> want =
        f < 20 ? std::vector<std::string>{} : std::vector<std::string>{"\\u001fwild/trout-1"};
    EXPECT_EQ(names_at(lines[f]), want) << lines[f].t;
  }
  EXPECT_EQ(lines[20].t, "2.00");
  // The tracking hand takes the visitor over once it is in.
  EXPECT_NE(file_bytes(dir / "fish.jsonl").rfind("\"cursor\":["), std::string::npos);
}

// The number at the end of each key counts the visitors in the order they came, across species, so
// this checks the order as well as the choice. All five must be there from the first frame.
TEST(VisitorProgram, CatchLabSwimsOneFishOfEachRarity) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane(visitor_run(dir, {"--catch-lab", "--frames", "3"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const VisitorLine& line : visitor_lines(file_bytes(dir / "fish.jsonl")))
    EXPECT_EQ(names_at(line), (std::vector<std::string>{"\\u001fwild/kingfish-1", "\\u001fwild/mahi-mahi-2",
                                                        "\\u001fwild/trout-3", "\\u001fwild/napoleon-wrasse-4",
                                                        "\\u001fwild/sailfish-5"}));
}

// Three fish are asked for, and the numbers in their keys run from 1 to 3 although the species
// differ.
TEST(VisitorProgram, ReleaseBringsTheFirstSpeciesOfTheWildPool) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane(visitor_run(dir, {"--release", "3", "--frames", "3"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The first three lines of assets/wild.pool.
  for (const VisitorLine& line : visitor_lines(file_bytes(dir / "fish.jsonl")))
    EXPECT_EQ(names_at(line), (std::vector<std::string>{"\\u001fwild/kingfish-1", "\\u001fwild/trout-2",
                                                        "\\u001fwild/blue-tang-3"}));
}

}  // namespace
}  // namespace kelvane

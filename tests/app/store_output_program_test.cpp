/*
 * Runs the whole program in its two printing modes, --itemdefs and --odds, with a temporary home,
 * and checks exit code, stdout and stderr. Exact sizes and counts pin the output, so a change to
 * the species data or the layout has to be matched here. The last test sends stdout where it
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

// Moves on by one character after each match, so overlapping matches count: "aa" is found twice in
// "aaa".
std::size_t count_of(const std::string& text, std::string_view piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The comma in the pattern keeps 480 from matching the front of 4800. The search resumes after the
// inserted text, so a replacement is never replaced again.
std::string with_appid(std::string text, const std::string& from, const std::string& to) {
  const std::string a = "\"appid\": " + from + ",", b = "\"appid\": " + to + ",";
  for (std::size_t at = text.find(a); at != std::string::npos; at = text.find(a, at + b.size()))
    text.replace(at, a.size(), b);
  return text;
}

// Neither mode makes the data folder: they run before it is found.
void expect_no_data_folder(const TempFolder& home) {
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".local"));
}

TEST(StoreOutput, ItemDefsForAnyAppId) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--itemdefs", "480"}, home.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.size(), 160596u);
  EXPECT_EQ(std::ranges::count(run.out, '\n'), 5561);
  // One id per item; the app id appears once more, in the header, which gives the 527 counted
  // below.
  EXPECT_EQ(count_of(run.out, "\"itemdefid\": "), 526u);
  EXPECT_TRUE(run.out.starts_with("{\n  \"appid\": 480,\n  \"items\": [\n    {\n      \"appid\": 480,\n"));
  EXPECT_TRUE(run.out.ends_with("      \"type\": \"item\"\n    }\n  ]\n}\n"));
  expect_no_data_folder(home);

  // A leading plus sign changes nothing, and --itemdefs wins when --odds is given as well.
  EXPECT_EQ(run_kelvane({"--itemdefs", "+480"}, home.path()).out, run.out);
  EXPECT_EQ(run_kelvane({"--itemdefs", "480", "--odds"}, home.path()).out, run.out);
  // The two ends of the unsigned 32-bit range. Once their app id is swapped for 480, the output
  // must equal the first run's byte for byte.
  for (std::string app : {"0", "4294967295"}) {
    const ProgramRun other = run_kelvane({"--itemdefs", app}, home.path());
    EXPECT_EQ(other.exit_code, 0);
    EXPECT_EQ(with_appid(other.out, app, "480"), run.out) << app;
    EXPECT_EQ(count_of(other.out, "\"appid\": " + app + ","), 527u);
  }
  expect_no_data_folder(home);
}

TEST(StoreOutput, Odds) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--odds"}, home.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.size(), 14197u);
  EXPECT_EQ(std::ranges::count(run.out, '\n'), 223);
  // The header names the command that makes it here.
  EXPECT_EQ(count_of(run.out, "\nGenerated from the game's data by `scripts/run --odds`.\n"), 1u);
  // Chances are shown rounded to whole visitors: 57.45% is 1 in 1.74, printed as 1 in 2, and
  // 1.84985% is 1 in 54.06, printed as 1 in 54.
  for (std::string_view tier :
       {"\nCOMMON (57.45%, 1 in 2 visitors)\n  Yellowtail kingfish                        1.84985%   1 in 54\n",
        "\nUNCOMMON (25.00%, 1 in 4 visitors)\n", "\nRARE (13.91%, 1 in 7 visitors)\n",
        "\nEPIC (3.44%, 1 in 29 visitors)\n", "\nLEGENDARY (0.21%, 1 in 480 visitors)\n"})
    EXPECT_EQ(count_of(run.out, tier), 1u) << tier;
  EXPECT_TRUE(run.out.ends_with("\n  Albino swordfish                           0.00006%   1 in 1612800\n"));
  expect_no_data_folder(home);
}

// Output nobody can take (a full disk, a closed pipe) is one line and exit 1, never a success.
TEST(StoreOutput, UnwritableOutputIsOneLineAndExitOne) {
  TempFolder home;
  struct Case {
    StdoutTo target;
    std::vector<std::string> args;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{
           {StdoutTo::DevFull, {"--itemdefs", "480"},
            "kelvane: could not write the item definitions: No space left on device\n"},
           {StdoutTo::ClosedPipe, {"--itemdefs", "480"}, "kelvane: could not write the item definitions: Broken pipe\n"},
           {StdoutTo::DevFull, {"--odds"}, "kelvane: could not write the odds: No space left on device\n"},
           {StdoutTo::ClosedPipe, {"--odds"}, "kelvane: could not write the odds: Broken pipe\n"}}) {
    const ProgramRun run = run_kelvane_with_stdout(c.target, c.args, home.path());
    // A write to a closed pipe raises SIGPIPE, which by default ends the process; an exit code of
    // 1 shows the program lived to report the error.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.line);
  }
  expect_no_data_folder(home);
}

}  // namespace
}  // namespace kelvane

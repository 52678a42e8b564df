/*
 * Checks which single mode a run gets when several are asked for. The arguments go through read,
 * and run_mode then sees only the Options, so a fixed ranking of the modes has to settle it. Game
 * is what remains when no other mode is present.
 */
#include "cli/run_mode.h"

#include <gtest/gtest.h>

#include "cli/command_line_test_support.h"

namespace kelvane {
namespace {

using command_line_test::read;

// Each row adds the mode before the last row's winner: the first present option wins, in this order.
TEST(RunMode, TheFirstPresentModeWins) {
  struct Case {
    std::vector<std::string> args;
    RunMode mode;
  };
  // Testing neighbours is enough to pin the ranking, since swapping any two would fail the row
  // that holds both. The last row has all eleven modes present at once.
  const Case cases[] = {
      {{}, RunMode::Game},
      {{"--headless", "--paused"}, RunMode::Game},
      {{"--record", "out", "--bench"}, RunMode::Record},
      {{"--check-species", "all", "--record", "out"}, RunMode::CheckSpecies},
      {{"--check-perf", "--check-species", "all"}, RunMode::CheckPerf},
      {{"--check-log", "session.jsonl", "--check-perf"}, RunMode::CheckLog},
      {{"--log-schema", "--check-log", "session.jsonl"}, RunMode::LogSchema},
      {{"--claude-school", "--log-schema"}, RunMode::ClaudeSchool},
      {{"--mcp", "--claude-school"}, RunMode::Mcp},
      {{"--tune-mcp", "--mcp"}, RunMode::TuneMcp},
      {{"--odds", "--tune-mcp"}, RunMode::Odds},
      {{"--itemdefs", "480", "--odds"}, RunMode::Itemdefs},
      {{"--credits", "--itemdefs", "480", "--odds", "--tune-mcp", "--mcp", "--claude-school", "--log-schema",
        "--check-log", "session.jsonl", "--check-perf", "--check-species", "all", "--record", "out"},
       RunMode::Credits},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_mode(read(c.args)), c.mode) << ::testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace kelvane

#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

TEST(ProgramEntry, ErrorExitPrintsOneKelvaneLineAndExitsOne) {
  TempFolder home;
  ProgramRun run = run_kelvane({"--no-such-option"}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.err.starts_with("kelvane: unknown argument --no-such-option\n")) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(ProgramEntry, HelpSucceedsOnStandardOutput) {
  TempFolder home;
  ProgramRun run = run_kelvane({"--help"}, home.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out, "");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// Modes that are not built yet say so and fail, rather than exit 0 having done nothing.
TEST(ProgramEntry, ModesNotBuiltYetFailWithOneLine) {
  TempFolder home;
  struct Case { std::vector<std::string> args; std::string line; };
  for (const Case& c : std::vector<Case>{
           {{"--credits", "--odds"}, "kelvane: --credits is not part of this build yet\n"},
           {{"--record", (home.path() / "rec").string()}, "kelvane: --record is not part of this build yet\n"},
           {{}, "kelvane: the aquarium window is not part of this build yet\n"},
           {{"--headless"}, "kelvane: --headless is not part of this build yet\n"}}) {
    ProgramRun run = run_kelvane(c.args, home.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "");
  }
  // The recording path reads none of the player's files; the game path found no settings and
  // wrote none.
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".local/share/kelvane/settings"));
}

}  // namespace
}  // namespace kelvane

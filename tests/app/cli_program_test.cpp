#include <gtest/gtest.h>

#include "program_runner.h"

namespace kelvane {
namespace {

TEST(CommandLineProgram, HelpGoesToStandardOutput) {
  TempFolder home;
  for (const char* flag : {"--help", "-h"}) {
    ProgramRun run = run_kelvane({flag}, home.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.out.starts_with("Kelvane: a school of pixel fish\n\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("and press what it is on\n"));
    EXPECT_NE(run.out.find((home.path() / ".local/share/kelvane/settings").string()), std::string::npos);
    EXPECT_EQ(run.out.find("--catch-lab"), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  ProgramRun playtest = run_kelvane({"--help"}, home.path(), {"KELVANE_PLAYTEST=1"});
  EXPECT_NE(playtest.out.find("--catch-lab"), std::string::npos);
}

TEST(CommandLineProgram, HelpThatCannotBeWrittenIsAnError) {
  TempFolder home;
  const std::pair<StdoutTo, std::string> targets[] = {
      {StdoutTo::DevFull, "kelvane: could not write the help: No space left on device\n"},
      {StdoutTo::ClosedPipe, "kelvane: could not write the help: Broken pipe\n"},
  };
  for (const auto& [target, line] : targets) {
    ProgramRun run = run_kelvane_with_stdout(target, {"--help"}, home.path());
    EXPECT_EQ(run.exit_code, 1) << line;
    EXPECT_EQ(run.err, line);
  }
}

TEST(CommandLineProgram, UnknownArgumentPrintsTheHelpOnStandardError) {
  TempFolder home;
  ProgramRun help = run_kelvane({"--help"}, home.path());
  ProgramRun run = run_kelvane({"--fps=30"}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "kelvane: unknown argument --fps=30\n\n" + help.out + "\n");
  EXPECT_EQ(run.out, "");
}

TEST(CommandLineProgram, MissingValue) {
  TempFolder home;
  ProgramRun run = run_kelvane({"--record", "out", "--frames"}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "kelvane: --frames needs a value\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace kelvane

/*
 * Runs the built program with command lines that end at once and checks the exit code and both
 * output streams. Help that was asked for goes to standard output with exit code 0, while a bad
 * command line is reported on standard error with exit code 1. One test also reads the README from
 * the source tree and compares the options it names with the help, in normal and in test mode.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "build_paths.h"
#include "program_runner.h"
#include "text_match.h"

namespace kelvane {
namespace {

TEST(CommandLineProgram, HelpGoesToStandardOutput) {
  TempFolder home;
  for (const char* flag : {"--help", "-h"}) {
    ProgramRun run = run_kelvane({flag}, home.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.out.starts_with("Kelvane: a school of pixel fish\n\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("and press what it is on\n"));
    // The help shows the settings path worked out for this run's home folder, not a fixed text.
    EXPECT_NE(run.out.find((home.path() / ".local/share/kelvane/settings").string()), std::string::npos);
    EXPECT_EQ(run.out.find("--catch-lab"), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  ProgramRun playtest = run_kelvane({"--help"}, home.path(), {"KELVANE_PLAYTEST=1"});
  EXPECT_NE(playtest.out.find("--catch-lab"), std::string::npos);
}

// Every option the README gives a player, --admin and --mcp among them, is in the help a player
// gets; the ones it names as the playtests' are listed only in test mode. The keys say what they do:
// "a" toggles the menu where it was left, and Tab moves a ring that is not amber.
TEST(CommandLineProgram, TheHelpListsEveryOptionTheReadmeGivesAPlayer) {
  TempFolder home;
  const std::string plain = run_kelvane({"--help"}, home.path()).out;
  const std::string playtest = run_kelvane({"--help"}, home.path(), {"KELVANE_PLAYTEST=1"}).out;
  const std::string readme = file_bytes(std::filesystem::path(test::source_dir()) / "README.md");
  // This phrase in the README marks the playtest paragraph. Rewording it stops the test here,
  // before the position is used to cut the text.
  const std::size_t said = readme.find(" are for playtests");
  ASSERT_NE(said, std::string::npos);
  // Takes the text from the last blank line before the phrase up to the phrase itself, so an
  // option named after it in the same paragraph counts as a player's.
  const std::string playtest_paragraph = readme.substr(readme.rfind("\n\n", said), said - readme.rfind("\n\n", said));
  // An option is listed only if it starts a help line after two spaces and ends at a space or the
  // line's end. A search for `--mcp` therefore does not match inside `--tune-mcp`.
  const auto listed = [](const std::string& help, const std::string& option) {
    return help.find("\n  " + option + " ") != std::string::npos || help.find("\n  " + option + "\n") != std::string::npos;
  };
  std::set<std::string> options;
  for (const test::MatchGroups& m : test::every_match(readme, "(--[a-z][a-z-]*)")) options.insert(m[1]);
  // Without this check, a pattern that found nothing would leave the loop empty and the test would
  // pass.
  ASSERT_TRUE(options.contains("--admin") && options.contains("--mcp"));
  for (const std::string& option : options) {
    // --json and --test-dir are `claude agents`' and ctest's own.
    if (option == "--help" || option == "--json" || option == "--test-dir") continue;
    const bool for_playtests = playtest_paragraph.find("`" + option + "`") != std::string::npos;
    // This works both ways: a player's option missing from the plain help fails, and so does a
    // playtest option that appears there.
    EXPECT_EQ(listed(plain, option), !for_playtests) << option;
    EXPECT_TRUE(listed(playtest, option)) << option;
  }
  EXPECT_NE(plain.find("\n  a                 opens the menu where it was left, or closes it\n"), std::string::npos);
  EXPECT_EQ(plain.find("settings panel"), std::string::npos);
  EXPECT_EQ(plain.find("amber"), std::string::npos);
}

TEST(CommandLineProgram, HelpThatCannotBeWrittenIsAnError) {
  TempFolder home;
  // Writing to a full device fails with an error code, but writing to a closed pipe also raises
  // SIGPIPE, which ends a process by default. The program has to survive that signal to print its
  // line and exit with 1.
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
  // The help already ends with a line feed, so the added one leaves a blank line at the end.
  EXPECT_EQ(run.err, "kelvane: unknown argument --fps=30\n\n" + help.out + "\n");
  EXPECT_EQ(run.out, "");
}

TEST(CommandLineProgram, MissingValue) {
  TempFolder home;
  // `out` is the value of --record, and --frames comes last with nothing after it. This error is
  // printed without the help.
  ProgramRun run = run_kelvane({"--record", "out", "--frames"}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "kelvane: --frames needs a value\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace kelvane

// kelvane --claude-school with a stand-in `claude` first on PATH writes the school file and says
// where; without one it says the program is missing and writes nothing.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "json_fields.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The school mode under `env`, so PATH can name the stand-in's folder first; stopped once standard
// error holds `err_has`.
ProgramRun run_school(const TempFolder& home, const fs::path& state, const std::string& path, const std::string& err_has) {
  // The school mode goes on with pass after pass, so the run ends through this plan: a signal once
  // the text appears, or the 60 s limit, which the caller sees as timed_out.
  SignalPlan plan = signal_when(err_has);
  plan.limit = std::chrono::seconds(60);
  return program_runner_detail::run({"PATH=" + path, "KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string(),
                                     kelvane::test::kelvane_binary(), "--claude-school"},
                                    home.path(), {}, "", std::nullopt, StdoutTo::Collected, std::nullopt,
                                    "/usr/bin/env", &plan);
}

TEST(ClaudeSchoolProgram, FirstPassWritesTheFileExactly) {
  TempFolder home, state, bin;
  write_file_bytes(bin.path() / "claude",
                   "#!/bin/sh\n[ \"$1 $2\" = 'agents --json' ] || exit 9\n"
                   "echo '[{\"sessionId\":\"a1\",\"cwd\":\"/home/me/reef\",\"startedAt\":2999,\"status\":\"busy\"},"
                   "{\"sessionId\":\"a2\",\"cwd\":\"/\",\"status\":\"waiting\"}]'\n");
  // Without the execute bits the script could not be started from PATH.
  ASSERT_EQ(::chmod((bin.path() / "claude").c_str(), 0755), 0);
  const fs::path file = state.path() / "schools" / "claude-code.json";
  SignalPlan plan;
  plan.file = file;
  // The closing brace on its own line is the end of the written text, so the program is not
  // signalled until the whole file is there.
  plan.file_has = "\n}\n";
  plan.limit = std::chrono::seconds(60);
  const ProgramRun run = program_runner_detail::run(
      {"PATH=" + bin.path().string() + ":/usr/bin:/bin", "KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(),
       kelvane::test::kelvane_binary(), "--claude-school"},
      home.path(), {}, "", std::nullopt, StdoutTo::Collected, std::nullopt, "/usr/bin/env", &plan);
  EXPECT_FALSE(run.timed_out) << run.err;
  const test::JsonFields written(file_bytes(file));
  // The time comes from the real clock, so only a lower bound can be checked.
  EXPECT_GT(written.number("/updated").value_or(0), 1700000000.0);
  EXPECT_EQ(written.size(""), 3u);  // agents, quorl_school, updated
  // The start time goes from milliseconds to whole seconds, 2999 to 2. Busy is written as working
  // and waiting as blocked, and the root folder has no last part to name a group, so claude-code
  // takes its place.
  EXPECT_EQ(written.at("/agents"),
            R"([{"group":"reef","id":"a1","started":2,"state":"working","title":"Claude Code in reef"},)"
            R"({"group":"claude-code","id":"a2","state":"blocked","title":"Claude Code in claude-code"}])");
  EXPECT_EQ(written.at("/quorl_school"), "1");
  // Compared as raw text because the layout is invisible once the JSON has been read.
  EXPECT_TRUE(file_bytes(file).starts_with("{\n  \"agents\": [\n    {\n      \"group\": \"reef\",\n"));
  EXPECT_TRUE(run.err.starts_with("kelvane: writing Claude Code's sessions to " + file.string() +
                                  " every 30s (Ctrl+C stops)\n"))
      << run.err;
}

TEST(ClaudeSchoolProgram, WithoutClaudeOnPathEachPassSaysSo) {
  TempFolder home, state, bin;
  // PATH holds nothing but an empty folder, so the lookup of claude must fail.
  const ProgramRun run = run_school(home, state.path(), bin.path().string(), "kelvane: claude: ");
  EXPECT_FALSE(run.timed_out) << run.err;
  // The line feed in front requires the message to start a line of its own, after earlier output.
  EXPECT_NE(run.err.find("\nkelvane: claude: No such file or directory\n"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(state.path() / "schools" / "claude-code.json"));
}

}  // namespace
}  // namespace kelvane

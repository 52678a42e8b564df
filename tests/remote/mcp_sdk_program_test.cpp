// The official MCP TypeScript SDK's client (installed by scripts/deps --tests into tests/remote/mcp_client)
// spawns kelvane --tune-mcp, connects, lists the tools and calls two of them.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/version.h"
#include "build_paths.h"
#include "base/text_line.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The script and its node_modules are used from the source tree, so the SDK has to be installed
// there before this program runs.
const fs::path client_folder = fs::path(kelvane::test::source_dir()) / "tests" / "remote" / "mcp_client";

// A normal end gives the client's own exit code; an end by signal gives 128 plus the signal's
// number, as a shell does, so an abort (signal 6) reads as 134.
struct NodeRun {
  int exit_code = -1;
  std::string out;
};

// node sdk_client.mjs GAME, its environment handed on to the server it spawns.
NodeRun run_sdk_client(const TempFolder& home) {
  // The output goes to a file and not a pipe, so the parent can wait for the child first and read
  // afterwards; a pipe that nobody drains could fill and block the child.
  const fs::path out_file = home.path() / ".node-stdout";
  // This list is the child's whole environment. HOME and KELVANE_STATE both lie in the temporary
  // folder, which keeps the run away from the user's own data.
  std::vector<std::string> environment{"HOME=" + home.path().string(), "PATH=/usr/local/bin:/usr/bin:/bin",
                                       "KELVANE_PLAYTEST=1", "KELVANE_STATE=" + (home.path() / "state").string()};
  for (auto& e : sanitizer_environment()) environment.push_back(std::move(e));
  const std::string script = (client_folder / "sdk_client.mjs").string();
  // The strings are made before the fork; the child has only descriptors and pointers left to set
  // up.
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard error is left as it was, so complaints from node land in the test's own output.
    int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0), ::dup2(out, 1);
    // The pointers reach into the strings of environment, which must stay unchanged until the
    // exec; the null entry ends the list.
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The script gets the kelvane binary as its argument. If node can't be started the child
    // leaves with 127, through _exit so that the copied test process runs no exit handlers and
    // flushes no buffers a second time.
    const char* argv[] = {"node", script.c_str(), kelvane::test::kelvane_binary(), nullptr};
    ::execvpe("node", const_cast<char**>(argv), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), file_bytes(out_file)};
}

TEST(McpSdkProgram, TheOfficialClientTunesTheCatch) {
  // A missing SDK fails the test with the command that installs it; without this check the failure
  // would only show as a node error.
  ASSERT_TRUE(fs::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk" / "package.json"))
      << "the MCP SDK is not installed: run scripts/deps --tests";
  TempFolder home;
  NodeRun run = run_sdk_client(home);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  // No game runs here, so catch_set stores the value and then reports that nobody has taken it.
  const std::string not_taken = "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?";
  const std::vector<std::string> expected{
      R"({"server":{"name":"kelvane-tune","version":")" + std::string(kelvane_version) + R"("}})",
      R"({"tools":["catch_get","catch_set","catch_reset","catch_save","catch_load","lab_fish","catch_promote"]})",
      R"({"catch_get":{"content":[{"type":"text","text":"defaults (no lever written yet)\ncatch zone=24 ring_size=38 )"
      R"(ring=0 near=0.2 fill=1.5 rearm=0.28 attempt=0.25 albino=0.5 profiles=0 profiles_calm_trial=0"}],"isError":false}})",
  };
  const std::string set_line = R"({"catch_set":{"content":[{"type":"text","text":"zone=30; )" + not_taken +
                               R"("}],"isError":false}})";
  // The pieces are views into run.out, which has to outlive them.
  std::vector<std::string_view> got = split_lines(run.out);
  ASSERT_EQ(got.size(), 4u) << run.out;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]);
  EXPECT_EQ(got[3], set_line);
  // The lever reaches the file even though no game answered, and the 30 of the call is written as
  // a float.
  EXPECT_NE(file_bytes(home.path() / "state" / "playtest" / "tune.toml").find("\nzone = 30.0\n"), std::string::npos);
}

}  // namespace
}  // namespace kelvane

// The official MCP TypeScript SDK's client spawns kelvane --mcp beside a running headless game,
// reads and calls the game's tools through it, and sees the tools go when the game stops and come
// back when it starts again.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/version.h"
#include "build_paths.h"
#include "base/text_line.h"
#include "json_fields.h"
#include "program_runner.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

const fs::path client_folder = fs::path(kelvane::test::source_dir()) / "tests" / "remote" / "mcp_client";

struct NodeRun {
  // Stays -1 until run_node has returned, so a run in which node was never started fails the exit
  // code check.
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs node to its end and blocks meanwhile. Output goes to files in home rather than pipes, so a
// long output cannot fill a pipe and stall the child while the parent waits. The environment
// given, plus the sanitizer settings, is all node gets; nothing is inherited.
NodeRun run_node(const fs::path& home, const std::vector<std::string>& args, std::vector<std::string> environment) {
  const fs::path out_file = home / ".node-stdout";
  const fs::path err_file = home / ".node-stderr";
  for (auto& e : sanitizer_environment()) environment.push_back(std::move(e));
  std::vector<std::string> argv_text{"node"};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
    // These pointers borrow from the strings in environment and argv_text, which must stay
    // unchanged until the exec. Both arrays end in a null pointer, as exec requires. If node
    // cannot be started, the child leaves with 127 and never returns into the test.
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvpe("node", argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A death by signal becomes 128 plus its number, as in a shell: SIGKILL (9) gives 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), file_bytes(out_file),
          file_bytes(err_file)};
}

TEST(McpProgram, TheOfficialClientReadsTheGameAndSeesItGoAndComeBack) {
  ASSERT_TRUE(fs::exists(client_folder / "node_modules" / "@modelcontextprotocol" / "sdk" / "package.json"))
      << "the MCP SDK is not installed: run scripts/deps --tests";
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=admin\n");
  const fs::path file = state.path() / "mcp.json";
  const std::vector<std::string> game_args{"--headless", "--admin", "--demo", "40", "--size", "640x360"};
  const std::vector<std::string> environment{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(),
                                             "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin"};
  // Declared out here because the callback fills it by reference and the checks read it after the
  // game's run is over.
  NodeRun node;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  // The link file's one line ends in a line feed, so finding one means the line is there whole.
  plan.file_has = "\n";
  plan.limit = std::chrono::seconds(240);
  plan.before_signal = [&] {
    // The client is handed the program, the link file and the game's arguments, for starting the
    // game again. They repeat game_args and have to be kept in step with it.
    std::vector<std::string> args{(client_folder / "link_client.mjs").string(), kelvane::test::kelvane_binary(), file.string(),
                                  "--headless", "--admin", "--demo", "40", "--size", "640x360"};
    std::vector<std::string> env{"HOME=" + home.path().string(), "PATH=/usr/local/bin:/usr/bin:/bin"};
    env.insert(env.end(), environment.begin(), environment.end());
    node = run_node(home.path(), args, env);
  };
  const ProgramRun game = run_kelvane_until(plan, game_args, home.path(), environment);
  EXPECT_FALSE(game.timed_out);
  ASSERT_EQ(node.exit_code, 0) << node.out << node.err << game.err;

  std::vector<test::JsonFields> lines;
  for (std::string_view line : split_lines(node.out)) {
    lines.emplace_back(line);
    ASSERT_TRUE(lines.back().at("")) << "not JSON: " << line;
  }
  // The checks below go by index, so the client's lines must keep both their number and their
  // order.
  ASSERT_EQ(lines.size(), 12u) << node.out;
  EXPECT_EQ(lines[0].at("/server"), R"({"name":"kelvane","version":")" + std::string(kelvane_version) + R"("})");
  // The game's 15 tools plus kelvane_status, which comes last.
  ASSERT_EQ(lines[1].size("/tools"), 16u) << lines[1].at("/tools").value_or("no tools");
  EXPECT_EQ(lines[1].text("/tools/0"), "get_tank");
  EXPECT_EQ(lines[1].text("/tools/15"), "kelvane_status");
  EXPECT_EQ(lines[2].at("/kelvane_status"),
            R"({"isError":false,"text":"Kelvane is connected: this agent may admin (15 tools). Call get_tank first."})");
  EXPECT_EQ(lines[3].keys("/get_tank/size"), (std::vector<std::string>{"h", "w"}));
  EXPECT_EQ(lines[3].number("/get_tank/size/h"), 360.0);
  EXPECT_EQ(lines[3].number("/get_tank/size/w"), 640.0);
  EXPECT_EQ(lines[3].text("/get_tank/level"), "admin");
  // Each of these four lines holds an object whose first key must be true. The check for keys
  // comes first because front() needs one.
  for (std::size_t i = 4; i <= 7; ++i) {
    ASSERT_FALSE(lines[i].keys("").empty()) << *lines[i].at("");
    EXPECT_EQ(lines[i].flag("/" + lines[i].keys("").front()), true) << *lines[i].at("");
  }
  EXPECT_EQ(lines[8].at(""), R"({"beside":true,"frame_reached":true,"waited":"frame"})");
  // changes is a running count: 1 once the stop has left only kelvane_status, and 2 on the last
  // line, when the restart has brought all 16 back.
  EXPECT_EQ(lines[9].at(""), R"({"after_stop":["kelvane_status"],"changes":1})");
  EXPECT_EQ(lines[10].flag("/get_tank_stopped/isError"), true);
  // Only the beginning is compared, since the message goes on after the path. A missing text
  // becomes an empty string and fails here.
  EXPECT_TRUE(lines[10].text("/get_tank_stopped/text").value_or("").starts_with(
      "Kelvane is not running, or its agent link is off: nothing answers at " + file.string() + ". "))
      << *lines[10].at("");
  EXPECT_EQ(lines[11].at(""), R"({"after_start":16,"changes":2})");
}

}  // namespace
}  // namespace kelvane

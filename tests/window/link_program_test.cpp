#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/socket.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

const std::string dev_passcode = "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin";

// One line from the socket, less its line feed; none when the stream ends first.
std::optional<json> read_answer(const Socket& socket, std::string& pending) {
  const auto until = SocketClock::now() + 10s;
  for (;;) {
    if (const auto feed = pending.find('\n'); feed != std::string::npos) {
      json line = json::parse(pending.substr(0, feed));
      pending.erase(0, feed + 1);
      return line;
    }
    char buffer[8192];
    const ReadResult read = read_some(socket, buffer, until);
    if (read.end != ReadEnd::Data) return std::nullopt;
    pending.append(buffer, read.count);
  }
}

// With Admin unlocked and the link at watch, a headless game in a folder of its own writes
// mcp.json; an agent that says hello gets the tools, and get_tank the tank's size and fish. The stop
// signal removes the file.
TEST(LinkProgram, AnAgentSaysHelloAndGetTankGivesTheTanksSizeAndFish) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  const fs::path file = state.path() / "mcp.json";
  std::optional<json> hello, tank;
  std::string token;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.before_signal = [&] {
    const json found = json::parse(file_bytes(file));
    token = found["token"].get<std::string>();
    auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    ASSERT_TRUE(write_all(*socket, json{{"client", "program test"}, {"quorl", 1}, {"token", token}}.dump() + "\n"));
    hello = read_answer(*socket, pending);
    ASSERT_TRUE(write_all(*socket, R"({"id":1,"tool":"get_tank"})" "\n"));
    tank = read_answer(*socket, pending);
    std::this_thread::sleep_for(500ms);  // the game says the hello between frames
  };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--admin", "--demo", "40", "--size", "640x360"},
                                           home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(hello.has_value()) << run.err;
  EXPECT_EQ((*hello)["tier"], "watch");
  EXPECT_EQ((*hello)["tools"].size(), 15u);
  ASSERT_TRUE(tank.has_value());
  EXPECT_EQ((*tank)["id"], 1);
  const json& ok = (*tank)["ok"];
  EXPECT_EQ(ok["size"], json({{"h", 360.0}, {"w", 640.0}})) << tank->dump();
  // --demo 40's school breathes between 20 and 60 members, with its herders, and Zazirav swims too.
  EXPECT_GE(ok["live"].get<std::uint64_t>(), 20u) << tank->dump();
  EXPECT_EQ(ok["fish"].get<std::uint64_t>(), ok["live"].get<std::uint64_t>() + 1) << tank->dump();
  EXPECT_EQ(ok["level"], "watch");
  EXPECT_GT(ok["frame"].get<std::uint64_t>(), 0u);
  EXPECT_NE(run.err.find("kelvane: agents can connect (kelvane --mcp finds Kelvane through " + file.string() + ")\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("kelvane: program test connected\n"), std::string::npos) << run.err;
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(run.err.find(token), std::string::npos);
  EXPECT_EQ(run.out.find(token), std::string::npos);
  EXPECT_FALSE(fs::exists(file));
}

// While Admin is locked the level is off whatever the setting says: no link file is written.
TEST(LinkProgram, LockedAdminOpensNoLink) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  bool file_seen = true;
  SignalPlan plan = signal_when("tank at launch");
  plan.after = 1500ms;
  plan.before_signal = [&] { file_seen = fs::exists(state.path() / "mcp.json"); };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--demo", "40", "--size", "640x360"}, home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(file_seen);
  EXPECT_EQ(run.err.find("agents can connect"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(state.path() / "mcp.json"));
}

}  // namespace
}  // namespace kelvane

// The agent link of a running headless game against a hostile local user: a flood of connections
// that never say hello, lines that hide garbage behind a NUL byte, an agent that never reads its
// answers, agents that connect and leave again and again, and a link file that cannot be written.

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "json_fields.h"
#include "link_hello.h"
#include "platform/socket.h"
#include "program_runner.h"
#include "socket_lines.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::JsonFields;
using namespace std::chrono_literals;

const std::string dev_passcode = "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin";

std::optional<JsonFields> read_answer(const Socket& socket, std::string& pending, std::chrono::seconds wait = 10s) {
  const std::optional<std::string> line = read_socket_line(socket, pending, SocketClock::now() + wait);
  if (!line) return std::nullopt;
  return JsonFields(*line);
}

std::string hello_line(const std::string& token, std::string_view client) {
  return test::link_hello(token, client) + "\n";
}

std::string get_tank_line(int id) {
  return R"({"id":)" + std::to_string(id) + R"(,"tool":"get_tank"})" + "\n";
}

// A headless game with the link at watch in a folder of its own; `body` runs once it says agents
// can connect (and, with `wait_for_file`, its link file is there), with the port and token of its
// link file, and the game is stopped after it.
ProgramRun run_game_with_link(const std::function<void(std::uint16_t port, const std::string& token)>& body,
                              const fs::path& home, const fs::path& state, bool wait_for_file = true) {
  write_file_bytes(state / "settings", "admin=true\nagent_link=watch\n");
  SignalPlan plan = signal_when("kelvane: agents can connect");
  if (wait_for_file) {
    plan.file = state / "mcp.json";
    plan.file_has = "\n";
  }
  plan.limit = 150s;
  plan.before_signal = [&] {
    const std::string text = file_bytes(state / "mcp.json");
    ASSERT_TRUE(text.ends_with("\n")) << "the link file is not there when the game says agents can connect";
    const JsonFields found(text);
    ASSERT_TRUE(found.number("/port") && found.text("/token")) << text;
    body(static_cast<std::uint16_t>(*found.number("/port")), *found.text("/token"));
  };
  return run_kelvane_until(plan, {"--headless", "--admin", "--demo", "20", "--size", "640x360"}, home,
                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string(), dev_passcode});
}

// While another local process keeps 1,000 connections open that never say hello, opening new ones
// as fast as it can, eight agents in turn each get their hello answered.
TEST(LinkHostileProgram, AFloodOfSilentConnectionsKeepsNoAgentOut) {
  TempFolder home, state;
  std::vector<std::string> outcomes;
  std::size_t flood_opened = 0;
  const ProgramRun run = run_game_with_link(
      [&](std::uint16_t port, const std::string& token) {
        std::atomic<bool> done = false;
        std::atomic<std::size_t> opened = 0;
        std::jthread flood([&] {
          // The flood is another program: on a busy machine it must not win this process's share of
          // the processor from the agents, or an agent's thread waits between its connect and its
          // hello while the flood opens more connections than any game could keep, which tests the
          // scheduler rather than the game. At the lowest priority it still floods every idle core.
          setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
          std::vector<Socket> open;
          while (!done) {
            if (open.size() == 1000) open.clear();
            auto socket = connect_to_loopback(port);
            if (!socket) continue;
            open.push_back(std::move(*socket));
            ++opened;
          }
        });
        while (opened < 1000) std::this_thread::yield();
        for (int i = 0; i < 8; ++i) {
          auto socket = connect_to_loopback(port);
          if (!socket) {
            outcomes.push_back("no connection");
            continue;
          }
          std::string pending;
          // kelvane --mcp waits 5 s for the hello's answer.
          const bool sent = write_all(*socket, hello_line(token, "agent " + std::to_string(i))).has_value();
          const std::optional<JsonFields> answer = sent ? read_answer(*socket, pending, 5s) : std::nullopt;
          outcomes.push_back(answer && answer->at("/tier") ? "greeted"
                             : answer                     ? answer->at("").value_or("not JSON")
                                                          : "no answer");
        }
        done = true;
        flood.join();
        flood_opened = opened;
      },
      home.path(), state.path());
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_GE(flood_opened, 1000u);
  EXPECT_EQ(outcomes, std::vector<std::string>(8, "greeted")) << run.err;
}

// The JSON library underneath ends a text at a NUL byte; a line that holds one is no JSON. A hello
// with garbage behind a NUL is closed without a word, and such a request is answered as no request.
TEST(LinkHostileProgram, ALineWithANulByteIsNotJson) {
  TempFolder home, state;
  std::optional<JsonFields> nul_hello, request;
  bool hello_closed = false;
  const ProgramRun run = run_game_with_link(
      [&](std::uint16_t port, const std::string& token) {
        {
          auto socket = connect_to_loopback(port);
          ASSERT_TRUE(socket.has_value());
          std::string line = hello_line(token, "nul");
          line.insert(line.size() - 1, std::string("\0garbage", 8));
          ASSERT_TRUE(write_all(*socket, line));
          std::string pending;
          nul_hello = read_answer(*socket, pending);
          hello_closed = !nul_hello.has_value() && pending.empty();
        }
        auto socket = connect_to_loopback(port);
        ASSERT_TRUE(socket.has_value());
        std::string pending;
        ASSERT_TRUE(write_all(*socket, hello_line(token, "plain")));
        ASSERT_TRUE(read_answer(*socket, pending));
        ASSERT_TRUE(write_all(*socket, std::string(R"({"id":1,"tool":"get_tank"})") + '\0' + "x\n"));
        request = read_answer(*socket, pending);
      },
      home.path(), state.path());
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(hello_closed) << (nul_hello ? nul_hello->at("").value_or("not JSON") : "");
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->at(""), R"({"error":{"code":"bad_args","message":"a request is {\"id\":1,\"tool\":\"name\",)"
                             R"(\"args\":{...}}"},"id":null})");
}

// An agent that sends requests and never reads the answers: once its window is full the game
// stops waiting on it and lets it go, rather than holding a thread and an agent's place for ever.
TEST(LinkHostileProgram, AnAgentThatNeverReadsIsLetGo) {
  TempFolder home, state;
  bool stalled = false;
  std::optional<JsonFields> seen;
  const ProgramRun run = run_game_with_link(
      [&](std::uint16_t port, const std::string& token) {
        auto deaf = connect_to_loopback(port);
        ASSERT_TRUE(deaf.has_value());
        std::string pending;
        ASSERT_TRUE(write_all(*deaf, hello_line(token, "deaf")));
        ASSERT_TRUE(read_answer(*deaf, pending));
        std::string requests;
        for (int i = 0; i < 200; ++i) requests += R"({"id":1,"tool":"get_tank"})" "\n";
        // Write until the game's reading stops: its answers have filled the window it cannot write into.
        auto progress = std::chrono::steady_clock::now();
        const auto limit = progress + 60s;
        std::size_t offset = 0;
        while (!stalled && std::chrono::steady_clock::now() < limit) {
          const ssize_t n = ::send(deaf->handle(), requests.data() + offset, requests.size() - offset,
                                   MSG_DONTWAIT | MSG_NOSIGNAL);
          if (n > 0) {
            offset = (offset + std::size_t(n)) % requests.size();
            progress = std::chrono::steady_clock::now();
            continue;
          }
          ASSERT_TRUE(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
          stalled = std::chrono::steady_clock::now() - progress > 1s;
          pollfd waiting{deaf->handle(), POLLOUT, 0};
          (void)::poll(&waiting, 1, 100);
        }
        ASSERT_TRUE(stalled);
        // Another agent watches the list of agents until the deaf one is gone.
        auto watcher = connect_to_loopback(port);
        ASSERT_TRUE(watcher.has_value());
        std::string watched;
        ASSERT_TRUE(write_all(*watcher, hello_line(token, "watcher")));
        ASSERT_TRUE(read_answer(*watcher, watched));
        for (int id = 1; std::chrono::steady_clock::now() < limit; ++id) {
          ASSERT_TRUE(write_all(*watcher, get_tank_line(id)));
          seen = read_answer(*watcher, watched);
          ASSERT_TRUE(seen && seen->at("/ok"));
          if (seen->at("/ok/agents_connected") == R"(["watcher"])") break;
          std::this_thread::sleep_for(100ms);  // under the link's 30 requests a second
        }
      },
      home.path(), state.path());
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(stalled);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->at("/ok/agents_connected"), R"(["watcher"])");
  EXPECT_NE(run.err.find("kelvane: deaf left\n"), std::string::npos) << run.err;
}

// Forty agents that connect and leave at once: the game tells of the first few and then says that
// it tells no more this minute, instead of two lines each.
TEST(LinkHostileProgram, AgentsComingAndGoingAreToldAFewTimesAMinute) {
  TempFolder home, state;
  std::optional<JsonFields> last_tank;
  const ProgramRun run = run_game_with_link(
      [&](std::uint16_t port, const std::string& token) {
        for (int i = 0; i < 40; ++i) {
          auto socket = connect_to_loopback(port);
          ASSERT_TRUE(socket.has_value());
          std::string pending;
          ASSERT_TRUE(write_all(*socket, hello_line(token, "churn")));
          ASSERT_TRUE(read_answer(*socket, pending));
        }
        // The last agent stays until the game has taken in every one before it.
        auto socket = connect_to_loopback(port);
        ASSERT_TRUE(socket.has_value());
        std::string pending;
        ASSERT_TRUE(write_all(*socket, hello_line(token, "churn")));
        ASSERT_TRUE(read_answer(*socket, pending));
        const auto limit = std::chrono::steady_clock::now() + 30s;
        for (int id = 1; std::chrono::steady_clock::now() < limit; ++id) {
          ASSERT_TRUE(write_all(*socket, get_tank_line(id)));
          last_tank = read_answer(*socket, pending);
          ASSERT_TRUE(last_tank && last_tank->at("/ok"));
          if (last_tank->at("/ok/agents_connected") == R"(["churn"])") break;
          std::this_thread::sleep_for(50ms);  // under the link's 30 requests a second
        }
      },
      home.path(), state.path());
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(last_tank);
  EXPECT_EQ(last_tank->at("/ok/agents_connected"), R"(["churn"])");
  std::size_t told = 0, notices = 0;
  for (std::size_t at = 0; (at = run.err.find("kelvane: churn ", at)) != std::string::npos; ++at) ++told;
  for (std::size_t at = 0; (at = run.err.find("kelvane: agents come and go quickly", at)) != std::string::npos; ++at) {
    ++notices;
  }
  EXPECT_EQ(told, 10u) << run.err;
  EXPECT_EQ(notices, 1u) << run.err;
}

// The game says agents can connect once its link file is there, so an agent that acts on the line
// finds it; a link file that cannot be written: the game says agents cannot connect, and never that
// they can.
TEST(LinkHostileProgram, AgentsCanConnectIsNeverSaidWithoutTheLinkFile) {
  {
    TempFolder home, state;
    bool read = false;
    const ProgramRun run = run_game_with_link([&](std::uint16_t, const std::string&) { read = true; }, home.path(),
                                              state.path(), /*wait_for_file=*/false);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(read) << run.err;
  }
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  fs::create_directories(state.path() / "mcp.json" / "taken");
  const ProgramRun run = run_kelvane_until(signal_when("kelvane: agents cannot connect"),
                                           {"--headless", "--admin", "--demo", "20", "--size", "640x360"}, home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("agents can connect"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kelvane

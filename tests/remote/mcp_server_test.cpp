/*
 * Tests an McpServer from the client's side, both through direct calls and through whole input
 * streams. A Server holds a temporary folder, a temporary output file and the server over them; a
 * FakeGame made on the same folder plays the running game, and without one the server has nothing
 * to connect to. Results of direct calls are compared at once, while notifications and answers to
 * served lines go to the output file and are read back with written. Tests of what the game
 * received look at the hellos and requests the fake has kept.
 */
#include "remote/mcp_server.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_game.h"
#include "json_fields.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace fake_game;

// What the server wrote so far, one JSON value a line.
std::vector<test::JsonFields> written(std::FILE* out) {
  // The server writes to this same stream. C asks for a flush or a reposition between writing and
  // reading, and the rewind makes each call return everything since the start, not just the new
  // lines.
  std::fflush(out);
  std::rewind(out);
  std::vector<test::JsonFields> lines;
  char buffer[1 << 16];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, out)) {
    // fgets hands over at most 65535 characters at a time, so a longer line comes in pieces that
    // are joined until its line feed arrives. A tail without a line feed is not returned.
    line += buffer;
    if (line.ends_with('\n')) {
      lines.emplace_back(line);
      line.clear();
    }
  }
  // Back to the end, so that the server's next write is appended and doesn't overwrite the first
  // lines.
  std::fseek(out, 0, SEEK_END);
  return lines;
}

std::vector<std::string> names_of(const std::string& tools) {
  std::vector<std::string> names;
  const test::JsonFields list(tools);
  // The empty pointer stands for the whole document, here the array of tools.
  for (std::size_t i = 0; i < list.size(""); ++i)
    names.push_back(list.text("/" + std::to_string(i) + "/name").value_or("(no name)"));
  return names;
}

// Members are initialised in the order they are declared, so folder and out must stay above
// server, whose constructor takes both.
struct Server {
  TempFolder folder;
  std::FILE* out = std::tmpfile();
  McpServer server{folder.path(), out};
  ~Server() { std::fclose(out); }
};

// The same reason comes back from all three calls, but only as an error for the tools that need
// the game. For kelvane_status the reason is the answer asked for, so is_error stays false, and
// arguments of null are accepted.
TEST(McpServer, WithoutTheGameOnlyTheStatusToolIsListedAndCallsTellWhy) {
  Server s;
  EXPECT_EQ(names_of(list_mcp_tools(s.server)), std::vector<std::string>{"kelvane_status"});
  const std::string reason = "Kelvane is not running, or its agent link is off: nothing answers at " +
                             (s.folder.path() / "mcp.json").string() +
                             ". To let agents connect, start Kelvane with --admin, give the admin passcode, open "
                             "Settings, Admin and turn agent link to watch (Kelvane' folder is " +
                             s.folder.path().string() + ").";
  const ToolResult tank = call_mcp_tool(s.server, "get_tank", "{}");
  EXPECT_EQ(tank.text, reason);
  EXPECT_TRUE(tank.is_error);
  const ToolResult status = call_mcp_tool(s.server, "kelvane_status", "null");
  EXPECT_EQ(status.text, reason);
  EXPECT_FALSE(status.is_error);
  const ToolResult wait = call_mcp_tool(s.server, "wait_for", "{}");
  EXPECT_EQ(wait.text, reason);
  EXPECT_TRUE(wait.is_error);
  // Direct calls return their result to the caller; nothing goes to the client's stream.
  EXPECT_TRUE(written(s.out).empty());
}

TEST(McpServer, TheGamesNamedToolsAreListedThenTheStatusTool) {
  Server s;
  FakeGame game(s.folder.path(), tools_hello, echo_tool);
  const test::JsonFields tools(list_mcp_tools(s.server));
  ASSERT_EQ(tools.size(""), 3u);
  // Keys come in alphabetical order, so whole rows can be compared as text.
  EXPECT_EQ(tools.at("/0"), R"({"description":"The tank.","inputSchema":{"properties":{},"type":"object"},"name":"get_tank"})");
  // A tool that the game names without a description or schema is still listed, with an empty text
  // and null.
  EXPECT_EQ(tools.at("/1"), R"({"description":"","inputSchema":null,"name":"wait_for"})");
  EXPECT_EQ(tools.text("/2/name"), "kelvane_status");
  EXPECT_EQ(tools.at("/2/inputSchema"), R"({"properties":{},"required":[],"type":"object"})");
  const ToolResult status = call_mcp_tool(s.server, "kelvane_status", "{}");
  // The count of 3 matches the full list above: two tools of the game and the status tool itself.
  EXPECT_EQ(status.text, "Kelvane is connected: this agent may admin (3 tools). Call get_tank first.");
  EXPECT_FALSE(status.is_error);
}

TEST(McpServer, ArgumentsThatAreNoObjectGoAsAnEmptyObject) {
  Server s;
  FakeGame game(s.folder.path(), tools_hello, echo_tool);
  // A string, an array, null and text that isn't JSON at all: none of them makes the call fail.
  for (const char* arguments : {R"("text")", "[1]", "null", "{not json"})
    EXPECT_FALSE(call_mcp_tool(s.server, "get_tank", arguments).is_error);
  for (const std::string& request : game.requests()) EXPECT_EQ(test::JsonFields(request).at("/args"), "{}");
}

TEST(McpServer, TheClientsNameGoesInLaterHellosAndABlankOneLeavesAgent) {
  Server s;
  FakeGame game(s.folder.path(), tools_hello, echo_tool);
  // A name of spaces only counts as no name, so the hello falls back to "agent".
  remember_client_name(s.server, R"({"clientInfo":{"name":"  "}})");
  (void)call_mcp_tool(s.server, "wait_for", "{}");
  // Only a wholly blank name is replaced. This one keeps its leading space, as the last check
  // shows.
  remember_client_name(s.server, R"({"clientInfo":{"name":" Claude Code"}})");
  (void)call_mcp_tool(s.server, "wait_for", "{}");
  const auto hellos = game.hellos();
  ASSERT_EQ(hellos.size(), 2u);
  EXPECT_EQ(test::JsonFields(hellos[0]).text("/client"), "agent");
  EXPECT_EQ(test::JsonFields(hellos[1]).text("/client"), " Claude Code");
}

// The first try's link fails after the request went out: one new connection and a second try.
TEST(McpServer, ACallWhoseLinkDropsIsTriedOnceMoreOnANewConnection) {
  Server s;
  std::atomic<int> seen = 0;
  FakeGame game(s.folder.path(), tools_hello, [&](const std::string& request) -> std::optional<std::string> {
    // The old value of seen is tested, so just the first request gets nullopt, which makes the
    // fake drop the link; the second is echoed.
    if (seen++ == 0) return std::nullopt;
    return echo_tool(request);
  });
  const ToolResult result = call_mcp_tool(s.server, "count_fish", "{}");
  EXPECT_EQ(result.text, R"({"tool":"count_fish"})");
  EXPECT_FALSE(result.is_error);
  EXPECT_EQ(game.hellos().size(), 2u);
  // Both tries reached the game, so a call whose link drops after sending can arrive there twice.
  EXPECT_EQ(game.requests().size(), 2u);
}

TEST(McpServer, TheGameGoingAndComingIsNotifiedOnceEachAfterAList) {
  Server s;
  auto game = std::make_unique<FakeGame>(s.folder.path(), tools_hello, echo_tool);
  mcp_refresh_step(s.server);
  // A change of tools is of no interest to a client that has never asked for them.
  EXPECT_TRUE(written(s.out).empty()) << "no notification before the client listed tools";
  (void)list_mcp_tools(s.server);
  mcp_refresh_step(s.server);
  EXPECT_TRUE(written(s.out).empty());
  game.reset();
  // The link file must go too, since it is what the server reads to find a game.
  fs::remove(s.folder.path() / "mcp.json");
  mcp_refresh_step(s.server);
  // The second step sees the same absence as the first and must stay silent.
  mcp_refresh_step(s.server);
  auto lines = written(s.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].at(""), R"({"jsonrpc":"2.0","method":"notifications/tools/list_changed"})");
  game = std::make_unique<FakeGame>(s.folder.path(), tools_hello, echo_tool);
  mcp_refresh_step(s.server);
  // written reads from the start of the file, so 2 means one new notification for the game's
  // return.
  EXPECT_EQ(written(s.out).size(), 2u);
  EXPECT_EQ(names_of(list_mcp_tools(s.server)), (std::vector<std::string>{"get_tank", "wait_for", "kelvane_status"}));
}

TEST(McpServer, FiveThousandPingsGetFiveThousandAnswers) {
  Server s;
  std::string input;
  for (int id = 1; id <= 5000; ++id) input += R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"ping"})" "\n";
  // The empty line and the line of spaces must get no answer, or the count below would exceed
  // 5000.
  input += "\n   \n";
  std::FILE* in = fmemopen(input.data(), input.size(), "r");
  ASSERT_NE(in, nullptr);
  // serve_mcp_lines returns at the end of the input, and by then the answers have to be written,
  // since they are counted right after.
  EXPECT_TRUE(serve_mcp_lines(s.server, in));
  std::fclose(in);
  const auto lines = written(s.out);
  ASSERT_EQ(lines.size(), 5000u);
  // Answers are matched by id and not by position, because several requests may be worked on at
  // once. Slot 0 is unused, so an id is its own index.
  std::vector<bool> seen(5001, false);
  for (const test::JsonFields& line : lines) {
    // An answer without a numeric id becomes 0, which the range check below refuses before it can
    // be used as an index.
    const double id = line.number("/id").value_or(0);
    ASSERT_TRUE(id >= 1 && id <= 5000) << line.at("").value_or("(no JSON)");
    seen[static_cast<std::size_t>(id)] = true;
  }
  // 5000 lines with 5000 different ids leave no room for a lost or a doubled answer.
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 5000);
  EXPECT_LE(s.server.most_requests.load(), mcp_request_threads);
  EXPECT_GE(s.server.most_requests.load(), 1u);
}

TEST(McpServer, InputThatIsNotUtf8EndsTheServerWithAnError) {
  Server s;
  // The bytes ff and fe occur nowhere in valid UTF-8.
  std::string input = "\xff\xfe\n";
  std::FILE* in = fmemopen(input.data(), input.size(), "r");
  auto served = serve_mcp_lines(s.server, in);
  std::fclose(in);
  ASSERT_FALSE(served);
  EXPECT_EQ(served.error().message, "standard input holds a line that is not valid UTF-8 text");
}

}  // namespace
}  // namespace kelvane

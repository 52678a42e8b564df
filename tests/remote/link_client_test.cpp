/*
 * Connects the link client to a scripted game in a temporary folder and checks the exact reason or
 * tool result that comes back. Where a game is needed, FakeGame is set up first, because
 * connect_link finds its way through the mcp.json in that folder; forward_call then sends requests
 * over the connection it returns. The hellos and requests the fake has recorded show what the
 * client really sent. Other tests write the link file themselves or check size limits and answer
 * conversion with no connection at all.
 */
#include "remote/link_client.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fake_game.h"
#include "link_calls.h"
#include "json_fields.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace fake_game;

// The message names both the link file and its folder, so it is built for each temporary folder. A
// missing file and a port where nothing listens must give this same text.
std::string not_running(const fs::path& folder) {
  return "Kelvane is not running, or its agent link is off: nothing answers at " + (folder / "mcp.json").string() +
         ". To let agents connect, start Kelvane with --admin, give the admin passcode, open Settings, Admin and "
         "turn agent link to watch (Kelvane' folder is " +
         folder.string() + ")";
}

// Gives success a text of its own, so that an unexpected connection shows up as "connected" in a
// failed comparison and error() is not called on a value.
std::string reason_of(const LinkOutcome& outcome) { return outcome ? "connected" : outcome.error(); }

TEST(LinkClient, ALinkFileThatCannotServeGivesItsReason) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* reason;  // "{path}": the bad-link-file reason, "{missing}": the not-running one
  };
  // Port 70000 is above 65535, the highest there is. The version has to be the integer 1: 1.0 is
  // refused and quoted as written, and a missing version is quoted as null.
  const Case cases[] = {
      {nullptr, "{missing}"},
      {"plain text", "{path}"},
      {R"({"port":70000,"quorl":1,"token":"t"})", "{path}"},
      {R"({"port":-1,"quorl":1,"token":"t"})", "{path}"},
      {R"({"port":4000,"quorl":1})", "{path}"},
      {R"({"port":4000,"quorl":2,"token":"t"})",
       "this Kelvane speaks link version 2, and this kelvane --mcp speaks 1: update the older one"},
      {R"({"port":4000,"token":"t"})",
       "this Kelvane speaks link version null, and this kelvane --mcp speaks 1: update the older one"},
      {R"({"port":4000,"quorl":1.0,"token":"t"})",
       "this Kelvane speaks link version 1.0, and this kelvane --mcp speaks 1: update the older one"},
  };
  // A fresh folder for each case keeps the link file of one from serving the next, which matters
  // for the case that wants none.
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.file) write_file_bytes(folder.path() / "mcp.json", c.file);
    std::string expected = c.reason;
    // The two placeholders are filled in here because the folder's path is known only at run time.
    if (expected == "{missing}") expected = not_running(folder.path());
    if (expected == "{path}") expected = (folder.path() / "mcp.json").string() + " is not Kelvane' link file";
    EXPECT_EQ(reason_of(connect_link(folder.path(), "agent")), expected) << (c.file ? c.file : "no file");
  }
}

// Another user could point the assistant at a server of their own through a file they may write.
TEST(LinkClient, ALinkFileOthersMayWriteIsNotTheGames) {
  TempFolder folder;
  FakeGame game(folder.path(), tools_hello, echo_tool);
  // The mode is octal and lets group and others write. The content of the file stays as the fake
  // wrote it, so the permissions alone cause the refusal.
  ASSERT_EQ(::chmod((folder.path() / "mcp.json").c_str(), 0666), 0);
  EXPECT_EQ(reason_of(connect_link(folder.path(), "agent")),
            (folder.path() / "mcp.json").string() + " is not Kelvane' link file");
  // The file is turned down before a hello goes out, so its token is not sent anywhere.
  EXPECT_TRUE(game.hellos().empty());
}

TEST(LinkClient, APortWithNothingListeningIsNotRunning) {
  TempFolder folder;
  std::uint16_t port = 0;
  {
    // Listening for a moment yields a port number that was free; the listener goes at the end of
    // the block, and nothing answers there afterwards.
    auto listener = listen_on_loopback();
    ASSERT_TRUE(listener.has_value());
    port = *local_port(*listener);
  }
  write_file_bytes(folder.path() / "mcp.json", R"({"port":)" + std::to_string(port) + R"(,"quorl":1,"token":"t"})");
  EXPECT_EQ(reason_of(connect_link(folder.path(), "agent")), not_running(folder.path()));
}

TEST(LinkClient, HelloAnswersGiveTheirReasons) {
  struct Case {
    std::optional<std::string> hello;
    std::string reason;
  };
  // Without a hello the fake closes the connection, and a line that is not JSON is reported in the
  // same words. A max_line that is missing or negative makes the hello unreadable. The code "busy"
  // has its own wording, the other codes shown count as refusals, and a missing message becomes
  // "no reason given".
  const Case cases[] = {
      {std::nullopt, "the link to Kelvane dropped before Kelvane answered the hello"},
      {R"({"quorl":1,"tier":"watch","tools":[]})", "Kelvane sent a hello this kelvane --mcp cannot read: update Kelvane"},
      {R"({"max_line":-1,"quorl":1,"tier":"watch","tools":[]})",
       "Kelvane sent a hello this kelvane --mcp cannot read: update Kelvane"},
      {R"({"error":{"code":"busy","message":"four agents are connected"}})",
       "Kelvane answered busy: four agents are connected"},
      {R"({"error":{"code":"not_allowed","message":"the link is off"}})",
       "Kelvane refused the connection: the link is off"},
      {R"({"error":{"code":"bad_token"}})", "Kelvane refused the connection: no reason given"},
      {"not json", "the link to Kelvane dropped before Kelvane answered the hello"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    FakeGame game(folder.path(), c.hello, echo_tool);
    EXPECT_EQ(reason_of(connect_link(folder.path(), "agent")), c.reason) << c.hello.value_or("closed");
  }
}

TEST(LinkClient, TheHelloCarriesTheClientAndTokenAndTheToolsArriveAsSent) {
  TempFolder folder;
  FakeGame game(folder.path(), tools_hello, echo_tool);
  LinkOutcome link = connect_link(folder.path(), " Claude ");
  ASSERT_TRUE(link.has_value()) << link.error();
  EXPECT_EQ(link->tier, "admin");
  EXPECT_EQ(link->max_line, 65536u);
  ASSERT_EQ(link->tools.size(), 3u);
  EXPECT_EQ(link->tools[0],
            R"({"description":"The tank.","input_schema":{"properties":{},"type":"object"},"name":"get_tank","tier":"watch"})");
  ASSERT_EQ(game.hellos().size(), 1u);
  // The spaces around the name are sent untouched, so the client does no cleaning of its own.
  EXPECT_EQ(game.hellos()[0], R"({"client":" Claude ","quorl":1,"token":"secret"})");
}

// The counter belongs to the connection and not to the process: two connections with three calls
// each give the ids 1, 2, 3, 1, 2, 3, which is what i % 3 + 1 yields.
TEST(LinkClient, RequestIdsRunFromOneOnEveryConnection) {
  TempFolder folder;
  FakeGame game(folder.path(), tools_hello, echo_tool);
  for (int connection = 0; connection < 2; ++connection) {
    LinkOutcome link = connect_link(folder.path(), "agent");
    ASSERT_TRUE(link.has_value()) << link.error();
    for (int call = 0; call < 3; ++call) {
      auto answer = forward_call(*link, "get_tank");
      ASSERT_TRUE(answer.has_value()) << answer.error();
      EXPECT_EQ(answer_result(*answer).text, R"({"tool":"get_tank"})");
    }
  }
  const auto requests = game.requests();
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[0], R"({"args":{},"id":1,"tool":"get_tank"})");
  for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(id_of(requests[i]), std::to_string(i % 3 + 1));
}

TEST(LinkClient, AnAnswerForAnotherIdDropsTheLink) {
  TempFolder folder;
  // Ids count up from one, so the sixth call carries 6 and is the only one answered with a wrong
  // id. The five before it show that matching answers leave the link working.
  FakeGame game(folder.path(), tools_hello, [](const std::string& request) -> std::optional<std::string> {
    const std::string id = id_of(request);
    return R"({"id":)" + (id == "6" ? std::string("7") : id) + R"(,"ok":true})";
  });
  LinkOutcome link = connect_link(folder.path(), "agent");
  ASSERT_TRUE(link.has_value());
  for (int call = 1; call <= 5; ++call) ASSERT_TRUE(forward_call(*link, "count_fish"));
  auto sixth = forward_call(*link, "count_fish");
  ASSERT_FALSE(sixth.has_value());
  EXPECT_EQ(sixth.error(), "Kelvane answered another request than 6, so kelvane --mcp dropped the link");
}

// The game sends up to max_line bytes and then its line feed; one byte more is refused. A hello
// that offers a longer max_line than the protocol's own gets the protocol's.
TEST(LinkClient, AnAnswerOfMaxLineBytesIsReadAndOneByteMoreIsRefused) {
  std::string endless_hello = tools_hello;
  // The 5 is the length of "65536". Its replacement is the largest unsigned 64-bit value, and the
  // client must still settle on 65536.
  endless_hello.replace(endless_hello.find("65536"), 5, "18446744073709551615");
  for (const std::string& hello : {tools_hello, endless_hello})
  for (const std::size_t size : {std::size_t{65536}, std::size_t{65537}}) {
    TempFolder folder;
    FakeGame game(folder.path(), hello, [size](const std::string& request) -> std::optional<std::string> {
      std::string answer = R"({"id":)" + id_of(request) + R"(,"ok":""})";
      // The padding goes in before the closing quote and brace, so the whole line has exactly the
      // wanted size. The bare answer for id 1 has 16 bytes; for 65536 that means 65520 letters.
      answer.insert(answer.size() - 2, size - answer.size(), 'x');
      return answer;
    });
    LinkOutcome link = connect_link(folder.path(), "agent");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->max_line, 65536u);
    auto answer = forward_call(*link, "list_fish");
    if (size == 65536) {
      ASSERT_TRUE(answer.has_value()) << answer.error();
      // What remains after taking off the 16 bytes around the text must be the padding, complete:
      // 65520 letters.
      EXPECT_EQ(test::JsonFields(*answer).text("/ok").value_or("").size(),
                size - std::string(R"({"id":1,"ok":""})").size());
    } else {
      ASSERT_FALSE(answer.has_value());
      EXPECT_EQ(answer.error(), "Kelvane took too long or answered badly: Kelvane sent a line over 65536 bytes");
    }
    // One request in either case shows that an answer refused for its length is not asked for
    // again.
    EXPECT_EQ(game.requests().size(), 1u);
  }
}

TEST(LinkClient, AGameThatClosesMidRequestDropsTheLink) {
  TempFolder folder;
  // An empty optional makes the fake close the connection instead of answering.
  FakeGame game(folder.path(), tools_hello, [](const std::string&) { return std::optional<std::string>(); });
  LinkOutcome link = connect_link(folder.path(), "agent");
  ASSERT_TRUE(link.has_value());
  auto answer = forward_call(*link, "get_tank");
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "the link to Kelvane dropped");
}

TEST(LinkClient, ARequestLongerThanMaxLineIsRefusedBeforeSending) {
  const std::string args = R"({"text":")" + std::string(100, 'a') + R"("})";
  // The size is reckoned with the longest possible id, twenty digits, so whether a request fits
  // does not depend on how many went before. The frame has 68 bytes and the text 100: a limit of
  // 168 lets it pass, 167 refuses it.
  const std::size_t size = std::string(R"({"args":{"text":""},"id":18446744073709551615,"tool":"arrange_fish"})").size() + 100;
  EXPECT_FALSE(request_size_refusal(size, "arrange_fish", args).has_value());
  EXPECT_EQ(request_size_refusal(size - 1, "arrange_fish", args).value_or(""),
            "bad_args: a request is at most " + std::to_string(size - 1) + " bytes");
}

TEST(LinkClient, AnswersBecomeToolResults) {
  struct Case {
    const char* answer;
    const char* text;
    bool is_error;
  };
  // An "ok" value becomes compact text with sorted keys. An error whose code is not text is given
  // the code "error", and a missing message leaves nothing after the colon. An answer with neither
  // key is an error as well.
  const Case cases[] = {
      {R"({"id":1,"ok":{"z":1,"a":[2]}})", R"({"a":[2],"z":1})", false},
      {R"({"error":{"code":"not_allowed","message":"watch only"},"id":1})", "not_allowed: watch only", true},
      {R"({"error":{"code":3},"id":1})", "error: ", true},
      {R"({"id":1})", "Kelvane sent an answer kelvane --mcp cannot read", true},
  };
  for (const Case& c : cases) {
    const ToolResult result = answer_result(c.answer);
    EXPECT_EQ(result.text, c.text) << c.answer;
    EXPECT_EQ(result.is_error, c.is_error) << c.answer;
  }
}

}  // namespace
}  // namespace kelvane

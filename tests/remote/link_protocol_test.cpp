/*
 * Talks to an open link as an agent would, one line at a time through its port, and checks each
 * answer or the way the connection ends. OpenLink supplies the port and the state holding the
 * token, hello_of builds a valid hello from that state, and greeted returns a client that may send
 * requests at once. A hello has to succeed before requests are served. Tests that change the level
 * or the snapshot publish it through the link's handle, and later requests see it. The last two
 * tests call the name cleaning and the token comparison directly.
 */
#include "remote/link_protocol.h"

#include "link_test_support.h"

namespace kelvane {
namespace {

using namespace link_test;

TEST(LinkProtocol, TheHelloListsAllFifteenToolsWithTheirTiersAndGreetsTheAgent) {
  OpenLink link;
  Client client(link.port());
  client.send_line(hello_of(link.state(), "  Claude\x01 Code  "));
  auto answer = client.answer();
  ASSERT_TRUE(answer);
  // at() gives the JSON text of a value, so the number compares as "65536"; text() gives the
  // content of a string without its quotes.
  EXPECT_EQ(answer->at("/max_line"), "65536");
  EXPECT_EQ(answer->at("/quorl"), "1");
  EXPECT_EQ(answer->text("/tier"), "watch");
  ASSERT_EQ(answer->size("/tools"), 15u);
  EXPECT_EQ(answer->text("/tools/0/name"), "get_tank");
  EXPECT_EQ(answer->at("/tools/0/input_schema"), R"({"properties":{},"type":"object"})");
  EXPECT_EQ(answer->text("/tools/14/name"), "arrange_fish");
  EXPECT_EQ(answer->text("/tools/14/tier"), "admin");
  EXPECT_EQ(answer->at("/tools/10/input_schema/required"), R"(["event"])");
  for (int i = 0; i < 15; ++i) {
    const std::string tool = "/tools/" + std::to_string(i);
    EXPECT_TRUE(answer->at(tool + "/input_schema").value_or("").starts_with("{"))
        << answer->at(tool + "/name").value_or("");
  }
  // The wake may come later than the answer, so it is waited for before the commands are taken.
  ASSERT_TRUE(eventually([&] { return *link.wakes >= 1; }));
  const auto commands = take_link_commands(*link.handle);
  ASSERT_EQ(commands.size(), 1u);
  // The control character is dropped and the outer spaces are trimmed, while the space between the
  // two words stays.
  EXPECT_EQ(commands[0], LinkCommand(link_command::AgentHello{1, "Claude Code"}));
}

// Lines the link closes on without writing a byte: nothing tells a stranger it found the game.
TEST(LinkProtocol, BadHellosAreClosedWithoutAByte) {
  OpenLink link;
  std::string wrong_last = link.state().token;
  // The replacement differs from the old character whatever that was, and the length stays the
  // same. A comparison that stopped before the last character would let this token in.
  wrong_last.back() = wrong_last.back() == 'a' ? 'b' : 'a';
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"wrong last token character", R"({"quorl":1,"token":")" + wrong_last + "\"}\n"},
      {"no token", R"({"quorl":1})" "\n"},
      {"token not text", R"({"quorl":1,"token":7})" "\n"},
      {"not JSON", "{quorl 1\n"},
      {"65,537 bytes", std::string(65537, ' ') + "\n"},
      {"not UTF-8", "{\"quorl\":1,\"token\":\"\xff\"}\n"},
  };
  for (const auto& c : cases) {
    Client client(link.port());
    client.send(c.line);
    EXPECT_TRUE(client.closed_without_a_byte()) << c.what;
  }
  // A caller that fails the hello does not wake the game either.
  EXPECT_EQ(*link.wakes, 0);
}

TEST(LinkProtocol, AHelloOfExactly65536BytesIsRead) {
  OpenLink link;
  std::string text = hello_of(link.state());
  // The key and quotes around the padding take 9 bytes, and all of it goes in before the closing
  // brace. A hello of 100 bytes would get 65427 letters: 100 + 9 + 65427 = 65536.
  text.insert(text.size() - 1, ",\"pad\":\"" + std::string(65536 - text.size() - 9, 'x') + "\"");
  ASSERT_EQ(text.size(), 65536u);
  Client client(link.port());
  client.send(text + "\n");
  auto answer = client.answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text("/tier"), "watch");
}

TEST(LinkProtocol, TwoSecondsOfSilenceCloseTheConnectionWithoutAByte) {
  OpenLink link;
  Client client(link.port());
  const auto started = std::chrono::steady_clock::now();
  // The 8000 ms are only the test's patience. The lower bound stays 100 ms under two seconds
  // because the clock is started after the client has connected.
  EXPECT_TRUE(client.closed_without_a_byte(8000ms));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 1900ms);
}

// A refusal is written, then the link reads on a moment so the client gets it rather than a reset.
TEST(LinkProtocol, RefusedHellosAreAnsweredAndLingered) {
  // The version is kept as text and pasted into the hello, so that 1.0 arrives spelled that way;
  // it is refused although its value equals 1. These hellos carry the right token, which is why
  // they get a reason instead of a silent close.
  const struct {
    const char* what;
    LinkLevel level;
    std::string quorl;
    std::string code, message;
  } cases[] = {
      {"quorl 2", LinkLevel::Watch, "2", "refused", "this Kelvane speaks protocol 1: update Kelvane"},
      {"quorl 1.0", LinkLevel::Watch, "1.0", "refused", "this Kelvane speaks protocol 1: update Kelvane"},
      {"off", LinkLevel::Off, "1", "not_allowed",
       "the agent link is off: the player turns it on in Kelvane (Settings, Admin)"},
  };
  for (const auto& c : cases) {
    OpenLink link(c.level);
    Client client(link.port());
    client.send("{\"quorl\":" + c.quorl + ",\"token\":\"" + link.state().token + "\"}\n");
    auto answer = client.answer();
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->at(""), R"({"error":{"code":")" + c.code + R"(","message":")" + c.message + R"("},"quorl":1})")
        << c.what;
    EXPECT_TRUE(client.ended()) << c.what;
  }
}

TEST(LinkProtocol, AFifthAgentIsBusyWhileFourAreGreeted) {
  OpenLink link;
  // The clients are held until the test ends, so that four greeted connections are still open when
  // the fifth says hello.
  std::vector<std::unique_ptr<Client>> agents;
  Client waiting(link.port());  // not greeted: does not count
  for (int i = 0; i < 4; ++i) agents.push_back(greeted(link, "agent " + std::to_string(i)));
  Client fifth(link.port());
  fifth.send_line(hello_of(link.state()));
  auto answer = fifth.answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/error"), R"({"code":"busy","message":"4 agents are connected already"})");
  EXPECT_TRUE(fifth.ended());
}

TEST(LinkProtocol, FortyLinesAtOnceGiveThirtyAnswersThenTenRateLimitedInOrder) {
  OpenLink link;
  auto agent = greeted(link);
  std::string lines;
  for (int id = 1; id <= 40; ++id) lines += request(id, "get_tank") + "\n";
  // All forty lines go out in one send. Spread over time, some of the allowance could return and
  // more than thirty would be answered.
  agent->send(lines);
  for (int id = 1; id <= 40; ++id) {
    auto answer = agent->answer();
    ASSERT_TRUE(answer) << id;
    EXPECT_EQ(answer->at("/id"), std::to_string(id));
    if (id <= 30) {
      EXPECT_TRUE(answer->at("/ok")) << id;
    } else {
      EXPECT_EQ(answer->text("/error/code"), "rate_limited") << id;
      // The length of the wait depends on timing, so only the start of the message is compared.
      EXPECT_TRUE(answer->text("/error/message").value_or("").starts_with("at most 30 requests a second: wait "));
    }
  }
}

TEST(LinkProtocol, ALineOf65536BytesIsReadAndOneOf65537IsAnsweredAndClosed) {
  OpenLink link;
  auto agent = greeted(link);
  std::string request = R"({"id":3,"tool":"get_tank","pad":""})";
  // The padding lands between the quotes of "pad", a key that does not stop the request from being
  // served.
  request.insert(request.size() - 2, std::string(65536 - request.size(), 'x'));
  ASSERT_EQ(request.size(), 65536u);
  agent->send(request + "\n");
  auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/id"), "3");
  EXPECT_TRUE(answer->at("/ok"));

  // No id is taken from a line this long, so the answer carries null, and the connection ends
  // after it.
  agent->send(std::string(65537, 'x') + "\n");
  answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at(""), R"({"error":{"code":"bad_args","message":"a line is at most 65536 bytes"},"id":null})");
  EXPECT_TRUE(agent->ended());
}

TEST(LinkProtocol, RequestsAreCheckedInOrderAndAnsweredWithTheirIds) {
  OpenLink link;
  auto agent = greeted(link);
  // An empty answer means that only the null id and the code are checked. Ids that are negative or
  // fractional are not echoed. The level is checked for arrange_fish although it has no args, and
  // leaving args out is accepted while null is not. The raw string with the tilde needs that
  // delimiter because its text contains a bracket followed by a quote.
  const struct {
    std::string line;
    std::string answer;
  } cases[] = {
      {"", R"({"error":{"code":"bad_args","message":"a request is {\"id\":1,\"tool\":\"name\",\"args\":{...}}"},"id":null})"},
      {R"({"id":-1,"tool":"get_tank"})", ""},
      {R"({"id":2.5,"tool":"get_tank"})", ""},
      {R"({"id":4,"tool":"no_such"})", R"({"error":{"code":"bad_args","message":"no tool no_such"},"id":4})"},
      {R"({"id":7,"tool":"arrange_fish"})",
       R"~({"error":{"code":"not_allowed","message":"arrange_fish needs the admin level: the player raises the agent link to admin in Kelvane (Settings, Admin)"},"id":7})~"},
      {R"({"id":8,"tool":"get_tank","args":null})", R"({"error":{"code":"bad_args","message":"args is an object"},"id":8})"},
      {R"({"id":9,"tool":"get_tank","args":[]})", R"({"error":{"code":"bad_args","message":"args is an object"},"id":9})"},
      {R"({"id":10,"tool":"list_fish"})",
       R"({"id":10,"ok":{"fish":[],"next":null,"total":0}})"},
  };
  // One agent sends all the lines, so each refusal must leave the connection open for the next.
  for (const auto& c : cases) {
    agent->send(c.line + "\n");
    auto answer = agent->answer();
    ASSERT_TRUE(answer) << c.line;
    if (c.answer.empty()) {
      EXPECT_EQ(answer->at("/id"), "null") << c.line;
      EXPECT_EQ(answer->text("/error/code"), "bad_args") << c.line;
    } else {
      EXPECT_EQ(answer->at(""), c.answer) << c.line;
    }
  }
}

TEST(LinkProtocol, RaisingTheLevelReachesTheNextRequestWithoutANewHello) {
  OpenLink link;
  auto agent = greeted(link);
  // The agent was greeted at the watch level and says no second hello, so the level must be looked
  // up for each request and not kept from the greeting.
  ASSERT_TRUE(publish_and_write(*link.handle, numbered(2), LinkLevel::Admin).has_value());
  agent->send_line(request(1, "get_tank"));
  auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text("/ok/level"), "admin");
  agent->send_line(request(2, "clear_visitors"));
  answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/ok"), R"({"cleared":0})");
}

TEST(LinkProtocol, AnAnswerPastTheLineLimitIsUnavailableWithItsId) {
  TempFolder folder;
  std::vector<char> bytes;
  auto opened = open_link(folder.path(), link_tool_table(), [] {});
  ASSERT_TRUE(opened.has_value());
  TankSnapshot big = numbered(1);
  // Two names of 40000 letters come to 80000 bytes, which pushes the get_tank answer past 65536.
  big.agents_connected.assign(2, std::string(40000, 'a'));
  ASSERT_TRUE(publish_and_write(**opened, std::move(big), LinkLevel::Watch).has_value());
  Client client((*opened)->port);
  client.send_line(hello_of(*(*opened)->state));
  // The hello's answer is read off first, so that the next line read belongs to request 5.
  ASSERT_TRUE(client.answer());
  client.send_line(request(5, "get_tank"));
  auto answer = client.answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at(""), R"({"error":{"code":"unavailable","message":"the answer is over 65536 bytes"},"id":5})");
}

TEST(LinkProtocol, ClientNamesAreCleaned) {
  // The limit counts characters before trimming: of two spaces and 45 letters, the first 40 are
  // two spaces and 38 letters. A name with nothing left becomes "agent". The literal with "b" is
  // split because b is a hex digit and would otherwise join the escape before it.
  const struct {
    std::string given, name;
  } cases[] = {
      {"Claude", "Claude"},
      {std::string(50, 'x'), std::string(40, 'x')},
      {"\x01\x02\x7f", "agent"},
      {"   ", "agent"},
      {"", "agent"},
      {"  " + std::string(45, 'y'), std::string(38, 'y')},  // the 40 are taken before trimming
      {"a\xc2\x85" "b", "ab"},                               // C1 controls go too
      {"\xe3\x81\x8d\xe3\x82\x8b ", "\xe3\x81\x8d\xe3\x82\x8b"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_client_name(c.given), c.name) << c.given;
}

// "ab" is the beginning of "abc" and still must not match, so a comparison over the shorter length
// would not do.
TEST(LinkProtocol, TokensCompareWhole) {
  EXPECT_TRUE(same_token("abc", "abc"));
  EXPECT_FALSE(same_token("abc", "abd"));
  EXPECT_FALSE(same_token("abc", "ab"));
}

}  // namespace
}  // namespace kelvane

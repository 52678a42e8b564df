#include "remote/link_state.h"

#include <sys/stat.h>

#include <filesystem>

#include "link_test_support.h"
#include "platform/files.h"

namespace kelvane {
namespace {

using namespace link_test;
namespace fs = std::filesystem;

// The link file is one compact object with its keys in byte order, private to this user, written
// by the first publish only.
TEST(LinkState, TheLinkFileIsWrittenOnceByTheFirstPublish) {
  TempFolder folder;
  auto opened = open_link(folder.path(), link_tool_table(), [] {});
  ASSERT_TRUE(opened.has_value());
  LinkHandle& handle = **opened;
  const fs::path file = folder.path() / "mcp.json";
  EXPECT_FALSE(fs::exists(file));  // nothing is written before a real frame
  ASSERT_TRUE(publish_and_write(handle, numbered(1), LinkLevel::Watch).has_value());

  const std::string text = file_bytes(file);
  EXPECT_EQ(text, fmt::format("{{\"pid\":{},\"port\":{},\"quorl\":1,\"token\":\"{}\"}}\n", process_id(), handle.port,
                              handle.state->token));
  EXPECT_EQ(handle.state->token.size(), 64u);
  EXPECT_EQ(handle.state->token.find_first_not_of("0123456789abcdef"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  fs::remove(file);
  ASSERT_TRUE(publish_and_write(handle, numbered(2), LinkLevel::Watch).has_value());
  EXPECT_FALSE(fs::exists(file));
}

TEST(LinkState, ClosingRemovesTheFileOnlyWhileItHoldsThisOpeningsToken) {
  for (const bool overwritten : {false, true}) {
    OpenLink link;
    const fs::path file = link.handle->link_file;
    if (overwritten) write_file_bytes(file, link_file_text(1, std::string(64, 'a'), 1));
    close_link(*link.handle);
    EXPECT_EQ(fs::exists(file), overwritten);
  }
}

TEST(LinkState, OffThenOnGivesANewPortAndToken) {
  OpenLink first;
  const std::uint16_t port = first.port();
  const std::string token = first.state().token;
  close_link(*first.handle);
  OpenLink second;
  EXPECT_NE(second.state().token, token);
  EXPECT_NE(second.port(), port);
  EXPECT_FALSE(connect_to_loopback(port).has_value());  // nothing listens there now
}

TEST(LinkState, APeerOutsideLoopbackIsClosedBeforeAByteIsRead) {
  OpenLink link;
  auto listener = listen_on_loopback();
  ASSERT_TRUE(listener.has_value());
  Client client(*local_port(*listener));
  client.send_line(hello_of(link.state()));
  auto accepted = accept_within(*listener, 2000ms);
  ASSERT_TRUE(accepted && *accepted);
  Accepted connection = std::move(**accepted);
  connection.peer.ip = {192, 0, 2, 7};
  std::vector<LinkWorker> workers;
  admit_connection(std::move(connection), link.handle->state, workers);
  EXPECT_TRUE(workers.empty());
  EXPECT_EQ(entries(link.state()), 0u);
  EXPECT_TRUE(client.ended(2000ms));
  EXPECT_FALSE(client.line(10ms).has_value());
}

TEST(LinkState, CommandsReachTheGameInOrderAndEachWakesIt) {
  OpenLink link;
  send_link_command(link.state(), link_command::VisitorStay{90});
  send_link_command(link.state(), link_command::Release{});
  EXPECT_EQ(*link.wakes, 2);
  const std::vector<LinkCommand> taken = take_link_commands(*link.handle);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], LinkCommand(link_command::VisitorStay{90}));
  EXPECT_EQ(taken[1], LinkCommand(link_command::Release{}));
  close_link(*link.handle);
  send_link_command(link.state(), link_command::ClearVisitors{});  // dropped, still wakes
  EXPECT_EQ(*link.wakes, 3);
}

// One more connection than may wait for its hello pushes out the silent one waiting longest.
// Greeted agents are never pushed out.
TEST(LinkState, OneSilentConnectionTooManyPushesTheFirstOutButNeverAGreetedOne) {
  OpenLink link;
  auto agent = greeted(link);
  std::vector<std::unique_ptr<Client>> silent;
  for (std::size_t i = 0; i < most_waiting_hellos; ++i) {
    silent.push_back(std::make_unique<Client>(link.port()));
    ASSERT_TRUE(eventually([&] { return entries(link.state()) == i + 2; }));
  }
  silent.push_back(std::make_unique<Client>(link.port()));
  EXPECT_TRUE(silent[0]->closed_without_a_byte(2000ms));
  ASSERT_TRUE(eventually([&] { return entries(link.state()) == most_waiting_hellos + 1; }));
  agent->send_line(request(1, "get_tank"));
  auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/id"), "1");
}

// An agent whose hello the link has begun to read (its bytes taken, its line not ended yet) is not
// the silent one pushed out, however many silent connections come after it: the whole line that
// follows is answered.
TEST(LinkState, AHelloBegunIsNotPushedOutForSilentConnections) {
  OpenLink link;
  Client agent(link.port());
  const std::string hello = hello_of(link.state(), "slow agent");
  agent.send(hello.substr(0, 5));
  // Its bytes read by its connection's thread: nothing waits in the socket any more.
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(link.state().connections_lock);
    return link.state().connections.size() == 1 && !has_bytes_waiting(link.state().connections.front().socket);
  }));
  std::vector<std::unique_ptr<Client>> silent;
  for (std::size_t i = 0; i < most_waiting_hellos + 1; ++i) {
    silent.push_back(std::make_unique<Client>(link.port()));
    ASSERT_TRUE(eventually([&] { return entries(link.state()) == std::min(i + 2, most_waiting_hellos); }));
  }
  EXPECT_TRUE(silent[0]->closed_without_a_byte(2000ms));
  agent.send_line(hello.substr(5));
  const auto answer = agent.answer();
  ASSERT_TRUE(answer) << "the agent was pushed out";
  EXPECT_TRUE(answer->at("/tier"));
}

TEST(LinkState, ClosingShutsEveryConnectionAndJoinsItsThreads) {
  OpenLink link;
  auto agent = greeted(link);
  Client waiting(link.port());
  ASSERT_TRUE(eventually([&] { return entries(link.state()) == 2u; }));
  const auto started = std::chrono::steady_clock::now();
  close_link(*link.handle);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_TRUE(agent->ended(1000ms));
  EXPECT_TRUE(waiting.ended(1000ms));
  EXPECT_EQ(entries(link.state()), 0u);
  EXPECT_FALSE(fs::exists(link.handle->link_file));
}

}  // namespace
}  // namespace kelvane

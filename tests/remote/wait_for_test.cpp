/*
 * Exercises wait_for over an open link: a client sends the request, the test publishes snapshots
 * or breaks the link, and the reply is compared as JSON text. Where a snapshot is published during
 * a wait, the order is fixed: send the request, let holds_the_baseline succeed, and only then
 * publish. Running out of time is an ordinary ok answer whose event is "timeout", whereas bad
 * arguments give an error object. The last two tests end a long wait from outside, by closing the
 * link and by dropping the client.
 */
#include "remote/wait_for.h"

#include <chrono>
#include <future>
#include <mutex>

#include <gtest/gtest.h>

#include "link_test_support.h"

namespace kelvane {
namespace {

using namespace link_test;

// The whole answer to a wait_for of those args (JSON text); none when nothing came.
std::optional<std::string> ask(Client& agent, std::string_view args, int id = 1) {
  // The reply is awaited for at most ten seconds, so a wait that never ends fails the test instead
  // of hanging it.
  agent.send_line(request(id, "wait_for", args));
  auto answer = agent.answer(10000ms);
  return answer ? answer->at("") : std::nullopt;
}

// The ok of a wait_for's answer.
std::optional<std::string> ok_of(Client& agent, std::string_view args, int id = 1) {
  // An error reply has no ok field, so it can't be mistaken for a finished wait.
  return JsonFields(ask(agent, args, id).value_or("")).at("/ok");
}

// Whether the wait_for just sent comes to hold the snapshot current now: a call keeps the snapshot it
// read its baseline from for as long as it runs, so a holder beside the cell is that call. A change
// published before it read would be its baseline, and the wait would run out.
bool holds_the_baseline(OpenLink& link) {
  return eventually([&] {
    // The lock is taken afresh on each poll and released between polls, so the thread serving the
    // call can reach the snapshot too. The cell's own reference makes the count 1; anything above
    // that is another holder.
    std::scoped_lock lock(link.state().snapshot_lock);
    return link.state().snapshot.use_count() > 1;
  });
}

TEST(WaitFor, ArgumentFaultsAreRefusedBeforeAnyWait) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  const std::string events = "event is visitor, breakout, catch, count, setting or frame";
  // The expected messages also show which check comes first: "fish" with a timeout of 61 is
  // refused for the timeout, not for the unknown event. Event names are case sensitive, and 60.01
  // lies just past the upper limit.
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"{}", events},
      {R"({"event":null})", events},
      {R"({"event":5})", "event is a string"},
      {R"({"event":"Visitor"})", events},
      {R"({"event":"fish"})", events},
      {R"({"event":"catch","timeout":60.01})", "timeout is 0 to 60 seconds"},
      {R"({"event":"catch","timeout":-1})", "timeout is 0 to 60 seconds"},
      {R"({"event":"fish","timeout":61})", "timeout is 0 to 60 seconds"},
      {R"({"event":"catch","timeout":"5"})", "timeout is a number"},
      {R"({"event":"frame"})", "event frame waits for the frame named in frame"},
      {R"({"event":"frame","frame":-1})", "frame is a whole number"},
      {R"({"event":"frame","frame":1.5})", "frame is a whole number"},
      {R"({"event":"frame","frame":"3"})", "frame is a whole number"},
  };
  // Each request gets its own id, and the whole error text, id included, is compared, so a late
  // reply to an earlier case can't pass for this one.
  int id = 1;
  for (const auto& c : cases) {
    EXPECT_EQ(ask(*agent, c.args, id),
              R"({"error":{"code":"bad_args","message":")" + c.message + R"("},"id":)" + std::to_string(id) + "}")
        << c.args;
    ++id;
  }
}

TEST(WaitFor, AReachedFrameAndANoughtTimeoutAnswerAtOnce) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  const auto start = std::chrono::steady_clock::now();
  // Frame 0 is already behind the current frame 9, so the wait is over at once, and the answer
  // names the frame reached, not the one asked for.
  EXPECT_EQ(ok_of(*agent, R"({"event":"frame","frame":0})"), R"({"event":"frame","frame":9})");
  EXPECT_EQ(ok_of(*agent, R"({"event":"visitor","timeout":0})"), R"({"event":"timeout","frame":9})");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // A timeout of 60 is allowed: the wait ends on the frame it names.
  agent->send_line(request(3, "wait_for", R"({"event":"frame","frame":12,"timeout":60})"));
  ASSERT_TRUE(holds_the_baseline(link));
  ASSERT_TRUE(publish_and_write(*link.handle, numbered(2, 12), LinkLevel::Watch).has_value());
  const auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/ok"), R"({"event":"frame","frame":12})");
}

TEST(WaitFor, ATimeoutAnswersTheFrameCurrentThen) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(request(1, "wait_for", R"({"event":"catch","timeout":1.5})"));
  ASSERT_TRUE(holds_the_baseline(link));
  // Frame 10 carries no catch, so it doesn't end the wait, but the timeout must report 10 and not
  // the baseline's 9.
  ASSERT_TRUE(publish_and_write(*link.handle, numbered(2, 10), LinkLevel::Watch).has_value());
  const auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/ok"), R"({"event":"timeout","frame":10})");
}

TEST(WaitFor, OneSettingFrameEndsOneWaitAndTheNextWaitsForTheNext) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(request(1, "wait_for", R"({"event":"setting","timeout":5})"));
  ASSERT_TRUE(holds_the_baseline(link));
  TankSnapshot changed = numbered(2, 10);
  changed.setting_changes = 1;  // two settings changed in the one frame
  ASSERT_TRUE(publish_and_write(*link.handle, changed, LinkLevel::Watch).has_value());
  auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("/ok"), R"({"event":"setting","frame":10})");
  // This wait's baseline already has setting_changes at 1. Only a further change could end it, and
  // none comes, so it runs out after 0.3 seconds.
  EXPECT_EQ(ok_of(*agent, R"({"event":"setting","timeout":0.3})", 2), R"({"event":"timeout","frame":10})");
}

TEST(WaitFor, ClosingTheLinkEndsAWaitWithinASlice) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(request(1, "wait_for", R"({"event":"visitor","timeout":60})"));
  ASSERT_TRUE(holds_the_baseline(link));
  // Timing starts once the call is known to be waiting. If closing had to sit out the 60 second
  // timeout, the one second bound below would fail.
  const auto start = std::chrono::steady_clock::now();
  close_link(*link.handle);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(WaitFor, AClientThatHangsUpEndsItsWaitWithinASlice) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(request(1, "wait_for", R"({"event":"visitor","timeout":60})"));
  ASSERT_TRUE(holds_the_baseline(link));
  // Used in both directions: it must first be true, so that an empty list later means the
  // connection was removed and not that it never existed.
  const auto connected = [&] {
    std::scoped_lock lock(link.state().connections_lock);
    return !link.state().connections.empty();
  };
  ASSERT_TRUE(connected());
  // Destroying the client hangs up. Nobody is left to read a reply, so the connection list is what
  // shows that the wait has ended.
  agent.reset();
  EXPECT_TRUE(eventually([&] { return !connected(); }, 1000ms));
}

}  // namespace
}  // namespace kelvane

#include "remote/wait_for.h"

#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "link_test_support.h"

namespace kelvane {
namespace {

using namespace link_test;

json ask(Client& agent, const json& args, int id = 1) {
  agent.send_line(json{{"id", id}, {"tool", "wait_for"}, {"args", args}});
  auto answer = agent.answer(10000ms);
  return answer ? *answer : json(nullptr);
}

TEST(WaitFor, ArgumentFaultsAreRefusedBeforeAnyWait) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  const std::string events = "event is visitor, breakout, catch, count, setting or frame";
  const struct {
    json args;
    std::string message;
  } cases[] = {
      {json::object(), events},
      {{{"event", nullptr}}, events},
      {{{"event", 5}}, "event is a string"},
      {{{"event", "Visitor"}}, events},
      {{{"event", "fish"}}, events},
      {{{"event", "catch"}, {"timeout", 60.01}}, "timeout is 0 to 60 seconds"},
      {{{"event", "catch"}, {"timeout", -1}}, "timeout is 0 to 60 seconds"},
      {{{"event", "fish"}, {"timeout", 61}}, "timeout is 0 to 60 seconds"},
      {{{"event", "catch"}, {"timeout", "5"}}, "timeout is a number"},
      {{{"event", "frame"}}, "event frame waits for the frame named in frame"},
      {{{"event", "frame"}, {"frame", -1}}, "frame is a whole number"},
      {{{"event", "frame"}, {"frame", 1.5}}, "frame is a whole number"},
      {{{"event", "frame"}, {"frame", "3"}}, "frame is a whole number"},
  };
  int id = 1;
  for (const auto& c : cases) {
    const json answer = ask(*agent, c.args, id);
    EXPECT_EQ(answer, (json{{"error", {{"code", "bad_args"}, {"message", c.message}}}, {"id", id}})) << c.args;
    ++id;
  }
}

TEST(WaitFor, AReachedFrameAndANoughtTimeoutAnswerAtOnce) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ask(*agent, {{"event", "frame"}, {"frame", 0}})["ok"], (json{{"event", "frame"}, {"frame", 9}}));
  EXPECT_EQ(ask(*agent, {{"event", "visitor"}, {"timeout", 0}})["ok"], (json{{"event", "timeout"}, {"frame", 9}}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // A timeout of 60 is allowed: the wait ends on the frame it names.
  agent->send_line(json{{"id", 3}, {"tool", "wait_for"}, {"args", {{"event", "frame"}, {"frame", 12}, {"timeout", 60}}}});
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(publish_link_snapshot(*link.handle, numbered(2, 12), LinkLevel::Watch).has_value());
  const auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["ok"], (json{{"event", "frame"}, {"frame", 12}}));
}

TEST(WaitFor, ATimeoutAnswersTheFrameCurrentThen) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(json{{"id", 1}, {"tool", "wait_for"}, {"args", {{"event", "catch"}, {"timeout", 0.6}}}});
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(publish_link_snapshot(*link.handle, numbered(2, 10), LinkLevel::Watch).has_value());
  const auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["ok"], (json{{"event", "timeout"}, {"frame", 10}}));
}

TEST(WaitFor, OneSettingFrameEndsOneWaitAndTheNextWaitsForTheNext) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(json{{"id", 1}, {"tool", "wait_for"}, {"args", {{"event", "setting"}, {"timeout", 5}}}});
  std::this_thread::sleep_for(100ms);
  TankSnapshot changed = numbered(2, 10);
  changed.setting_changes = 1;  // two settings changed in the one frame
  ASSERT_TRUE(publish_link_snapshot(*link.handle, changed, LinkLevel::Watch).has_value());
  auto answer = agent->answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["ok"], (json{{"event", "setting"}, {"frame", 10}}));
  EXPECT_EQ(ask(*agent, {{"event", "setting"}, {"timeout", 0.3}}, 2)["ok"],
            (json{{"event", "timeout"}, {"frame", 10}}));
}

TEST(WaitFor, ClosingTheLinkEndsAWaitWithinASlice) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(json{{"id", 1}, {"tool", "wait_for"}, {"args", {{"event", "visitor"}, {"timeout", 60}}}});
  std::this_thread::sleep_for(200ms);
  const auto start = std::chrono::steady_clock::now();
  close_link(*link.handle);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(WaitFor, AClientThatHangsUpEndsItsWaitWithinASlice) {
  OpenLink link(LinkLevel::Watch, numbered(1, 9));
  auto agent = greeted(link);
  agent->send_line(json{{"id", 1}, {"tool", "wait_for"}, {"args", {{"event", "visitor"}, {"timeout", 60}}}});
  std::this_thread::sleep_for(200ms);
  const auto connected = [&] {
    std::scoped_lock lock(link.state().connections_lock);
    return !link.state().connections.empty();
  };
  ASSERT_TRUE(connected());
  agent.reset();
  EXPECT_TRUE(eventually([&] { return !connected(); }, 1000ms));
}

}  // namespace
}  // namespace kelvane

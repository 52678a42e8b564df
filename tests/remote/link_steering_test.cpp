/*
 * Runs the four steering tools (visitor_clock, visitor_stay, clear_visitors and arrange_fish)
 * through call_steering, each against a hand-built TankSnapshot and arguments as JSON text. What
 * comes back pairs the answer, or a LinkError, with the commands sent, and the tests check the two
 * together. A change sends one command, while a plain read or a refusal sends none. No test here
 * opens a link, so an answer can draw only on the snapshot and the arguments.
 */
#include "remote/link_steering.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "read_tool_support.h"
#include "remote/link_state.h"

namespace kelvane {
namespace {

using namespace read_test;

// The values are picked for how they print: 12.34 has to come out as 12.3, and a stay of 600 read
// back as 600.0. clock_every keeps its default, which the tools report as mode "real".
TankSnapshot tank(int school_fish = 0) {
  TankSnapshot s;
  s.window_w = 800.0f;
  s.window_h = 600.0f;
  s.next_in = 12.34f;
  s.stay_base = 600.0f;
  for (int i = 0; i < school_fish; ++i) s.fish.push_back(fish("s" + std::to_string(1000 + i), 0, 10.0f, 20.0f, 1));
  return s;
}

// Both messages are compared whole, so a changed range has to change here as well as in the
// boundary rows of the tables below.
const std::string every_message = R"(every is "real" or a whole number of seconds from 5 to 3600)";
const std::string base_message = R"(base is "real" or a whole number of seconds from 30 to 3600)";

// A new clock is answered from the argument (30 gives next_in 30.0), while "real" and plain reads
// show the snapshot's 12.3. Only a JSON whole number counts: 30.0 and 1e2 are refused for their
// spelling. 4294967326 is 2^32 + 30, which would pass as 30 if it were cut to 32 bits before the
// range check.
TEST(VisitorClock, AnswersAndSendsOneCommandOrRefuses) {
  const struct {
    const char* args;
    const char* answer;  // empty: refused with the every message
    // Empty both for a read and for a refusal; VisitorClock{} without a number is the command for
    // "real".
    std::optional<LinkCommand> sent;
  } cases[] = {
      {R"({"every":30})", R"({"every":30,"mode":"every 30 s","next_in":30.0,"paused":false})",
       link_command::VisitorClock{30}},
      {R"({"every":5})", R"({"every":5,"mode":"every 5 s","next_in":5.0,"paused":false})", link_command::VisitorClock{5}},
      {R"({"every":3600})", R"({"every":3600,"mode":"every 3600 s","next_in":3600.0,"paused":false})",
       link_command::VisitorClock{3600}},
      {R"({"every":"real"})", R"({"every":null,"mode":"real","next_in":12.3,"paused":false})",
       link_command::VisitorClock{}},
      {R"({"every":null})", R"({"every":null,"mode":"real","next_in":12.3,"paused":false})", std::nullopt},
      {R"({})", R"({"every":null,"mode":"real","next_in":12.3,"paused":false})", std::nullopt},
      {R"({"every":30.0})", "", std::nullopt},
      {R"({"every":4})", "", std::nullopt},
      {R"({"every":3601})", "", std::nullopt},
      {R"({"every":-5})", "", std::nullopt},
      {R"({"every":1e2})", "", std::nullopt},
      {R"({"every":"Real"})", "", std::nullopt},
      {R"({"every":"30"})", "", std::nullopt},
      {R"({"every":true})", "", std::nullopt},
      {R"({"every":[30]})", "", std::nullopt},
      {R"({"every":4294967326})", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const Steered called = read_test::call_steering(visitor_clock, tank(), c.args);
    if (*c.answer) {
      ASSERT_TRUE(called.answer) << c.args;
      EXPECT_EQ(called.answer->at(""), c.answer) << c.args;
    } else {
      EXPECT_EQ(called.answer.error(), (LinkError{every_message, ErrorCode::BadArgs})) << c.args;
    }
    // An assertion that stops the test, because front() below needs an element.
    ASSERT_EQ(called.sent.size(), c.sent ? 1u : 0u) << c.args;
    if (c.sent) {
      EXPECT_EQ(called.sent.front(), *c.sent) << c.args;
    }
  }
}

TEST(VisitorClock, ReadsTheFixedClockAndItsPause) {
  TankSnapshot s = tank();
  s.clock_every = 45;
  // 7.06 tells rounding from cutting off: the answer must be 7.1, not 7.0.
  s.next_in = 7.06f;
  s.clock_stopped = true;
  EXPECT_EQ(read_test::call_steering(visitor_clock, s, "{}").answer->at(""),
            R"({"every":45,"mode":"every 45 s","next_in":7.1,"paused":true})");
  s.clock_stopped = false;
  // Either flag alone makes the clock paused; here clock_stopped is false again.
  s.clock_idle = true;
  EXPECT_EQ(read_test::call_steering(visitor_clock, s).answer->at("/paused"), "true");
}

// Unlike the clock, "real" is sent as a number, VisitorStay{600}. A base just set is answered as a
// whole number (600), one read from the snapshot as a float (600.0).
TEST(VisitorStay, AnswersAndSendsOneCommandOrRefuses) {
  const struct {
    const char* args;
    const char* answer;  // empty: refused with the base message
    std::optional<std::uint32_t> sent;
  } cases[] = {
      {R"({"base":3600})", R"({"base":3600})", 3600u},   {R"({"base":30})", R"({"base":30})", 30u},
      {R"({"base":"real"})", R"({"base":600})", 600u},   {R"({})", R"({"base":600.0})", std::nullopt},
      {R"({"base":null})", R"({"base":600.0})", std::nullopt}, {R"({"base":29})", "", std::nullopt},
      {R"({"base":3601})", "", std::nullopt},            {R"({"base":60.0})", "", std::nullopt},
      {R"({"base":"REAL"})", "", std::nullopt},          {R"({"base":false})", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const Steered called = read_test::call_steering(visitor_stay, tank(), c.args);
    if (*c.answer) {
      ASSERT_TRUE(called.answer) << c.args;
      EXPECT_EQ(called.answer->at(""), c.answer) << c.args;
    } else {
      EXPECT_EQ(called.answer.error(), (LinkError{base_message, ErrorCode::BadArgs})) << c.args;
    }
    ASSERT_EQ(called.sent.size(), c.sent ? 1u : 0u) << c.args;
    if (c.sent) {
      EXPECT_EQ(called.sent.front(), LinkCommand(link_command::VisitorStay{*c.sent})) << c.args;
    }
  }
}

TEST(VisitorStay, ReadsAStayAsItsFloatWrites) {
  TankSnapshot s = tank();
  // As a double this float is about 45.2999992, so the answer has to use the short text that
  // stands for the float, not the widened value.
  s.stay_base = 45.3f;
  EXPECT_EQ(read_test::call_steering(visitor_stay, s, "{}").answer->at(""), R"({"base":45.3})");
}

// The count is that of the snapshot's visitors, not a report from the game. Unknown arguments are
// ignored, and an empty tank answers 0 rather than an error.
TEST(ClearVisitors, CountsTheSnapshotsVisitorsAndSendsOneClear) {
  TankSnapshot s = tank();
  s.visitors.resize(2);
  const Steered called = read_test::call_steering(clear_visitors, s, R"({"anything":1})");
  EXPECT_EQ(called.answer->at(""), R"({"cleared":2})");
  EXPECT_EQ(called.sent, std::vector<LinkCommand>{link_command::ClearVisitors{}});
  EXPECT_EQ(read_test::call_steering(clear_visitors, tank(), "{}").answer->at(""), R"({"cleared":0})");
}

TEST(ArrangeFish, ReleaseTrueAloneLetsGoAndNothingElseIsRead) {
  const Steered released = read_test::call_steering(arrange_fish, tank(), R"({"release":true,"text":"HI"})");
  EXPECT_EQ(released.answer->at(""), R"({"released":true})");
  EXPECT_EQ(released.sent, std::vector<LinkCommand>{link_command::Release{}});

  // false is not the same as leaving release out: it is refused, and nothing is sent.
  const Steered refused = read_test::call_steering(arrange_fish, tank(), R"({"release":false})");
  EXPECT_EQ(refused.answer.error(), (LinkError{"release: true goes alone", ErrorCode::BadArgs}));
  EXPECT_TRUE(refused.sent.empty());
}

// The 30 school fish are fewer than the 60 places of "HI", so extras make up the other 30 and the
// answer says 60 fish.
TEST(ArrangeFish, TextAtAPointAnswersItsPlacesAndSendsTheRequest) {
  const Steered called =
      read_test::call_steering(arrange_fish, tank(30), R"({"text":"HI","at":[200,150],"spin":90,"hold":12.5})");
  ASSERT_TRUE(called.answer) << called.answer.error().message;
  EXPECT_EQ(called.answer->at(""), R"({"fish":60,"hold":12.5,"middle":[200.0,150.0],"places":60,"spin":90.0})");
  ASSERT_EQ(called.sent.size(), 1u);
  // std::get throws if the command is of another kind, which also fails the test. The reference
  // points into called, so called has to outlive it.
  const auto& sent = std::get<link_command::Arrange>(called.sent.front()).figure;
  EXPECT_EQ(sent.places.size(), 60u);
  EXPECT_EQ(sent.anchor, FigureAnchor(FigureAnchorPoint{200, 150}));
  EXPECT_FLOAT_EQ(sent.hold, 12.5f);
}

TEST(ArrangeFish, AroundAFishThatSwimsOrNone) {
  TankSnapshot s = tank(3);
  s.fish.push_back(fish("\x1Fwild/1", 0, 123.44f, 45.56f, 2));
  FishRow leaving = fish("going", 0, 1, 1, 1);
  // Its key is in the snapshot, yet a fish on its way out must be refused just like an unknown
  // one.
  leaving.leaving = true;
  s.fish.push_back(leaving);

  const Steered around = read_test::call_steering(arrange_fish, s, R"({"text":"HI","around":"\u001fwild/1"})");
  ASSERT_TRUE(around.answer) << around.answer.error().message;
  EXPECT_EQ(around.answer->at("/middle"), R"({"around":"\u001fwild/1","at":[123.4,45.6]})");
  EXPECT_EQ(around.answer->at("/hold"), "20.0");
  EXPECT_EQ(around.sent.size(), 1u);

  for (const char* key : {"nobody", "going", "\x01odd"}) {
    const Steered none = read_test::call_steering(arrange_fish, s, R"({"text":"HI","around":)" + quoted(key) + "}");
    EXPECT_EQ(none.answer.error(),
              (LinkError{std::string("no fish ") + key + " swims: list_fish gives the keys", ErrorCode::NoSuchFish}));
    EXPECT_TRUE(none.sent.empty());
  }
}

// The expected count is the smaller of the places and the school plus 240 extras: 10 + 240 = 250,
// 300 + 240 = 540 held to 500, and 0 + 240 = 240.
TEST(ArrangeFish, FishAreTheSchoolsPlusAtMostTheExtrasUpToThePlaces) {
  std::string points = "[";
  // Runs from [0,0] to [499,199]. Each x is used once, so no two points coincide, and all lie
  // inside the 800 by 600 window.
  for (int i = 0; i < 500; ++i) points += (i ? ",[" : "[") + std::to_string(i) + "," + std::to_string(i % 300) + "]";
  points += "]";
  const struct {
    int school;
    int fish;
  } cases[] = {{10, 250}, {300, 500}, {0, 240}};
  for (const auto& c : cases) {
    const Steered called = read_test::call_steering(arrange_fish, tank(c.school), R"({"points":)" + points + "}");
    ASSERT_TRUE(called.answer) << called.answer.error().message;
    EXPECT_EQ(called.answer->at("/fish"), std::to_string(c.fish)) << c.school;
    EXPECT_EQ(called.answer->at("/places"), "500") << c.school;
  }
}

// text and rows each describe a figure and may not come together. The message is checked only for
// not being empty, so its wording can change freely.
TEST(ArrangeFish, AFigureArgumentsMessageIsBadArgs) {
  const Steered called = read_test::call_steering(arrange_fish, tank(), R"({"text":"HI","rows":["#"]})");
  ASSERT_FALSE(called.answer);
  EXPECT_EQ(called.answer.error().code, ErrorCode::BadArgs);
  EXPECT_FALSE(called.answer.error().message.empty());
  EXPECT_TRUE(called.sent.empty());
}

}  // namespace
}  // namespace kelvane

/*
 * Checks how command line options become the description of a recorded scene. Arguments go through
 * the real parser and then describe_recorded_scene, so a wrong default or a lost option shows in
 * the description's fields without a recording being run.
 */
#include "record/scene_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Puts --record in front of the case's own arguments. A line that does not parse fails the test
// with the parser's message, and default options stand in so that the error is never read as a
// result.
SceneDescription described(std::vector<std::string> args) {
  args.insert(args.begin(), {"--record", "unused"});
  auto line = parse_command_line(args);
  EXPECT_TRUE(line.has_value()) << (line ? "" : line.error().message);
  return describe_recorded_scene(line ? line->options : Options{});
}

// The description's own defaults are zero: a recording takes the command line's.
TEST(SceneOptions, ARecordingTakesTheCommandLinesDefaults) {
  const SceneDescription d = described({});
  EXPECT_EQ(d.size, (PointSize{1100, 700}));
  EXPECT_EQ(d.dpr, 2.0f);
  EXPECT_EQ(d.fps, 30u);
  EXPECT_EQ(d.warmup, 3.0);
  EXPECT_EQ(d.seed, 7u);
  EXPECT_EQ(d.cog_opacity, 40u);
  EXPECT_EQ(d.session_pace, 1.0f);
}

// Each case pairs arguments with a check of just the fields they set. Some fields are named unlike
// their option: --catch sets school_at_once_with_visitor, while --guide 2 sets school_at_once.
TEST(SceneOptions, EachPartOfTheSceneComesFromItsOption) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const SceneDescription&)> holds;
  };
  const std::vector<Case> cases = {
      {{"--size", "800x600", "--dpr", "1"}, [](const auto& d) { return d.size == PointSize{800, 600} && d.dpr == 1; }},
      {{"--seed", "41", "--fps", "60", "--warmup", "0"},
       [](const auto& d) { return d.seed == 41 && d.fps == 60 && d.warmup == 0; }},
      {{"--palette", "light", "--opacity", "50"},
       [](const auto& d) { return d.palette == Look::Light && d.opacity == FishOpacity::P50; }},
      {{"--visit", "trout", "--stay", "30", "--catch"},
       [](const auto& d) { return d.visit == "trout" && d.stay == 30u && d.school_at_once_with_visitor; }},
      {{"--guide", "2", "--zazirav-away"}, [](const auto& d) { return d.school_at_once && d.zazirav_away; }},
      {{"--demo", "40", "--frenzy", "calm"}, [](const auto& d) { return d.demo == 40u && d.frenzy == Pace::Calm; }},
      {{"--panel", "--tab", "collection"}, [](const auto& d) { return d.panel; }},
  };
  // A failure prints only the case's first argument, so keep that one different in each case.
  for (const Case& c : cases) EXPECT_TRUE(c.holds(described(c.args))) << c.args.front();
}

}  // namespace
}  // namespace kelvane

/*
 * Pins the exact text of the JSON line written for a frame: the order of its members, the decimals
 * of its numbers and which members are left out. Each test builds a small world by hand, appends
 * one line to a string and compares all or part of it. The fixed-point helper is tested first,
 * since the numbers in the later lines show the same rounding.
 */
#include "record/fish_lines.h"

#include <gtest/gtest.h>

#include "school/fish_maker.h"
#include "school/world.h"

namespace kelvane {
namespace {

// Exact ties go to the even digit, so 0.125 gives 0.12 but 0.375 gives 0.38. A negative value that
// rounds to zero keeps its sign.
TEST(AppendFixed, RoundsTheStoredValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  for (const Case& c : {Case{0.125, 2, "0.12"}, Case{0.375, 2, "0.38"}, Case{400.5, 0, "400"}, Case{401.5, 0, "402"},
                        Case{-0.001, 2, "-0.00"}, Case{3.0, 4, "3.0000"}, Case{1.0 / 7 * 1, 2, "0.14"},
                        Case{double(0.1f), 4, "0.1000"}}) {
    std::string out;
    append_fixed(out, c.value, c.decimals);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

// An absent title or cursor is left out altogether, while fish stays as an empty array.
TEST(FishLine, AnEmptyWorldHasOnlyTheFourMembers) {
  const World world = new_world(320, 240, 1);
  std::string out;
  append_fish_line(out, FishLine{0, 0.0, std::nullopt, std::nullopt}, world);
  EXPECT_EQ(out, "{\"f\":0,\"t\":0.00,\"fish\":[],\"size\":[320,240]}\n");
}

TEST(FishLine, TimesTitleAndCursorInOrder) {
  const World world = new_world(400.5f, 300, 1);
  std::string out;
  // 1.005f is stored just below 1.005, so it is written as 1.00.
  append_fish_line(out, FishLine{3, 3.0 / 8, "Kelvane \"lab\"", Vec2{1.005f, -2}}, world);
  EXPECT_EQ(out, "{\"f\":3,\"t\":0.38,\"title\":\"Kelvane \\\"lab\\\"\",\"cursor\":[1.00,-2.00],\"fish\":[],"
                 "\"size\":[400,300]}\n");
}

TEST(FishLine, KeysAreEscaped) {
  World world = new_world(320, 240, 1);
  Fish fish;
  fish.key = std::string(visitor_prefix) + "say \"hi\"";
  fish.pos = {10.004f, 20};
  fish.presence = 1;
  world.fish.push_back(fish);
  std::string out;
  append_fish_line(out, FishLine{}, world);
  // Two searches leave the text between pitch and leaving unpinned. The prefix begins with a
  // control character, which JSON allows only in escaped form.
  EXPECT_NE(out.find("\"fish\":[{\"key\":\"\\u001fwild/say \\\"hi\\\"\",\"x\":10.00,\"y\":20.00,\"h\":0.0000,"
                     "\"herder\":false,\"palette\":0,\"alpha\":1.00,\"yaw\":0.0000,\"pitch\":"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(",\"leaving\":false}],\"size\":[320,240]}\n"), std::string::npos) << out;
}

using test::kelp_school;

TEST(ShowLines, ShapesAndFigureInOrder) {
  World world = kelp_school(5);
  world.groups = {"kelp", "reef"};
  // Moves match groups by index, and a fish's group is an index into the same list.
  world.group_moves = {GroupMove{}, GroupMove{}};
  world.group_moves[0].kind = 1;
  world.group_moves[0].level = 0.8f;
  FigureRequest figure;
  figure.places.resize(1);
  // The figure takes its share from the shapes: the ball's 0.8 is written as 0.8 * (1 - 0.5) =
  // 0.40, and the vee gets its full 0.80 once the figure is gone.
  figure.elapsed = 0.75f;  // half way in: eased to 0.5
  world.arrangement = figure;
  std::string out;
  append_fish_line(out, FishLine{}, world);
  EXPECT_NE(out.find("{\"f\":0,\"t\":0.00,\"shapes\":[{\"home\":\"kelp\",\"shape\":\"ball\",\"w\":0.40}],"
                     "\"figure\":0.50,\"fish\":["),
            std::string::npos)
      << out.substr(0, 200);

  world.arrangement.reset();
  world.group_moves[0].kind = 2;
  for (int i = 0; i < 5; ++i) {
    // A copy, not a reference, because push_back may move the fish already in the vector.
    Fish fish = world.fish[0];
    fish.key = "reef/" + std::to_string(i);
    fish.group = 1;
    world.fish.push_back(fish);
  }
  world.group_moves[1].level = 0.005f;  // too faint to show
  // Lines are appended, so the string must be emptied before the next one.
  out.clear();
  append_fish_line(out, FishLine{}, world);
  EXPECT_NE(out.find("\"t\":0.00,\"shapes\":[{\"home\":\"kelp\",\"shape\":\"vee\",\"w\":0.80}],\"fish\":["),
            std::string::npos)
      << out.substr(0, 200);
  world.group_moves[1].level = 1;
  out.clear();
  append_fish_line(out, FishLine{}, world);
  EXPECT_NE(out.find("{\"home\":\"reef\",\"shape\":\"line\",\"w\":1.00}]"), std::string::npos) << out.substr(0, 200);
}

}  // namespace
}  // namespace kelvane

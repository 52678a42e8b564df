#include "record/fish_lines.h"

#include <gtest/gtest.h>

#include "school/world.h"

namespace kelvane {
namespace {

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

TEST(FishLine, AnEmptyWorldHasOnlyTheFourMembers) {
  const World world = new_world(320, 240, 1);
  std::string out;
  append_fish_line(out, FishLine{0, 0.0, std::nullopt, std::nullopt}, world);
  EXPECT_EQ(out, "{\"f\":0,\"t\":0.00,\"fish\":[],\"size\":[320,240]}\n");
}

TEST(FishLine, TimesTitleAndCursorInOrder) {
  const World world = new_world(400.5f, 300, 1);
  std::string out;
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
  EXPECT_NE(out.find("\"fish\":[{\"key\":\"\\u001fwild/say \\\"hi\\\"\",\"x\":10.00,\"y\":20.00,\"h\":0.0000,"
                     "\"herder\":false,\"palette\":0,\"alpha\":1.00,\"yaw\":0.0000,\"pitch\":"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(",\"leaving\":false}],\"size\":[320,240]}\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace kelvane

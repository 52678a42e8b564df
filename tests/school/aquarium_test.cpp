#include "school/aquarium.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

const std::vector<std::string> schools{"reef", "kelp-forest"};
const std::vector<std::string> themes{"reef", "arctic"};
const AquariumIds ids{schools, themes};

TEST(Aquarium, ReadsEveryKind) {
  const std::pair<const char*, AquariumKind> cases[] = {
      {"caught", {AquariumMember::Caught, 0}},
      {"demo", {AquariumMember::Demo, 0}},
      {"mine", {AquariumMember::Mine, 0}},
      {"saved:0", {AquariumMember::Saved, 0}},
      {"saved:007", {AquariumMember::Saved, 7}},
      {"saved:+3", {AquariumMember::Saved, 3}},
      {"saved:18446744073709551615", {AquariumMember::Saved, 18446744073709551615ull}},
      {"school:kelp-forest", {AquariumMember::Preset, 1}},
      {"theme:reef", {AquariumMember::Theme, 0}},
      {"theme:arctic", {AquariumMember::Theme, 1}},
  };
  for (const auto& [text, kind] : cases) {
    EXPECT_EQ(parse_aquarium(text, ids), kind) << text;
    EXPECT_EQ(aquarium_setting_text(kind, ids), text == std::string_view("saved:007") ? "saved:7"
                                                : text == std::string_view("saved:+3") ? "saved:3"
                                                                                       : text);
  }
}

TEST(Aquarium, RefusesAnythingElse) {
  for (const char* text : {"saved:", "saved:+", "saved:-1", "saved:1a", "saved:18446744073709551616",
                           "Demo", " demo", "demo ", "school:", "school:arctic", "theme:kelp-forest",
                           "reef", ""}) {
    EXPECT_EQ(parse_aquarium(text, ids), std::nullopt) << text;
  }
  EXPECT_EQ(parse_aquarium("school:reef", AquariumIds{}), std::nullopt);
}

}  // namespace
}  // namespace kelvane

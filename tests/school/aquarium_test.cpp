/*
 * Checks the text form of an aquarium choice, as stored in a setting, and the names shown for it.
 * parse_aquarium and aquarium_setting_text are run against each other: text becomes a member with
 * an index, and that becomes text again. Schools and themes are written by id but held as
 * positions in an AquariumIds, so the same lists must be used both ways.
 */
#include "school/aquarium.h"

#include <gtest/gtest.h>

#include "school/schools.h"
#include "species/theme_sets.h"

namespace kelvane {
namespace {

// The id reef is in both lists on purpose: only the prefix before the colon can tell the school
// from the theme.
const std::vector<std::string> schools{"reef", "kelp-forest"};
const std::vector<std::string> themes{"reef", "arctic"};
const AquariumIds ids{schools, themes};

TEST(Aquarium, ReadsEveryKind) {
  struct Case {
    const char* text;
    AquariumKind kind;
    // The text written back can differ from the text read: saved:007 and saved:+3 are accepted,
    // but come back as saved:7 and saved:3.
    const char* written;
  };
  const Case cases[] = {
      {"caught", {AquariumMember::Caught, 0}, "caught"},
      {"demo", {AquariumMember::Demo, 0}, "demo"},
      {"mine", {AquariumMember::Mine, 0}, "mine"},
      {"saved:0", {AquariumMember::Saved, 0}, "saved:0"},
      {"saved:007", {AquariumMember::Saved, 7}, "saved:7"},
      {"saved:+3", {AquariumMember::Saved, 3}, "saved:3"},
      {"saved:18446744073709551615", {AquariumMember::Saved, 18446744073709551615ull}, "saved:18446744073709551615"},
      {"school:reef", {AquariumMember::Preset, 0}, "school:reef"},
      {"school:kelp-forest", {AquariumMember::Preset, 1}, "school:kelp-forest"},
      {"theme:reef", {AquariumMember::Theme, 0}, "theme:reef"},
      {"theme:arctic", {AquariumMember::Theme, 1}, "theme:arctic"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_aquarium(c.text, ids), c.kind) << c.text;
    EXPECT_EQ(aquarium_setting_text(c.kind, ids), c.written) << c.text;
  }
}

TEST(Aquarium, RefusesAnythingElse) {
  // The long number is one more than 64 bits can hold and must be refused, not wrapped to 0. Case
  // and spaces count, and an id from the other list does not match.
  for (const char* text : {"saved:", "saved:+", "saved:-", "saved:-1", "saved:1a", "saved:18446744073709551616",
                           "Demo", " demo", "demo ", "school:", "theme:", "school:arctic", "theme:kelp-forest",
                           "reef", ""}) {
    EXPECT_EQ(parse_aquarium(text, ids), std::nullopt) << text;
  }
  // With no ids to look in, even a well-formed school name is refused.
  EXPECT_EQ(parse_aquarium("school:reef", AquariumIds{}), std::nullopt);
}

TEST(Aquarium, EveryBuiltInKindReadsBack) {
  const AquariumIds builtin = builtin_aquarium_ids();
  ASSERT_EQ(builtin.themes.size(), theme_sets().size());
  ASSERT_EQ(builtin.schools.size(), curated_schools().size());
  std::vector<AquariumKind> kinds{{AquariumMember::Caught, 0}, {AquariumMember::Demo, 0}, {AquariumMember::Mine, 0},
                                  {AquariumMember::Saved, 0}, {AquariumMember::Saved, 12}};
  for (std::uint64_t i = 0; i < builtin.themes.size(); ++i) kinds.push_back({AquariumMember::Theme, i});
  for (std::uint64_t i = 0; i < builtin.schools.size(); ++i) kinds.push_back({AquariumMember::Preset, i});
  for (const AquariumKind& kind : kinds) {
    const std::string text = aquarium_setting_text(kind, builtin);
    EXPECT_EQ(parse_aquarium(text, builtin), kind) << text;
  }
  // Pins a position in the built-in themes: reordering them would change this index.
  EXPECT_EQ(parse_aquarium("theme:deep", builtin), (AquariumKind{AquariumMember::Theme, 12}));
}

TEST(Aquarium, LabelsAndDebugText) {
  // A label leaves out the number of a saved school, while the debug text keeps it. Labels use the
  // built-in lists, where the reef theme is 1, not 0 as in the short list above.
  const std::tuple<AquariumKind, std::string, const char*> cases[] = {
      {{AquariumMember::Caught, 0}, "Caught", "Caught"},
      {{AquariumMember::Demo, 0}, "Demo", "Demo"},
      {{AquariumMember::Mine, 0}, "Mine", "Mine"},
      {{AquariumMember::Saved, 4}, "Saved", "Saved(4)"},
      {{AquariumMember::Theme, 1}, "Reef", "Theme(1)"},
      {{AquariumMember::Theme, 14}, "Sharks", "Theme(14)"},
      {{AquariumMember::Preset, 0}, curated_schools()[0].name, "Preset(0)"},
  };
  for (const auto& [kind, label, debug] : cases) {
    EXPECT_EQ(aquarium_label(kind), label) << debug;
    EXPECT_EQ(aquarium_debug_text(kind), debug);
  }
}

}  // namespace
}  // namespace kelvane

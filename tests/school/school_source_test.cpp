#include "school/school_source.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "species/theme_sets.h"
#include "species_slug.h"

namespace kelvane {
namespace {

// Owns the pack's tuna, snapper and mackerel, and has caught what is listed, each with a count.
Cast owning(std::vector<SchoolMember> caught) {
  Cast cast;
  cast.owned = {0, 1, 2};
  for (const SchoolMember& m : caught) {
    cast.owned.push_back(m.species);
    cast.caught.push_back(m.species);
  }
  std::ranges::sort(cast.owned);
  const auto [first, last] = std::ranges::unique(cast.owned);
  cast.owned.erase(first, last);
  std::ranges::sort(cast.caught);
  std::ranges::sort(caught, {}, &SchoolMember::species);
  cast.allowed = cast.owned;
  cast.counts = caught;
  return cast;
}

std::vector<std::uint64_t> serials(const AquariumSource& source) {
  std::vector<std::uint64_t> out;
  for (const SourceMember& m : source.members) out.push_back(m.serial);
  return out;
}

TEST(SchoolSource, FirstSchoolAtOnceThenEveryHalfSecond) {
  SchoolSource source = make_school_source(std::nullopt, 1, owning({}), {AquariumMember::Demo, 0});
  EXPECT_TRUE(step_school_feed(source, 0.01));
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(step_school_feed(source, 0.125)) << round << i;
    const std::optional<School> school = step_school_feed(source, 0.125);
    ASSERT_TRUE(school) << round;
    EXPECT_EQ(school->fish.size(), 16u);
  }
  // A change: the window sets since_read and steps once with no time.
  source.since_read = school_read_interval;
  EXPECT_TRUE(step_school_feed(source, 0));
}

TEST(SchoolSource, DemoOptionMakesTheMadeUpSchool) {
  Cast cast = owning({});
  const SchoolSource big = make_school_source(5000, 3, cast, {});
  ASSERT_TRUE(std::holds_alternative<DemoSchool>(big.state));
  EXPECT_EQ(std::get<DemoSchool>(big.state).size, most_demo_fish);
  SchoolSource small = make_school_source(10, 3, cast, {});
  const std::optional<School> school = step_school_feed(small, 0);
  ASSERT_TRUE(school);
  EXPECT_EQ(school->fish.size(), 10u);
  EXPECT_FALSE(school->from_aquarium);
}

TEST(SchoolSource, DemoAquariumFish) {
  const AquariumSource source = new_aquarium_source({AquariumMember::Demo, 0}, 1, owning({}));
  const School school = aquarium_school_fish(source);
  ASSERT_EQ(school.fish.size(), 16u);
  EXPECT_TRUE(school.from_aquarium);
  EXPECT_EQ(school.fish[0].key, "mackerel/fish-0");
  EXPECT_EQ(school.fish[15].key, "trout/fish-15");
  EXPECT_EQ(school.fish[15].species, species_of("trout"));
  EXPECT_TRUE(school.fish[15].fixed);
  EXPECT_FALSE(school.fish[15].tinted);
  const std::vector<NamedPalette> palettes{{"mackerel", 38}, {"snapper", 4}, {"kingfish", 11}, {"tuna", 7},
                                           {"trout", 22}};
  EXPECT_EQ(school.home_palettes, palettes);
  EXPECT_EQ(school.fish[4].palette, 4u);
}

TEST(SchoolSource, DemoAquariumSwapsAFishEveryFewMinutes) {
  AquariumSource source = new_aquarium_source({AquariumMember::Demo, 0}, 9, owning({}));
  EXPECT_GE(source.next_cycle, 240.0);
  EXPECT_LT(source.next_cycle, 600.0);
  std::uint64_t swaps = 0;
  double last = 0;
  for (int step = 0; step < 36000; ++step) {  // an hour
    step_aquarium_source(source, 0.1);
    if (source.next_serial != 16 + swaps) {
      ++swaps;
      EXPECT_GE(source.time - last, 239.9);
      EXPECT_LT(source.time - last, 600.1);
      last = source.time;
    }
  }
  EXPECT_GE(swaps, 6u);
  EXPECT_LE(swaps, 15u);
  // Still the same sixteen kinds, one of them at the end with the newest serial.
  EXPECT_EQ(source.members.size(), 16u);
  EXPECT_EQ(source.members.back().serial, source.next_serial - 1);
  std::map<std::uint64_t, int> kinds;
  for (const SourceMember& m : source.members) ++kinds[m.kind.species];
  EXPECT_EQ(kinds[species_of("mackerel")], 4);
  EXPECT_EQ(kinds[species_of("trout")], 2);
}

TEST(SchoolSource, CountsChangeKeepingSerials) {
  const std::uint64_t koi = species_of("koi");
  // The own school is empty at first, so the caught koi swims as fish-0.
  AquariumSource source = new_aquarium_source({AquariumMember::Mine, 0}, 1, owning({{koi, 1}}));
  set_custom_schools(source, std::vector<SchoolMember>{{0, 2}, {koi, 4}}, {});
  EXPECT_EQ(serials(source), (std::vector<std::uint64_t>{1, 2, 0, 3, 4, 5}));
  set_custom_schools(source, std::vector<SchoolMember>{{0, 2}, {koi, 3}}, {});
  EXPECT_EQ(serials(source), (std::vector<std::uint64_t>{1, 2, 0, 3, 4}));
  set_custom_schools(source, std::vector<SchoolMember>{{0, 2}, {koi, 4}}, {});
  EXPECT_EQ(serials(source), (std::vector<std::uint64_t>{1, 2, 0, 3, 4, 6}));
  EXPECT_EQ(source.next_serial, 7u);
}

TEST(SchoolSource, ChoosingDemoAfterCaughtKeepsSharedKinds) {
  const std::uint64_t trout = species_of("trout"), koi = species_of("koi");
  AquariumSource source = new_aquarium_source({}, 1, owning({{koi, 2}, {trout, 3}}));
  // The caught school: koi 0 1, trout 2 3 4 (koi sorts first).
  ASSERT_EQ(source.members.size(), 5u);
  source.choice = {AquariumMember::Demo, 0};
  refresh_aquarium_members(source);
  std::vector<std::uint64_t> trout_serials;
  for (const SourceMember& m : source.members) {
    if (m.kind.species == trout) trout_serials.push_back(m.serial);
  }
  const std::uint64_t first_trout = koi < trout ? 2 : 0;
  EXPECT_EQ(trout_serials, (std::vector<std::uint64_t>{first_trout, first_trout + 1}));
  EXPECT_EQ(source.next_serial, 5u + 14u);
}

TEST(SchoolSource, TwoRowsOfOneKindNeverShareASerial) {
  AquariumSource source = new_aquarium_source({}, 1, owning({}));
  source.caught_rows = {{0, Variant::Normal, false, 2}, {0, Variant::Normal, false, 3}};
  refresh_aquarium_members(source);
  refresh_aquarium_members(source);
  EXPECT_EQ(serials(source), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
}

TEST(SchoolSource, UnownedChoicesSwimTheCaughtSchool) {
  const std::uint64_t koi = species_of("koi");
  const Cast caught_koi = owning({{koi, 2}});
  const AquariumSource caught = new_aquarium_source({}, 1, caught_koi);
  const std::vector<SchoolRow> caught_rows{{koi, Variant::Normal, false, 2}};
  ASSERT_EQ(aquarium_rows(caught), caught_rows);

  // No species of the deep is owned; a saved school past the end; an own school of fish not owned.
  const std::vector<SavedSchool> saved{{"Mine", {{0, 3}}}};
  const std::uint64_t deep = 12;
  ASSERT_EQ(theme_sets()[deep].id, "deep");
  for (const AquariumKind kind : {AquariumKind{AquariumMember::Theme, deep}, AquariumKind{AquariumMember::Saved, 1},
                                  AquariumKind{AquariumMember::Mine, 0}}) {
    AquariumSource source = new_aquarium_source(kind, 1, caught_koi);
    set_custom_schools(source, std::vector<SchoolMember>{{species_of("opah"), 3}}, saved);
    EXPECT_EQ(aquarium_rows(source), caught_rows);
  }
  // A saved school that exists swims what of it is owned.
  AquariumSource source = new_aquarium_source({AquariumMember::Saved, 0}, 1, caught_koi);
  set_custom_schools(source, {}, saved);
  EXPECT_EQ(aquarium_rows(source), (std::vector<SchoolRow>{{0, Variant::Normal, false, 3}}));
  // The first themed set, of which the pack's three and koi are owned: those, in set order.
  source.choice = {AquariumMember::Theme, 0};
  EXPECT_EQ(aquarium_rows(source),
            (std::vector<SchoolRow>{{0, Variant::Normal, false, 1}, {1, Variant::Normal, false, 2},
                                    {2, Variant::Normal, false, 2}}));

  // A theme or curated school past the end of its list names nothing, so the caught school swims.
  source.choice = {AquariumMember::Theme, 99};
  EXPECT_EQ(aquarium_rows(source), caught_rows);
  source.choice = {AquariumMember::Preset, 999};
  EXPECT_EQ(aquarium_rows(source), caught_rows);

  // Nothing caught: the caught school is empty.
  SchoolSource empty{new_aquarium_source({}, 1, owning({}))};
  EXPECT_TRUE(step_school_feed(empty, 0)->fish.empty());
}

TEST(SchoolSource, SchoolsFolder) {
  EXPECT_EQ(schools_folder(std::filesystem::path("/data/kelvane")), std::filesystem::path("/data/kelvane/schools"));
  EXPECT_EQ(schools_folder(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace kelvane

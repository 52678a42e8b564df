/*
 * Exercises a made-up school that is filled from a size and a list of allowed species and then
 * changes as its clock is stepped. The size covers one herder for each group plus the members,
 * which is why the counts here add the two together. Stepping retires members whose time has come
 * and lets new ones in towards a swinging target. Changing the species or the size edits the same
 * school in place.
 */
#include "school/demo_school.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The right-hand assignment runs first, so allowed takes the moved list and owned is then copied
// from it.
Cast allowed_cast(std::vector<std::uint64_t> allowed) {
  Cast cast;
  cast.owned = cast.allowed = std::move(allowed);
  return cast;
}

TEST(DemoSchool, FilledAtCreation) {
  const DemoSchool school = new_demo_school(100, 7, allowed_cast({0, 1, 2, 3, 4}));
  ASSERT_EQ(school.groups.size(), 5u);
  // 100 fish less 5 herders leaves 95 members, numbered 0 to 94, so the next serial is 95.
  EXPECT_EQ(school.members.size(), 95u);
  EXPECT_EQ(school.next_serial, 95u);
  EXPECT_EQ(demo_target(school), 100u);

  const School fish = demo_school_fish(school);
  ASSERT_EQ(fish.fish.size(), 100u);
  EXPECT_FALSE(fish.from_aquarium);
  const char* words[] = {"firstmate", "reef", "kelp", "tide", "shoal"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(fish.fish[i].key, std::string(words[i]) + "/@herder");
    EXPECT_TRUE(fish.fish[i].herder);
    EXPECT_EQ(fish.fish[i].place, i);
    EXPECT_EQ(fish.home_palettes[i].name, words[i]);
  }
  // The first group takes palette 0, which belongs to its word alone.
  EXPECT_EQ(fish.home_palettes[0].palette, 0u);
  // Herders fill the first 5 slots and members follow in serial order, so slot 12 holds serial 7,
  // whose role is the third word because 7 - 5 = 2.
  const CastFish& member = fish.fish[5 + 7];
  EXPECT_EQ(member.key, member.group + "/demo-7");
  EXPECT_EQ(member.text, "task");
  EXPECT_FALSE(member.herder);
  EXPECT_FALSE(member.fixed);
  // The first group draws the most arrivals.
  std::size_t firstmates = 0;
  for (const DemoMember& m : school.members) firstmates += m.group == 0;
  EXPECT_GT(firstmates, 95u / 5);
}

TEST(DemoSchool, BreathingTarget) {
  DemoSchool school = new_demo_school(100, 7, allowed_cast({0, 1, 2, 3, 4}));
  // The target swings by half the size over 60 seconds: 100 + 50 at 15 s and 100 - 50 at 45 s.
  const std::pair<double, std::uint64_t> cases[] = {{0, 100}, {15, 150}, {30, 100}, {45, 50}, {60, 100}};
  for (const auto& [time, target] : cases) {
    school.time = time;
    EXPECT_EQ(demo_target(school), target) << time;
  }
  // Never below one fish a group.
  DemoSchool small = new_demo_school(6, 7, allowed_cast({0, 1, 2, 3, 4}));
  // At the low point half of 6 is 3, which is raised to 5 so that each of the five groups keeps
  // its herder.
  small.time = 45;
  EXPECT_EQ(demo_target(small), 5u);
}

TEST(DemoSchool, MembersComeOneAtATimeAndGo) {
  DemoSchool school = new_demo_school(100, 7, allowed_cast({0, 1, 2, 3, 4}));
  std::size_t count = school.members.size();
  std::uint64_t most = 0;
  for (int step = 0; step < 900; ++step) {  // 45 seconds
    step_demo_school(school, 0.05);
    EXPECT_LE(school.members.size(), count + 1) << school.time;
    count = school.members.size();
    for (const DemoMember& m : school.members) EXPECT_GT(m.leaves_at, school.time);
    // The 5 herders are not in members, so they are added before comparing with the target's peak
    // of 150.
    most = std::max<std::uint64_t>(most, count + 5);
  }
  // The tide rose towards 150 and fell again; everyone from the start has left.
  EXPECT_GT(most, 110u);
  EXPECT_LE(most, 150u);
  // Serials below 95 belong to the first filling. Looking at the front alone relies on members
  // staying in order of arrival.
  EXPECT_GE(school.members.front().serial, 95u);
}

TEST(DemoSchool, LeavesAtTheFirstStepReachingItsTime) {
  DemoSchool school = new_demo_school(0, 1, allowed_cast({0}));
  school.groups = {{0, "firstmate"}};
  school.members = {{0, 3, 31.0}};
  school.time = 30.95;
  // An arrival time far beyond both steps keeps a newcomer from hiding the departure. The clock
  // reads 30.99 after the first step and 31.01 after the second, either side of 31.
  school.next_arrival = 100;
  step_demo_school(school, 0.04);
  EXPECT_EQ(school.members.size(), 1u);
  step_demo_school(school, 0.02);
  EXPECT_TRUE(school.members.empty());
}

TEST(DemoSchool, SizeZeroIsEmpty) {
  DemoSchool school = new_demo_school(0, 7, allowed_cast({0, 1, 2}));
  EXPECT_TRUE(school.groups.empty());
  step_demo_school(school, 5);
  EXPECT_TRUE(demo_school_fish(school).fish.empty());
}

TEST(DemoSchool, GroupsFollowTheSpeciesAndSize) {
  DemoSchool school = new_demo_school(100, 7, allowed_cast({0, 1, 2, 3, 4}));
  std::vector<DemoMember> kept;
  for (const DemoMember& m : school.members) {
    if (m.group != 1) kept.push_back(m);
  }
  set_demo_species(school, allowed_cast({0, 2, 3, 4}));
  EXPECT_EQ(school.groups.size(), 4u);
  // The survivors compare equal with their group numbers untouched, so a member's group is an id
  // and not a position in groups, which would have shifted when group 1 went.
  EXPECT_EQ(school.members, kept);
  for (const CastFish& fish : demo_school_fish(school).fish) EXPECT_NE(fish.group, "reef");

  // Four herders leave room for 6 of the 10 fish, and the oldest members are the ones kept. At
  // size 2 even the groups are cut, and two herders use up the whole size.
  resize_demo_school(school, 10);
  EXPECT_EQ(school.groups.size(), 4u);
  ASSERT_EQ(school.members.size(), 6u);
  EXPECT_EQ(school.members.front(), kept.front());
  resize_demo_school(school, 2);
  EXPECT_EQ(school.groups.size(), 2u);
  EXPECT_TRUE(school.members.empty());
}

TEST(DemoSchool, Words) {
  // Ids 0 to 106 have bare words, but from 107 on the names come round every 106 ids, as 107 and
  // 213 show. A plain remainder by 107 would give 213 the word of 106 instead.
  const std::pair<std::uint64_t, const char*> names[] = {
      {0, "firstmate"}, {1, "reef"}, {106, "burrow"}, {107, "firstmate-2"}, {212, "crevice-2"}, {213, "firstmate-3"}};
  for (const auto& [id, word] : names) EXPECT_EQ(school_name_word(id), word) << id;
  const char* roles[] = {"scout", "ship", "task", "review", "fix", "scout"};
  for (std::uint64_t serial = 0; serial < 6; ++serial) EXPECT_EQ(demo_role_word(serial), roles[serial]);
  EXPECT_EQ(demo_role_word(7), "task");
}

}  // namespace
}  // namespace kelvane

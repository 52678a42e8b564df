#include "collection/set_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvane {
namespace {

std::uint64_t S(std::string_view slug) { return *find_species(slug); }

ThemeSet set_of(std::vector<std::string_view> slugs) {
  ThemeSet set;
  for (std::string_view slug : slugs) set.members.push_back({S(slug), 1});
  return set;
}

std::vector<std::uint64_t> had_of(std::vector<std::string_view> slugs) {
  std::vector<std::uint64_t> had;
  for (std::string_view slug : slugs) had.push_back(S(slug));
  std::ranges::sort(had);
  return had;
}

constexpr std::uint64_t leap_day = 1709164800;  // 29 Feb 2024 00:00 UTC

TEST(SetRows, MemberStatesAndTheLatestFirstCatch) {
  // tuna is a pack species: had from the start, never caught, so it adds no date.
  const std::vector<ThemeSet> sets{set_of({"koi", "tuna", "trout"}), set_of({"koi", "opah"}), set_of({})};
  Collection collection;
  collection.caught = {{"koi", leap_day - 86400 * 3, 2}, {"koi--alb", leap_day - 86400 * 9, 1},
                       {"trout", leap_day + 3600, 1}, {"opah--alb", leap_day + 86400 * 5, 1}};
  const std::vector<std::uint64_t> had = had_of({"koi", "tuna", "trout"});
  const SetRowGame game{&builtin_wild_pool(), std::nullopt, {}};
  const std::vector<SetRow> rows = set_rows(sets, 4, had, collection, game);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].member_states,
            (std::vector<MemberState>{{MemberStatus::CaughtWild, S("koi")},
                                      {MemberStatus::Pack, S("tuna")},
                                      {MemberStatus::CaughtWild, S("trout")}}));
  EXPECT_EQ(rows[0].completed, "29 Feb 2024");
  EXPECT_EQ(rows[0].set_index, 4u);
  // opah's date counts for nothing while opah itself is not had.
  EXPECT_EQ(rows[1].member_states[1], (MemberState{MemberStatus::Missing, S("opah")}));
  EXPECT_EQ(rows[1].completed, std::nullopt);
  EXPECT_EQ(rows[1].set_index, 5u);
  // A set without members is complete, at time 0.
  EXPECT_EQ(rows[2].completed, "1 Jan 1970");
  // No aquarium choice: no row is current and none reports a catch.
  for (const SetRow& row : rows) EXPECT_FALSE(row.current || row.any_caught);
}

TEST(SetRows, CurrentAndAnyCaughtFollowTheAquariumChoice) {
  const std::vector<ThemeSet> sets{set_of({"koi"}), set_of({"opah"})};
  const std::vector<std::uint64_t> had = had_of({"koi"});
  struct Case {
    AquariumKind choice;
    std::vector<bool> current;
  };
  // The rows count from 1: set_index, not the position in the list given, is what the choice names.
  for (const Case& c : std::vector<Case>{{{AquariumMember::Theme, 1}, {true, false}},
                                         {{AquariumMember::Theme, 2}, {false, true}},
                                         {{AquariumMember::Theme, 0}, {false, false}},
                                         {{AquariumMember::Saved, 2}, {false, false}},
                                         {{AquariumMember::Caught, 0}, {false, false}}}) {
    const std::vector<SetRow> rows = set_rows(sets, 1, had, {}, {&builtin_wild_pool(), c.choice, {}});
    EXPECT_EQ(rows[0].current, c.current[0]);
    EXPECT_EQ(rows[1].current, c.current[1]);
    EXPECT_TRUE(rows[0].any_caught);
    EXPECT_FALSE(rows[1].any_caught);
  }
}

// The offset is asked for at the completion time, and shifts the day it shows.
TEST(SetRows, CompletionDateInLocalTime) {
  const std::vector<ThemeSet> sets{set_of({"koi"})};
  Collection collection;
  collection.caught = {{"koi", leap_day - 60, 1}};
  std::vector<std::int64_t> asked;
  const SetRowGame game{&builtin_wild_pool(), std::nullopt, [&](std::int64_t seconds) {
                          asked.push_back(seconds);
                          return std::int64_t{3600};
                        }};
  EXPECT_EQ(set_rows(sets, 0, had_of({"koi"}), collection, game)[0].completed, "29 Feb 2024");
  EXPECT_EQ(asked, std::vector<std::int64_t>{leap_day - 60});
}

}  // namespace
}  // namespace kelvane

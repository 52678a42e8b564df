/*
 * Tests the reader for theme set texts, the fifteen built-in sets and the rule for which sets a
 * catch completes. A text becomes either a ThemeSet, with slugs already turned into species
 * indices, or an error that names a line or the set's id. The completion test joins the built-in
 * packs with the members of chosen sets and takes one species away.
 */
#include "species/theme_sets.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "species/packs.h"
#include "species_slug.h"

namespace kelvane {
namespace {

std::string set_text(std::string_view fish_lines) {
  return "# header\ntheme t\nname T\nshort S\nkind look\n" + std::string(fish_lines);
}

TEST(ThemeSets, TheFifteenBuiltInSets) {
  const std::span<const ThemeSet> sets = theme_sets();
  ASSERT_EQ(sets.size(), 15u);
  const char* ids[] = {"firsts", "reef",    "coast", "fresh", "jewels", "silver", "sunset", "stripes",
                       "hunters", "ocean", "atlantic", "odd", "deep",  "giants", "sharks"};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(sets[i].id, ids[i]);
    EXPECT_LE(sets[i].members.size(), 16u) << ids[i];
    // Sets 13 and 14, giants and sharks, are the ones flagged giants. The position matters, since
    // sets_completed_by also reports sets by index.
    EXPECT_EQ(sets[i].giants, i >= 13) << ids[i];
  }
  EXPECT_EQ(sets[0].name, "First catches");
  EXPECT_EQ(sets[0].short_name, "Firsts");
  EXPECT_EQ(sets[0].kind, ThemeKind::Story);
  EXPECT_EQ(sets[0].members.front(), (ThemeMember{0, 1}));
  EXPECT_EQ(sets[0].members[7], (ThemeMember{species_of("clownfish"), 3}));
  EXPECT_EQ(sets[14].name, "Sharks and their riders");
  EXPECT_EQ(sets[14].members.back(), (ThemeMember{species_of("tuna"), 1}));
  EXPECT_EQ(sets[12].kind, ThemeKind::Place);
  EXPECT_EQ(theme_kind_label(sets[4].kind), "LOOK");
}

TEST(ThemeSets, ReadsEveryLine) {
  // Covers the loose spots of the format: repeated spaces, tabs, trailing blanks, a carriage
  // return, an indented comment, a leading plus on the count, and giants given twice, which is
  // harmless although a second kind is refused.
  const Result<ThemeSet> set = read_theme_set(
      "theme  odd-2 \n\n  # c\nname Odd shapes\nshort Odd\nkind story\ngiants\ngiants\n"
      "fish koi +2\nfish  tuna\t4\r\n");
  ASSERT_TRUE(set) << set.error().message;
  EXPECT_EQ(set->id, "odd-2");
  EXPECT_EQ(set->name, "Odd shapes");
  EXPECT_EQ(set->kind, ThemeKind::Story);
  EXPECT_TRUE(set->giants);
  const std::vector<ThemeMember> members{{species_of("koi"), 2}, {0, 4}};
  EXPECT_EQ(set->members, members);
}

TEST(ThemeSets, Refusals) {
  const std::pair<std::string, const char*> cases[] = {
      {set_text("fish koi 0"), "line 6: koi swims 1 to 4"},
      {set_text("fish koi 5"), "line 6: koi swims 1 to 4"},
      {set_text("fish koi two"), "line 6: koi swims 1 to 4"},
      {set_text("fish koi +"), "line 6: koi swims 1 to 4"},
      {set_text("fish koi -1"), "line 6: koi swims 1 to 4"},
      {set_text("fish koi 18446744073709551617"), "line 6: koi swims 1 to 4"},
      {set_text("fish zazirav 1"), "line 6: no species zazirav"},
      {set_text("fish cod 1"), "line 6: no species cod"},
      {set_text("fish koi"), "line 6: not `fish SLUG N`"},
      {set_text("fish koi 1 2"), "line 6: not `fish SLUG N`"},
      {set_text("fish koi 1\n\nfish koi 2"), "line 8: koi named twice"},
      {set_text("fish koi 1\nkind place"), "line 7: kind given twice"},
      {set_text("giants yes"), "line 6: unknown key giants"},
      {set_text("Fish koi 1"), "line 6: unknown key Fish"},
      {"theme Odd\nname N\nshort S\nkind look\nfish koi 1", "no theme id (lower-case letters, digits and dashes)"},
      {"name N\nshort S\nkind look\nfish koi 1", "no theme id (lower-case letters, digits and dashes)"},
      {"theme t\nshort S\nkind look\nfish koi 1", "t: no name"},
      {"theme t\nname N\nkind look\nfish koi 1", "t: no short"},
      {"theme t\nname N\nshort S\nkind Look\nfish koi 1", "t: kind is place, look or story"},
      {"theme t\nname N\nshort S\nfish koi 1", "t: kind is place, look or story"},
      {set_text(""), "t: no fish"},
  };
  for (const auto& [text, message] : cases) {
    const Result<ThemeSet> set = read_theme_set(text);
    // ASSERT stops before error() is read on a result that holds a set.
    ASSERT_FALSE(set) << text;
    EXPECT_EQ(set.error().message, message) << text;
  }
}

// Everything the player has: the pack and the members of the given sets, less one species.
std::vector<std::uint64_t> had_without(std::initializer_list<std::size_t> sets, std::uint64_t missing) {
  // A set drops species found in several packs or themes, and the returned vector comes out in
  // ascending order.
  std::set<std::uint64_t> had;
  for (const Pack& pack : load_builtin_packs()) had.insert(pack.species.begin(), pack.species.end());
  for (std::size_t i : sets) {
    for (const ThemeMember& m : theme_sets()[i].members) had.insert(m.species);
  }
  // Erased last, so the species is gone whichever pack or theme brought it in.
  had.erase(missing);
  return {had.begin(), had.end()};
}

TEST(ThemeSets, CompletedByACatch) {
  const std::uint64_t whale_shark = species_of("whale-shark");
  // The giants and the sharks both lack only the whale shark.
  const std::vector<std::uint64_t> had = had_without({13, 14}, whale_shark);
  // One catch can complete several sets, and their indices come back in ascending order.
  EXPECT_EQ(sets_completed_by(had, whale_shark), (std::vector<std::size_t>{13, 14}));
  // Another catch completes neither; catching a species already had completes nothing.
  EXPECT_EQ(sets_completed_by(had, species_of("koi")), std::vector<std::size_t>{});
  // The table ends at index 107, so erasing 200 removes nothing and the player has every member of
  // both sets.
  std::vector<std::uint64_t> all = had_without({13, 14}, 200);
  EXPECT_EQ(sets_completed_by(all, whale_shark), std::vector<std::size_t>{});
  EXPECT_EQ(sets_completed_by(all, species_of("tuna")), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace kelvane

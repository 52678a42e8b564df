/*
 * Checks the text forms in which schools of fish are read and written, and the built-in list of
 * curated schools. Two kinds of reader are covered and they treat bad input in opposite ways:
 * read_schools takes TOML and refuses the whole text with a message naming the first problem,
 * while the member list and saved school readers drop what they can't use and keep the rest. The
 * TOML tests pass their own small set of fish cards, so their outcomes don't depend on the
 * built-in facts. The closing test ties writer and readers together by reading back what was
 * written.
 */
#include "school/schools.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "species/facts.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The slug has to be in the species table, because the result of the search is dereferenced
// without a check.
std::uint64_t index_of(std::string_view slug) { return *find_species(slug); }

// A small set of fish cards for the reader, independent of the built-in facts.
Fact card(std::string slug, Zone zone, std::vector<Region> home, bool fresh = false) {
  Fact fact;
  fact.slug = std::move(slug);
  fact.zone = zone;
  fact.home = std::move(home);
  fact.fresh = fresh;
  return fact;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// A region lists west, north, east and south in degrees: the clownfish lives from 140 to 170 east
// and from 0 down to 20 south.
const std::vector<Fact>& cards() {
  static const std::vector<Fact> facts = {
      card("clownfish", Zone::Reef, {{140, 0, 170, -20}}),
      card("yellow-tang", Zone::Reef, {{-179, 29, -154, 18}}),
      card("koi", Zone::Shallows, {{100, 53, 142, 18}}, true),
      card("goldfish", Zone::Shallows, {{105, 42, 122, 22}}, true),
      card("lanternfish", Zone::Deep, {{-75, 70, 20, 25}}),
      card("blue-tang", Zone::Reef, {{-175, 5, -172, 0}}),  // only to test the meridian
  };
  return facts;
}

std::string school(std::string_view id, std::string_view box, std::string_view zones, std::string_view fish,
                   std::string_view extra = "") {
  return fmt::format("[[school]]\nid = \"{}\"\nname = \"Name\"\nregion = \"Somewhere\"\nbox = {}\nzones = {}\n{}fish = {}\n",
                     id, box, zones, extra, fish);
}

// A school that passes every test with nothing to spare: the clownfish's home lies inside the box,
// its zone is listed, and 40 fish is the smallest total allowed.
const std::string kReef = school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"([["clownfish", 40]])");
const std::string kPond =
    school("pond", "[95, 55, 146, 9]", R"(["shallows"])", R"([["koi", 30], ["goldfish", 20]])", "fresh = true\n");

// If the text is accepted after all, the test is marked as failed and an empty string comes back,
// so the caller's loop can go on to its next case.
std::string read_error(std::string_view text) {
  auto schools = read_schools(text, cards());
  EXPECT_FALSE(schools.has_value()) << text;
  return schools ? std::string() : schools.error().message;
}

TEST(ReadSchoolsTest, KeepsIdNameRegionAndMembersInFileOrder) {
  // The unknown top-level key version is passed over, whereas an unknown key inside a school is an
  // error, as the colour case below shows.
  auto schools = read_schools("version = 3\n" + kReef + kPond, cards());
  ASSERT_TRUE(schools.has_value()) << schools.error().message;
  ASSERT_EQ(schools->size(), 2u);
  EXPECT_EQ((*schools)[0].id, "reef");
  EXPECT_EQ((*schools)[0].name, "Name");
  EXPECT_EQ((*schools)[0].region, "Somewhere");
  EXPECT_EQ((*schools)[0].fish, (std::vector<SchoolMember>{{index_of("clownfish"), 40}}));
  EXPECT_EQ((*schools)[1].fish,
            (std::vector<SchoolMember>{{index_of("koi"), 30}, {index_of("goldfish"), 20}}));
  // An empty array is a valid file with no schools; leaving the field out altogether is an error.
  auto empty = read_schools("school = []\n", cards());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

TEST(ReadSchoolsTest, TomlReaderRefusesBadShapes) {
  struct Case {
    std::string text;
    std::string says;
  };
  // These texts fail on their shape, before any rule about fish is looked at. Zone words are case
  // sensitive, so "Reef" is an unknown variant, and a member has to be exactly a pair of slug and
  // count.
  const Case cases[] = {
      {"", "missing field `school`"},
      {"school = 1\n", "invalid type: integer `1`, expected a sequence"},
      {school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"([["clownfish", 40]])", "colour = 1\n"),
       "unknown field `colour`, expected one of `id`, `name`, `region`, `box`, `zones`, `fresh`, `fish`"},
      {"[[school]]\nid = \"x\"\nname = \"n\"\nregion = \"r\"\nbox = [0, 1, 2, 0]\nzones = []\n", "missing field `fish`"},
      {school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"([["clownfish", -1]])"),
       "invalid value: integer `-1`, expected usize"},
      {school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"([["clownfish"]])"),
       "invalid length 1, expected a tuple of size 2"},
      {school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"([["clownfish", 20, 20]])"),
       "invalid length 3, expected a tuple of size 2"},
      {school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"(["clownfish"])"),
       "invalid type: string \"clownfish\", expected a tuple of size 2"},
      {school("reef", "[110, 25, 170, -25]", R"(["Reef"])", R"([["clownfish", 40]])"), "unknown variant `Reef`"},
      {school("reef", "[110, 25, 170]", R"(["reef"])", R"([["clownfish", 40]])"),
       "invalid length 3, expected tuple struct Region with 4 elements"},
      {school("reef", "[110, 25, 170, -25]", R"(["reef"])", R"([["clownfish", 40]])", "fresh = 1\n"),
       "expected a boolean"},
  };
  for (const Case& c : cases) {
    // Only a part of the message is compared, because the reader puts the position in the text in
    // front of it.
    EXPECT_THAT(read_error(c.text), HasSubstr(c.says)) << c.text;
  }
  EXPECT_THAT(read_error(cases[4].text), StartsWith("TOML parse error at line 7"));
}

TEST(ReadSchoolsTest, MemberTestsNameTheSchoolAndTheFish) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string reef_box = "[110, 25, 170, -25]";
  const std::string reef = R"(["reef"])";
  // The messages name the school by its id, but a fish living elsewhere is reported with the
  // region's name, here "Somewhere". The two edge cases share just a border with the clownfish's
  // home, one along 170 east and one along the equator. The count rule holds per fish, 1 to 80 and
  // no slug twice, and the total rule holds per school, 40 to 80: in the last case 80 and 1 are
  // both fine alone but add up to 81.
  const Case cases[] = {
      {kReef + kReef, "reef: named twice"},
      {school("r", reef_box, reef, R"([["zazirav", 40]])"), "r: zazirav is no public species"},
      {school("r", reef_box, reef, R"([["snook", 40]])"), "r: snook is no public species"},
      {school("r", reef_box, reef, R"([["tuna", 40]])"), "r: tuna has no fish card"},
      {school("r", reef_box, R"(["shallows"])", R"([["koi", 40]])"), "r: koi is fresh water, the school is salt"},
      {school("r", reef_box, reef, R"([["clownfish", 40]])", "fresh = true\n"),
       "r: clownfish is salt water, the school is fresh"},
      {school("r", reef_box, "[]", R"([["clownfish", 40]])"),
       "r: clownfish lives in the reef, not among the school's zones"},
      {school("r", "[-70, 60, 15, 15]", R"(["surface", "reef"])", R"([["lanternfish", 40]])"),
       "r: lanternfish lives in the deep, not among the school's zones"},
      {school("r", "[-70, 60, 15, 15]", reef, R"([["clownfish", 40]])"), "r: clownfish does not live in Somewhere"},
      // Touching along an edge is not living there.
      {school("r", "[170, 0, 180, -20]", reef, R"([["clownfish", 40]])"), "r: clownfish does not live in Somewhere"},
      {school("r", "[100, 20, 150, 0]", reef, R"([["clownfish", 40]])"), "r: clownfish does not live in Somewhere"},
      {school("r", reef_box, reef, R"([["clownfish", 0], ["clownfish", 40]])"), "r: clownfish twice or not 1 to 80"},
      {school("r", reef_box, reef, R"([["clownfish", 81]])"), "r: clownfish twice or not 1 to 80"},
      // Past i64 a count is still a count, refused by the school and not by the file's reader.
      {school("r", reef_box, reef, R"([["clownfish", 9223372036854775808]])"), "r: clownfish twice or not 1 to 80"},
      {school("r", reef_box, reef, R"([["clownfish", 18446744073709551615]])"), "r: clownfish twice or not 1 to 80"},
      {school("r", reef_box, reef, R"([["clownfish", 30], ["clownfish", 30]])"), "r: clownfish twice or not 1 to 80"},
      {school("r", reef_box, reef, R"([["clownfish", 39]])"), "r: 39 fish, not 40 to 80"},
      {school("r", reef_box, reef, "[]"), "r: 0 fish, not 40 to 80"},
      {school("r", "[-180, 30, 180, -30]", reef, R"([["clownfish", 80], ["blue-tang", 1]])"),
       "r: 81 fish, not 40 to 80"},
  };
  for (const Case& c : cases) {
    // Unlike the shape errors, these messages are compared whole, since no position is put in
    // front of them.
    EXPECT_EQ(read_error(c.text), c.message) << c.text;
  }
}

TEST(ReadSchoolsTest, BoxesOverTheMeridianReachEachOther) {
  // West 170 is greater than east -170, which means the box runs 20 degrees across the 180th
  // meridian. The blue tang's home from -175 to -172 is inside that stretch, and a plain
  // comparison of west and east would miss it.
  auto across = read_schools(school("r", "[170, 10, -170, -10]", R"(["reef"])", R"([["blue-tang", 40]])"), cards());
  EXPECT_TRUE(across.has_value()) << across.error().message;
  // The counterpart that crosses nothing: both box and home have negative longitudes and overlap
  // from -161 to -154.
  auto tangs = read_schools(school("r", "[-161, 23, -154, 18]", R"(["reef"])", R"([["yellow-tang", 40]])"), cards());
  EXPECT_TRUE(tangs.has_value()) << tangs.error().message;
}

TEST(ReadSchoolsTest, NoZoneWordReadsDoubled) {
  for (Zone zone : {Zone::Surface, Zone::Shallows, Zone::Reef, Zone::OpenOcean, Zone::Deep}) {
    // The school below lists no zones, so the fish is refused whichever zone its card names, and
    // the sentence gets built once for each zone word.
    std::vector<Fact> facts = {card("clownfish", zone, {{140, 0, 170, -20}})};
    auto read = read_schools(school("r", "[110, 25, 170, -25]", "[]", R"([["clownfish", 40]])"), facts);
    ASSERT_FALSE(read.has_value());
    EXPECT_THAT(read.error().message, Not(HasSubstr("the the"))) << read.error().message;
    EXPECT_THAT(read.error().message, HasSubstr(" lives in the ")) << read.error().message;
  }
}

TEST(CuratedSchoolsTest, BuiltInSchoolsAreTheThirteen) {
  struct Expected {
    std::string id;
    std::string name;
    std::string region;
    std::vector<std::pair<std::string, std::uint64_t>> fish;
  };
  // The order counts, both of the schools and of the fish inside them, as everything is compared
  // index by index.
  const Expected expected[] = {
      {"silver-shoal", "Silver shoal", "southern Australia",
       {{"australian-herring", 48}, {"king-george-whiting", 12}, {"kingfish", 3}}},
      {"red-blue-reef", "Red and blue reef", "Indian Ocean reef",
       {{"blue-gold-fusilier", 30}, {"lyretail-anthias", 24}, {"powder-blue-tang", 8}, {"emperor-angelfish", 1}}},
      {"neon-river", "Neon river", "Amazon basin",
       {{"cardinal-tetra", 50}, {"neon-tetra", 20}, {"freshwater-angelfish", 4}, {"discus", 1}}},
      {"open-blue", "Open blue", "tropical ocean",
       {{"skipjack-tuna", 36}, {"yellowfin-tuna", 14}, {"mahi-mahi", 10}, {"sailfish", 2}}},
      {"hawaiian-tangs", "Hawaiian tangs", "Hawaii",
       {{"yellow-tang", 24}, {"achilles-tang", 10}, {"moorish-idol", 6}, {"picasso-triggerfish", 2}}},
      {"koi-pond", "Koi pond", "Eastern Asia", {{"koi", 30}, {"goldfish", 20}, {"zebra-danio", 12}}},
      {"twilight-deep", "Twilight deep", "North Atlantic",
       {{"lanternfish", 36}, {"hatchetfish", 16}, {"viperfish", 8}, {"fangtooth", 4}, {"anglerfish", 1}}},
      {"clown-garden", "Clown garden", "Western Pacific",
       {{"clownfish", 24}, {"clarks-anemonefish", 12}, {"yellowtail-blue-damsel", 14},
        {"bluestreak-cleaner-wrasse", 4}}},
      {"east-coast-estuary", "Estuary run", "eastern Australia",
       {{"sea-mullet", 30}, {"luderick", 14}, {"yellowfin-bream", 12}, {"sand-whiting", 8}, {"dusky-flathead", 2}}},
      {"trevally-tornado", "Trevally tornado", "Sipadan, Borneo",
       {{"bigeye-trevally", 40},
        {"great-barracuda", 10},
        {"giant-trevally", 4},
        {"blacktip-reef-shark", 3},
        {"whitetip-reef-shark", 2}}},
      {"hammerhead-arch", "Hammerhead arch", "Galapagos",
       {{"bigeye-trevally", 24}, {"scalloped-hammerhead", 20}, {"whitetip-reef-shark", 3}}},
      {"north-sea", "North Sea", "North Sea",
       {{"mackerel", 40}, {"atlantic-cod", 10}, {"european-seabass", 6}, {"john-dory", 2}}},
      {"mediterranean", "Mediterranean blue", "Mediterranean Sea",
       {{"atlantic-bonito", 30}, {"red-mullet", 18}, {"european-seabass", 8}, {"atlantic-bluefin-tuna", 3}}},
  };
  std::span<const CuratedSchool> schools = curated_schools();
  // Stops the test on a different length, so the loop below never reads past the end of expected.
  ASSERT_EQ(schools.size(), std::size(expected));
  for (std::size_t i = 0; i < schools.size(); ++i) {
    const CuratedSchool& got = schools[i];
    EXPECT_EQ(got.id, expected[i].id);
    EXPECT_EQ(got.name, expected[i].name);
    EXPECT_EQ(got.region, expected[i].region);
    std::vector<SchoolMember> members;
    std::uint64_t total = 0;
    for (const auto& [slug, count] : expected[i].fish) {
      members.push_back({index_of(slug), count});
      total += count;
    }
    EXPECT_EQ(got.fish, members) << got.id;
    // The built-in totals keep to a narrower range than the 40 to 80 the reader accepts. Its ends
    // are the Hawaiian tangs with 24 + 10 + 6 + 2 = 42 and the Neon river with 50 + 20 + 4 + 1 =
    // 75.
    EXPECT_GE(total, 42u) << got.id;
    EXPECT_LE(total, 75u) << got.id;
  }
}

TEST(MemberListTest, WritesSlugColonCountJoinedByCommas) {
  std::vector<SchoolMember> members = {{index_of("koi"), 30}, {index_of("goldfish"), 20}};
  EXPECT_EQ(school_member_texts(members), (std::vector<std::string>{"koi:30", "goldfish:20"}));
  EXPECT_EQ(school_list_text(members), "koi:30,goldfish:20");
  EXPECT_EQ(school_list_text({}), "");
  // Writing does not filter: zazirav is written like any other species, although reading a member
  // list drops it.
  EXPECT_EQ(school_list_text(std::vector<SchoolMember>{{zazirav_species, 1}}), "zazirav:1");
}

// A species index outside the table is a broken precondition and not bad input, so it ends the
// process. The check runs in a child process and looks for the index in what that prints.
TEST(MemberListDeathTest, SpeciesPastTheTableStopsTheProgram) {
  std::vector<SchoolMember> members = {{108, 1}};
  EXPECT_DEATH(school_member_texts(members), "108");
}

TEST(MemberListTest, ReadsLenientlyAndSortsBySpecies) {
  // Three entries survive. The first koi count of 30 stands and the later koi:3 is ignored,
  // goldfish:+5 reads as 5, and snapper:200 is lowered to 80. The entries for zazirav, a count of
  // zero, a count that is no number and a missing colon are dropped without an error. The result
  // is ordered by species index, which puts the snapper first.
  std::vector<SchoolMember> read =
      read_member_list(" koi : 30 ,goldfish:+5,koi:3,zazirav:4,tuna:0,trout:x,mackerel,snapper:200");
  EXPECT_EQ(read, (std::vector<SchoolMember>{{index_of("snapper"), 80}, {index_of("koi"), 30}, {index_of("goldfish"), 5}}));
  struct Case {
    std::string text;
    std::vector<SchoolMember> members;
  };
  // The largest 64-bit count still parses and is lowered to 80, while one more overflows and loses
  // the entry. A broken entry costs only itself: the stray byte after koi:3 leaves tuna:2 intact.
  const Case cases[] = {
      {"", {}},
      {",,,", {}},
      {"koi:18446744073709551615", {{index_of("koi"), 80}}},
      {"koi:18446744073709551616", {}},
      {"koi:++3,koi:-3,koi:3 4,koi:,:3,Koi:3", {}},
      {"\xC2\xA0koi\xE2\x80\x83:\t7\n", {{index_of("koi"), 7}}},  // Unicode white space is trimmed
      {"koi:3\xFF,tuna:2", {{index_of("tuna"), 2}}},
      {"koi:1:2", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_member_list(c.text), c.members) << c.text;
  }
}

TEST(SavedSchoolTest, ReadsNameAndMembers) {
  auto reef = read_saved_school_line("My reef!|clownfish:12");
  ASSERT_TRUE(reef.has_value());
  // The exclamation mark is not among the characters a name may hold, so it is left out and the
  // line is still accepted.
  EXPECT_EQ(reef->name, "My reef");
  EXPECT_EQ(reef->fish, (std::vector<SchoolMember>{{index_of("clownfish"), 12}}));
  auto long_name = read_saved_school_line("abcdefghijklmnopqrstuvwxyzABCD|koi:1");
  ASSERT_TRUE(long_name.has_value());
  // The typed name has 30 letters; the first 24, a to x, are kept.
  EXPECT_EQ(long_name->name, "abcdefghijklmnopqrstuvwx");
  auto spaced = read_saved_school_line("  Deep  \xC3\xA9 one - 2 |koi:1");
  ASSERT_TRUE(spaced.has_value());
  // Dropping the accented letter joins the two spaces before it with the one after it, giving
  // three. Spaces are trimmed at the ends but not merged inside.
  EXPECT_EQ(spaced->name, "Deep   one - 2");
  // A line needs a name with something left after cleaning, the bar, and at least one usable
  // member. "Reef|zazirav:3" fails on the last, since its only fish is dropped.
  for (std::string_view nothing : {"   |clownfish:12", "Reef|zazirav:3", "Reef clownfish:12", "!!!|koi:2", "Reef|"}) {
    EXPECT_FALSE(read_saved_school_line(nothing).has_value()) << nothing;
  }
}

TEST(SavedSchoolTest, HoldsAtMostTwelve) {
  std::vector<SavedSchool> saved;
  for (int i = 0; i < 13; ++i) {
    // The count is i + 1 because a count of zero would be dropped, leaving the first line without
    // fish and therefore refused for the wrong reason.
    bool added = append_saved_school_line(saved, fmt::format("School {}|koi:{}", i, i + 1));
    EXPECT_EQ(added, i < 12) << i;
  }
  // The thirteenth line returned false and left the list as it was, so the last name is still the
  // one from i = 11.
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved.back().name, "School 11");
  std::vector<SavedSchool> few;
  EXPECT_FALSE(append_saved_school_line(few, "Reef|zazirav:3"));
  EXPECT_TRUE(few.empty());
}

TEST(SavedSchoolTest, CleansATypedName) {
  struct Case {
    std::string typed, name;
  };
  // Cleaning trims the ends and removes other signs but keeps hyphens, digits and double spaces
  // inside. It may leave nothing at all, as with "!?#", so a caller has to expect an empty name.
  const std::vector<Case> cases{Case{std::string(30, 'a'), std::string(24, 'a')},
                                Case{"  Deep  reef!!", "Deep  reef"},
                                Case{"!?#", ""}, Case{"Tide-pool 3", "Tide-pool 3"}, Case{"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(clean_school_name(c.typed), c.name) << c.typed;
  }
  // The 24 are counted before the trim: a space kept as the 24th goes, and nothing after it comes in.
  EXPECT_EQ(clean_school_name(std::string(23, 'b').append(" c")), std::string(23, 'b'));
}

TEST(SavedSchoolTest, AnUnnamedSchoolTakesTheFirstFreeNumber) {
  EXPECT_EQ(next_school_name({}), "School 1");
  std::vector<SavedSchool> saved{{"School 1", {{1, 1}}}, {"School 3", {{1, 1}}}, {"Reef", {{1, 1}}}};
  // The number comes from the names and not from the length of the list: 1 and 3 are taken, so the
  // gap at 2 is filled. Below, with four schools saved, the answer is 4 and not 5, because "Reef"
  // uses up no number.
  EXPECT_EQ(next_school_name(saved), "School 2");
  saved.push_back({"School 2", {{1, 1}}});
  EXPECT_EQ(next_school_name(saved), "School 4");
}

TEST(SchoolLinesTest, WritesMineThenEverySavedSchool) {
  // The line for the own school is written even when it is empty, while saved schools add one line
  // each and none when there are none.
  EXPECT_EQ(write_school_lines({}, {}), "school_mine=\n");
  std::vector<SchoolMember> own = {{index_of("koi"), 30}, {index_of("goldfish"), 20}};
  std::vector<SavedSchool> saved = {{"My reef", {{index_of("clownfish"), 12}}},
                                    {"Pond", {{index_of("snapper"), 80}, {index_of("koi"), 3}}}};
  std::string text = write_school_lines(own, saved);
  EXPECT_EQ(text,
            "school_mine=koi:30,goldfish:20\n"
            "school_saved=My reef|clownfish:12\n"
            "school_saved=Pond|snapper:80,koi:3\n");
  // What is written reads back the same.
  std::vector<SavedSchool> back;
  for (const SavedSchool& school : saved) {
    // Rebuilds what follows "school_saved=" on a written line, since append_saved_school_line
    // takes the name and members without that key.
    std::string line = fmt::format("{}|{}", school.name, school_list_text(school.fish));
    EXPECT_TRUE(append_saved_school_line(back, line));
  }
  // The round trip is exact because the saved data already has the form the reader produces: clean
  // names, counts of at most 80 and members in species order, snapper before koi.
  EXPECT_EQ(back, saved);
  EXPECT_EQ(read_member_list(school_list_text(saved[1].fish)), saved[1].fish);
}

}  // namespace
}  // namespace kelvane

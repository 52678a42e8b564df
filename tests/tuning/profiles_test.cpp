/*
 * Checks the built-in list of dart profiles against counts, hand-picked rows and a stored text
 * file, then checks the loader that turns TOML text into such a list. The first two tests read the
 * list through `dart_profiles()` and look rows up with `find_dart_profile()`. The other two pass
 * small TOML texts to `load_dart_profiles()` and compare either the sorted rows or the error
 * message it returns. The expected numbers belong to the shipped data, so a change to a profile
 * has to be carried into these tests and the text file together.
 */
#include "tuning/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/decimal.h"
#include "species/species_table.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

TEST(DartProfiles, TheShippedListHas104RowsInSlugOrder) {
  std::span<const DartProfile> list = dart_profiles();
  ASSERT_EQ(list.size(), 104u);
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                             [](const DartProfile& a, const DartProfile& b) { return a.slug < b.slug; }));
  // Sorting by `<` alone lets two equal slugs stand side by side, so duplicates need this second
  // check. Looking only at neighbours is enough because the list is already in order.
  EXPECT_TRUE(std::adjacent_find(list.begin(), list.end(), [](const DartProfile& a, const DartProfile& b) {
                return a.slug == b.slug;
              }) == list.end());
  int far = 0, calm = 0;
  for (const DartProfile& p : list) {
    // Adding the flags counts the rows that carry them. As no row may be both far and calm, the
    // totals 14 and 6 mean 20 different rows are flagged and 84 of the 104 have neither flag.
    far += p.far;
    calm += p.calm;
    EXPECT_FALSE(p.far && p.calm) << p.slug;
    EXPECT_TRUE(find_species(p.slug).has_value()) << p.slug;
    // This species is in the species table but must have no row in the shipped list. The loader
    // still accepts a row for it, as `ReadsEveryFormOfARow` shows.
    EXPECT_NE(p.slug, species(zazirav_species).slug);
  }
  EXPECT_EQ(far, 14);
  EXPECT_EQ(calm, 6);
  for (std::string_view slug : {"kingfish", "trout", "napoleon-wrasse"}) EXPECT_TRUE(find_dart_profile(list, slug)->far);
  for (std::string_view slug : {"mahi-mahi", "sailfish"}) EXPECT_FALSE(find_dart_profile(list, slug)->far);
  EXPECT_EQ(find_dart_profile(list, "no-such-fish"), nullptr);

  const DartProfile* cobia = find_dart_profile(list, "cobia");
  // A lookup that finds nothing gives null, so the test has to stop here before the fields are
  // read.
  ASSERT_NE(cobia, nullptr);
  EXPECT_EQ(cobia->rarity, "uncommon");
  EXPECT_EQ(cobia->shape, Shape::LateFlurry);
  EXPECT_EQ(cobia->darts, 3u);
  EXPECT_EQ(cobia->at[0], 0.40f);
  EXPECT_EQ(cobia->at[1], 0.78f);
  EXPECT_EQ(cobia->at[2], 0.90f);
  // Cobia has three darts, at indexes 0 to 2, so index 3 is the first unused slot and must be
  // zero.
  EXPECT_EQ(cobia->at[3], 0.0f);
  EXPECT_FALSE(cobia->calm || cobia->far);

  const DartProfile* dragon = find_dart_profile(list, "leafy-sea-dragon");
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(dragon->darts, 0u);
  EXPECT_EQ(dragon->shape, Shape::None);

  EXPECT_TRUE(find_dart_profile(list, "koi")->calm);
  EXPECT_EQ(find_dart_profile(list, "swordfish")->darts, 6u);
  EXPECT_EQ(shape_word(Shape::DartSwimDart), "dart-swim-dart");
  EXPECT_EQ(dart_profiles().data(), list.data());  // loaded once
}

// Every row of the built-in list, one line each: slug, rarity, shape, break points and flags.
TEST(DartProfiles, EveryShippedRowIsAsWrittenDown) {
  // All rows go into one string, so the single comparison at the end covers the order and number
  // of rows as well as their values.
  std::string rows;
  for (const DartProfile& p : dart_profiles()) {
    std::string at;
    // The separator goes in front of each point but the first, so a row with no darts prints as an
    // empty pair of brackets.
    for (std::size_t i = 0; i < p.darts; ++i) at += (i > 0 ? ", " : "") + shortest_decimal_point(p.at[i]);
    rows += fmt::format("{}: {}, {}, [{}]{}{}\n", p.slug, p.rarity, shape_word(p.shape), at, p.calm ? ", calm" : "",
                        p.far ? ", far" : "");
    // Slots past `darts` are not printed above, so a stray value there would go unseen without
    // this check.
    for (std::size_t i = p.darts; i < max_profile_darts; ++i) EXPECT_EQ(p.at[i], 0.0f) << p.slug;
  }
  EXPECT_EQ(rows, testing_support::test_file("shipped_profiles.txt"));
}

TEST(LoadDartProfiles, ReadsEveryFormOfARow) {
  std::string zazirav(species(zazirav_species).slug);
  // Four ways to write a row: an array in field order, an inline table, dotted keys and a table of
  // its own. A shape may be a plain string or a table with one key whose value is empty. The rows
  // stand in the text as trout, cobia, kingfish, but must come back sorted by slug.
  auto list = load_dart_profiles(
      "note = \"other top-level keys are skipped\"\n"
      "[species]\n"
      "trout = [\"rare\", \"early\", [0.4, 0.5]]\n"
      "cobia = { rarity = \"uncommon\", shape = { \"late flurry\" = {} }, at = [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, "
      "0.7, 0.8, 0.85, 0.9, 0.95, 0.99], calm = true }\n"
      "kingfish.rarity = \"common\"\n"
      "kingfish.shape = \"none\"\n"
      "kingfish.at = []\n"
      "kingfish.far = true\n"
      "[species." + zazirav + "]\n"
      "rarity = \"guide\"\nshape = { spaced = [] }\nat = [0.25]\n");
  ASSERT_TRUE(list.has_value()) << list.error().message;
  ASSERT_EQ(list->size(), 4u);
  EXPECT_EQ((*list)[0].slug, "cobia");
  // Twelve break points are the most a row may hold; the next test has thirteen refused.
  EXPECT_EQ((*list)[0].darts, 12u);
  EXPECT_TRUE((*list)[0].calm);
  EXPECT_EQ((*list)[0].shape, Shape::LateFlurry);
  EXPECT_EQ((*list)[1].slug, "kingfish");
  EXPECT_TRUE((*list)[1].far);
  EXPECT_EQ((*list)[1].darts, 0u);
  EXPECT_EQ((*list)[2].slug, "trout");
  // The array form gave only rarity, shape and break points, so both flags must fall back to
  // false.
  EXPECT_FALSE((*list)[2].calm || (*list)[2].far);
  EXPECT_EQ((*list)[2].at[1], 0.5f);
  EXPECT_EQ((*list)[3].slug, species(zazirav_species).slug);
  EXPECT_EQ((*list)[3].shape, Shape::Spaced);
}

TEST(LoadDartProfiles, RefusesBadRowsWithTheirMessages) {
  struct Case {
    std::string text;
    std::string message;  // whole, or the end of a framed reading error
  };
  // Apart from the one with two failing rows, each text is meant to break a single rule. The
  // thirteen points, for instance, do rise strictly inside 0 to 1, so only their count can be
  // refused. The ends 0 and 1 are themselves outside the allowed range, and whole numbers are read
  // as floats, which is why they appear as 0.0 and 1.0 in the messages.
  const Case cases[] = {
      {"[species.nofish]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.4]\n", "nofish: no such species"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\n"
       "at = [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.85, 0.9, 0.95, 0.97, 0.99]\n",
       "trout: 13 break points, at most 12"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.4, 0.4]\n",
       "trout: [0.4, 0.4]: break points must rise strictly inside 0 to 1"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.6, 0.5]\n",
       "trout: [0.6, 0.5]: break points must rise strictly inside 0 to 1"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [0, 0.5]\n",
       "trout: [0.0, 0.5]: break points must rise strictly inside 0 to 1"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.5, 1]\n",
       "trout: [0.5, 1.0]: break points must rise strictly inside 0 to 1"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [nan]\n",
       "trout: [NaN]: break points must rise strictly inside 0 to 1"},
      // Two failing rows: the one whose slug sorts first, wherever it stands.
      {"[species.zzfish]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.4]\n"
       "[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.9, 0.1]\n",
       "trout: [0.9, 0.1]: break points must rise strictly inside 0 to 1"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [0.4]\nfarr = true\n",
       "unknown field `farr`, expected one of `rarity`, `shape`, `at`, `calm`, `far`"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"Early\"\nat = [0.4]\n",
       "unknown variant `Early`, expected one of `early`, `spaced`, `dart-swim-dart`, `late flurry`, `none`"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"late-flurry\"\nat = [0.4]\n",
       "unknown variant `late-flurry`, expected one of `early`, `spaced`, `dart-swim-dart`, `late flurry`, `none`"},
      {"[species.trout]\nrarity = \"rare\"\nshape = 3\nat = [0.4]\n", "wanted string or table"},
      {"[species.trout]\nrarity = \"rare\"\nshape = {}\nat = [0.4]\n", "wanted exactly 1 element, found 0 elements"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\n", "missing field `at`"},
      {"[species.trout]\nshape = \"early\"\n", "missing field `rarity`"},
      {"[species.trout]\nrarity = 1\nshape = \"early\"\nat = []\n", "invalid type: integer `1`, expected a string"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = 0.4\n",
       "invalid type: floating point `0.4`, expected a sequence"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = [\"x\"]\n",
       "invalid type: string \"x\", expected f32"},
      {"[species.trout]\nrarity = \"rare\"\nshape = \"early\"\nat = []\ncalm = \"yes\"\n",
       "invalid type: string \"yes\", expected a boolean"},
      {"[species]\ntrout = [\"rare\"]\n", "invalid length 1, expected struct Row with 5 elements"},
      {"[species]\ntrout = 1\n", "invalid type: integer `1`, expected struct Row"},
      {"species = 1\n", "invalid type: integer `1`, expected a map"},
      {"other = 1\n", "missing field `species`"},
  };
  for (const Case& c : cases) {
    auto list = load_dart_profiles(c.text);
    ASSERT_FALSE(list.has_value()) << c.text;
    const std::string& message = list.error().message;
    // Errors found while reading the TOML come with a position and an excerpt in front, and only
    // their last line is compared. The added newline makes that whole line match, not just its
    // tail. Messages without the frame must match in full.
    if (message.starts_with("TOML parse error at line ")) {
      EXPECT_TRUE(message.ends_with("\n" + c.message)) << message;
    } else {
      EXPECT_EQ(message, c.message);
    }
  }
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the choice of fight for a visiting species and the text that describes it.
 * visitor_catch_set_up looks at the species, a difficulty cap and the settings to pick the
 * difficulty, pattern, personality and far numbers; fight_summary later turns such a record into
 * short lines. The record is refreshed against the tuning passed to the summary, so the text can
 * differ from the numbers stored at set-up. The dart table test comes first because the later
 * expectations lean on its rows.
 */
#include "catch/visitor_fight.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "species/species_table.h"
#include "species_slug.h"

namespace kelvane {
namespace {

// Stands for no limit: sailfish stays Fierce with it and falls to Medium under a cap of 3.
constexpr std::uint8_t no_cap = 255;

FightNumbers set_up(std::string_view slug, std::uint8_t cap, const FightSetting& setting = {},
                    const Tune& tune = shipped_tune()) {
  return visitor_catch_set_up(tune, setting, species_of(slug), cap);
}

// The counts below add up to 97 darting and 7 calm species, which is the whole pool of 104. Adding
// a species to the pool means changing these figures.
TEST(DartTable, OneRowForEveryWildSpecies) {
  ASSERT_EQ(builtin_wild_pool().size(), 104u);
  std::map<DartPattern, std::size_t> darting;
  std::set<std::string_view> calm;
  for (const WildSpecies& wild : builtin_wild_pool()) {
    const std::string_view slug = species(wild.species).slug;
    const DartRow* row = find_dart_row(slug);
    // An ASSERT, because the row is dereferenced right after it.
    ASSERT_NE(row, nullptr) << slug;
    EXPECT_EQ(row->slug, slug);
    if (row->darts) {
      ++darting[row->pattern];
    } else {
      // A set drops repeated slugs, so a duplicate in the pool would leave the totals short.
      calm.insert(slug);
    }
  }
  EXPECT_EQ(calm, (std::set<std::string_view>{"yellow-boxfish", "ocean-sunfish", "leafy-sea-dragon", "koi", "betta",
                                              "goldfish", "firefish"}));
  EXPECT_EQ(darting, (std::map<DartPattern, std::size_t>{{DartPattern::Dart, 27},
                                                         {DartPattern::Double, 10},
                                                         {DartPattern::Zigzag, 26},
                                                         {DartPattern::Dive, 9},
                                                         {DartPattern::Glide, 23},
                                                         {DartPattern::Reverse, 1},
                                                         {DartPattern::Tailflip, 1}}));
  // A calm row still carries a pattern, and firefish has Dart. Whether a species darts must be
  // read from `darts` and not from the pattern.
  EXPECT_EQ(find_dart_row("firefish")->pattern, DartPattern::Dart);
  EXPECT_EQ(find_dart_row("green-moray")->pattern, DartPattern::Reverse);
  EXPECT_EQ(find_dart_row("zazirav"), nullptr);
}

TEST(VisitorSetUp, ALegendaryDarterFightsFierceUnlessCapped) {
  const FightSetting profiles{.profiles_mode = 1, .tuning_named = true};
  const FightNumbers legend = set_up("sailfish", no_cap);
  EXPECT_EQ(legend.difficulty, Difficulty::Fierce);
  EXPECT_EQ(legend.pattern, DartPattern::Dart);
  EXPECT_FALSE(legend.profile);  // personalities off

  EXPECT_EQ(set_up("sailfish", no_cap, profiles).break_count, 5u);  // its own five darts

  // A cap that lowers the difficulty also takes the personality away: the catch gets the six darts
  // of the Medium table instead of the five of its own.
  const FightNumbers capped = set_up("sailfish", 3, profiles);
  EXPECT_EQ(capped.difficulty, Difficulty::Medium);
  EXPECT_FALSE(capped.profile);
  EXPECT_EQ(capped.break_count, 6u);
}

TEST(VisitorSetUp, FarDartersUnderATuningFile) {
  Tune tune = shipped_tune();
  tune.far.long_ = 2.0f;
  // The tuning holds far numbers, but without a setting that turns them on the record keeps its
  // length of 1.
  const FightNumbers plain = set_up("trout", no_cap, {}, tune);
  EXPECT_FALSE(plain.far);
  EXPECT_EQ(plain.long_, 1.0f);
  // Either setting is enough by itself.
  for (const FightSetting setting : {FightSetting{.tuning_named = true}, FightSetting{.playtest = true}}) {
    const FightNumbers far = set_up("trout", no_cap, setting, tune);
    EXPECT_TRUE(far.far);
    EXPECT_EQ(far.long_, 2.0f);
    EXPECT_FALSE(far.profile);  // far whatever the personalities mode
  }
  // As with the personality, lowering the difficulty by a cap removes the far darts.
  EXPECT_FALSE(set_up("trout", 3, FightSetting{.tuning_named = true}, tune).far);
}

TEST(VisitorSetUp, CalmSpeciesFightAsBeginners) {
  for (std::string_view slug : {"koi", "ocean-sunfish", "firefish"}) {
    EXPECT_EQ(set_up(slug, no_cap).difficulty, Difficulty::Beginner) << slug;
    // Mode 1 leaves calm species without a personality; mode 2 gives them one, with the fixed calm
    // numbers for shed, top and cool.
    EXPECT_FALSE(set_up(slug, no_cap, {.profiles_mode = 1}).profile) << slug;
    const FightNumbers trial = set_up(slug, no_cap, {.profiles_mode = 2});
    ASSERT_TRUE(trial.profile) << slug;
    EXPECT_EQ(trial.shed, 0.03f);
    EXPECT_EQ(trial.top, 2.0f);
    EXPECT_EQ(trial.cool, 0.3f);
  }
}

TEST(VisitorSetUp, OutsideThePoolFightsTheFirstFight) {
  // A species id that is not in the wild pool gets the First difficulty and the Glide pattern, the
  // same pair as in calm_fight_numbers().
  const FightNumbers guide = visitor_catch_set_up(shipped_tune(), {}, 107, no_cap);
  EXPECT_EQ(guide.difficulty, Difficulty::First);
  EXPECT_EQ(guide.pattern, DartPattern::Glide);
}

TEST(VisitorSetUp, LevelAndCommonTable) {
  const FightNumbers common = set_up("kingfish", no_cap, {.level = CatchLevel::Easy});
  EXPECT_EQ(common.difficulty, Difficulty::Easy);
  // The Easy row fills in 3.6 s, and the Easy catch level cuts that to 1.44 s.
  EXPECT_FLOAT_EQ(common.fill, 3.6f * 0.4f);
  EXPECT_EQ(common.level, CatchLevel::Easy);
  EXPECT_FALSE(common.albino);
}

// Case and surrounding blanks are ignored, but a blank inside the word is not, so "tail flip"
// gives nothing.
TEST(PatternWords, ParsePersonality) {
  const struct {
    std::string_view text;
    std::optional<DartPattern> pattern;
  } cases[] = {
      {" TailFlip ", DartPattern::Tailflip}, {"\tzigzag\n", DartPattern::Zigzag}, {"DOUBLE", DartPattern::Double},
      {"tail flip", std::nullopt},           {"", std::nullopt},                   {"darts", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_personality(c.text), c.pattern) << c.text;
  // Goes through the codes of the seven patterns, so each word that is written out can be read
  // back. A new pattern needs a higher bound here.
  for (std::uint8_t code = 0; code < 7; ++code) {
    const auto pattern = static_cast<DartPattern>(code);
    EXPECT_EQ(parse_personality(pattern_word(pattern)), pattern);
  }
}

TEST(FightSummary, NumbersLine) {
  Tune tune = shipped_tune();
  const FightNumbers easy =
      evaluate_fight(tune, Difficulty::Easy, CatchLevel::Normal, DartPattern::Dart, false, Phases::Off);
  // Captures by reference, so each call sees the tuning as it is at that moment. The text is
  // returned by value and outlives the temporary summary.
  const auto numbers = [&] { return fight_summary(tune, {"\x1fwild/a", Rarity::Common, &easy, true}, nullptr)->numbers; };
  EXPECT_EQ(numbers(), "fill 3.6 · darts 4 · drain 5.5 · grace 100");
  tune.easy.fill = 0.96f;
  tune.easy.drain = 4.04f;
  // `easy` still holds 3.6 and 5.5, so these values can only come from the refresh. They are
  // rounded to one decimal and a trailing zero is dropped: 0.96 becomes 1 and 4.04 becomes 4.
  EXPECT_EQ(numbers(), "fill 1 · darts 4 · drain 4 · grace 100");  // refreshed first
}

TEST(FightSummary, SummaryFrostLineAndNumbers) {
  Tune tune = shipped_tune();
  const FightNumbers easy =
      evaluate_fight(tune, Difficulty::Easy, CatchLevel::Normal, DartPattern::Zigzag, false, Phases::Off);
  const FightSubject visitor{"\x1fwild/a", Rarity::Common, &easy, true};

  std::optional<FightSummary> summary = fight_summary(tune, visitor, nullptr);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->summary, "common zigzag");
  EXPECT_FALSE(summary->frost_line);
  EXPECT_EQ(summary->numbers, "fill 3.6 · darts 4 · drain 5.5 · grace 100");
  EXPECT_EQ(summary->grace, 100.0f);

  Catch current = new_catch("\x1fwild/a", easy);
  current.frost = 0.424f;
  current.darts_made = 3;
  // 0.424 is shown as 42%, and four darts less the three made leave one.
  EXPECT_EQ(fight_summary(tune, visitor, &current)->frost_line, "frost 42% · darts left 1");
  // The frost line belongs to the visitor whose key matches the current catch, so a different key
  // removes it.
  current.key = "\x1fwild/b";
  EXPECT_FALSE(fight_summary(tune, visitor, &current)->frost_line);

  // Without a rarity there is no summary at all.
  EXPECT_FALSE(fight_summary(tune, FightSubject{"\x1fwild/c", std::nullopt, &easy, true}, nullptr));
}

TEST(FightSummary, PersonalityAndFarDarts) {
  Tune tune = shipped_tune();
  const FightNumbers trout = set_up("trout", no_cap, {.profiles_mode = 1, .tuning_named = true}, tune);
  const FightSubject visitor{"\x1fwild/t", Rarity::Rare, &trout, true};
  EXPECT_EQ(fight_summary(tune, visitor, nullptr)->summary, "trout: 3 dart-swim-dart");
  // The record was made before this edit, so the added words follow from the tuning at the time of
  // the summary.
  tune.far.drain = 1.5f;
  EXPECT_EQ(fight_summary(tune, visitor, nullptr)->summary, "trout: 3 dart-swim-dart · far darts");
}

TEST(FightSummary, CollectsTheLabFishInOrder) {
  const Tune& tune = shipped_tune();
  const FightNumbers fight = set_up("kingfish", no_cap);
  const FightSubject visitors[] = {
      {"\x1fwild/1", Rarity::Common, &fight, true},
      {"\x1fwild/2", Rarity::Common, &fight, false},  // not a lab fish
      {"\x1fwild/3", std::nullopt, &fight, true},     // nothing to say
      {"\x1fwild/4", Rarity::Epic, &fight, true},
  };
  const std::vector<FightSummary> summaries = collect_fight_summaries(tune, visitors, nullptr);
  // Must hold before the entries are indexed below. The second and third visitors are left out,
  // and the other two keep their order.
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_EQ(summaries[0].summary, "common dart");
  EXPECT_EQ(summaries[1].summary, "epic dart");
}

}  // namespace
}  // namespace kelvane

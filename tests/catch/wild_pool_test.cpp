/*
 * Pins down how the wild pool is read and searched, and how visitors are drawn from it. The
 * reading and lookup tests compare results and exact error sentences. The drawing tests run
 * choose_visitor on a VisitorDraw, which carries the pool, the random streams and the memory of
 * legendaries that came. Each call can change that state, so the order of calls within a test
 * matters, and no draw is shared between tests. Fixed seeds make the counted shares repeat from
 * run to run.
 */
#include "catch/wild_pool.h"

#include <array>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "species/variants.h"
#include "species_slug.h"

namespace kelvane {
namespace {

TEST(WildPool, TheBuiltInPool) {
  const WildPool& pool = builtin_wild_pool();
  ASSERT_EQ(pool.size(), 104u);
  // Indexed by the enum's value; 31 + 44 + 15 + 8 + 6 = 104, the size above, so a species added or
  // moved to another tier has to be counted here too.
  std::array<std::size_t, rarity_count> tiers{};
  for (const WildSpecies& entry : pool) ++tiers[static_cast<std::size_t>(entry.rarity)];
  EXPECT_EQ(tiers, (std::array<std::size_t, rarity_count>{31, 44, 15, 8, 6}));
  EXPECT_EQ(pool.front(), (WildSpecies{species_of("kingfish"), Rarity::Common}));
  EXPECT_EQ(pool[1], (WildSpecies{species_of("trout"), Rarity::Rare}));
  EXPECT_EQ(pool.back(), (WildSpecies{species_of("southern-rock-lobster"), Rarity::Uncommon}));
  // With the pack's three, every fish species is either wild or owned from the start.
  EXPECT_EQ(pool.size() + load_builtin_packs().front().species.size(), zazirav_species);
  EXPECT_EQ(wild_rarity(species_of("napoleon-wrasse")), Rarity::Epic);
  EXPECT_EQ(wild_rarity(species_of("tuna")), std::nullopt);
}

TEST(WildPool, ReadsSpacedLines) {
  // One text holds the leeway the reader gives: a comment, a blank line, mixed spaces and tabs, a
  // carriage return, and a last line without a newline. No packs are passed, so tuna may be wild
  // here although the built-in pool has none.
  const Result<WildPool> pool = read_wild_pool("# c\n\n  wild \t koi   rare  \r\nwild tuna legendary", {});
  ASSERT_TRUE(pool) << pool.error().message;
  const WildPool expected{{species_of("koi"), Rarity::Rare}, {0, Rarity::Legendary}};
  EXPECT_EQ(*pool, expected);
}

TEST(WildPool, Refusals) {
  const std::vector<Pack> packs{{"base", "The first school", {0, 1, 2}}};
  const std::pair<const char*, const char*> cases[] = {
      {"wild koi", "line 1: not `wild SLUG TIER`"},
      {"# c\n\nwild koi rare extra", "line 3: not `wild SLUG TIER`"},
      {"tame koi rare", "line 1: not `wild SLUG TIER`"},
      {"wild zazirav rare", "line 1: no species zazirav"},
      {"wild Koi rare", "line 1: no species Koi"},
      {"wild koi Rare", "line 1: tier is common, uncommon, rare, epic or legendary"},
      {"wild koi rare\nwild koi epic", "line 2: koi named twice"},
      {"wild snapper rare",
       "line 1: snapper is in pack The first school: a species is wild or in a pack, never both"},
  };
  for (const auto& [text, message] : cases) {
    const Result<WildPool> pool = read_wild_pool(text, packs);
    ASSERT_FALSE(pool) << text;
    EXPECT_EQ(pool.error().message, message) << text;
  }
}

TEST(WildPool, FindsSpeciesByLooseNames) {
  for (const char* text : {"napoleon-wrasse", "Napoleon Wrasse", "napoleonwrasse", "NAPOLEON-WRASSE",
                           "Humphead wrasse", "humphead-WRASSE"}) {
    const Result<std::uint64_t> found = find_wild_species(text);
    ASSERT_TRUE(found) << text;
    EXPECT_EQ(*found, species_of("napoleon-wrasse")) << text;
  }
  // The query is quoted back escaped, so a newline in it cannot break the sentence, and cut: 200
  // letters give the first 80 and three dots. Tuna is a species but not a wild one, so it fails
  // like an unknown name.
  const std::pair<std::string, std::string> refused[] = {
      {"---", R"(no wild species "---" (a slug like napoleon-wrasse))"},
      {"", R"(no wild species "" (a slug like napoleon-wrasse))"},
      {"tuna", R"(no wild species "tuna" (a slug like napoleon-wrasse))"},
      {"say \"hi\"\\\n", R"(no wild species "say \"hi\"\\\n" (a slug like napoleon-wrasse))"},
      {std::string(200, 'x'), "no wild species \"" + std::string(80, 'x') + "...\" (a slug like napoleon-wrasse)"},
  };
  for (const auto& [text, message] : refused) {
    const Result<std::uint64_t> found = find_wild_species(text);
    ASSERT_FALSE(found) << text;
    EXPECT_EQ(found.error().message, message);
  }
}

// The second stream gets the complement of the seed, so the two never start equal.
VisitorDraw seeded_draw(std::uint64_t seed) {
  VisitorDraw draw;
  draw.pool = builtin_wild_pool();
  draw.stream_a = seed;
  draw.stream_b = ~seed;
  return draw;
}

// Tier shares over many draws, and the legendaries that came, in order.
struct DrawCounts {
  std::array<double, rarity_count> shares{};
  std::vector<std::uint64_t> legends;
};

// Takes the draw by reference so that the streams and the legendary memory carry over from one
// visitor to the next. An empty result, or a species outside the built-in pool, throws at value()
// and fails the test.
DrawCounts draw_many(VisitorDraw& draw, const VisitorRequest& request, std::size_t n) {
  DrawCounts counts;
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<std::uint64_t> s = choose_visitor(draw, request);
    const Rarity tier = wild_rarity(s.value()).value();
    counts.shares[static_cast<std::size_t>(tier)] += 1.0 / static_cast<double>(n);
    if (tier == Rarity::Legendary) counts.legends.push_back(*s);
  }
  return counts;
}

TEST(WildPool, DrawFollowsTheTierWeights) {
  constexpr std::size_t n = 200000;
  const std::pair<VisitorAsk, std::array<double, rarity_count>> cases[] = {
      {VisitorAsk::Any, {0.574, 0.250, 0.139, 0.034, 0.0021}},
      {VisitorAsk::Rarer, {0.391, 0.170, 0.284, 0.140, 0.014}},
  };
  for (const auto& [ask, expected] : cases) {
    VisitorDraw draw = seeded_draw(42);
    const DrawCounts counts = draw_many(draw, VisitorRequest{ask, {}}, n);
    for (std::size_t tier = 0; tier < rarity_count; ++tier) {
      // Four standard deviations of the count, and the rounding of the shares above.
      const double p = expected[tier];
      // For the legendary share of 0.0021 the tolerance is about 0.0004 + 0.0005 = 0.0009; for
      // 0.574 it is about 0.0049.
      EXPECT_NEAR(counts.shares[tier], p, 4.0 * std::sqrt(p * (1.0 - p) / n) + 0.0005) << tier;
    }
    // Legendaries take turns: each run of six brings all six.
    ASSERT_GE(counts.legends.size(), 12u);
    // Steps of six line up with the turns because each case starts from a fresh draw; an
    // unfinished run at the end is left out.
    for (std::size_t start = 0; start + 6 <= counts.legends.size(); start += 6) {
      const std::set<std::uint64_t> six(counts.legends.begin() + start, counts.legends.begin() + start + 6);
      EXPECT_EQ(six.size(), 6u) << start;
    }
  }
}

TEST(WildPool, LegendaryTurnsAndHabitatLists) {
  VisitorDraw draw;
  for (const WildSpecies& entry : builtin_wild_pool()) {
    // With only legendaries in the pool, each draw lands in that tier and the turn rule shows
    // without thousands of draws.
    if (entry.rarity == Rarity::Legendary) draw.pool.push_back(entry);
  }
  std::set<std::uint64_t> first;
  for (int i = 0; i < 6; ++i) first.insert(choose_visitor(draw, {}).value());
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(draw.legends_seen.size(), 6u);
  // The seventh clears the memory of all six and starts it again.
  const std::uint64_t seventh = choose_visitor(draw, {}).value();
  EXPECT_EQ(draw.legends_seen, std::vector<std::uint64_t>{seventh});

  // A list is filtered first, then the turn rule runs on what it left.
  const std::uint64_t sail = species_of("sailfish"), whale = species_of("whale-shark"), coelacanth = species_of("coelacanth");
  draw.legends_seen = {sail};
  // Koi is not in this pool and sailfish already came, so one candidate is left and chance plays
  // no part.
  EXPECT_EQ(choose_visitor(draw, {VisitorAsk::Species, {sail, whale, species_of("koi")}}), whale);
  EXPECT_EQ(draw.legends_seen, (std::vector<std::uint64_t>{sail, whale}));
  // Every listed one already came: only they leave the memory, and one of them comes again.
  draw.legends_seen = {coelacanth, whale, sail};
  // Whale shark leaves the middle of the memory and is added again at the end, so the order
  // changes too.
  EXPECT_EQ(choose_visitor(draw, {VisitorAsk::Species, {whale}}), whale);
  EXPECT_EQ(draw.legends_seen, (std::vector<std::uint64_t>{coelacanth, sail, whale}));
  // A list without a species of the drawn tier falls back to the whole tier.
  draw.legends_seen.clear();
  const std::optional<std::uint64_t> any = choose_visitor(draw, {VisitorAsk::Species, {species_of("koi")}});
  EXPECT_EQ(wild_rarity(any.value()), Rarity::Legendary);
}

TEST(WildPool, EmptyPoolDrawsNothing) {
  VisitorDraw draw;
  draw.stream_a = 7;
  EXPECT_EQ(choose_visitor(draw, {}), std::nullopt);
  // A draw that finds nothing must not use up a random number.
  EXPECT_EQ(draw.stream_a, 7u);
}

TEST(WildPool, Variants) {
  const std::uint64_t koi = species_of("koi");
  EXPECT_EQ(roll_variant(koi, 0.0f, false), Variant::Albino);
  EXPECT_EQ(roll_variant(koi, 1.0f / 561.0f, true), Variant::Albino);
  // This roll is about 0.001789, the one above about 0.001783: the odds are held between them.
  EXPECT_EQ(roll_variant(koi, 1.0f / 559.0f, false), Variant::Normal);
  EXPECT_EQ(roll_variant(koi, 0.99f, false), Variant::Normal);

  VisitorDraw draw = seeded_draw(9);
  draw.forced_variant = static_cast<std::uint8_t>(Variant::Shiny);
  EXPECT_EQ(visitor_entry(draw, koi), (VisitorEntry{koi, Variant::Shiny}));
  draw.forced_variant = no_forced_variant;
  // Read after the forced entry, so the comparison covers only the entry whose variant is left to
  // chance.
  const std::uint64_t before = draw.stream_b;
  visitor_entry(draw, koi);
  EXPECT_NE(draw.stream_b, before);
}

TEST(WildPool, LegendMemoryAsSlugs) {
  // Koi is wild but not legendary, nofish is no species and tuna is not wild: these are dropped
  // without an error, and the rest keep their saved order.
  const std::vector<std::string> saved{"sailfish", "koi", "nofish", "whale-shark", "tuna"};
  const std::vector<std::uint64_t> legends = legends_from_slugs(saved, builtin_wild_pool());
  EXPECT_EQ(legends, (std::vector<std::uint64_t>{species_of("sailfish"), species_of("whale-shark")}));
  EXPECT_EQ(species_slugs(legends), (std::vector<std::string>{"sailfish", "whale-shark"}));
}

}  // namespace
}  // namespace kelvane

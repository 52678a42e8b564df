/*
 * Exercises the fish facts from both ends: TOML text going through `read_facts`, and the built-in
 * table reached by `facts_table` and `find_fact`. The reader tests mostly start from the valid koi
 * entry that `entry` writes and change one or two keys, so a refusal can be put down to that
 * change; `read_error` then hands the message to a matcher. Wrong shapes and wrong contents are
 * tested apart, because their messages open differently. The built-in tests compare the table with
 * expected texts, word lists and totals, so a change to the data has to be matched here.
 */
#include "species/facts.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "species/species_table.h"

namespace kelvane {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The value is pasted as it stands, so a string must bring its own quotes. That is what lets a
// case put a number, a boolean or an array where the reader wants a string.
struct Key {
  std::string name;
  std::string value;  // TOML text of the value; empty drops the key
};

// One [[fish]] entry, valid unless `changes` breaks it: a change replaces a key's value, drops
// the key (empty value) or adds a key the entry does not have.
std::string entry(const std::vector<Key>& changes = {}) {
  std::vector<Key> keys = {
      {"slug", R"("koi")"},          {"latin", R"("Cyprinus rubrofuscus")"},
      {"size", R"("Up to 90 cm")"},  {"eats", R"("Plants and insects")"},
      {"lives", R"("Ponds")"},       {"zone", R"("shallows")"},
      {"habits", R"("Slow")"},       {"temper", R"("slow")"},
      {"status", R"("LC")"},         {"range", R"("East Asia")"},
      {"home", "[[100, 50, 140, 20]]"},
  };
  // Changes apply in order, so a later one for the same key wins. A key the entry lacks goes after
  // home, which leaves the line numbers of the others alone.
  for (const Key& change : changes) {
    auto at = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.name == change.name; });
    if (at == keys.end()) {
      keys.push_back(change);
    } else {
      // An empty value stays in the list here and is skipped when the text is written, which moves
      // the keys after it up one line.
      at->value = change.value;
    }
  }
  // The double brackets open a new element of the fish array, so joining two results gives a file
  // with two fish. A bare line added after a result still belongs to that same fish, which the
  // repeated latin case relies on.
  std::string text = "[[fish]]\n";
  for (const Key& key : keys) {
    if (!key.value.empty()) text += key.name + " = " + key.value + "\n";
  }
  return text;
}

// Gives the message of a text that must be refused. If the text is accepted, the failure is
// recorded and an empty string comes back, so `error()` is not called on a good result. EXPECT is
// used because ASSERT returns without a value and cannot stand in a function that returns a
// string.
std::string read_error(std::string_view text) {
  auto facts = read_facts(text);
  EXPECT_FALSE(facts.has_value()) << text;
  return facts ? std::string() : facts.error().message;
}

// The two entries differ in their words and in `fresh`, so a field left at a default or taken from
// the neighbouring entry would show. The size is asserted before the entries are indexed.
TEST(FactsTest, ReadsEveryFieldInFileOrder) {
  std::string text = "# a comment\n" + entry({{"fresh", "true"}}) +
                     entry({{"slug", R"("tuna")"},
                            {"latin", R"("Thunnus maccoyii")"},
                            {"zone", R"("open-ocean")"},
                            {"temper", R"("bold")"},
                            {"status", R"("EN")"},
                            {"home", "[[-180, -30, 180, -50], [100.5, -8, 125, -30, 99]]"}});
  auto facts = read_facts(text);
  ASSERT_TRUE(facts.has_value()) << facts.error().message;
  ASSERT_EQ(facts->size(), 2u);
  const Fact& koi = (*facts)[0];
  EXPECT_EQ(koi.slug, "koi");
  EXPECT_EQ(koi.latin, "Cyprinus rubrofuscus");
  EXPECT_EQ(koi.size, "Up to 90 cm");
  EXPECT_EQ(koi.eats, "Plants and insects");
  EXPECT_EQ(koi.lives, "Ponds");
  EXPECT_EQ(koi.habits, "Slow");
  EXPECT_EQ(koi.range, "East Asia");
  EXPECT_EQ(koi.zone, Zone::Shallows);
  EXPECT_EQ(koi.temper, Temper::Slow);
  EXPECT_EQ(koi.status, Fact::Status::LC);
  EXPECT_TRUE(koi.fresh);
  EXPECT_EQ(koi.home, (std::vector<Region>{{100, 50, 140, 20}}));
  const Fact& tuna = (*facts)[1];
  EXPECT_FALSE(tuna.fresh);  // absent reads as a sea fish
  EXPECT_EQ(tuna.zone, Zone::OpenOcean);
  EXPECT_EQ(tuna.temper, Temper::Bold);
  EXPECT_EQ(tuna.status, Fact::Status::EN);
  // A fifth number is ignored.
  EXPECT_EQ(tuna.home, (std::vector<Region>{{-180, -30, 180, -50}, {100.5f, -8, 125, -30}}));
}

// A word's place in its list must equal the number of its enumerator, so the lists pin the order
// of the enums as well as the spelling: "deep" is at index 4 and has to read as the zone numbered
// 4. Reordering an enum breaks this test even if the words still parse.
TEST(FactsTest, EveryWordReadsAsItsNumber) {
  const std::pair<std::string, std::vector<std::string>> words[] = {
      {"zone", {"surface", "shallows", "reef", "open-ocean", "deep"}},
      {"temper", {"bold", "skittish", "follower", "loner", "fierce", "slow"}},
      {"status", {"NE", "DD", "LC", "NT", "VU", "EN", "CR"}},
  };
  for (const auto& [key, list] : words) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto facts = read_facts(entry({{key, "\"" + list[i] + "\""}}));
      ASSERT_TRUE(facts.has_value()) << key << " " << list[i];
      const Fact& fact = facts->front();
      // Any key other than zone and temper is taken as status, so a new row in `words` needs its
      // own branch here.
      std::size_t number = key == "zone"     ? static_cast<std::size_t>(fact.zone)
                           : key == "temper" ? static_cast<std::size_t>(fact.temper)
                                             : static_cast<std::size_t>(fact.status);
      EXPECT_EQ(number, i) << list[i];
    }
  }
  // The card words are not always the TOML words: "open-ocean" loses its hyphen and "deep" gains
  // an article, while the temper shown here is the same in both.
  EXPECT_EQ(zone_card_words(Zone::OpenOcean), "open ocean");
  EXPECT_EQ(zone_card_words(Zone::Deep), "the deep");
  EXPECT_EQ(temper_word(Temper::Fierce), "fierce");
}

// These texts fail while being turned into facts, before the content of an entry is judged. Words
// are matched by exact case, so "Reef" and "lc" are refused.
TEST(FactsTest, TomlReaderRefusesBadShapes) {
  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {entry({{"colour", R"("gold")"}}), "unknown field `colour`, expected one of `slug`, `latin`"},
      {entry({{"latin", ""}}), "missing field `latin`"},
      {entry() + "latin = \"again\"\n", "TOML parse error at line 13"},
      {entry({{"zone", R"("Reef")"}}),
       "unknown variant `Reef`, expected one of `surface`, `shallows`, `reef`, `open-ocean`, `deep`"},
      {entry({{"status", R"("lc")"}}), "unknown variant `lc`, expected one of `NE`, `DD`, `LC`"},
      {entry({{"temper", R"("calm")"}}), "unknown variant `calm`, expected one of `bold`"},
      {entry({{"zone", "2"}}), "invalid type: integer `2`, expected enum Zone"},
      {entry({{"temper", "true"}}), "invalid type: boolean `true`, expected enum Temper"},
      {entry({{"status", "1.5"}}), "invalid type: floating point `1.5`, expected enum Status"},
      {entry({{"home", "[[10, 10, 20]]"}}), "invalid length 3, expected tuple struct Region with 4 elements"},
      {entry({{"home", "[{west = 1, north = 2, east = 3, south = 1}]"}}), "expected tuple struct Region"},
      {entry({{"home", R"([[10, "10", 20, 0]])"}}), "invalid type: string \"10\", expected f32"},
      {entry({{"fresh", R"("yes")"}}), "invalid type: string \"yes\", expected a boolean"},
      {entry({{"slug", "7"}}), "invalid type: integer `7`, expected a string"},
      {"fish = [\"koi\"]\n", "invalid type: string \"koi\", expected struct Fact"},
      {"fish = 3\n", "expected a sequence"},
      {"colour = 1\n", "unknown field `colour`, expected one of `fish`"},
      {"", "missing field `fish`"},
      {"[[fish]\n", "TOML parse error at line 1"},
  };
  for (const Case& c : cases) {
    // The expected text is looked for anywhere in the message, since the reader can put the
    // position in front of it.
    EXPECT_THAT(read_error(c.text), HasSubstr(c.says)) << c.text;
  }
  // The TOML reader's messages point at the place.
  EXPECT_THAT(read_error(entry({{"zone", R"("Reef")"}})), StartsWith("TOML parse error at line 7, column 8"));
}

// These entries have the right shape but bad contents, and the message opens with the slug so that
// the entry can be found. One fault is reported at a time: with both latin and range blank, latin
// is the one named.
TEST(FactsTest, EntryTestsNameTheFirstFault) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The two escaped bytes are valid UTF-8 for one accented letter, so the TOML itself is well
  // formed and the refusal comes from the plain ASCII test.
  const std::string non_ascii = "\"Schools in the caf\xC3\xA9\"";
  // The doubled backslashes in one habits case leave the escapes for the TOML reader, which turns
  // them into a wide space, a tab and a newline. Boxes run west, north, east, south and need some
  // width and height: [10, 0, 20, 0] has no height, and [180, 10, -180, 0] has no width because
  // both numbers are the same meridian. NaN needs its own case because every ordered comparison
  // with it is false.
  const Case cases[] = {
      {entry({{"slug", R"("snook")"}}), "snook: no such species"},
      // The species test comes before the repeat test.
      {entry({{"slug", R"("snook")"}}) + entry({{"slug", R"("snook")"}}), "snook: no such species"},
      {entry() + entry({{"latin", R"("Other")"}}), "koi: named twice"},
      {entry({{"habits", R"("   ")"}}), "koi: habits is empty or not plain ASCII"},
      {entry({{"habits", non_ascii}}), "koi: habits is empty or not plain ASCII"},
      {entry({{"habits", "\"\\u3000\\t\\n\""}}), "koi: habits is empty or not plain ASCII"},
      {entry({{"latin", R"("")"}, {"range", R"(" ")"}}), "koi: latin is empty or not plain ASCII"},
      {entry({{"size", R"("")"}}), "koi: size is empty or not plain ASCII"},
      {entry({{"eats", R"("")"}}), "koi: eats is empty or not plain ASCII"},
      {entry({{"lives", R"("")"}}), "koi: lives is empty or not plain ASCII"},
      {entry({{"range", non_ascii}}), "koi: range is empty or not plain ASCII"},
      {entry({{"home", "[]"}}), "koi: no home range"},
      {entry({{"home", "[[180, 10, -180, 0]]"}}),
       "koi: home box [180.0, 10.0, -180.0, 0.0] is not a box of west, north, east, south degrees"},
      {entry({{"home", "[[10, 10, 10, 0]]"}}), "koi: home box [10.0, 10.0, 10.0, 0.0] is not a box"},
      {entry({{"home", "[[10, 0, 20, 0]]"}}), "koi: home box [10.0, 0.0, 20.0, 0.0] is not a box"},
      {entry({{"home", "[[10, -5, 20, 5]]"}}), "koi: home box [10.0, -5.0, 20.0, 5.0] is not a box"},
      {entry({{"home", "[[10, 95, 20, 0]]"}}), "koi: home box [10.0, 95.0, 20.0, 0.0] is not a box"},
      {entry({{"home", "[[10, 10, 200, 0]]"}}),
       "koi: home box [10.0, 10.0, 200.0, 0.0] is not a box of west, north, east, south degrees"},
      {entry({{"home", "[[-181, 10, 20, 0]]"}}), "koi: home box [-181.0, 10.0, 20.0, 0.0] is not a box"},
      {entry({{"home", "[[10, 10, 20, -91]]"}}), "koi: home box [10.0, 10.0, 20.0, -91.0] is not a box"},
      {entry({{"home", "[[10, nan, 20, 0]]"}}), "koi: home box [10.0, NaN, 20.0, 0.0] is not a box"},
      // Later boxes are tested too, and decimals keep their digits.
      {entry({{"home", "[[100, 50, 140, 20], [1.5, 10, 3.25, 12]]"}}), "koi: home box [1.5, 10.0, 3.25, 12.0]"},
  };
  // Matching the start is enough, and lets several box cases stop before the fixed ending that two
  // others spell out in full.
  for (const Case& c : cases) {
    EXPECT_THAT(read_error(c.text), StartsWith(c.message)) << c.text;
  }
}

// The limits themselves are allowed: 180 degrees either way and 90 north to 90 south. A box may
// also have an east number below its west one, which means it crosses the 180 degree meridian.
TEST(FactsTest, AcceptsZaziravAndBoxesOverTheMeridian) {
  auto facts = read_facts(entry({{"slug", R"("zazirav")"},
                                 {"home", "[[-180, 30, 180, -30], [165, -10, -178, -22], [-180, 90, 180, -90]]"}}));
  ASSERT_TRUE(facts.has_value()) << facts.error().message;
  EXPECT_EQ(facts->front().slug, "zazirav");
  EXPECT_FLOAT_EQ((Region{-180, 30, 180, -30}.width()), 360.0f);
  // From 165 to -178 is -343, and adding a full turn of 360 gives 17. The box above already has
  // east greater than west, so it stays at 360 and is not folded to 0.
  EXPECT_FLOAT_EQ((Region{165, -10, -178, -22}.width()), 17.0f);
  EXPECT_FLOAT_EQ((Region{180, 10, -180, 0}.width()), 0.0f);
}

// An empty list is a valid file, unlike a file with no fish key at all, which is refused as a
// missing field.
TEST(FactsTest, EmptyFishListReadsAsNoFacts) {
  auto facts = read_facts("fish = []\n");
  ASSERT_TRUE(facts.has_value());
  EXPECT_TRUE(facts->empty());
}

// Lookup is by exact slug, capitals included, and a miss gives a null pointer. The slug zazirav is
// accepted by the reader yet has no built-in entry, so a caller going through the species must
// expect null for it.
TEST(FactsTest, FindFactLooksUpTheBuiltInTable) {
  const Fact* barramundi = find_fact("barramundi");
  ASSERT_NE(barramundi, nullptr);
  EXPECT_EQ(barramundi->latin, "Lates calcarifer");
  EXPECT_EQ(find_fact("zazirav"), nullptr);
  EXPECT_EQ(find_fact("snook"), nullptr);
  EXPECT_EQ(find_fact("Barramundi"), nullptr);
}

TEST(FactsTest, BuiltInTelltaleEntriesAreAsGiven) {
  const Fact* barramundi = find_fact("barramundi");
  const Fact* trout = find_fact("trout");
  const Fact* coral_trout = find_fact("coral-trout");
  // All three pointers are tested first, since the checks below read through them and a null would
  // crash the run instead of failing the test.
  ASSERT_TRUE(barramundi && trout && coral_trout);
  EXPECT_EQ(barramundi->size,
            "Up to 200 cm total length, usually 150 cm; up to 60 kg (unverified here: one source says about 120 cm "
            "in Australia)");
  EXPECT_EQ(barramundi->eats, "Fish and crustaceans; young fish also eat insects");
  EXPECT_EQ(barramundi->lives,
            "Coastal waters, estuaries, lagoons and rivers, fresh to salt; likes logs and rock ledges");
  EXPECT_EQ(barramundi->habits, "Moves between rivers and the sea; most start as males and turn female later in life");
  EXPECT_EQ(barramundi->range,
            "Indo-West Pacific from the Persian Gulf to China, Taiwan and southern Japan, south to southern Papua New "
            "Guinea and northern Australia");
  EXPECT_EQ(barramundi->home,
            (std::vector<Region>{{48, 30, 98, 5}, {98, 35, 125, -9}, {125, 32, 135, -9}, {114, -10, 155, -26}}));
  // The flag does not follow from the habitat text: this fish also lives in fresh water and is not
  // marked fresh, while the trout below is, though some go to sea.
  EXPECT_FALSE(barramundi->fresh);

  EXPECT_EQ(trout->latin, "Oncorhynchus mykiss");
  EXPECT_EQ(trout->size, "Up to 123 cm total length, usually 60 cm");
  EXPECT_EQ(trout->eats, "Aquatic and land insects, other invertebrates and small fish; at sea fish and squid");
  EXPECT_EQ(trout->lives,
            "Clear, cold headwaters, creeks, rivers and lakes; sea-run fish use estuaries and coast, 0 to 200 m");
  EXPECT_EQ(trout->habits, "Short spawning migrations; some fish (steelhead) go to sea and return to spawn");
  EXPECT_EQ(trout->range,
            "Pacific slope of North America from the Kuskokwim River in Alaska to the Otay River in California, and "
            "Kamchatka; introduced elsewhere");
  EXPECT_EQ(trout->home, (std::vector<Region>{
                             {-165, 64, -140, 55}, {-135, 56, -110, 42}, {-125, 42, -114, 32}, {155, 62, 165, 51}}));
  EXPECT_TRUE(trout->fresh);

  EXPECT_EQ(coral_trout->latin, "Plectropomus leopardus");
  EXPECT_EQ(coral_trout->size, "Up to 120 cm standard length, usually 35 cm");
  EXPECT_EQ(coral_trout->eats, "Mostly fish; young fish eat small fish, crustaceans and squid");
  EXPECT_EQ(coral_trout->lives, "Coral-rich lagoons and mid-shelf reefs, 3 to 100 m");
  EXPECT_EQ(coral_trout->habits,
            "Lives alone and rests under ledges at night; groups gather to spawn around the new moon");
  EXPECT_EQ(coral_trout->range,
            "Western Pacific from Western Australia to the Caroline Islands and Fiji, and from southern Japan to "
            "Queensland");
  // The boxes are compared in order as well as by value. The last one crosses the 180 degree
  // meridian and is 17 degrees wide.
  EXPECT_EQ(coral_trout->home, (std::vector<Region>{
                                   {113, -12, 154, -28}, {120, 33, 135, 18}, {122, 15, 165, -12}, {165, -10, -178, -22}}));
  EXPECT_EQ(coral_trout->zone, Zone::Reef);
  EXPECT_EQ(coral_trout->temper, Temper::Loner);
  EXPECT_EQ(coral_trout->status, Fact::Status::LC);
}

// The named lists of the built-in data; every fish not named in a list has the list's default.
std::set<std::string> names(std::string_view list) {
  std::set<std::string> out;
  std::size_t start = 0;
  // Splits at spaces. For "koi trout" the first pass takes 0 to 3 and moves to 4; the second finds
  // no space, takes the rest up to 9 and moves to 10, which ends the loop. Lists written as
  // several joined literals need a space at each join, or two slugs would run together.
  while (start < list.size()) {
    std::size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    // Two spaces in a row give an empty piece, which is dropped here.
    if (end > start) out.emplace(list.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Fish missing from the lists are expected to be reef fish, followers, of status LC and not fresh.
// Moving a fish to or from one of these defaults means editing a list and the total at the end.
TEST(FactsTest, BuiltInListsMatchTheDesign) {
  const std::map<Zone, std::set<std::string>> zones = {
      {Zone::Surface,
       names("mahi-mahi sea-mullet flying-fish atlantic-bonito spanish-mackerel australian-herring mackerel")},
      {Zone::Shallows,
       names("australian-salmon barramundi dusky-flathead atlantic-salmon king-george-whiting john-dory murray-cod "
             "betta atlantic-cod boesemans-rainbowfish cardinal-tetra discus european-seabass freshwater-angelfish "
             "golden-perch goldfish guppy largemouth-bass luderick red-mullet sand-whiting tailor tiger-barb "
             "yellowfin-bream zebra-danio koi trout neon-tetra")},
      {Zone::OpenOcean,
       names("great-white-shark ocean-sunfish sailfish whale-shark yellowfin-tuna blue-marlin albacore "
             "atlantic-bluefin-tuna opah pilotfish remora skipjack-tuna wahoo swordfish tuna scalloped-hammerhead")},
      {Zone::Deep,
       names("lanternfish anglerfish coelacanth black-dragonfish black-scabbardfish fangtooth hatchetfish "
             "orange-roughy viperfish")},
  };
  const std::map<Temper, std::set<std::string>> tempers = {
      {Temper::Bold,
       names("barramundi emperor-angelfish threadfin-butterflyfish yellowfin-tuna atlantic-salmon "
             "picasso-triggerfish harlequin-tuskfish betta achilles-tang bluestreak-cleaner-wrasse powder-blue-tang "
             "albacore atlantic-bluefin-tuna european-seabass guppy largemouth-bass yellowfin-bream kingfish trout "
             "tuna blacktip-reef-shark")},
      {Temper::Skittish,
       names("blue-tang bumphead-parrotfish clownfish flying-fish mandarinfish bicolor-angelfish clarks-anemonefish "
             "coral-beauty flame-angelfish royal-gramma sixline-wrasse hatchetfish")},
      {Temper::Loner,
       names("coral-trout dusky-flathead moorish-idol napoleon-wrasse yellow-tang john-dory murray-cod "
             "copperband-butterflyfish firefish longnose-hawkfish orchid-dottyback black-scabbardfish cobia opah "
             "golden-perch red-mullet green-moray")},
      {Temper::Fierce,
       names("giant-trevally great-barracuda great-white-shark sailfish blue-marlin black-dragonfish viperfish wahoo "
             "swordfish tailor tiger-barb")},
      {Temper::Slow,
       names("leafy-sea-dragon lionfish ocean-sunfish whale-shark yellow-boxfish anglerfish coelacanth "
             "regal-angelfish orange-roughy discus freshwater-angelfish goldfish koi whitetip-reef-shark nurse-shark "
             "southern-rock-lobster")},
  };
  const std::map<Fact::Status, std::set<std::string>> statuses = {
      {Fact::Status::NE,
       names("australian-salmon dusky-flathead king-george-whiting orange-roughy australian-herring luderick")},
      {Fact::Status::DD, names("john-dory")},
      {Fact::Status::NT, names("atlantic-salmon swordfish european-seabass")},
      {Fact::Status::VU,
       names("bumphead-parrotfish great-white-shark ocean-sunfish sailfish blue-marlin betta atlantic-cod tailor "
             "blacktip-reef-shark whitetip-reef-shark nurse-shark")},
      {Fact::Status::EN, names("napoleon-wrasse whale-shark boesemans-rainbowfish tuna")},
      {Fact::Status::CR, names("coelacanth scalloped-hammerhead")},
  };
  const std::set<std::string> fresh =
      names("murray-cod betta boesemans-rainbowfish cardinal-tetra discus freshwater-angelfish golden-perch goldfish "
            "guppy largemouth-bass tiger-barb zebra-danio koi trout neon-tetra");

  // Gives the value whose list holds the slug, or the fallback. The maps are walked in enum order,
  // so a slug put in two lists takes the lower value. The fallback must have the same type as the
  // map's key, because a lambda without a stated return type can return one type only.
  auto listed = [](const auto& lists, const std::string& slug, auto fallback) {
    for (const auto& [value, slugs] : lists) {
      if (slugs.contains(slug)) return value;
    }
    return fallback;
  };
  std::span<const Fact> facts = facts_table();
  ASSERT_EQ(facts.size(), 107u);
  std::map<Zone, int> zone_counts;
  std::map<Temper, int> temper_counts;
  std::map<Fact::Status, int> status_counts;
  // The loop stops before zazirav, which has no built-in fact, so the null check below holds for
  // the species it visits.
  for (std::size_t index = 0; index < zazirav_species; ++index) {
    std::string slug(species(index).slug);
    const Fact* fact = find_fact(slug);
    ASSERT_NE(fact, nullptr) << slug;
    EXPECT_EQ(fact->zone, listed(zones, slug, Zone::Reef)) << slug;
    EXPECT_EQ(fact->temper, listed(tempers, slug, Temper::Follower)) << slug;
    EXPECT_EQ(fact->status, listed(statuses, slug, Fact::Status::LC)) << slug;
    EXPECT_EQ(fact->fresh, fresh.contains(slug)) << slug;
    // A fish added to the fresh list has to be in the shallows list too, or this fails.
    if (fact->fresh) {
      EXPECT_EQ(fact->zone, Zone::Shallows) << slug;
    }
    ++zone_counts[fact->zone];
    ++temper_counts[fact->temper];
    ++status_counts[fact->status];
  }
  // The totals are what the lists leave of 107 fish: 60 slugs have a listed zone, leaving 47; 77
  // have a listed temper, leaving 30; 27 have a listed status, leaving 80. They also catch a
  // listed slug that matches no fish, which the comparison fish by fish would pass over if the
  // real one had the default.
  EXPECT_EQ(zone_counts[Zone::Reef], 47);
  EXPECT_EQ(temper_counts[Temper::Follower], 30);
  EXPECT_EQ(status_counts[Fact::Status::LC], 80);
}

TEST(FactsTest, BuiltInTextsAreShortPlainAscii) {
  for (const Fact& fact : facts_table()) {
    // Each number is the greatest length allowed for that text, itself included, so a latin name
    // of 27 characters passes and one of 28 fails.
    const std::pair<const std::string*, std::size_t> texts[] = {{&fact.latin, 27}, {&fact.size, 115},
                                                                {&fact.eats, 102}, {&fact.lives, 104},
                                                                {&fact.habits, 148}, {&fact.range, 173}};
    for (const auto& [text, longest] : texts) {
      EXPECT_LE(text->size(), longest) << fact.slug << ": " << *text;
      // Tabs, line breaks and the delete character are refused along with bytes outside ASCII.
      // Such a byte fails whether `char` is signed or not: it is either negative, and so below
      // 0x20, or at least 0x80.
      EXPECT_TRUE(std::all_of(text->begin(), text->end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
          << fact.slug << ": " << *text;
    }
    EXPECT_GE(fact.home.size(), 1u) << fact.slug;
    EXPECT_LE(fact.home.size(), 13u) << fact.slug;
  }
}

}  // namespace
}  // namespace kelvane

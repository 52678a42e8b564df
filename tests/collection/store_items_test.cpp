/*
 * Checks the path from the table of store numbers to the item definitions written as JSON. The
 * table's lines are read leniently, then joined with the wild pool, which fixes the order and
 * refuses missing or shared numbers. The joined entries, the variants and the tier weights give
 * whole-number drop weights and the item document, whose ids are built from the store numbers.
 * Most tests pin the built-in data, so a change to the pool or the table changes their totals; the
 * others pass in small tables of their own.
 */
#include "collection/store_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "base/assets.h"
#include "json_fields.h"

namespace kelvane {
namespace {

std::uint64_t S(std::string_view slug) { return *find_species(slug); }

TEST(StoreNumberLines, LenientLineByLine) {
  struct Case {
    std::string text;
    std::vector<StoreNumber> pairs;
  };
  // A line that gives no pair is dropped without stopping the lines after it. Repeated slugs are
  // all kept here, in order; choosing between them is left to the join.
  const std::vector<Case> cases{
      {"koi 7\n", {{"koi", 7}}},
      {"koi  7\n", {{"koi", 7}}},        // the number is trimmed
      {"koi 7  \n", {{"koi", 7}}},
      {"koi 7\r\n", {{"koi", 7}}},       // a carriage return goes with its line end
      {"koi +7", {{"koi", 7}}},
      {"koi 4294967295\n", {{"koi", 4294967295u}}},
      {" koi 7\n", {}},                  // a leading space: an empty slug, and "koi 7" is no number
      {" 7\n", {{"", 7}}},               // an empty slug, which names no species
      {"koi\t7\n", {}},                  // no space
      {"koi\n", {}},
      {"koi seven\n", {}},
      {"koi -7\n", {}},
      {"koi +\n", {}},
      {"koi 4294967296\n", {}},
      {"# koi 7\n\n   \n\xE3\x80\x80\nkoi 8\n", {{"koi", 8}}},
      {"koi 7\nkoi 8\ntrout 9", {{"koi", 7}, {"koi", 8}, {"trout", 9}}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_store_number_lines(c.text), c.pairs) << c.text;
}

// The order matters: results are expected in this order whatever the table's. Two species share
// the rare tier.
const WildPool three{{S("koi"), Rarity::Common}, {S("trout"), Rarity::Rare}, {S("opah"), Rarity::Rare}};

TEST(StoreNumbers, JoinedInPoolOrderWhateverTheTableOrder) {
  const std::vector<StoreEntry> want{{S("koi"), Rarity::Common, 3}, {S("trout"), Rarity::Rare, 1},
                                     {S("opah"), Rarity::Rare, 2}};
  // In the last table tuna is outside the pool and is passed over, the second koi line loses to
  // the first, and the unreadable one changes nothing.
  for (std::string_view table : {"trout 1\nopah 2\nkoi 3\n", "koi 3\nopah 2\ntrout 1\n",
                                 "tuna 9\nkoi 3\nkoi 4\nopah 2\ntrout 1\nkoi x\n"}) {
    auto got = join_store_numbers(table, three);
    ASSERT_TRUE(got) << got.error().message;
    EXPECT_EQ(*got, want) << table;
  }
}

TEST(StoreNumbers, AMissingNumberOrOneNumberForTwoSlugsIsRefused) {
  struct Case {
    std::string_view table;
    std::string message;
  };
  // A number that does not parse leaves its slug without one, so trout -1 reads as missing. Tuna
  // is not in the pool but still claims its number, and the two slugs are named in table order.
  for (const Case& c : std::vector<Case>{
           {"koi 3\nopah 2\n", "steam/items.txt has no number for trout: add it at the end"},
           {"koi 3\nopah 2\ntrout -1\n", "steam/items.txt has no number for trout: add it at the end"},
           {"koi 3\nopah 2\ntrout 1\ntuna 2\n", "steam/items.txt gives the number 2 to both opah and tuna"},
           {"tuna 1\nkoi 3\nopah 2\ntrout 1\n", "steam/items.txt gives the number 1 to both tuna and trout"}}) {
    auto got = join_store_numbers(c.table, three);
    ASSERT_FALSE(got) << c.table;
    EXPECT_EQ(got.error().message, c.message);
  }
  // A slug given again keeps its first number, so the later line claims nothing, wherever the
  // number's first owner stands.
  for (std::string_view table : {"koi 3\nopah 2\ntrout 1\nkoi 1\n", "koi 1\ntrout 2\ntrout 1\nopah 3\n"}) {
    auto got = join_store_numbers(table, three);
    ASSERT_TRUE(got) << table << ": " << got.error().message;
  }
  // Index 1 is trout by pool order. It keeps 2 from its first line, and the 1 on its second does
  // not clash with koi.
  EXPECT_EQ(join_store_numbers("koi 1\ntrout 2\ntrout 1\nopah 3\n", three)->at(1).number, 2u);  // trout
}

TEST(StoreNumbers, BuiltInTableNumbersEveryWildSpeciesOnce) {
  const std::vector<StoreEntry> entries = store_numbers();
  ASSERT_EQ(entries.size(), 104u);
  EXPECT_EQ(entries.front(), (StoreEntry{S("kingfish"), Rarity::Common, 1}));
  EXPECT_EQ(entries[20], (StoreEntry{S("whale-shark"), Rarity::Legendary, 21}));
  EXPECT_EQ(entries.back(), (StoreEntry{S("southern-rock-lobster"), Rarity::Uncommon, 104}));
  // Numbers run from 1 without gaps in pool order, which the id checks below build on.
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].number, i + 1);
  EXPECT_TRUE(find_asset(store_numbers_asset)->ends_with("southern-rock-lobster 104\n"));
}

TEST(DropWeights, BuiltInTiersAndVariants) {
  const std::vector<DropWeight> drops = drop_weights();
  ASSERT_EQ(drops.size(), 208u);
  // L = lcm(31, 44, 15, 8, 6) = 40920 and D = 560 (albino only).
  constexpr std::array<std::uint64_t, 5> per_tier{31, 44, 15, 8, 6};
  std::array<std::uint64_t, 5> tier_sum{};
  for (std::size_t i = 0; i < drops.size(); i += 2) {
    const DropWeight& plain = drops[i];
    const DropWeight& albino = drops[i + 1];
    const std::size_t t = static_cast<std::size_t>(plain.tier);
    // A legendary species gets 40920 / 6 = 6820 parts of its tier, and each part is split 559 to 1
    // between plain and albino.
    const std::uint64_t g = 40920 / per_tier[t];
    EXPECT_EQ(plain.kind, 0);
    EXPECT_EQ(albino.kind, 1);
    EXPECT_EQ(albino.species, plain.species);
    EXPECT_EQ(plain.weight, tier_weights[t] * g * 559);
    EXPECT_EQ(albino.weight, tier_weights[t] * g * 1);
    tier_sum[t] += plain.weight + albino.weight;
  }
  // The number of species cancels out here, so a tier's chance depends on its weight alone and not
  // on how many fish share it.
  for (std::size_t t = 0; t < 5; ++t) EXPECT_EQ(tier_sum[t], tier_weights[t] * 40920 * 560);
}

// Collects the ids in document order. The items have to be the document's second member, and an id
// has to be held as an unsigned 64-bit number, or std::get throws.
std::vector<std::uint64_t> item_ids(const JsonValue& doc) {
  std::vector<std::uint64_t> ids;
  const auto& members = std::get<std::vector<JsonMember>>(doc.value);
  for (const JsonValue& item : std::get<std::vector<JsonValue>>(members[1].value.value)) {
    for (const JsonMember& m : std::get<std::vector<JsonMember>>(item.value))
      if (m.key == "itemdefid") ids.push_back(std::get<std::uint64_t>(m.value.value));
  }
  return ids;
}

TEST(ItemDefs, BuiltInIdOrder) {
  const std::vector<std::uint64_t> ids = item_ids(print_itemdefs(480));
  // One visitor item, 5 tiers, 104 species, and 4 for each species (plain and albino, each spotted
  // and caught): 1 + 5 + 104 + 416 = 526.
  ASSERT_EQ(ids.size(), 526u);
  const std::vector<std::uint64_t> head{1, 10, 11, 12, 13, 14, 190, 290, 390};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), ids.begin()));
  // A species item is its store number times 100 plus 90, so number 104 gives 10490. It is the
  // last of its group, and the fish items start right after it at index 110.
  EXPECT_EQ(ids[6 + 103], 10490u);
  const std::vector<std::uint64_t> fish{101, 102, 111, 112, 201, 202, 211, 212};
  EXPECT_TRUE(std::equal(fish.begin(), fish.end(), ids.begin() + 110));
  EXPECT_EQ(ids.back(), 10412u);
  for (std::size_t i = 6; i < ids.size(); ++i) {
    // 1 and 2 are the plain fish, spotted and caught; 11 and 12 are the albino in the same way; 90
    // is the species item.
    const std::uint64_t tail = ids[i] % 100;
    EXPECT_TRUE(tail == 1 || tail == 2 || tail == 11 || tail == 12 || tail == 90) << ids[i];
  }
}

// The writer's bytes against nlohmann's own pretty printer (two spaces, keys in std::map order).
TEST(ItemDefs, WholeDocumentAsAnIndependentPrettyPrinterWritesIt) {
  // The smallest and the largest 32-bit app numbers must come through unchanged.
  for (std::uint32_t app : {0u, 480u, 4294967295u}) {
    const std::string text = pretty_json(print_itemdefs(app));
    const test::JsonFields parsed(text);
    EXPECT_EQ(text, parsed.indented("").value_or("") + "\n");
    EXPECT_EQ(parsed.number("/appid"), app);
    EXPECT_EQ(parsed.size("/items"), 526u);
  }
}

test::JsonFields document(const DropTables& tables) {
  return test::JsonFields(pretty_json(print_itemdefs(tables, 480)));
}

TEST(ItemDefs, BuiltInItemsOfEachKind) {
  const test::JsonFields items(pretty_json(print_itemdefs(480)));
  // The weights add up to 1920, so a common visitor has 1103 / 1920 = 57.45%, the share the odds
  // table prints.
  EXPECT_EQ(items.text("/items/0/bundle"), "10x1103;11x480;12x267;13x66;14x4");
  EXPECT_EQ(items.at("/items/0/drop_interval"), "15");
  EXPECT_EQ(items.text("/items/2/name"), "A uncommon visitor");
  EXPECT_EQ(items.text("/items/6/bundle"), "101x559;111x1");
  EXPECT_EQ(items.text("/items/6/name"), "A visiting yellowtail kingfish");
  const std::string spotted = "/items/112/", caught = "/items/113/";  // the albino kingfish
  EXPECT_EQ(items.text(spotted + "name"), "Albino yellowtail kingfish (spotted)");
  EXPECT_EQ(items.text(spotted + "display_type"), "Spotted common fish");
  EXPECT_EQ(items.at(spotted + "tradable"), "false");
  // The caught fish, 112, is got in exchange for the spotted one, 111.
  EXPECT_EQ(items.text(caught + "exchange"), "111");
  EXPECT_EQ(items.at(caught + "itemdefid"), "112");
  EXPECT_EQ(items.text(caught + "name"), "Albino yellowtail kingfish");
  EXPECT_EQ(items.text(caught + "description"), "Caught in Kelvane: a common visitor.");
  EXPECT_EQ(items.at(caught + "marketable"), "true");
}

TEST(ItemDefs, TierColoursAreTheDepthPalettes) {
  const std::vector<std::string> want{"d8f3f0", "82eab0", "6fb8ff", "d09fff", "ffb36b"};
  for (std::size_t t = 0; t < 5; ++t) EXPECT_EQ(tier_colour_text(static_cast<Rarity>(t)), want[t]);
}

TEST(FishLabel, CapitalFirstLetterOnly) {
  // The kind picks the word in front, 0 being none. When there is one it takes the capital and
  // yellowtail goes back to a small letter, but Atlantic keeps its own.
  EXPECT_EQ(fish_label(S("kingfish"), 0), "Yellowtail kingfish");
  EXPECT_EQ(fish_label(S("kingfish"), 1), "Albino yellowtail kingfish");
  EXPECT_EQ(fish_label(S("atlantic-salmon"), 1), "Albino Atlantic salmon");
  EXPECT_EQ(fish_label(S("koi"), 5), "Shiny koi");
  EXPECT_EQ(fish_label(S("atlantic-salmon"), 0), "Atlantic salmon");
}

// Changed tables: no legendary species, and albino limited to one species.
TEST(ItemDefs, ATierWithoutSpeciesAndASpeciesWithoutVariants) {
  // The variant's span merely points at this array, so the array must outlive the tables built
  // from it.
  static constexpr std::array<std::string_view, 1> only_koi{"koi"};
  std::vector<VariantInfo> variants(variant_table().begin(), variant_table().end());
  for (VariantInfo& v : variants)
    if (v.variant == Variant::Albino) v.species = std::span<const std::string_view>(only_koi);
  const std::vector<StoreEntry> entries{{S("koi"), Rarity::Common, 3}, {S("trout"), Rarity::Rare, 1},
                                        {S("opah"), Rarity::Rare, 2}};
  const DropTables tables{entries, variants, tier_weights};

  const std::vector<DropWeight> drops = drop_weights(tables);
  // L = lcm(1, 2) = 2, D = 560: koi 1103 x 2 shared 559 : 1, each rare species 267 x 1 x 560.
  const std::vector<DropWeight> want{{S("koi"), Rarity::Common, 1103 * 2 * 559, 3, 0},
                                     {S("koi"), Rarity::Common, 1103 * 2 * 1, 3, 1},
                                     {S("trout"), Rarity::Rare, 267 * 560, 1, 0},
                                     {S("opah"), Rarity::Rare, 267 * 560, 2, 0}};
  EXPECT_EQ(drops, want);

  const test::JsonFields items = document(tables);
  // One visitor item, 2 tiers with species, 3 species, and a spotted and a caught item for each of
  // the 4 rows above: 14.
  ASSERT_EQ(items.size("/items"), 1u + 2 + 3 + 2 * 4);
  EXPECT_EQ(items.text("/items/0/bundle"), "10x1103;12x267");
  // Tier ids do not close up when a tier is empty: rare stays 12 although it is the second tier
  // item.
  EXPECT_EQ(items.at("/items/1/itemdefid"), "10");
  EXPECT_EQ(items.at("/items/2/itemdefid"), "12");
  EXPECT_EQ(items.text("/items/2/bundle"), "190x1;290x1");
  EXPECT_EQ(items.text("/items/3/bundle"), "301x559;311x1");
  EXPECT_EQ(items.text("/items/4/bundle"), "101x1");
  // Fish items follow the pool, not the store numbers: koi, number 3, fills indexes 6 to 9, then
  // trout has 10 and 11, and opah 12 and 13.
  EXPECT_EQ(items.at("/items/10/itemdefid"), "101");
  EXPECT_EQ(items.at("/items/13/itemdefid"), "202");
}

}  // namespace
}  // namespace kelvane

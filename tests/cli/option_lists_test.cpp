/*
 * Calls the list parsers behind several command-line options directly, without building a command
 * line, and checks both the values they return and the exact words of a refusal. A good list comes
 * back in the order given, while one bad piece refuses the whole list and the message names that
 * piece. The species tests look up indexes with find_species first and hand the parsers a small
 * pool made from them, so the results don't depend on which species the real pool holds.
 */
#include "cli/option_lists.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(OptionLists, Variants) {
  EXPECT_EQ(*parse_variant_list("albino,albino"), (std::vector<Variant>{Variant::Albino, Variant::Albino}));
  // An empty piece is refused like any unknown word: "albino," splits into albino and an empty
  // string, so the message shows nothing between --variant and the colon.
  for (const auto& [value, message] : std::vector<std::pair<const char*, const char*>>{
           {"Albino", "--variant Albino: not a variant visitors come as (variant)"},
           {"albino,", "--variant : not a variant visitors come as (variant)"},
           {"albino,shiny", "--variant shiny: not a variant visitors come as (variant)"},
           {"", "--variant : not a variant visitors come as (variant)"}}) {
    EXPECT_EQ(parse_variant_list(value).error().message, message) << value;
  }
}

TEST(OptionLists, PointerPath) {
  EXPECT_EQ(*parse_timed_list("40,660"), (std::vector<PointerStep>{{0, false, 40, 660}}));
  // Spaces around the numbers and the @ are dropped. A PointerStep holds its time first, then the
  // off flag, then X and Y; an off step carries 0,0.
  EXPECT_EQ(*parse_timed_list(" 40 , 660 @ 2.5 ;off@6"),
            (std::vector<PointerStep>{{2.5, false, 40, 660}, {6, true, 0, 0}}));
  EXPECT_EQ(*parse_timed_list("off"), (std::vector<PointerStep>{{0, true, 0, 0}}));
  // A closing semicolon leaves an empty step, and off@ has no time after the @; both fail although
  // 40,660 and off alone are accepted.
  for (const char* bad : {"", "40,660;", "40", "off@", "40,660@x", "Off@1", "40,660,1"}) {
    EXPECT_FALSE(parse_timed_list(bad)) << bad;
  }
}

TEST(OptionLists, PlaceList) {
  Result<std::vector<MenuStep>> steps = parse_place_list("collection/dive,page:2,back");
  ASSERT_TRUE(steps);
  EXPECT_EQ(steps->size(), 3u);
  EXPECT_EQ(parse_place_list("back,lab/dive").error().message, "--steps lab/dive: no such sub-tab");
}

TEST(OptionLists, PickChips) {
  const std::pair<const char*, PickChip> chips[] = {
      {"surface", PickChip::Surface},       {"shallows", PickChip::Shallows},
      {"reef", PickChip::Reef},             {"open ocean", PickChip::OpenOcean},
      {"open", PickChip::OpenOcean},        {"the deep", PickChip::TheDeep},
      {"deep", PickChip::TheDeep},          {"sea", PickChip::Sea},
      {"fresh water", PickChip::FreshWater}, {"fresh", PickChip::FreshWater},
      {"common", PickChip::Common},         {"uncommon", PickChip::Uncommon},
      {"rare", PickChip::Rare},             {"epic", PickChip::Epic},
      {"legendary", PickChip::Legendary},   {"in the Aquarium", PickChip::InAquarium},
      {"in", PickChip::InAquarium},         {"left out", PickChip::LeftOut},
      {"out", PickChip::LeftOut},
  };
  for (const auto& [text, chip] : chips) EXPECT_EQ(read_pick_chip(text), chip) << text;
  // The short forms are fixed words, not partial matches: deep stands for the deep, but ocean
  // doesn't stand for open ocean. Case and spaces count.
  for (const char* none : {"Deep", "ocean", "in the aquarium", " reef", ""}) {
    EXPECT_EQ(read_pick_chip(none), std::nullopt) << none;
  }
}

TEST(OptionLists, CaughtAndSeenNamesAreWildSpecies) {
  const std::size_t koi = *find_species("koi");
  const std::size_t tuna = *find_species("tuna");
  const std::vector<std::size_t> pool{koi, tuna};

  EXPECT_EQ(wild_species("tuna", pool), tuna);
  EXPECT_EQ(wild_species("snapper", pool), std::nullopt);
  EXPECT_EQ(wild_species("Tuna", pool), std::nullopt);

  const std::vector<std::string> caught{"tuna", "koi"};
  EXPECT_EQ(*parse_caught_list(caught, pool), (std::vector<std::size_t>{tuna, koi}));
  const std::vector<std::string> bad_caught{"koi", "all"};
  EXPECT_EQ(parse_caught_list(bad_caught, pool).error().message,
            "--caught all: not a wild species (assets/wild.pool)");

  const std::vector<std::string> seen{"koi:3", "tuna", "koi:+2"};
  // Repeated slugs stay separate entries, koi 3 and koi 2 rather than koi 5, and a slug without a
  // count means 1.
  EXPECT_EQ(*parse_seen_list(seen, pool),
            (std::vector<SeenOption>{{koi, 3}, {tuna, 1}, {koi, 2}}));
  const std::pair<const char*, const char*> refused[] = {
      {"koi:2:3", "--seen koi:2:3: SLUG or SLUG:N, N from 1"},
      {"koi:", "--seen koi:: SLUG or SLUG:N, N from 1"},
      {"koi:0", "--seen koi:0: SLUG or SLUG:N, N from 1"},
      {"koi: 2", "--seen koi: 2: SLUG or SLUG:N, N from 1"},
      {" koi", "--seen  koi: not a wild species (assets/wild.pool)"},
      {"snapper:2", "--seen snapper: not a wild species (assets/wild.pool)"},
  };
  for (const auto& [piece, message] : refused) {
    const std::vector<std::string> list{"tuna", piece};
    EXPECT_EQ(parse_seen_list(list, pool).error().message, message) << piece;
  }
}

TEST(OptionLists, HugeNamesAreQuotedShort) {
  const std::vector<std::size_t> pool{*find_species("koi")};
  const std::vector<std::string> huge{std::string(1 << 20, 'q')};
  const std::string shown = std::string(80, 'q').append("...");
  EXPECT_EQ(parse_caught_list(huge, pool).error().message,
            "--caught " + shown + ": not a wild species (assets/wild.pool)");
  EXPECT_EQ(parse_seen_list(huge, pool).error().message,
            "--seen " + shown + ": not a wild species (assets/wild.pool)");
  const std::vector<std::string> bad_count{"koi:" + huge[0]};
  // The 80 quoted characters cover the whole piece: koi: takes 4 of them, which leaves 76 for the
  // q's.
  EXPECT_EQ(parse_seen_list(bad_count, pool).error().message,
            "--seen koi:" + std::string(76, 'q') + "...: SLUG or SLUG:N, N from 1");
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the card built for one species from a player's catches, sightings, log and school,
 * together with the date text and the longest-catch lookup. Tests fill a CardFixture, turn it into
 * a CollectionPage with page(), adjust fields on that page and read what tile_details returns.
 * Catch totals come from the collection but lengths from the log, so a card can have the first
 * without the second.
 */
#include "collection/tile_details.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collection/catch_date.h"
#include "collection/catch_sizes.h"

namespace kelvane {
namespace {

std::size_t S(std::string_view slug) { return *find_species(slug); }

TEST(CatchDate, DayMonthYear) {
  EXPECT_EQ(format_catch_date(0, 0), "1 Jan 1970");
  EXPECT_EQ(format_catch_date(951782400, 0), "29 Feb 2000");
  EXPECT_EQ(format_catch_date(1792108800, 0), "16 Oct 2026");
  // An offset ahead of UTC moves a late catch to the next day; one behind moves it back.
  EXPECT_EQ(format_catch_date(1792108800 + 86399, 3600), "17 Oct 2026");
  // 1792108800 is exactly midnight UTC on 16 October, so a single second back already lands on the
  // 15th.
  EXPECT_EQ(format_catch_date(1792108800, -1), "15 Oct 2026");
  EXPECT_EQ(format_catch_date(0, -86400), "31 Dec 1969");
  // The sum of these two does not fit in 64 bits; the test asks only that some text still comes
  // back.
  EXPECT_FALSE(format_catch_date(18446744073709551615u, 9223372036854775807).empty());
}

struct CardFixture {
  Collection collection;
  std::vector<CatchLogEntry> log;
  std::vector<std::uint64_t> school;
  CollectionPage page() const { return CollectionPage{collection, log, builtin_wild_pool(), school, {}}; }
};

TEST(TileDetailsTest, NoCardWithoutACatchOrOutsideThePool) {
  CardFixture f;
  f.collection.seen = {{"koi", 3}};
  // tuna has a catch and S finds it, so only its absence from the wild pool can withhold the card.
  f.collection.caught = {{"tuna", 1, 1}};
  EXPECT_FALSE(tile_details(f.page(), S("koi")));
  EXPECT_FALSE(tile_details(f.page(), S("tuna")));
  EXPECT_FALSE(tile_details(f.page(), zazirav_species));
}

TEST(TileDetailsTest, ColoursAndTheirPicture) {
  CardFixture f;
  f.collection.caught = {{"koi--alb", 100, 4}, {"guppy--shn", 50, 2}, {"guppy", 60, 3}};
  CollectionPage page = f.page();
  page.selected_variant = 0;
  const auto albino = tile_details(page, S("koi"));
  ASSERT_TRUE(albino);
  EXPECT_EQ(albino->variants, (std::vector<std::pair<Variant, std::uint32_t>>{{Variant::Albino, 4}}));
  // This is the colour's own number, not a position in variants, which holds one entry here.
  EXPECT_EQ(albino->shown_variant, 1);
  EXPECT_EQ(albino->selected_variant, no_selected_variant);  // the plain koi was never caught
  const auto guppy = tile_details(page, S("guppy"));
  ASSERT_TRUE(guppy);
  EXPECT_EQ(guppy->variants,
            (std::vector<std::pair<Variant, std::uint32_t>>{{Variant::Normal, 3}, {Variant::Shiny, 2}}));
  EXPECT_EQ(guppy->shown_variant, 0);
  EXPECT_EQ(guppy->selected_variant, 0);
  EXPECT_EQ(guppy->first_date, "1 Jan 1970");
  EXPECT_EQ(guppy->caught, 5u);
  EXPECT_EQ(guppy->tier, 0);
}

TEST(TileDetailsTest, LengthsFromTheLog) {
  CardFixture f;
  f.collection.caught = {{"koi", 1792108800, 3}, {"koi--alb", 1792108801, 1}};
  f.collection.seen = {{"koi", 9}};
  f.school = {S("koi"), S("guppy"), S("koi")};
  const auto bare = tile_details(f.page(), S("koi"));
  ASSERT_TRUE(bare);
  // The collection counts four catches but the log is empty, so there is no length to report: the
  // record is 0, its date is unset and the average is NaN, which needs isnan because NaN never
  // equals itself.
  EXPECT_EQ(bare->record_length, 0.0f);
  EXPECT_FALSE(bare->record_date);
  EXPECT_EQ(bare->has_average, 0u);
  EXPECT_TRUE(std::isnan(bare->average_length));
  EXPECT_EQ(bare->times_seen, 9u);
  EXPECT_EQ(bare->school_count, 2u);
  EXPECT_TRUE(bare->in_school);

  // Logged lengths are in tenths of the card's unit. Colour 0 averages 123 and 130 to 12.65 and
  // has 13.0 as its record; without a selection the albino's 400 wins as 40.0. The 900 never
  // counts, because its suffix names no known colour.
  f.log = {{"koi", 1792108800, 123}, {"koi", 1792195200, 130}, {"koi--alb", 1792281600, 400}, {"koi--bad", 5, 900}};
  CollectionPage page = f.page();
  page.selected_variant = 0;
  const auto plain = tile_details(page, S("koi"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->has_average, 1u);
  EXPECT_FLOAT_EQ(plain->average_length, 12.65f);
  EXPECT_FLOAT_EQ(plain->record_length, 13.0f);
  EXPECT_EQ(plain->record_date, "17 Oct 2026");
  page.selected_variant = no_selected_variant;
  const auto any = tile_details(page, S("koi"));
  EXPECT_FLOAT_EQ(any->record_length, 40.0f);
  EXPECT_EQ(any->record_date, "18 Oct 2026");
}

TEST(TileDetailsTest, LocalDatesComeThroughTheOffset) {
  CardFixture f;
  f.collection.caught = {{"koi", 1792108800 + 86000, 1}};
  CollectionPage page = f.page();
  EXPECT_EQ(tile_details(page, S("koi"))->first_date, "16 Oct 2026");
  // The catch is at 23:53:20 UTC, so ten hours ahead makes it 09:53:20 on the next day.
  page.local_offset = [](std::int64_t) -> std::int64_t { return 36000; };
  EXPECT_EQ(tile_details(page, S("koi"))->first_date, "17 Oct 2026");
}

TEST(TileDetailsTest, MarksFromThePage) {
  CardFixture f;
  f.collection.caught = {{"koi", 1, 1}};
  CollectionPage page = f.page();
  page.kept_alone = KeptAlone{kept_alone_kind, S("koi")};
  page.start_overs = 2;
  page.school_mark = 7;
  const auto marked = tile_details(page, S("koi"));
  EXPECT_TRUE(marked->kept_alone);
  EXPECT_EQ(marked->start_overs, 2u);
  EXPECT_TRUE(marked->school_mark);
  EXPECT_FLOAT_EQ(marked->typical_size, 31.0f);
  // max_collection_count stands for no mark here, whereas 7 above counts as one.
  page.school_mark = max_collection_count;
  page.kept_alone.kind = 2;
  const auto plain = tile_details(page, S("koi"));
  EXPECT_FALSE(plain->school_mark);
  EXPECT_FALSE(plain->kept_alone);
}

TEST(LongestCatchTest, EarlierWinsTiesAndColoursCount) {
  const std::vector<CatchLogEntry> log{{"koi", 1, 300}, {"koi--alb", 2, 500}, {"koi", 3, 300}, {"koi--xyz", 4, 900}};
  // Entries 0 and 2 tie at 300. The result points into the log itself, so the log must outlive it.
  EXPECT_EQ(longest_catch(log, S("koi"), 0), &log[0]);
  EXPECT_EQ(longest_catch(log, S("koi"), all_variants), &log[1]);
  EXPECT_EQ(longest_catch(log, S("koi"), 5), nullptr);
  EXPECT_EQ(longest_catch(log, S("tuna"), all_variants), nullptr);
}

}  // namespace
}  // namespace kelvane

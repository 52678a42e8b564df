/*
 * Pins the spellings of the settings enums and the parsing of menu steps. The family parsers turn
 * text into an optional value and word turns a value back into text, so many tests send values
 * through both, while aliases and one-way words are checked against literals. Menu steps use the
 * same place, page and tab words but answer with a Result, whose message is compared in full. The
 * stepper tests move a number to a neighbouring stop.
 */
#include "settings/words.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Words, EveryMatchesExactlyAndWritesItsWord) {
  EXPECT_EQ(parse_every("hour"), Every::Hour);
  EXPECT_EQ(parse_every("1-2hours"), Every::Hours1To2);
  EXPECT_EQ(parse_every("20s"), Every::Sec20);
  // The number is held as well as the name, so reordering the enumerators in a way that shifts
  // Hour from 2 fails here.
  EXPECT_EQ(static_cast<int>(*parse_every("hour")), 2);
  for (const char* refused : {"Hour", "HOUR", " hour", "hour ", ""}) {
    EXPECT_EQ(parse_every(refused), std::nullopt) << refused;
  }
  for (Every e : {Every::Off, Every::Hours1To2, Every::Hour, Every::Min30, Every::Min12, Every::Min1,
                  Every::Sec20}) {
    EXPECT_EQ(parse_every(word(e)), e);
  }
}

// Reading is many to one: the look "tank" gives Light, which is then written as "light". Dropping
// an older word from a parser would turn such text into nullopt.
TEST(Words, OlderWordsAreReadAndTheFirstWordIsWritten) {
  EXPECT_EQ(parse_sizes("even"), Sizes::Consistent);
  EXPECT_EQ(word(Sizes::Consistent), "consistent");
  EXPECT_EQ(parse_look("deep"), Look::Depth);
  EXPECT_EQ(parse_look("tank"), Look::Light);
  EXPECT_EQ(word(Look::Light), "light");
  EXPECT_EQ(parse_collection_sort("pool"), CollectionSort::Depth);
  EXPECT_EQ(word(CollectionSort::Depth), "depth");
  EXPECT_EQ(parse_menu_corner("top left"), MenuCorner::TopLeft);
  EXPECT_EQ(parse_menu_corner("top-left"), MenuCorner::TopLeft);
  EXPECT_EQ(parse_menu_corner("Top-Left"), std::nullopt);
  EXPECT_EQ(word(MenuCorner::BottomRight), "bottom-right");
}

TEST(Words, PerCentFamiliesTakeOneTrailingSign) {
  EXPECT_EQ(parse_fish_opacity("75"), FishOpacity::P75);
  EXPECT_EQ(parse_fish_opacity("75%"), FishOpacity::P75);
  // One sign is taken off and the rest is matched as text, not as a number: "75%%" leaves "75%",
  // "075" is 75 only by value, and "%" leaves nothing.
  for (const char* refused : {"75%%", "075", "75.0", "80", "%"}) {
    EXPECT_EQ(parse_fish_opacity(refused), std::nullopt) << refused;
  }
  EXPECT_EQ(word(FishOpacity::P25), "25");
  EXPECT_EQ(opacity_percent(FishOpacity::P50), 50);

  // An empty optional does not equal 0, so these checks tell a parsed zero from a refusal.
  for (const char* zero : {"hidden", "0", "0%"}) EXPECT_EQ(parse_cog_opacity(zero), 0) << zero;
  EXPECT_EQ(parse_cog_opacity("40%"), 40);
  EXPECT_EQ(parse_cog_opacity("100"), 100);
  for (const char* refused : {"hidden%", "30", "Hidden", "040"}) {
    EXPECT_EQ(parse_cog_opacity(refused), std::nullopt) << refused;
  }
}

TEST(Words, EachFamilyRoundTripsItsWords) {
  // A round trip passes with whatever spelling both directions share, so the literal checks below
  // are what hold the words themselves.
  for (auto v : {Pace::Auto, Pace::Calm, Pace::Lively, Pace::Frantic}) EXPECT_EQ(parse_pace(word(v)), v);
  for (auto v : {CatchLevel::Easy, CatchLevel::Normal, CatchLevel::Hard}) {
    EXPECT_EQ(parse_catch_level(word(v)), v);
  }
  for (auto v : {Font::Pixel, Font::Mixed, Font::Native}) EXPECT_EQ(parse_font(word(v)), v);
  for (auto v : {RingStyle::Auto, RingStyle::Clear, RingStyle::Dark}) EXPECT_EQ(parse_ring_style(word(v)), v);
  for (auto v : {FishOutline::Natural, FishOutline::TwoTone, FishOutline::Light, FishOutline::Dark,
                 FishOutline::Halo}) {
    EXPECT_EQ(parse_fish_outline(word(v)), v);
  }
  EXPECT_EQ(word(FishOutline::TwoTone), "two-tone");
  EXPECT_EQ(parse_catch_outline("all-fish"), CatchOutline::AllFish);
  EXPECT_EQ(parse_new_fish_outline("glow"), NewFishOutline::Glow);
  EXPECT_EQ(parse_link_level("watch"), LinkLevel::Watch);
  EXPECT_EQ(parse_link_level("Watch"), std::nullopt);
  EXPECT_EQ(parse_fish_art("blue-ink"), FishArt::BlueInk);
  EXPECT_EQ(word(FishArt::BlueInk), "blue-ink");
  for (auto v : {WormKind::Plain, WormKind::Reef, WormKind::River, WormKind::Coast, WormKind::Ocean,
                 WormKind::Glow, WormKind::Golden}) {
    EXPECT_EQ(parse_worm_kind(word(v)), v);
  }
  EXPECT_EQ(parse_worm_kind("silver"), std::nullopt);
}

TEST(Words, MenuWordsIgnoreAsciiCase) {
  EXPECT_EQ(parse_place("Collection"), Place::Collection);
  EXPECT_EQ(parse_place("LAB"), Place::Lab);
  // Agents is written by word but refused by parse_place and parse_menu_place, so it does not
  // round trip.
  EXPECT_EQ(parse_place("agents"), std::nullopt);
  EXPECT_EQ(parse_place("Agents"), std::nullopt);
  EXPECT_EQ(word(Place::Agents), "agents");

  // A settings page named alone yields its place too. The parentheses round MenuPlace keep the
  // comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(parse_menu_place("LOOK"), (MenuPlace{Place::Settings, Category::Appearance}));
  EXPECT_EQ(parse_menu_place("general"), (MenuPlace{Place::Settings, Category::Window}));
  EXPECT_EQ(parse_menu_place("items"), (MenuPlace{Place::Items, std::nullopt}));
  EXPECT_EQ(parse_menu_place("Agents"), std::nullopt);

  const std::pair<const char*, Category> pages[] = {
      {"window", Category::Window},         {"general", Category::Window},
      {"about", Category::Window},          {"appearance", Category::Appearance},
      {"look", Category::Appearance},       {"display", Category::Appearance},
      {"school", Category::School},         {"species", Category::School},
      {"murmurations", Category::Murmurations}, {"catching", Category::Catching},
      {"visitors", Category::Catching},     {"focus", Category::Focus},
      {"zazirav", Category::Zazirav},       {"Performance", Category::Performance},
      {"advanced", Category::Advanced},     {"ADMIN", Category::Admin},
  };
  for (const auto& [text, page] : pages) EXPECT_EQ(parse_settings_page(text), page) << text;
  EXPECT_EQ(word(Category::Performance), "performance");
}

// Compose is lost in a round trip: it is written as "tank", and that reads as Tank.
TEST(Words, ComposeIsWrittenAndReadBackAsTank) {
  EXPECT_EQ(parse_place_tab("compose"), PlaceTab::Compose);
  EXPECT_EQ(parse_place_tab("Dive"), PlaceTab::Dive);
  EXPECT_EQ(word(PlaceTab::Compose), "tank");
  EXPECT_EQ(parse_place_tab(word(PlaceTab::Compose)), PlaceTab::Tank);
  EXPECT_EQ(word(PlaceTab::Items), "items");
}

TEST(MenuSteps, ReadEachKind) {
  MenuStep back = *parse_menu_step("back");
  EXPECT_EQ(back.kind, MenuStep::Kind::Back);

  // A share above 1 is clamped, so 2 gives 1.0, but a negative one is refused, as the next test
  // shows.
  MenuStep scroll = *parse_menu_step("scroll:2");
  EXPECT_EQ(scroll.kind, MenuStep::Kind::Scroll);
  EXPECT_EQ(scroll.share, 1.0f);
  EXPECT_EQ(parse_menu_step("scroll:0.25")->share, 0.25f);

  // The fraction is cut off, not rounded: 3.7 gives 3.
  MenuStep page = *parse_menu_step("page:3.7");
  EXPECT_EQ(page.kind, MenuStep::Kind::Page);
  EXPECT_EQ(page.page, 3u);

  MenuStep perf = *parse_menu_step("settings/Performance");
  EXPECT_EQ(perf.kind, MenuStep::Kind::Place);
  EXPECT_EQ(perf.place, Place::Settings);
  EXPECT_EQ(perf.settings_page, Category::Performance);

  MenuStep dive = *parse_menu_step("collection/dive");
  EXPECT_EQ(dive.place, Place::Collection);
  EXPECT_EQ(dive.place_tab, PlaceTab::Dive);
  EXPECT_EQ(dive.settings_page, std::nullopt);

  MenuStep look = *parse_menu_step("look");
  EXPECT_EQ(look.place, Place::Settings);
  EXPECT_EQ(look.settings_page, Category::Appearance);

  EXPECT_EQ(parse_menu_step("lab")->place, Place::Lab);
}

// The item's shape picks the message: a wrong half after a slash, a bad number after a known step,
// an unknown step before a colon, or else the usage list. Step names heed case, so "Back" is
// refused although place names ignore it.
TEST(MenuSteps, RefusalsNameTheWholeItem) {
  const std::pair<const char*, const char*> cases[] = {
      {"lab/dive", "--steps lab/dive: no such sub-tab"},
      {"collection/foo", "--steps collection/foo: no such sub-tab"},
      {"settings/dive", "--steps settings/dive: no such sub-tab"},
      {"scroll:-1", "--steps scroll:-1: not a number"},
      {"page:x", "--steps page:x: not a number"},
      {"page:nan", "--steps page:nan: not a number"},
      {"page:", "--steps page:: not a number"},
      {"zoom:2", "--steps zoom:2: unknown step"},
      {"Back", "--steps Back: back, scroll:SHARE, page:N or a place like collection/dive"},
      {"agents", "--steps agents: back, scroll:SHARE, page:N or a place like collection/dive"},
      {"", "--steps : back, scroll:SHARE, page:N or a place like collection/dive"},
  };
  for (const auto& [item, message] : cases) {
    Result<MenuStep> step = parse_menu_step(item);
    ASSERT_FALSE(step) << item;
    EXPECT_EQ(step.error().message, message);
  }
}

// A refusal quotes a huge item only by its start, so a megabyte in is not a megabyte out.
TEST(MenuStepTest, RefusalsQuoteAHugeItemShort) {
  for (const std::string& item : {"zoom:" + std::string(1 << 20, 'x'), std::string(1 << 20, 'x')}) {
    Result<MenuStep> step = parse_menu_step(item);
    ASSERT_FALSE(step);
    EXPECT_LT(step.error().message.size(), 200u);
    EXPECT_NE(step.error().message.find("..."), std::string::npos);
  }
}

// The stops are 15, 25, 45 and 60, and a length off them goes to the nearest stop in the asked
// direction: 50 gives 45 or 60. With no stop that way it stays put, so 240 next is 240.
TEST(Steppers, LockInLength) {
  struct Case {
    std::uint32_t minutes, back, next;
  };
  const Case cases[] = {
      {15, 15, 25}, {25, 15, 45}, {30, 25, 45}, {45, 25, 60}, {50, 45, 60},
      {60, 45, 60}, {100, 60, 100}, {10, 10, 15}, {16, 15, 25}, {240, 60, 240},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(step_lock_in(c.minutes, Step::Back), c.back) << c.minutes;
    EXPECT_EQ(step_lock_in(c.minutes, Step::Next), c.next) << c.minutes;
  }
}

// The stops are 0, 25, 40, 50, 75 and 100. Unlike the lock-in length, a value off the list acts
// like 0 and ignores its neighbours: 60 steps on to 25, not 75.
TEST(Steppers, MenuButtonOpacity) {
  struct Case {
    std::uint8_t percent, back, next;
  };
  const Case cases[] = {
      {0, 0, 25}, {25, 0, 40}, {40, 25, 50}, {50, 40, 75}, {75, 50, 100}, {100, 75, 100}, {60, 0, 25}, {255, 0, 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(step_cog_opacity(c.percent, Step::Back), c.back) << int(c.percent);
    EXPECT_EQ(step_cog_opacity(c.percent, Step::Next), c.next) << int(c.percent);
  }
}

}  // namespace
}  // namespace kelvane

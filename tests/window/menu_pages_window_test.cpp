// The menu's pages in the real window, played with clicks sent by xdotool: a caught tile opens its
// fish card and the card's arrows step through the caught species; the card charts the catch log's
// lengths and maps the home waters; the Aquarium arrows change what swims; the Sets tab's cards and
// their Swim buttons; the Aquarium head's school card; and, at the first run's 1024 x 576 window,
// every settings category's first page. What the game shows is read back from screenshots of the
// display, what it changed from its saved settings and session record.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "catch/catch_log.h"
#include "catch/wild_pool.h"
#include "collection/collection_file.h"
#include "render/png_frame.h"
#include "window/window_picture.h"
#include "settings/settings.h"
#include "species/sizes.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/page_walk.h"
#include "x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether the window has drawn: its first frames come slowly on a loaded machine.
bool drawn(const Picture& p) {
  std::size_t lit = 0;
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 97)
    if (p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 60) ++lit;
  return lit > 100;
}

// The game in a window of `w` x `h` on a display of its own, in test mode over a data folder that
// holds the given settings and collection, the menu open where the settings left it.
struct PagesPlaytest : PageWalk {
  PagesPlaytest(const Settings& settings, const Collection& collection, std::uint32_t w, std::uint32_t h)
      : PageWalk(settings, w, h, {{std::string(collection_file_name), collection_text(collection)}}) {}
};

// Settings that leave Zazirav's tour unasked no more and the menu on a place and tab.
Settings settings_at(Place place, PlaceTab tab) {
  Settings s;
  s.tips = Tips::Off;
  s.menu_tab = place;
  s.collection_tab = tab;
  return s;
}

// The common wild species in display-name order.
std::vector<std::uint64_t> commons_by_name() {
  std::vector<std::uint64_t> out;
  for (const WildSpecies& wild : builtin_wild_pool())
    if (wild.rarity == Rarity::Common) out.push_back(wild.species);
  std::ranges::sort(out, [](std::uint64_t a, std::uint64_t b) {
    return species_table()[a].display_name < species_table()[b].display_name;
  });
  return out;
}

Collection caught(std::span<const std::uint64_t> species) {
  Collection c;
  for (std::uint64_t s : species) c.caught.push_back({std::string(species_table()[s].slug), 1'700'000'000, 3});
  return c;
}


// The 1100 x 700 window keeps the side list beside a panel 884 wide from x 200; its page content
// runs from x 224 to 1060 under a fixed head.
constexpr int content_left = 224;
constexpr int content_right = 1060;
// Where the pointer rests between clicks: the panel's own glass, which presses nothing.
constexpr int rest_x = 1070;
constexpr int rest_y = 110;
// School's aquarium stepper, stacked under its label on the narrow Settings panel.
constexpr int aquarium_back_x = 846;
constexpr int aquarium_next_x = 1037;
constexpr int aquarium_arrows_y = 316;
// The first set card's Swim button, under the head's school card and the sets' hint.
constexpr int swim_x = 592;
constexpr int swim_y = 468;
// The school card's row in the Aquarium's head.
constexpr Box school_card{content_left, 228, content_right - content_left, 56};
// At 1024 x 576 the pointer rests on the panel's glass above the tabs.
constexpr int tab_rest_x = 1000;
constexpr int tab_rest_y = 108;
// The band of a settings category's first page where its rows start, under the title, the
// headline and the search field.
constexpr Box first_rows{96, 376, 894, 104};
// The Collection's own tab row, right of its Dive and Grid tabs: its summary of fish owned and
// species caught.
constexpr Box summary_row{560, 224, 430, 24};

struct Tab {
  const char* name;
  int x;
  int y;
  Place place;
  Category category;
};
// The twelve tabs in two rows across the 928-point panel, as the Aquarium page lays them out.
const Tab first_run_tabs[] = {
    {"aquarium", 148, 140, Place::Aquarium, Category::Window},
    {"collection", 262, 140, Place::Collection, Category::Window},
    {"items", 362, 140, Place::Items, Category::Window},
    {"window", 454, 140, Place::Settings, Category::Window},
    {"appearance", 570, 140, Place::Settings, Category::Appearance},
    {"school", 682, 140, Place::Settings, Category::School},
    {"murmurations", 800, 140, Place::Settings, Category::Murmurations},
    {"catching", 926, 140, Place::Settings, Category::Catching},
    {"focus", 134, 188, Place::Settings, Category::Focus},
    {"zazirav", 224, 188, Place::Settings, Category::Zazirav},
    {"performance", 340, 188, Place::Settings, Category::Performance},
    {"advanced", 466, 188, Place::Settings, Category::Advanced},
};

// The Collection's grid sorted by name: the sort row, the common tier's header, then its first row
// of tiles 200 wide; the card opens on its glass from y 228.
constexpr int first_tile_x = content_left + 100;
constexpr int second_tile_x = content_left + 212 + 100;
constexpr int tile_y = 400;
constexpr Box card_area{content_left, 228, content_right - content_left, 200};

// A click on the grid's tile at `tile_x` and the picture once its fish card has opened over the
// `grid` (with a `still` box settled); none when no card opened.
std::optional<Picture> open_card(PageWalk& run, const Picture& grid, int tile_x, const std::string& name, Box still) {
  EXPECT_TRUE(run.click(tile_x, tile_y, rest_x, rest_y));
  return run.shot_when([&](const Picture& p) { return box_difference(p, grid, card_area) > 5.0; }, name, true, still);
}

// A caught tile opens its fish card; the card's › and ‹ step to the next and the previous caught
// species, as a click on that species' own tile shows it.
TEST(MenuPagesWindow, ACaughtTileOpensItsCardAndTheArrowsStepThroughTheCaught) {
  const std::vector<std::uint64_t> commons = commons_by_name();
  ASSERT_GE(commons.size(), 2u);
  const std::vector<std::uint64_t> two{commons[0], commons[1]};
  Settings settings = settings_at(Place::Collection, PlaceTab::Grid);
  // By name the caught species come first: the two tiles open the common row.
  settings.collection_sort = CollectionSort::Name;
  PagesPlaytest run(settings, caught(two), 1100, 700);
  ASSERT_TRUE(run.ready());
  // The card on its glass from y 228, 24 in: its name from x 400, its ‹ › × buttons at the right.
  constexpr int card_top = 228;
  constexpr int card_right = content_right - 24;
  constexpr Box name_box{content_left + 24 + 152, card_top + 24, 400, 40};
  constexpr int arrows_y = card_top + 24 + 24;
  constexpr int back_x = card_right - 160 + 24;
  constexpr int next_x = card_right - 104 + 24;
  constexpr int close_x = card_right - 48 + 24;

  const std::optional<Picture> grid = run.shot_when(drawn, "card-0-grid");
  ASSERT_TRUE(grid);
  const std::optional<Picture> first = open_card(run, *grid, first_tile_x, "card-1-first", name_box);
  ASSERT_TRUE(first) << "a click on the caught tile opened no card";

  EXPECT_TRUE(run.click(next_x, arrows_y, rest_x, rest_y));
  const std::optional<Picture> next =
      run.shot_when([&](const Picture& p) { return box_difference(p, *first, name_box) > 8.0; }, "card-2-next", true, name_box);
  ASSERT_TRUE(next) << "› showed no other species";
  EXPECT_TRUE(run.click(back_x, arrows_y, rest_x, rest_y));
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *first, name_box) < 2.0; }, "card-3-back", true, name_box))
      << "‹ did not step back to the first caught species";

  // The second species' own card, from its tile, is the one › showed.
  EXPECT_TRUE(run.click(close_x, arrows_y, rest_x, rest_y));
  ASSERT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *grid, card_area) < 4.0; }, "card-4-closed"));
  const std::optional<Picture> second = open_card(run, *grid, second_tile_x, "card-5-second", name_box);
  ASSERT_TRUE(second);
  EXPECT_LT(box_difference(*second, *next, name_box), 2.0);
  EXPECT_GT(box_difference(*second, *first, name_box), 8.0);
}


// The fish card charts what the catch log holds: a species with logged lengths shows their bars in
// SIZES (the longest class a solid bar in the text colour) and its record's marker on the length
// gauge; one with none says "lengths are logged from your next catch" and marks nothing. The card's
// second page maps the species' home waters in the accent colour.
TEST(MenuPagesWindow, AFishCardChartsTheLoggedLengthsAndMapsTheHomeWaters) {
  const std::vector<std::uint64_t> commons = commons_by_name();
  ASSERT_GE(commons.size(), 2u);
  const std::vector<std::uint64_t> two{commons[0], commons[1]};
  // Four catches of twice the species' reference length (the longest class, and the record past
  // the gauge's end) and one of half of it (the shortest class).
  const std::string slug(species_table()[commons[0]].slug);
  const auto tenths = [&](float share) {
    return std::uint32_t(std::lround(catch_reference_length(commons[0]) * 10.0f * share));
  };
  std::vector<CatchLogEntry> log;
  for (std::uint32_t i = 0; i < 4; ++i) log.push_back({slug, 1'700'000'000 + i, tenths(2.0f) + i});
  log.push_back({slug, 1'700'000'010, tenths(0.5f)});
  Settings settings = settings_at(Place::Collection, PlaceTab::Grid);
  settings.collection_sort = CollectionSort::Name;
  settings.visitors = 10;  // past the first visitors: none swims in to be seen and change the grid
  PageWalk run(settings, 1100, 700,
               {{std::string(collection_file_name), collection_text(caught(two))}, {"catches", catch_log_text(log)}});
  ASSERT_TRUE(run.ready());
  // The card's × and its page turner.
  constexpr int close_x = content_right - 24 - 48 + 24;
  constexpr int close_y = 228 + 24 + 24;
  constexpr int turn_back_x = 950;
  constexpr int turn_next_x = 1038;
  constexpr int turn_y = 636;
  // On the card: the length gauge under the picture, the SIZES section right of PATTERNS.
  constexpr Box gauge{244, 396, 140, 28};
  constexpr Box sizes{650, 474, 390, 104};
  constexpr Box whole_card{content_left, 228, content_right - content_left, 356};
  // The second page's map, 292 x 148 at the card's top right.
  constexpr Box map{740, 236, 300, 156};
  const std::array<int, 3> text{216, 243, 240};
  const std::array<int, 3> bright_accent{168, 242, 226};
  const std::array<int, 3> accent{135, 229, 209};

  const std::optional<Picture> grid = run.shot_when(drawn, "chart-0-grid");
  ASSERT_TRUE(grid);
  const std::optional<Picture> logged = open_card(run, *grid, first_tile_x, "chart-1-logged", sizes);
  ASSERT_TRUE(logged) << "a click on the caught tile opened no card";
  EXPECT_GT(pixels_near(*logged, sizes, text, 12), 1000) << "SIZES shows no bar of the longest class";
  EXPECT_GT(pixels_near(*logged, gauge, bright_accent, 12), 24) << "the gauge marks no record";

  EXPECT_TRUE(run.click(turn_next_x, turn_y, rest_x, rest_y));
  const std::optional<Picture> second_page = run.shot_when(
      [&](const Picture& p) { return box_difference(p, *logged, whole_card) > 5.0; }, "chart-2-map", true, whole_card);
  ASSERT_TRUE(second_page) << "the card's turner showed no second page";
  EXPECT_GT(pixels_near(*second_page, map, accent, 8), 40) << "the map shows no home waters";

  EXPECT_TRUE(run.click(turn_back_x, turn_y, rest_x, rest_y));
  ASSERT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *logged, sizes) < 2.0; }, "chart-3-first-page"));
  EXPECT_TRUE(run.click(close_x, close_y, rest_x, rest_y));
  ASSERT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *grid, whole_card) < 4.0; }, "chart-4-closed"));
  const std::optional<Picture> unlogged = open_card(run, *grid, second_tile_x, "chart-5-unlogged", sizes);
  ASSERT_TRUE(unlogged);
  EXPECT_GT(box_lit(*unlogged, sizes), 100) << "SIZES says nothing of a species with no lengths";
  EXPECT_LT(pixels_near(*unlogged, sizes, text, 12), 200) << "SIZES shows bars with no lengths logged";
  EXPECT_LT(pixels_near(*unlogged, gauge, bright_accent, 12), 4) << "the gauge marks a record never logged";
}

// The fish counts of the session record's school lines, in order.
std::vector<int> school_counts(const fs::path& data) {
  std::vector<int> counts;
  for (const auto& line : record_lines(data))
    if (line.is_object() && line.value("k", "") == "school") counts.push_back(line.value("fish", -1));
  return counts;
}

// Whether the record comes to hold a school line with a count other than `before` within 15 s.
bool school_changes(const fs::path& data, int before) {
  for (int i = 0; i < 300; ++i) {
    const std::vector<int> counts = school_counts(data);
    if (!counts.empty() && counts.back() != before) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// School's "aquarium" arrows step the aquarium choice through the list (caught fish, then the first
// themed set) and back, and what swims follows.
TEST(MenuPagesWindow, TheAquariumArrowsChangeTheChoiceAndWhatSwims) {
  Settings settings = settings_at(Place::Settings, PlaceTab::Dive);
  settings.settings_tab = Category::School;
  PagesPlaytest run(settings, caught(std::vector<std::uint64_t>{commons_by_name()[0]}), 1100, 700);
  ASSERT_TRUE(run.ready());
  ASSERT_TRUE(run.shot_when(drawn, "aquarium-0-school-rows"));
  std::vector<int> before;
  for (int i = 0; i < 300 && before.empty(); ++i) {
    before = school_counts(run.state.path());
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(run.click(aquarium_next_x, aquarium_arrows_y, rest_x, rest_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.aquarium == AquariumKind{AquariumMember::Theme, 0}; }))
      << "› left the aquarium at " << aquarium_label(run.saved().aquarium);
  EXPECT_TRUE(school_changes(run.state.path(), before.back())) << "the first set swims no other school";
  run.shot("aquarium-1-first-set");
  EXPECT_TRUE(run.click(aquarium_back_x, aquarium_arrows_y, rest_x, rest_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.aquarium == AquariumKind{AquariumMember::Caught, 0}; }))
      << "‹ left the aquarium at " << aquarium_label(run.saved().aquarium);
}

// The Sets tab shows the themed sets as cards; a set with a caught member has a Swim button, which
// makes the set the aquarium, and pressed again ("Swimming") gives the tank back to the caught fish.
TEST(MenuPagesWindow, TheSetsTabShowsTheSetCardsAndSwimSwimsASet) {
  const ThemeSet& first = theme_sets().front();
  std::vector<std::uint64_t> members;
  for (const ThemeMember& m : first.members)
    if (wild_rarity(m.species)) members.push_back(m.species);
  ASSERT_FALSE(members.empty());
  PagesPlaytest run(settings_at(Place::Aquarium, PlaceTab::Themes), caught(std::span(members).first(1)), 1100, 700);
  ASSERT_TRUE(run.ready());
  const std::optional<Picture> cards = run.shot_when(drawn, "sets-0-cards");
  ASSERT_TRUE(cards);
  std::vector<int> before;
  for (int i = 0; i < 300 && before.empty(); ++i) {
    before = school_counts(run.state.path());
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(run.click(swim_x, swim_y, rest_x, rest_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.aquarium == AquariumKind{AquariumMember::Theme, 0}; }))
      << "Swim left the aquarium at " << aquarium_label(run.saved().aquarium);
  EXPECT_TRUE(school_changes(run.state.path(), before.back())) << "the set swims no other school";
  // The head's school card names what swims now and shows its fish.
  EXPECT_TRUE(run.shot_when([&](const Picture& p) { return box_difference(p, *cards, school_card) > 3.0; },
                            "sets-1-swimming"))
      << "the Aquarium head shows no school card that follows the set";
  EXPECT_TRUE(run.click(swim_x, swim_y, rest_x, rest_y));
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.aquarium == AquariumKind{AquariumMember::Caught, 0}; }))
      << "Swimming left the aquarium at " << aquarium_label(run.saved().aquarium);
}


// The first run's window, 1024 x 576, is too short for the side list: the place and category tabs
// head every page. Clicked one after another where the Aquarium page shows them, each opens its
// place or category: the Collection with its summary on its own tab row, and each category's first
// page with rows of its own under its title, its headline and the search field.
TEST(MenuPagesWindow, AtTheFirstRunsSizeEveryTabOpensItsPlaceOrCategory) {
  PagesPlaytest run(settings_at(Place::Aquarium, PlaceTab::School), caught(std::vector<std::uint64_t>{commons_by_name()[0]}),
                    1024, 576);
  ASSERT_TRUE(run.ready());
  std::optional<Picture> last = run.shot_when(drawn, "tabs-00-aquarium");
  ASSERT_TRUE(last);
  int shot = 1;
  for (const Tab& tab : first_run_tabs) {
    EXPECT_TRUE(run.click(tab.x, tab.y, tab_rest_x, tab_rest_y));
    EXPECT_TRUE(run.saved_when([&](const Settings& s) {
      return s.menu_tab == tab.place && (tab.place != Place::Settings || s.settings_tab == tab.category);
    })) << tab.name << " did not open";
    char name[32];
    std::snprintf(name, sizeof name, "tabs-%02d-%s", shot++, tab.name);
    if (tab.place == Place::Collection) {
      last = run.shot_when([](const Picture& p) { return box_lit(p, summary_row) >= 150; }, name);
      EXPECT_TRUE(last) << "the Collection shows no summary";
      if (!last) last = run.shot();
      continue;
    }
    if (tab.place != Place::Settings) {
      last = run.shot(name);
      continue;
    }
    const Picture before = *last;
    last = run.shot_when(
        [&](const Picture& p) { return box_lit(p, first_rows) >= 300 && box_difference(p, before, first_rows) > 2.0; }, name);
    EXPECT_TRUE(last) << tab.name << "'s first page shows no rows of its own";
    if (!last) last = run.shot();
  }
}

}  // namespace
}  // namespace kelvane::test

// The bank's release in the real window: a returning player's visitor waits in the bank; the
// Catching page offers "release 1"; pressed, the visitor swims in and the row says "none waiting",
// though the saved settings still keep the swimming visitor so that a restart brings it back.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "settings/settings.h"
#include "species/species_table.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

// In the 1100 x 700 window the Catching page stands at the right: "visitors waiting" and its
// button on the third row.
constexpr Box release_button{1010, 380, 110, 34};
constexpr int release_x = 996, release_y = 396;
constexpr int rest_x = 300, rest_y = 650;

std::string first_common_slug() {
  for (const WildSpecies& wild : builtin_wild_pool())
    if (wild.rarity == Rarity::Common) return std::string(species_table()[wild.species].slug);
  return {};
}

TEST(BankReleaseWindow, ReleasingTheBankLetsItsVisitorInAndNoneWaits) {
  Settings s;
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.visitors = 10;  // past the first visitors: none swims in unasked
  s.bank = true;
  s.banked = {first_common_slug()};
  s.menu_tab = Place::Settings;
  s.settings_tab = Category::Catching;
  PageWalk walk(s, 1100, 700);
  ASSERT_TRUE(walk.ready());
  ASSERT_TRUE(record_comes(walk.state.path(), "school", "visitors", 0)) << "the game never said what swims";
  const std::optional<Picture> waiting =
      walk.shot_when([](const Picture& p) { return box_lit(p, release_button) > 40; }, "release-0-waiting");
  ASSERT_TRUE(waiting) << "the Catching page offers no release for the waiting visitor";

  ASSERT_TRUE(walk.click(release_x, release_y, rest_x, rest_y));
  EXPECT_TRUE(record_comes(walk.state.path(), "school", "visitors", 1, 1, 120s)) << "the released visitor never swam in";
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_lit(p, release_button) < box_lit(*waiting, release_button) / 4; },
                             "release-1-none-waiting"))
      << "the row still offers a release with the bank empty";
  EXPECT_EQ(walk.saved().banked, s.banked) << "the swimming visitor is no longer kept for the next run";
}

}  // namespace
}  // namespace kelvane::test

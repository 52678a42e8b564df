/*
 * Checks which wild visitor counts as spotted and for how long. wholly_in_view judges a single
 * fish, and spot_visible_visitor uses the world and the time step to update an optional spot that
 * the caller keeps between calls. The first test tries one fish at a time against both functions;
 * the second runs one spot through a series of calls, where each step depends on the one before.
 */
#include "menu/guide/visitor_spot.h"

#include <gtest/gtest.h>

#include "school/fish_maker.h"
#include "school/world.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr std::uint64_t koi = 34;  // 15 points long at scale 1

TEST(VisitorSpot, OnlyAFreeVisitorOnShowWhollyInsideIsSeen) {
  struct Case {
    const char* what;
    std::string key;
    Vec2 pos;
    float presence;
    bool leaving;
    bool seen;
  };
  // A koi is 15 points long, so at x 7.5 it just touches the glass and still counts, at 5 it
  // sticks out by 2.5, and at 796 it reaches 803.5 in a tank 800 wide. The escape \x1f ends before
  // the w, which is no hex digit.
  const Case cases[] = {
      {"inside", "\x1fwild/koi", {100.0f, 100.0f}, 1.0f, false, true},
      {"touching the left glass", "\x1fwild/koi", {7.5f, 100.0f}, 1.0f, false, true},
      {"past the left glass", "\x1fwild/koi", {5.0f, 100.0f}, 1.0f, false, false},
      {"past the right glass", "\x1fwild/koi", {796.0f, 100.0f}, 1.0f, false, false},
      {"past the top", "\x1fwild/koi", {400.0f, 3.0f}, 1.0f, false, false},
      {"past the floor", "\x1fwild/koi", {400.0f, 595.0f}, 1.0f, false, false},
      {"fading in", "\x1fwild/koi", {100.0f, 100.0f}, 0.2f, false, false},
      {"leaving", "\x1fwild/koi", {100.0f, 100.0f}, 1.0f, true, false},
      {"a school fish", "koi/a", {100.0f, 100.0f}, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    World w = new_world(800.0f, 600.0f, 1);
    Fish& fish = add_fish(w, c.key, koi, c.pos);
    fish.presence = c.presence;
    fish.leaving = c.leaving;
    EXPECT_EQ(wholly_in_view(w, fish), c.seen) << c.what;
    std::optional<SpottedVisitor> spotted;
    spot_visible_visitor(spotted, 0.1f, w);
    EXPECT_EQ(spotted.has_value(), c.seen) << c.what;
  }
}

// The visitor seen stays seen, its time growing, until it leaves the view; then the next one in
// view is taken, from nought.
TEST(VisitorSpot, TheSpottedVisitorIsKeptWhileInView) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "\x1fwild/a", koi, {400.0f, 300.0f});
  add_fish(w, "\x1fwild/b", koi, {200.0f, 300.0f});
  std::optional<SpottedVisitor> spotted;
  spot_visible_visitor(spotted, 0.25f, w);
  // The first sighting starts at 0: the step of that call is not counted.
  EXPECT_EQ(spotted, (SpottedVisitor{"\x1fwild/a", 0.0f}));
  std::swap(w.fish[0], w.fish[1]);  // the order of the list does not move the spot
  spot_visible_visitor(spotted, 0.25f, w);
  spot_visible_visitor(spotted, 0.25f, w);
  EXPECT_EQ(spotted, (SpottedVisitor{"\x1fwild/a", 0.5f}));
  // Half its length now reaches past the glass at 800. It is found by key, since the swap moved it
  // in the list.
  find_fish(w, "\x1fwild/a")->pos.x = 799.0f;
  spot_visible_visitor(spotted, 0.25f, w);
  // The same call that drops the first visitor takes the second, with no empty step between.
  EXPECT_EQ(spotted, (SpottedVisitor{"\x1fwild/b", 0.0f}));
  w.fish.clear();
  spot_visible_visitor(spotted, 0.25f, w);
  EXPECT_FALSE(spotted);
}

}  // namespace
}  // namespace kelvane

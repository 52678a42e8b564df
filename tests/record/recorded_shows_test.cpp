/*
 * Checks how shows asked for on the command line wait in slots and start in a world.
 * schedule_shows turns options into times on a clock that includes the warm-up, and fire_due_shows
 * is then called with that clock's present time. It starts what is due, empties the slot and
 * returns a line for a show that could not start.
 */
#include "record/recorded_shows.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/arrange_option.h"
#include "school/fish_maker.h"
#include "school/world.h"

namespace kelvane {
namespace {

using test::kelp_school;

// Each time moves on by the warm-up of 2: the murmuration from 1.5 to 3.5, the figure from 4 to 6,
// the show from 3 to 5. A show that was not asked for stays unset rather than falling at the end
// of the warm-up.
TEST(ShowSlots, TimesCountFromTheStartOfTheWarmUp) {
  Options options;
  options.warmup = 2;
  options.murmur = 1.5;
  options.show = TimedShow{3, ShowName::Heart};
  options.arrange = *parse_arrange("4:{\"text\":\"HI\"}");
  const ShowSlots slots = schedule_shows(options);
  EXPECT_EQ(slots.murmur, 3.5);
  EXPECT_EQ(slots.figure, 6.0);
  EXPECT_EQ(slots.figure_json, "{\"text\":\"HI\"}");
  EXPECT_EQ(slots.show, 5.0);
  EXPECT_EQ(slots.show_name, ShowName::Heart);
  EXPECT_FALSE(schedule_shows(Options{}).murmur);
}

TEST(ShowSlots, AMurmurationFiresOnceWhenDue) {
  World world = kelp_school(12);
  ShowSlots slots;
  slots.murmur = 1.5;
  // The scene clock sums slices and falls a hair short of the time.
  EXPECT_TRUE(fire_due_shows(slots, world, 1.4).empty());
  EXPECT_TRUE(slots.murmur);
  // This is 1.5 less a rounding error, so a plain "now >= time" would miss it and fire a step
  // late.
  EXPECT_TRUE(fire_due_shows(slots, world, 1.4999999999999996).empty());
  EXPECT_FALSE(slots.murmur);
  ASSERT_TRUE(world.murmuration);
  EXPECT_EQ(world.murmuration->members, 12u);
}

// Seven fish are refused where the twelve above were enough. The refusal still uses up the slot,
// or the same line would come back at each later call.
TEST(ShowSlots, TooFewFishToMurmurate) {
  World world = kelp_school(7);
  ShowSlots slots;
  slots.murmur = 0;
  EXPECT_EQ(fire_due_shows(slots, world, 0), std::vector<std::string>{"--murmur: too few school fish to murmurate"});
  EXPECT_FALSE(world.murmuration);
  EXPECT_TRUE(fire_due_shows(slots, world, 5).empty());  // fired once
}

TEST(ShowSlots, TheFigureIsReadAgainstTheScenesTank) {
  // Fine at the command line's 1000 x 600, the figure is read again for the tank it fires in.
  const TimedFigure option = *parse_arrange("0:{\"text\":\"HI\"}");
  // The middle of 1000 x 600. In the 320 x 240 world below the same JSON must give (160, 120), so
  // the stored text is what counts, not this parsed anchor.
  EXPECT_EQ(std::get<FigureAnchorPoint>(option.request.anchor), (FigureAnchorPoint{500, 300}));
  World world = kelp_school(12, 320, 240);
  ShowSlots slots;
  slots.figure = 0;
  slots.figure_json = option.json;
  EXPECT_TRUE(fire_due_shows(slots, world, 0).empty());
  ASSERT_TRUE(world.arrangement);
  EXPECT_EQ(std::get<FigureAnchorPoint>(world.arrangement->anchor), (FigureAnchorPoint{160, 120}));

  World other = kelp_school(12);
  slots.figure = 0;
  slots.figure_json = "{\"text\":\"HI\",\"around\":\"nobody\"}";
  // This JSON reads well and fails only against the fish in the world; the hold of 0 below is
  // refused for its range.
  EXPECT_EQ(fire_due_shows(slots, other, 0),
            std::vector<std::string>{"--arrange: no fish to arrange, or around a fish that does not swim"});
  EXPECT_FALSE(other.arrangement);
  slots.figure = 0;
  slots.figure_json = "{\"text\":\"HI\",\"hold\":0}";
  EXPECT_EQ(fire_due_shows(slots, other, 0), std::vector<std::string>{"--arrange: hold is 1 to 600 seconds"});
}

TEST(ShowSlots, MurmurationBeforeFigureBeforeShow) {
  World world = kelp_school(12);
  ShowSlots slots;
  slots.murmur = 1;
  slots.figure = 1;
  slots.figure_json = "{\"text\":\"HI\"}";
  slots.show = 1;
  // All three are due at 1, so a single call has to take them in order.
  EXPECT_TRUE(fire_due_shows(slots, world, 1).empty());
  // The figure stops the murmuration it follows; the show then finds a figure on and is silent.
  EXPECT_FALSE(world.murmuration);
  ASSERT_TRUE(world.arrangement);
  // The show that gave way has used up its slot too, so it cannot start later when the figure
  // ends.
  EXPECT_FALSE(slots.murmur || slots.figure || slots.show);
}

}  // namespace
}  // namespace kelvane

/*
 * Tests scrolling that starts when the pointer rests near the top or bottom of an area, along with
 * the scroll requests and easing that share the same offsets. The edge state keeps a hover clock
 * between steps, so the tests call it again and again with a fixed time step. A step answers which
 * area moves and by how much, with 2 standing for none. A reach, taken from the last frame's
 * scroll record, gives the limits that offsets and targets are held to.
 */
#include "menu/edge_scroll.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr float dt = 1.0f / 30.0f;

// The area starts at y = 100, so one that is 400 high ends at 500. Its number is 0, the page.
ScrollArea area(float height, float offset = 100.0f, float largest = 1000.0f) {
  return {{0.0f, 100.0f, 300.0f, height}, offset, largest, 0};
}

// Rests the pointer at `at` for `seconds`, answering the last step's change.
std::pair<std::uint8_t, float> rest(EdgeScroll& edge, PanelPoint at, std::span<const ScrollArea> areas,
                                    float seconds) {
  // Starts with the answer for no area, which is what comes back if the time is too short for a
  // single step.
  std::pair<std::uint8_t, float> last{2, 0.0f};
  for (float t = 0.0f; t < seconds; t += dt) last = edge_scroll(edge, at, areas, dt);
  return last;
}

// Strength is 0 at a quarter of the way into the zone and 1 at the edge: (s − 0.25) / 0.75. At 36
// into a zone of 72, s is 0.5 and the strength 1/3. A height of 200 makes the zone 200 / 4 = 50.
TEST(EdgeScroll, TheZoneIsAQuarterOfTheAreaAtMost72Points) {
  struct Case {
    float height;
    float below_top;
    float strength;
  } cases[] = {
      {400.0f, 36.0f, 1.0f / 3.0f},  // zone 72: s = 0.5
      {400.0f, 0.0f, 1.0f},
      {200.0f, 25.0f, 1.0f / 3.0f},  // zone 50
  };
  for (const Case& c : cases) {
    EdgeScroll edge;
    const ScrollArea areas[] = {area(c.height)};
    edge_scroll(edge, PanelPoint{150.0f, 100.0f + c.below_top}, areas, dt);
    EXPECT_TRUE(edge.active);
    EXPECT_NEAR(edge.strength, c.strength, 1e-6f);
    // Direction 0 is up and 1 is down.
    EXPECT_EQ(edge.direction, 0);
  }
  EdgeScroll edge;
  const ScrollArea areas[] = {area(400.0f)};
  edge_scroll(edge, PanelPoint{150.0f, 100.0f + 60.0f}, areas, dt);  // s = 0.1667: below a quarter
  EXPECT_FALSE(edge.active);
}

TEST(EdgeScroll, TenBelowTheBottomScrollsDownAtFullStrengthAfterTheWait) {
  EdgeScroll edge;
  const ScrollArea areas[] = {area(400.0f)};
  // The area ends at 500 and the pointer is at 510, outside it, yet this still counts as the
  // bottom edge.
  const PanelPoint below{150.0f, 100.0f + 400.0f + 10.0f};
  EXPECT_EQ(edge_scroll(edge, below, areas, dt).first, 2);  // the first 0.45 s do nothing
  EXPECT_EQ(edge.strength, 1.0f);
  EXPECT_EQ(edge.direction, 1);
  const auto [which, change] = rest(edge, below, areas, 0.5f);
  EXPECT_EQ(which, 0);
  EXPECT_GT(change, 0.0f);
  const auto [later, faster] = rest(edge, below, areas, 3.0f);
  // At full strength the speed is 520 points a second, about 17.3 for one step.
  EXPECT_NEAR(faster, dt * 520.0f, 1e-3f);  // ramped to its top speed
  // The clock stops at 2.45, the wait of 0.45 plus 2 seconds, though the pointer has rested for
  // about 3.5.
  EXPECT_EQ(edge.hover, 2.45f);
}

TEST(EdgeScroll, AnOffsetAtItsEndKeepsItsHoverClock) {
  EdgeScroll edge;
  std::vector<ScrollArea> areas = {area(400.0f, 500.0f, 1000.0f)};
  const PanelPoint bottom{150.0f, 495.0f};
  rest(edge, bottom, areas, 1.0f);
  const float hover = edge.hover;
  ASSERT_GT(hover, 0.45f);
  areas[0].offset = 1000.0f;  // at the end
  // No area moves, as the offset can't go further, but the edge stays active. That keeps the wait
  // from being served twice when the page grows.
  EXPECT_EQ(edge_scroll(edge, bottom, areas, dt).first, 2);
  EXPECT_NEAR(edge.hover, hover + dt, 1e-6f);  // the clock runs on instead of starting again
  EXPECT_TRUE(edge.active);
  areas[0].largest = 1200.0f;  // the page grew: on at once
  EXPECT_EQ(edge_scroll(edge, bottom, areas, dt).first, 0);
}

TEST(EdgeScroll, LeavingRunsTheClockDownThreeTimesAsFast) {
  EdgeScroll edge;
  const ScrollArea areas[] = {area(400.0f)};
  rest(edge, {150.0f, 101.0f}, areas, 1.0f);
  const float hover = edge.hover;
  edge_scroll(edge, std::nullopt, areas, dt);
  EXPECT_FALSE(edge.active);
  EXPECT_NEAR(edge.hover, hover - 3.0f * dt, 1e-6f);
  // y = 300 is the middle of the area, outside both zones, so the clock goes on running down. It
  // stops at 0, and the area goes back to none.
  rest(edge, {150.0f, 300.0f}, areas, 1.0f);
  EXPECT_EQ(edge.hover, 0.0f);
  EXPECT_EQ(edge.area, 2);
}

// The page and the side lie next to each other, split at x = 300 and 320. Section 5 starts at 900,
// past the page's limit of 800, to test that a jump is held there.
Reach reach_with_side() {
  Reach reach;
  reach.page_max = 800.0f;
  reach.step_size = 120.0f;
  reach.page_view = {0.0f, 100.0f, 300.0f, 400.0f};
  reach.has_side = true;
  reach.side_max = 50.0f;
  reach.side_view = {320.0f, 100.0f, 100.0f, 400.0f};
  reach.sections = {{0, 0.0f}, {2, 300.0f}, {5, 900.0f}};
  return reach;
}

TEST(EdgeScroll, WithTheMenuClosedOnlyTheSideAreaScrolls) {
  MenuState menu;
  const std::vector<ScrollArea> closed = scroll_areas(menu, reach_with_side());
  ASSERT_EQ(closed.size(), 1u);
  // Area 1 is the side, which can scroll while the menu is closed.
  EXPECT_EQ(closed[0].which, 1);
  menu.open = true;
  EXPECT_EQ(scroll_areas(menu, reach_with_side()).size(), 2u);
  EXPECT_TRUE(scroll_areas(menu, std::nullopt).empty());
}

TEST(EdgeScroll, TheStepMovesTheTargetAndDropsAPendingSectionMove) {
  MenuState menu;
  menu.open = true;
  // A section move is left pending to show that scrolling at the edge cancels it; otherwise it
  // could pull the page away again.
  menu.scroll.depth_jump = DepthJump::Glide;
  const std::optional<Reach> reach = reach_with_side();
  for (int i = 0; i < 60; ++i) step_edge_scroll(menu, PanelPoint{150.0f, 495.0f}, reach, dt);
  EXPECT_GT(menu.scroll.target, 0.0f);
  EXPECT_FALSE(menu.scroll.depth_jump);
  EXPECT_EQ(menu.scroll.at, 0.0f);  // the shown offset follows by easing
  // x = 370 lies in the side's view, so the same two seconds of steps now move the side offset
  // instead of the page's target.
  for (int i = 0; i < 60; ++i) step_edge_scroll(menu, PanelPoint{370.0f, 495.0f}, reach, dt);
  EXPECT_EQ(menu.scroll.side, 50.0f);  // held at the side's end
}

// Glide sets the target and leaves the shown offset to ease after it, while Jump sets both.
// Results are held from 0 to 800: 10 − 120 becomes 0, 750 + 120 becomes 800, and section 5 at 900
// becomes 800. A section that isn't in the reach goes to the top.
TEST(ScrollRequests, SectionsAndStepsStayInRange) {
  struct Case {
    std::uint8_t section;
    std::optional<DepthJump> jump;
    std::optional<Step> step;
    float target_before;
    float target;
    float shown;
  } cases[] = {
      {2, DepthJump::Glide, {}, 0.0f, 300.0f, 0.0f},  // the target only
      {2, DepthJump::Jump, {}, 0.0f, 300.0f, 300.0f},  // both
      {5, DepthJump::Jump, {}, 0.0f, 800.0f, 800.0f},  // at most the page's reach
      {3, DepthJump::Glide, {}, 400.0f, 0.0f, 0.0f},   // a section the reach lacks
      {0, {}, Step::Back, 10.0f, 0.0f, 0.0f},          // a step back from 10 by 120
      {0, {}, Step::Next, 750.0f, 800.0f, 0.0f},       // a step on, held at the end
  };
  for (const Case& c : cases) {
    MenuState menu;
    menu.dive.depth = c.section;
    menu.scroll.depth_jump = c.jump;
    menu.scroll.step = c.step;
    menu.scroll.target = c.target_before;
    apply_scroll_requests(menu, reach_with_side());
    EXPECT_EQ(menu.scroll.target, c.target) << int(c.section) << " " << c.jump.has_value() << " " << c.step.has_value();
    EXPECT_EQ(menu.scroll.at, c.shown);
    // Both requests are used up by one call, so the next frame doesn't carry them out again.
    EXPECT_FALSE(menu.scroll.depth_jump);
    EXPECT_FALSE(menu.scroll.step);
  }
}

TEST(ScrollRequests, WithoutAReachNothingMovesAndWithOneBothOffsetsAreHeld) {
  MenuState menu;
  menu.scroll.side = 90.0f;
  menu.scroll.at = 2000.0f;
  menu.scroll.step = Step::Next;
  apply_scroll_requests(menu, std::nullopt);
  EXPECT_EQ(menu.scroll.side, 90.0f);
  // The request stays pending until a reach is there to measure it by.
  EXPECT_EQ(menu.scroll.step, Step::Next);
  apply_scroll_requests(menu, reach_with_side());
  EXPECT_EQ(menu.scroll.side, 50.0f);
  EXPECT_EQ(menu.scroll.at, 800.0f);
}

TEST(PageScroll, EasesTowardItsTargetAndSettlesWithinHalfAPoint) {
  MenuState menu;
  menu.scroll.target = 100.0f;
  ease_page_scroll(menu, dt);
  // One step covers 1 − exp(−0.6), about 45 percent of the way, so the offset is near 45.1.
  EXPECT_NEAR(menu.scroll.at, 100.0f * (1.0f - std::exp(-18.0f * dt)), 1e-4f);
  // 0.4 from the target is within half a point, so the offset lands on it exactly instead of
  // creeping closer.
  menu.scroll.at = 99.6f;
  ease_page_scroll(menu, dt);
  EXPECT_EQ(menu.scroll.at, 100.0f);
}

TEST(Reach, ComesFromTheFramesScrollRecord) {
  PanelFrame frame;
  EXPECT_FALSE(reach_of(frame));
  frame.scroll = ScrollRecord{{{1, 40.0f}}, {0.0f, 10.0f, 200.0f, 300.0f}, 500.0f, 252.0f, PanelRect{1, 2, 3, 4}, 7.0f};
  const std::optional<Reach> reach = reach_of(frame);
  ASSERT_TRUE(reach);
  EXPECT_EQ(reach->page_max, 500.0f);
  EXPECT_EQ(reach->step_size, 252.0f);
  // The record holds a rectangle for the side, so the reach has one, with 7 as its limit.
  EXPECT_TRUE(reach->has_side);
  EXPECT_EQ(reach->side_max, 7.0f);
  EXPECT_EQ(reach->sections.size(), 1u);
}

}  // namespace
}  // namespace kelvane

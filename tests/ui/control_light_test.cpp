#include "ui/control_light.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// A sheet, a row over it, a help marker over the row, and a second row abutting the first.
std::vector<HitRegion> regions() {
  return {
      {{0, 0, 200, 200}, act::Panel{}},
      {{10, 10, 100, 40}, act::Row{"glass"}},
      {{20, 20, 10, 10}, act::Help{"glass"}},
      {{10, 50, 100, 40}, act::Row{"lens"}},
  };
}

TEST(HitTest, LastHoldingRegionWinsUnderEachRule) {
  const std::vector<HitRegion> hits = regions();
  struct Case {
    PanelPoint point;
    HitRule rule;
    std::optional<PanelAction> want;
  };
  const Case cases[] = {
      // A click on the help marker reaches the row beneath; the rest light finds the marker.
      {{25, 25}, HitRule::Click, act::Row{"glass"}},
      {{25, 25}, HitRule::RestLight, act::Help{"glass"}},
      // Empty glass: a click stays on the panel, the light passes it over.
      {{150, 150}, HitRule::Click, act::Panel{}},
      {{150, 150}, HitRule::RestLight, std::nullopt},
      // The shared edge belongs to the later region, which holds its top edge.
      {{50, 50}, HitRule::Click, act::Row{"lens"}},
      {{50, 49.5f}, HitRule::Click, act::Row{"glass"}},
      // Right and bottom edges are outside.
      {{110, 20}, HitRule::RestLight, std::nullopt},
      {{200, 20}, HitRule::Click, std::nullopt},
  };
  for (const Case& c : cases) {
    const HitRegion* found = region_at(hits, c.point, c.rule);
    ASSERT_EQ(found != nullptr, c.want.has_value()) << c.point.x << "," << c.point.y;
    if (found) {
      EXPECT_EQ(found->action, *c.want) << action_text(found->action);
    }
  }
}

TEST(HitTest, ControlRegionIsTheRestLightsHitAtTheMiddle) {
  PanelFrame frame;
  frame.hits = regions();
  const HitRegion* under_marker = control_region(frame, {20, 20, 10, 10});
  ASSERT_NE(under_marker, nullptr);
  EXPECT_EQ(under_marker->action, PanelAction(act::Help{"glass"}));
  EXPECT_EQ(under_marker->id, control_id(act::Help{"glass"}));
  EXPECT_EQ(control_region(frame, {140, 140, 20, 20}), nullptr);
}

}  // namespace
}  // namespace kelvane

#include "ui/control_light.h"

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

namespace kelvane {
namespace {

// A sheet, a row over it, a help marker over the row, and a second row abutting the first.
std::vector<HitRegion> regions() {
  return {
      {{0, 0, 200, 200}, test::panel_glass()},
      {{10, 10, 100, 40}, test::control("Row(glass)")},
      {{20, 20, 10, 10}, test::help_marker("glass")},
      {{10, 50, 100, 40}, test::control("Row(lens)")},
  };
}

TEST(HitTest, LastHoldingRegionWinsUnderEachRule) {
  const std::vector<HitRegion> hits = regions();
  struct Case {
    PanelPoint point;
    HitRule rule;
    std::optional<ControlId> want;
  };
  const Case cases[] = {
      // A click on the help marker reaches the row beneath; the rest light finds the marker.
      {{25, 25}, HitRule::Click, test::id_of("Row(glass)")},
      {{25, 25}, HitRule::RestLight, test::id_of("Help(glass)")},
      // Empty glass: a click stays on the panel, the light passes it over.
      {{150, 150}, HitRule::Click, test::id_of("Panel")},
      {{150, 150}, HitRule::RestLight, std::nullopt},
      // The shared edge belongs to the later region, which holds its top edge.
      {{50, 50}, HitRule::Click, test::id_of("Row(lens)")},
      {{50, 49.5f}, HitRule::Click, test::id_of("Row(glass)")},
      // Right and bottom edges are outside.
      {{110, 20}, HitRule::RestLight, std::nullopt},
      {{200, 20}, HitRule::Click, std::nullopt},
  };
  for (const Case& c : cases) {
    const HitRegion* found = region_at(hits, c.point, c.rule);
    ASSERT_EQ(found != nullptr, c.want.has_value()) << c.point.x << "," << c.point.y;
    if (found) {
      EXPECT_EQ(found->action.id, *c.want) << c.point.x << "," << c.point.y;
    }
  }
}

TEST(HitTest, ControlRegionIsTheRestLightsHitAtTheMiddle) {
  PanelFrame frame;
  frame.hits = regions();
  const HitRegion* under_marker = control_region(frame, {20, 20, 10, 10});
  ASSERT_NE(under_marker, nullptr);
  EXPECT_EQ(under_marker->action.id, test::id_of("Help(glass)"));
  EXPECT_EQ(control_region(frame, {140, 140, 20, 20}), nullptr);
}

}  // namespace
}  // namespace kelvane

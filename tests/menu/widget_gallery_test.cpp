/*
 * Builds the gallery's panel frame in the depth and the light look and checks the hit regions it
 * registers. region_lines turns the regions into text for the exact comparisons, while the frame's
 * own hits serve where the numbers of one region must agree with those of another.
 */
#include "widget_gallery.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "render/ui_quad.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

// Matches whole lines, so a region that shifts by one unit or carries another action counts as
// absent.
bool has_line(const std::vector<std::string>& lines, std::string_view line) {
  return std::ranges::find(lines, line) != lines.end();
}

TEST(WidgetGallery, RegionsStandWhereTheLayoutPutsThem) {
  for (const bool light : {false, true}) {
    LookState look;
    look.light = light;
    const PanelFrame frame = gallery_frame(test::test_fonts(), look, glass_look_liquid);
    const std::vector<std::string> lines = region_lines(frame);
    EXPECT_TRUE(has_line(lines, "region 396,24,44,48 CogOpacity(Next)"));
    EXPECT_TRUE(has_line(lines, "region 40,128,400,32 Search"));
    EXPECT_TRUE(has_line(lines, "region 312,168,128,48 GlassReset"));
    EXPECT_TRUE(has_line(lines, "region 40,320,120,32 AgentPill"));
    // The first stepper has no back arrow and the second no next arrow.
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.ends_with("CogOpacity(Next)"); }), 1);
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.ends_with("CogOpacity(Back)"); }), 1);
    // The switch row registers nothing.
    EXPECT_FALSE(std::ranges::any_of(lines, [](const std::string& l) { return l.find("Switch(") != l.npos; }));
    // Three tab regions abut from x 42 at y 264, 48 high.
    std::vector<PanelRect> tabs;
    for (const HitRegion& hit : frame.hits) {
      if (action_is<act::SubTab>(hit.action)) tabs.push_back(hit.rect);
    }
    // Fatal, because the loop below indexes three tabs.
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].x, 42.0f);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(tabs[i].y, 264.0f);
      EXPECT_EQ(tabs[i].h, 48.0f);
      if (i > 0) {
        // Compared exactly: each tab starts where the one before it ends, with neither a gap nor
        // an overlap.
        EXPECT_EQ(tabs[i].x, tabs[i - 1].x + tabs[i - 1].w);
      }
    }
    // The panel's own region must be registered first, ahead of the widgets standing on it.
    EXPECT_EQ(lines.front(), "region 16,8,448,624 Panel");
    // Everything stays inside the window.
    for (const HitRegion& hit : frame.hits) {
      EXPECT_GE(hit.rect.x, 0.0f);
      EXPECT_LE(hit.rect.x + hit.rect.w, gallery_width);
      EXPECT_LE(hit.rect.y + hit.rect.h, gallery_height);
    }
  }
}

}  // namespace
}  // namespace kelvane

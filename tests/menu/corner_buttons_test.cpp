/*
 * Tests the row of round buttons along the top of the menu: their order, their size at different
 * widths, and what is drawn and can be pressed in each state. The order of the list is also the
 * index of each rectangle, which ties the layout tests to the drawing tests. Drawing takes the
 * menu state and the window and adds commands and hit regions to a frame, so a test that draws
 * twice uses a new frame each time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/canvas_fixture.h"
#include "menu/corner_buttons.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

// The height is fixed, as the tests here vary the width, the corner and the caption.
PanelInputs window(float w, MenuCorner corner = MenuCorner::BottomRight, CaptionLook caption = CaptionLook::Normal) {
  PanelInputs in;
  in.width = w;
  in.height = 600;
  in.corner = corner;
  in.caption = caption;
  return in;
}

bool has_region(const PanelFrame& frame, const PanelAction& action) {
  return std::ranges::any_of(frame.hits, [&](const HitRegion& h) { return (h.action == action); });
}

std::size_t texts_saying(const PanelFrame& frame, std::string_view text) {
  return std::ranges::count_if(test::commands_of<cmd::Text>(frame), [&](const cmd::Text& t) { return t.text == text; });
}

TEST(CornerButtons, ListInRowOrder) {
  using K = CornerButton::Kind;
  // A button's index here sets its place in the row. The second report button is at index 2, so
  // two steps from the edge.
  EXPECT_EQ(corner_button_list(),
            (std::vector<CornerButton>{{K::Close, 0}, {K::Report, 0}, {K::Report, 1}, {K::Window, 2}, {K::Window, 1},
                                       {K::Window, 0}, {K::Back, 0}}));
}

TEST(CornerButtons, SizeAndGapByWidth) {
  struct Case {
    float width;
    float size;
    float gap;
  };
  // The widths sit on both sides of the two limits: 48-point buttons need 416 and 44-point ones
  // need 364. Below 416 the gap also halves to 4.
  for (const Case& c : {Case{416, 48, 8}, Case{415, 44, 4}, Case{364, 44, 4}, Case{363, 36, 4}}) {
    SCOPED_TRACE(c.width);
    const std::vector<PanelRect> r = corner_button_rects(window(c.width), 2);
    // The row is counted inward from the right edge with a margin of 16. At 416 the first button
    // starts at 416 − 16 − 48 = 352 and the second at 296.
    EXPECT_EQ(r[0], (PanelRect{c.width - 16 - c.size, 44, c.size, c.size}));
    EXPECT_EQ(r[1].x, c.width - 16 - 2 * c.size - c.gap);
  }
  const std::vector<PanelRect> left = corner_button_rects(window(800, MenuCorner::TopLeft, CaptionLook::ShortBar), 3);
  // A left corner mirrors the row, which then starts at 16 and goes right by 48 + 8 = 56 a button.
  // The short bar raises it from 44 to 32.
  EXPECT_EQ(left[2], (PanelRect{16 + 2 * 56, 32, 48, 48}));
}

TEST(CornerButtons, FeedbackButtonRectIsTheOpenFormsButton) {
  MenuState menu;
  menu.report.form.draft.kind = ReportKind::Idea;
  // 800 − 16 − 48 − 112 puts the idea button at x = 624, found from the draft's kind alone, since
  // the form isn't marked open here.
  EXPECT_EQ(feedback_button_rect(menu, window(800)), (PanelRect{800 - 16 - 48 - 2 * 56, 44, 48, 48}));
}

TEST(CornerButtons, BackIsFaintWithNoHistory) {
  MenuState menu;
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_corner_buttons(canvas, menu, window(800), true);
  // A faint button has no hit region, so it can't be pressed.
  EXPECT_FALSE(has_region(frame, act::NavBack{}));
  EXPECT_TRUE(has_region(frame, act::MenuClose{}));
  EXPECT_EQ(texts_saying(frame, "BETA"), 1u);

  // One entry of history is enough to make the back button work. The last argument is now false,
  // and the close button loses its region.
  menu.history.push_back({});
  PanelFrame again;
  Canvas second = test::canvas_on(again);
  draw_corner_buttons(second, menu, window(800), false);
  EXPECT_TRUE(has_region(again, act::NavBack{}));
  EXPECT_FALSE(has_region(again, act::MenuClose{}));
}

TEST(CornerButtons, QuitsTooltipOnlyAfterAFullRest) {
  const PanelAction quit = act::Power{PowerAction::Quit};
  const PanelAction fit = act::Power{PowerAction::Fit};
  MenuState menu;
  menu.controls.rest = RestTarget{control_id(quit), 0.5f};
  PanelFrame frame;
  // The resting target is set in the frame as well as in the menu, so the two agree when the
  // buttons are drawn.
  frame.rest = menu.controls.rest;
  Canvas canvas = test::canvas_on(frame);
  draw_corner_buttons(canvas, menu, window(800), true);
  EXPECT_EQ(texts_saying(frame, "quit"), 0u);

  // The rest target stays as it was, so it's this flag that lets the tooltip appear.
  menu.controls.rest_complete = true;
  PanelFrame full;
  full.rest = menu.controls.rest;
  Canvas second = test::canvas_on(full);
  draw_corner_buttons(second, menu, window(800), true);
  EXPECT_EQ(texts_saying(full, "quit"), 1u);

  // Auto resize presses by resting: its name shows while the rest runs.
  menu.controls.rest = RestTarget{control_id(fit), 0.3f};
  menu.controls.rest_complete = false;
  PanelFrame resting;
  resting.rest = menu.controls.rest;
  Canvas third = test::canvas_on(resting);
  draw_corner_buttons(third, menu, window(800), true);
  EXPECT_EQ(texts_saying(resting, "auto resize"), 1u);
}

TEST(CornerButtons, OpenIdeaFormFillsItsDisc) {
  MenuState menu;
  menu.report.open = true;
  menu.report.form.draft.kind = ReportKind::Idea;
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_corner_buttons(canvas, menu, window(800), true);
  const PanelRect idea = *feedback_button_rect(menu, window(800));
  bool filled = false;
  for (const cmd::GlassRect& g : test::commands_of<cmd::GlassRect>(frame)) {
    // Each match overwrites the result, so the last glass drawn on this rectangle decides.
    if (g.rect == idea) filled = g.fill == role_colour(canvas, theme_role::epic);
  }
  EXPECT_TRUE(filled);
}

}  // namespace
}  // namespace kelvane

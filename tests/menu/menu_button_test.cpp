/*
 * Checks where the menu's floating pieces are placed and when they show: the quick fan and its
 * focus options, the menu button, toast, note, tries pill, caption bar and bait chip. Some
 * geometry is returned as rectangles; other pieces are drawn on a Canvas over a PanelFrame, and
 * the test reads the frame's commands, hits and groups back. PanelOwners holds state that its
 * PanelInputs look into, so changing the owner also changes what inputs already taken will show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/canvas_fixture.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/bait_chip.h"
#include "ui/caption_bar.h"
#include "menu/menu_button.h"
#include "menu/menu_panel.h"
#include "menu/panel_layout.h"
#include "menu/tank_pills.h"
#include "ui/panel_sheet.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::window;

TEST(QuickFan, ArcByNumberOfButtons) {
  // The fan spans 90 degrees, shared by the gaps between buttons: 90 / 3 = 30 for four, 90 / 4 =
  // 22.5 for five. The radius is at least 104 and grows when neighbours would stand closer than 48
  // apart: 48 / (2 sin 11.25°) ≈ 123. One button has no gap, so its step is 0.
  EXPECT_FLOAT_EQ(fan_arc(4).step, 30.0f);
  EXPECT_FLOAT_EQ(fan_arc(4).radius, 104.0f);  // 48 / (2 sin 15°) ≈ 92.7 is below it
  EXPECT_FLOAT_EQ(fan_arc(5).step, 22.5f);
  EXPECT_NEAR(fan_arc(5).radius, 123.0f, 0.05f);
  EXPECT_FLOAT_EQ(fan_arc(1).step, 0.0f);
  EXPECT_FLOAT_EQ(fan_arc(1).radius, 104.0f);
}

TEST(QuickFan, FourButtonsAroundTheBottomRightButtonAndFiveWithTheBank) {
  test::PanelOwners owners;
  const std::vector<FanItem> fan = quick_fan_items(owners.view(window(800, 600)));
  ASSERT_EQ(fan.size(), 4u);
  EXPECT_EQ(fan[0].rect, (PanelRect{634, 538, 44, 44}));  // (656, 560): straight left of (760, 560)
  EXPECT_EQ(fan[3].rect, (PanelRect{738, 434, 44, 44}));  // straight up
  EXPECT_EQ(fan[2].item, QuickItem::Timer);
  EXPECT_EQ(fan[2].label, "focus timer");

  owners.bank(3);
  owners.focus.phase = FocusPhase::Focus;
  // Time left is rounded up to whole seconds: 124.2 becomes 125, shown as 2:05.
  owners.focus.left = 124.2f;
  const std::vector<FanItem> five = quick_fan_items(owners.view(window(800, 600)));
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[3].item, QuickItem::Release);
  EXPECT_EQ(five[3].label, "let 3 in");
  EXPECT_EQ(five[2].label, "focus 2:05");
}

TEST(QuickFan, HeldInsideATinyWindow) {
  for (const FanItem& item : quick_fan_items(window(100, 80))) {
    EXPECT_GE(item.rect.x, 16.0f);
    // 100 - 16 - 44 = 40 is the furthest right a 44 wide button can start and keep a margin of 16.
    EXPECT_LE(item.rect.x, 40.0f);
    EXPECT_GE(item.rect.y, 40.0f);  // below the caption bar
  }
  for (const FanItem& item : quick_fan_items(window(50, 50, MenuCorner::TopLeft))) {
    // 50 - 16 - 44 is negative, so no place satisfies both sides; the left and top limits win, and
    // the buttons land on one spot.
    EXPECT_EQ(item.rect.x, 16.0f);
    EXPECT_EQ(item.rect.y, 40.0f);
  }
}

TEST(QuickFan, FocusOptionsStackUpwardWhenTheyDoNotFit) {
  test::PanelOwners owners;
  const PanelInputs in = owners.view(window(800, 600));
  const PanelRect item{30, 300, 44, 44};
  PanelFrame frame;
  const Canvas canvas = test::canvas_on(frame);
  // With room on the left, the second option sits 8 left of the first; an item at x = 30 has no
  // such room, so the options go up in steps of 40 instead.
  const std::vector<FocusOption> side = focus_options(canvas, in, {600, 300, 44, 44});
  ASSERT_EQ(side.size(), 2u);
  EXPECT_EQ(side[1].rect.y, side[0].rect.y);
  EXPECT_EQ(side[1].rect.x + side[1].rect.w + 8, side[0].rect.x);
  const std::vector<FocusOption> stacked = focus_options(canvas, in, item);
  EXPECT_EQ(stacked[1].rect.y, stacked[0].rect.y - 40);
  EXPECT_EQ(stacked[0].text, "25 min");
  owners.focus.phase = FocusPhase::Break;
  EXPECT_EQ(focus_options(canvas, in, item).front().text, "stop");
}

TEST(MenuButton, FadesWithThePointerAndTheRest) {
  MenuState menu;
  PanelInputs in;
  in.cog_opacity = 0;
  PanelFrame frame;
  EXPECT_EQ(menu_button_alpha(menu, in, frame), 0.0f);
  menu.button.cog_timer = 9.0f;  // moved a second ago
  EXPECT_FLOAT_EQ(menu_button_alpha(menu, in, frame), 0.4f);
  menu.button.cog_timer = 5.0f;
  EXPECT_FLOAT_EQ(menu_button_alpha(menu, in, frame), 0.8f);
  // The timer is back at 0, so only the 0.25 rest on the cog can give the 0.5.
  menu.button.cog_timer = 0.0f;
  frame.rest = RestTarget{control_id(act::HoverCog{}), 0.25f};
  EXPECT_FLOAT_EQ(menu_button_alpha(menu, in, frame), 0.5f);
}

TEST(MenuButton, TheOpenPanelHidesTheGroupInEveryCorner) {
  for (const MenuCorner corner :
       {MenuCorner::BottomRight, MenuCorner::BottomLeft, MenuCorner::TopLeft, MenuCorner::TopRight}) {
    SCOPED_TRACE(static_cast<int>(corner));
    MenuState menu;
    const PanelInputs in = window(800, 600, corner);
    const PanelRect panel = panel_layout(in, menu)[0];
    EXPECT_TRUE(menu_button_group_shown(menu, in, panel));
    menu.open = true;
    EXPECT_FALSE(menu_button_group_shown(menu, in, panel));
  }
}

TEST(MenuButton, HoverCogZoneAlongTheEdge) {
  EXPECT_EQ(hover_cog_zone(window(800, 600)), (PanelRect{736, 536, 64, 64}));
  // At the bottom right the zone is a 64 square in the corner: 800 - 64 = 736, 600 - 64 = 536. At
  // the top it starts at 40, below the caption bar, and is 52 high.
  EXPECT_EQ(hover_cog_zone(window(800, 600, MenuCorner::TopLeft)), (PanelRect{0, 40, 64, 52}));
}

// Built out of line: GCC 12 otherwise takes the fresh optional for uninitialised.
[[gnu::noinline]] MenuState with_toast(Toast toast) {
  MenuState menu;
  menu.messages.toast = std::move(toast);
  return menu;
}

TEST(Toast, CutAt1835MillisecondsUnlessAnimationIsOff) {
  MenuState menu = with_toast(Toast{"caught", 400, 300, 1.834f});
  PanelInputs in;
  // The cut at 1.835 applies to the liquid look with animation on; look 0 or reduce_motion keeps
  // the same toast on screen at that age.
  EXPECT_TRUE(toast_shown(menu, in, glass_look_liquid));
  menu.messages.toast->age = 1.835f;
  EXPECT_FALSE(toast_shown(menu, in, glass_look_liquid));
  EXPECT_TRUE(toast_shown(menu, in, 0));
  in.reduce_motion = true;
  EXPECT_TRUE(toast_shown(menu, in, glass_look_liquid));
}

TEST(Toast, HeldInsideTheRightEdge) {
  MenuState menu = with_toast(Toast{"hi", 799, 300, 1.0f});
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_toast(canvas, menu, window(800, 600));
  const auto glass = test::commands_of<cmd::GlassRect>(frame);
  ASSERT_FALSE(glass.empty());
  // A pill placed around 799 would run past the window, so it is pushed left until it ends 8 short
  // of 800.
  EXPECT_EQ(glass[0].rect.x + glass[0].rect.w, 792.0f);
  ASSERT_EQ(frame.groups.size(), 1u);
  EXPECT_EQ(frame.groups[0].kind, 6);
}

// The note is drawn as the toast is, its pill's middle on the middle of the tank, and as no group:
// it grows out of no control.
TEST(Note, CentredOnItsPlaceInTheToastsPill) {
  MenuState menu;
  show_note(menu, 800.0f, 600.0f, "Glass settings copied");
  menu.messages.note->age = 1.0f;
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_note(canvas, menu, window(800, 600));
  const auto glass = test::commands_of<cmd::GlassRect>(frame);
  ASSERT_FALSE(glass.empty());
  const PanelRect pill = glass[0].rect;
  EXPECT_NEAR(pill.x + pill.w / 2.0f, 400.0f, 0.5f);
  EXPECT_EQ(pill.y, 284.0f);
  EXPECT_EQ(pill.h, 32.0f);
  const auto texts = test::commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Glass settings copied");
  EXPECT_TRUE(frame.groups.empty());
  // A sentence longer than a toast's pill is read whole.
  const std::string longer = "That line is from an older Kelvane (v0); this one reads v1.";
  // A new note replaces the one before it, so one text is drawn, in a pill that may grow past 320.
  show_note(menu, 800.0f, 600.0f, longer);
  PanelFrame wide;
  Canvas wide_canvas = test::canvas_on(wide);
  draw_note(wide_canvas, menu, window(800, 600));
  const auto wide_texts = test::commands_of<cmd::Text>(wide);
  ASSERT_EQ(wide_texts.size(), 1u);
  EXPECT_EQ(wide_texts[0].text, longer);
  EXPECT_GT(test::commands_of<cmd::GlassRect>(wide)[0].rect.w, 320.0f);
  menu.messages.note.reset();
  PanelFrame none;
  Canvas empty = test::canvas_on(none);
  draw_note(empty, menu, window(800, 600));
  EXPECT_TRUE(none.draw.empty());
}

TEST(TriesPill, SingularTry) {
  EXPECT_EQ(tries_rest(1), " · 1 try left");
  EXPECT_EQ(tries_rest(3), " · 3 tries left");
  PanelInputs in = window(800, 600);
  in.tries = {3, 1};
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_tries_pill(canvas, MenuState{}, in);
  const auto texts = test::commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 2u);
  // The pill's text is drawn in two pieces, the rarity word and then the rest, which is why there
  // are two Text commands.
  EXPECT_EQ(texts[0].text, "epic");
  EXPECT_EQ(texts[1].text, " · 1 try left");
  EXPECT_EQ(test::commands_of<cmd::GlassRect>(frame)[0].rect.x, 16.0f);  // away from the button
}

TEST(CaptionBar, ShortStripHasOnlyThePanelRegion) {
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_caption_bar(canvas, CaptionLook::ShortBar, std::nullopt, 800, 1.0f, caption_bar_actions());
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect, (PanelRect{0, 0, 800, 28}));
  EXPECT_TRUE(action_is<act::Panel>(frame.hits[0].action));
}

TEST(CaptionBar, MaximisedButtonsReachTheEdges) {
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_caption_bar(canvas, CaptionLook::Maximised, std::nullopt, 800, 0.5f, caption_bar_actions());
  ASSERT_EQ(frame.hits.size(), 4u);
  EXPECT_EQ(frame.hits[1].rect, (PanelRect{680, 0, 32, 36}));
  // 760 + 40 = 800: the last button runs to the window's right edge and starts at y 0, so a
  // pointer pushed into the corner still hits it.
  EXPECT_EQ(frame.hits[3].rect, (PanelRect{760, 0, 40, 36}));
  EXPECT_TRUE((frame.hits[3].action == act::Run{command::Caption{CaptionButton::Close}}));
  const auto glass = test::commands_of<cmd::GlassRect>(frame);
  EXPECT_FLOAT_EQ(glass[0].fill[3], glass_tint(canvas.look).fill[3] * 0.5f);
}

TEST(BaitChip, Texts) {
  test::PanelOwners owners;
  const PanelInputs in = owners.view({});
  BaitView& bait = owners.bait.view;
  EXPECT_FALSE(bait_chip_text(in));
  bait.session_kind = WormKind::Plain;
  bait.visits_left = 1;
  auto text = bait_chip_text(in);
  ASSERT_TRUE(text);
  // can_come is still false, which reads as paused; setting it below brings the kind and a time
  // instead.
  EXPECT_EQ(text->first + text->second, "1 LEFT · paused");
  bait.session_kind = WormKind::Golden;
  bait.session_clock = 59500;
  bait.can_come = true;
  text = bait_chip_text(in);
  EXPECT_EQ(text->second, "LEFT · Golden · 0:01");
  // With no bait offered the chip goes away even though a session is still set.
  owners.bait.offered = false;
  EXPECT_FALSE(bait_chip_text(in));
}

TEST(BaitChip, MovesForTheTimerPill) {
  test::PanelOwners owners;
  owners.bait.view.session_kind = WormKind::Reef;
  owners.focus.phase = FocusPhase::Focus;
  const PanelInputs in = owners.view(window(800, 600, MenuCorner::TopRight));
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_bait_chip(canvas, menu_button_rect(in), in);
  ASSERT_EQ(frame.glass_rects.size(), 1u);
  // The last 30 is the drop that makes room for the timer pill; the chip's right end stays 6 left
  // of 736, where the menu button begins.
  EXPECT_EQ(frame.glass_rects[0].y, 44 + 12 + 30);
  EXPECT_EQ(frame.glass_rects[0].x + frame.glass_rects[0].w, 736 - 6);
}

}  // namespace
}  // namespace kelvane

/*
 * Drives the panel's pointer and keyboard handling frame by frame against hand-made hit regions,
 * and checks the commands that come out and the menu state left behind. Pointer tests let time
 * pass through `Rig::rest`; clicks and keys are single calls made on the same state. That state
 * carries over from call to call, so the order of the steps within a test is part of what it
 * checks. Regions are pushed by hand where a real frame would draw them, which is how a
 * confirmation card appears or goes.
 */
#include "menu/panel_pointer.h"
#include "menu/panel_action.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane {
namespace {

// Each simulated step lasts a thirtieth of a second, so a rest of 0.2 seconds is six steps.
constexpr float frame = 1.0f / 30.0f;
const PanelAction tips = act::Switch{Switch::Tips};

// Holds the whole state that one test needs, so tests do not affect each other. The two starting
// regions span y 100 to 140 and 200 to 240, which leaves a gap where the pointer is over no
// control. A later region lies on top of an earlier one, so pushing one covers what is below it.
struct Rig {
  MenuState menu;
  World world;
  PanelInputs in;
  std::vector<HitRegion> hits{{{100, 100, 200, 40}, tips}, {{100, 200, 200, 40}, PanelAction{act::GlassReset{}}}};

  // Frames of the pointer resting at p; answers the presses' commands.
  std::vector<Command> rest(PanelPoint p, float seconds) {
    std::vector<Command> out;
    // The small slack absorbs rounding in the repeated additions. Without it, six additions of a
    // thirtieth could land just under 0.2 and run a seventh frame.
    for (float t = 0.0f; t < seconds - 1e-4f; t += frame)
      if (MaybeCommand c = step_panel_pointer(menu, p, hits, frame, world, in)) out.push_back(*c);
    return out;
  }
};

// The first two rests add up to 1.3 seconds, passing the switch's 1.2 in the second call. Three
// more seconds give nothing, as a press is spent until the pointer leaves. The stop at y 160, in
// the gap, is what makes the last press possible.
TEST(RestToPress, ASwitchPressesOnceAfterItsRestAndAgainAfterLeavingAndReturning) {
  Rig rig;
  EXPECT_TRUE(rig.rest({150, 120}, 1.1f).empty());
  EXPECT_EQ(rig.rest({150, 120}, 0.2f).size(), 1u);
  EXPECT_TRUE(rig.rest({150, 120}, 3.0f).empty());
  rig.rest({150, 160}, 0.5f);  // off every control
  EXPECT_EQ(rig.rest({151, 120}, 1.3f), std::vector<Command>{command::Toggle{Switch::Tips}});
}

TEST(RestToPress, AControlDrawnUnderAStillPointerWaitsForItToMove) {
  Rig rig;
  std::vector<HitRegion> none;
  // One frame with no regions puts the pointer in place first, so the switch then appears beneath
  // it. Two seconds would be ample for a press, yet nothing happens until the pointer moves by two
  // points.
  step_panel_pointer(rig.menu, PanelPoint{150, 120}, none, frame, rig.world, rig.in);
  EXPECT_TRUE(rig.rest({150, 120}, 2.0f).empty());
  EXPECT_EQ(rig.rest({152, 120}, 1.3f).size(), 1u);
}

// The swallowing is bound by time and by distance: half a second later on the same spot the click
// is dropped, while after a full second, or 7 points away, it counts.
TEST(Clicks, AClickRightAfterARestPressIsSwallowed) {
  const struct {
    float wait;
    PanelPoint at;
    bool presses;
  } cases[] = {{0.5f, {150, 120}, false}, {1.0f, {150, 120}, true}, {0.5f, {157, 120}, true}};
  for (const auto& c : cases) {
    Rig rig;
    // The case means nothing unless the rest press came first, so the test stops here if it did
    // not.
    ASSERT_EQ(rig.rest({150, 120}, 1.25f).size(), 1u);
    rig.rest(c.at, c.wait);
    const MaybeCommand clicked = click_at(rig.menu, c.at, rig.hits, rig.world, rig.in);
    EXPECT_EQ(clicked.has_value(), c.presses) << c.wait << " s at x " << c.at.x;
  }
}

// The point (110, 110) lies in three regions. Help is on top but passes the click down, and
// `Font`, added after the switch, takes it. At x 200 only the switch is left, as the other two end
// at 150 and 120.
TEST(Clicks, TheLaterOfTwoOverlappingRegionsWinsAndHelpLetsTheClickThrough) {
  Rig rig;
  rig.hits.push_back({{100, 100, 50, 40}, PanelAction{act::Run{command::Font{Step::Next}}}});
  rig.hits.push_back({{100, 100, 20, 20}, PanelAction{act::Help{"tip"}}});
  EXPECT_EQ(click_at(rig.menu, {110, 110}, rig.hits, rig.world, rig.in), Command{command::Font{Step::Next}});
  EXPECT_EQ(click_at(rig.menu, {200, 110}, rig.hits, rig.world, rig.in), Command{command::Toggle{Switch::Tips}});
  EXPECT_FALSE(click_at(rig.menu, {10, 10}, rig.hits, rig.world, rig.in));  // the tank
}

TEST(Confirmations, ARestOnGlassResetOpensTheCardAtThePointerAndLeavingDropsIt) {
  Rig rig;
  // The rest does press the control, but the press only opens the card, so no command comes out
  // yet.
  EXPECT_TRUE(rig.rest({150, 220}, 1.3f).empty());
  ASSERT_TRUE(rig.menu.pending);
  EXPECT_EQ(rig.menu.pending->kind, Confirmation::Kind::ResetGlass);
  EXPECT_EQ(rig.menu.pending->anchor, (PanelPoint{150, 220}));
  // The card's area around the anchor keeps it while the pointer is on it.
  rig.hits.push_back({{120, 190, 300, 200}, PanelAction{act::Confirm{ConfirmChoice::Zone}}});
  rig.hits.push_back({{300, 300, 60, 44}, PanelAction{act::Confirm{ConfirmChoice::Yes}}});
  // The pointer has left the reset control but is inside the card's zone, which spans x 120 to 420
  // and y 190 to 390, so the card stays.
  rig.rest({310, 320}, 0.2f);
  EXPECT_TRUE(rig.menu.pending);
  EXPECT_EQ(click_at(rig.menu, {310, 320}, rig.hits, rig.world, rig.in), Command{command::Style{rig.menu.settings_draft.glass}});
  rig.hits.resize(2);  // the card is gone
  rig.rest({160, 220}, 1.3f);
  ASSERT_TRUE(rig.menu.pending);
  rig.hits.push_back({{130, 190, 300, 150}, PanelAction{act::Confirm{ConfirmChoice::Zone}}});
  // A tenth of a second is far too short to press the switch, so only the leaving is tested. The
  // zone begins at y 190, above which the pointer now lies.
  rig.rest({150, 120}, 0.1f);  // off the card's area, onto the switch
  EXPECT_FALSE(rig.menu.pending);
}

// A card opened by a key has no pointer to anchor it, so it takes the middle of the focused
// region: 100 + 200 / 2 = 200 and 300 + 40 / 2 = 320. Focus starts on `No`, so a second Enter does
// not reset everything.
TEST(Keyboard, EnterOnResetAllArmsTheCardWithTheFocusOnNoAndItStays) {
  Rig rig;
  rig.hits.push_back({{100, 300, 200, 40}, PanelAction{act::Reset{{ResetTarget::Kind::All}}}});
  rig.menu.controls.focus = control_id(act::Reset{{ResetTarget::Kind::All}});
  EXPECT_FALSE(activate_focus(rig.menu, rig.hits, rig.world, rig.in));
  ASSERT_TRUE(rig.menu.pending);
  EXPECT_TRUE(rig.menu.pending->from_keyboard);
  EXPECT_EQ(rig.menu.pending->anchor, (PanelPoint{200, 320}));
  EXPECT_EQ(rig.menu.controls.focus, control_id(act::Confirm{ConfirmChoice::No}));
  rig.hits.push_back({{150, 280, 300, 200}, PanelAction{act::Confirm{ConfirmChoice::Zone}}});
  rig.hits.push_back({{300, 420, 60, 44}, PanelAction{act::Confirm{ConfirmChoice::No}}});
  rig.hits.push_back({{370, 420, 60, 44}, PanelAction{act::Confirm{ConfirmChoice::Yes}}});
  // The pointer is outside the card's zone, which would drop a card opened by the pointer; one
  // opened from the keyboard stays.
  rig.rest({150, 120}, 0.2f);
  EXPECT_TRUE(rig.menu.pending);
  // `false` steps forward through the regions, and `Yes` was pushed right after `No`.
  move_focus(rig.menu, rig.hits, false);
  EXPECT_EQ(rig.menu.controls.focus, control_id(act::Confirm{ConfirmChoice::Yes}));
  EXPECT_EQ(activate_focus(rig.menu, rig.hits, rig.world, rig.in), Command{command::Reset{{ResetTarget::Kind::All}}});
}

// The counterpart of the reset above: Enter gives the command directly, with no card in between.
TEST(Keyboard, EnterOnHideAdminHidesAtOnce) {
  Rig rig;
  rig.hits.push_back({{100, 300, 200, 40}, PanelAction{act::Run{command::HideAdmin{}}}});
  rig.menu.controls.focus = control_id(act::Run{command::HideAdmin{}});
  EXPECT_EQ(activate_focus(rig.menu, rig.hits, rig.world, rig.in), Command{command::HideAdmin{}});
  EXPECT_FALSE(rig.menu.pending);
}

// `HoverCog` is first in the list but cannot take focus. Stepping back from no focus therefore
// lands on the last region, and stepping forward from there wraps past the cog to the switch. An
// empty list clears the focus.
TEST(Keyboard, TabWalksTheFocusableRegionsAndWraps) {
  Rig rig;
  rig.hits.insert(rig.hits.begin(), {{0, 0, 10, 10}, PanelAction{act::HoverCog{}}});
  move_focus(rig.menu, rig.hits, true);
  EXPECT_EQ(rig.menu.controls.focus, control_id(act::GlassReset{}));
  move_focus(rig.menu, rig.hits, false);
  EXPECT_EQ(rig.menu.controls.focus, control_id(tips));
  move_focus(rig.menu, {}, false);
  EXPECT_FALSE(rig.menu.controls.focus);
}

// Only the `Back` arrow is still drawn, so the focused `Next` has no region. The focus goes to its
// partner instead of being lost, and a keyboard user can step back at once.
TEST(Keyboard, AFocusedArrowAtTheEndOfItsRangeMovesToTheOtherArrow) {
  MenuState menu;
  menu.controls.focus = control_id(act::Run{command::Opacity{Step::Next}});
  const std::vector<HitRegion> hits{{{0, 0, 20, 20}, PanelAction{act::Run{command::Opacity{Step::Back}}}}};
  keep_focus(menu, hits);
  EXPECT_EQ(menu.controls.focus, control_id(act::Run{command::Opacity{Step::Back}}));
}

// A pair differs in its direction alone, so the dial or number must survive the flip. Holding a
// `Step` is not enough to have a partner: `CardStep` has none. For `Lab` only the kind `Murmurs`
// pairs up, 1 with 0.
TEST(OtherArrow, SteppersFlipTheirArrowAndOtherActionsHaveNone) {
  const struct {
    PanelAction action;
    std::optional<PanelAction> other;
  } cases[] = {
      {act::Run{command::Tank{TankDial::Pace, Step::Back}}, act::Run{command::Tank{TankDial::Pace, Step::Next}}},
      {act::Run{command::Each{5, Step::Next}}, act::Run{command::Each{5, Step::Back}}},
      {act::PageTurn{Step::Back}, act::PageTurn{Step::Next}},
      {act::Run{command::Bait{{BaitAction::Kind::Speed, false, WormKind::Plain, Step::Back}}},
       act::Run{command::Bait{{BaitAction::Kind::Speed, false, WormKind::Plain, Step::Next}}}},
      {act::Lab{{LabAction::Kind::Murmurs, 1}}, act::Lab{{LabAction::Kind::Murmurs, 0}}},
      {act::CardStep{Step::Next}, std::nullopt},
      {act::Lab{{LabAction::Kind::Tool, 1}}, std::nullopt},
      {act::MenuClose{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(other_arrow(c.action), c.other) << action_text(c.action);
}

TEST(Glows, TheHoveredControlGlowsUpAndFadesAfterThePointerLeaves) {
  Rig rig;
  rig.rest({150, 120}, 0.5f);
  ASSERT_EQ(rig.menu.motion.panel.glows.size(), 1u);
  EXPECT_NEAR(rig.menu.motion.panel.glows[0].amount, 1.0f, 0.01f);
  // The point is in the gap between the two regions. The faded entry must be removed and not just
  // reach zero, or the list would grow with each control passed.
  rig.rest({150, 170}, 1.0f);
  EXPECT_TRUE(rig.menu.motion.panel.glows.empty());
}

// The two rests away are 0.4 and then 0.2 seconds, so the half second runs out within the second
// one.
TEST(QuickFan, ClosesHalfASecondAfterThePointerLeavesIt) {
  Rig rig;
  rig.hits.push_back({{700, 500, 64, 64}, PanelAction{act::HoverCog{}}});
  rig.rest({720, 520}, 0.1f);
  EXPECT_TRUE(rig.menu.button.quick_open);
  rig.rest({10, 10}, 0.4f);
  EXPECT_TRUE(rig.menu.button.quick_open);
  rig.rest({10, 10}, 0.2f);
  EXPECT_FALSE(rig.menu.button.quick_open);
}

}  // namespace
}  // namespace kelvane

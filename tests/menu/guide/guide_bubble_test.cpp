/*
 * Exercises the guide's speech bubble: what may be said, what replaces what, and what is kept for
 * later. A GuideState holds the shown bubble, one waiting slot and the flags that outlive a
 * bubble, while the World tells where the guide fish is and whether he can be seen. Lines enter
 * through the say_ functions, step_guide_line advances time and the anchor, and buttons act
 * through guide_button_pressed. Presses made in the menu are queued first and reach the bubble
 * only when the queue is taken, so tests on that path need both steps. The later tests cover the
 * order of triggers in a frame and the exchange with the saved settings.
 */
#include "menu/guide/guide_bubble.h"

#include <gtest/gtest.h>

#include "menu/guide/guide_fixture.h"
#include "menu/guide/guide_lines.h"
#include "menu/menu_actions.h"
#include "menu/press_hooks.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::tank_with_zazirav;

// Expected texts are looked up by key, so rewording a line does not break a test.
std::string line(std::string_view key) { return std::string(guide_line(key)); }

// One entry with a count of n stands for n catches, since the quiet line goes by the summed counts
// and not by the number of entries.
Collection caught_times(std::uint32_t n) {
  Collection c;
  CaughtEntry e;
  e.key = "clownfish";
  e.count = n;
  c.caught.push_back(e);
  return c;
}

TEST(GuideBubble, AHintWhileHeIsAwayAndOutOfViewWaitsThenShowsWithItsFullTwentySeconds) {
  World w = tank_with_zazirav({400, 300}, 0.0f);
  GuideState g;
  g.away = true;
  // A passing remark is up when the hint comes. It is cleared even though the hint itself has to
  // wait.
  g.shown = remark_bubble("hello");
  ASSERT_TRUE(say_hint(g, "first", w));
  EXPECT_FALSE(g.shown);
  ASSERT_TRUE(g.waiting);
  // A waiting hint makes the guide wanted in the tank, which is how he comes into view although he
  // is away.
  EXPECT_TRUE(guide_wants_him(g));
  step_guide_line(g, 5.0f, w);  // a waiting hint's hold does not run
  EXPECT_FALSE(g.shown);
  w.fish[0].presence = 0.6f;
  w.fish[0].pos = {120, 80};
  // A step of 0 seconds moves the hint from waiting to shown without using up any hold, so the
  // full hint_hold can be compared exactly.
  step_guide_line(g, 0.0f, w);
  ASSERT_TRUE(g.shown);
  EXPECT_FALSE(g.waiting);
  EXPECT_EQ(g.shown->text, "first");
  EXPECT_EQ(g.shown->hold, hint_hold);
  EXPECT_TRUE(g.anchored);
  EXPECT_EQ(g.anchor, (Vec2{120, 80}));
}

TEST(GuideBubble, TheSecondHintWhileHeIsAwayReplacesTheFirstInWaiting) {
  const World w = tank_with_zazirav({400, 300}, 0.0f);
  GuideState g;
  g.away = true;
  ASSERT_TRUE(say_hint(g, "one", w));
  ASSERT_TRUE(say_hint(g, "two", w));
  // There is a single waiting slot, not a queue: the newer hint wins and \"one\" is never shown.
  EXPECT_EQ(g.waiting->text, "two");
}

TEST(GuideBubble, HeIsInViewOnlyStrictlyInsideTheTankAndOverHalfPresent) {
  struct Case {
    Vec2 at;
    float presence;
    bool in_view;
  };
  // Both limits are strict: a presence of exactly 0.5 is not in view, nor is a position on the
  // edge of the 800 by 600 tank. One point inside, {1, 599}, is.
  for (const Case& c : {Case{{400, 300}, 0.51f, true}, Case{{400, 300}, 0.5f, false}, Case{{0, 300}, 1.0f, false},
                        Case{{800, 300}, 1.0f, false}, Case{{400, 600}, 1.0f, false}, Case{{1, 599}, 1.0f, true}}) {
    const World w = tank_with_zazirav(c.at, c.presence);
    EXPECT_EQ(zazirav_in_view(w, w.fish[0]), c.in_view) << c.at.x << "," << c.at.y << " " << c.presence;
  }
}

TEST(GuideBubble, WithoutZaziravInTheTankALineIsShownUnanchored) {
  const World empty = new_world(800, 600, 1);
  GuideState g;
  say_line(g, hint_bubble("x"), empty);
  EXPECT_TRUE(g.shown);
  EXPECT_FALSE(g.anchored);
  World leaving = tank_with_zazirav();
  // A fish on his way out is still in the list but no longer counts as the guide, so a line is not
  // tied to him.
  leaving.fish[0].leaving = true;
  EXPECT_EQ(find_zazirav(leaving), nullptr);
}

TEST(GuideBubble, DuringTheTourTheFirstVisitorsHintWaitsForTheFrameAfterItCloses) {
  const World w = tank_with_zazirav();
  GuideState g;
  MenuState menu;
  open_guide(g, menu, w);
  // The tour holds the bubble, so the hint is refused and its flag stays false. That flag keeps
  // the hint owed and lets a later frame try again.
  EXPECT_FALSE(say_first_visitor(g, true, w));
  EXPECT_FALSE(g.visitor_hint_given);
  guide_button_pressed(g, GuideButton::Close);
  EXPECT_FALSE(say_first_visitor(g, false, w));  // no visitor left: still owed
  ASSERT_TRUE(say_first_visitor(g, true, w));
  EXPECT_EQ(g.shown->text, line("first visitor"));
  EXPECT_TRUE(g.visitor_hint_given);
  EXPECT_FALSE(say_first_visitor(g, true, w));
}

TEST(GuideBubble, ATenthCatchDuringTheTourSilencesNoticesAndNeverSaysQuiet) {
  const World w = tank_with_zazirav();
  GuideState g;
  MenuState menu;
  EXPECT_FALSE(say_quiet(g, caught_times(9), w));
  EXPECT_FALSE(g.quiet);
  open_guide(g, menu, w);
  // The result says that there is something to save, not that a line was shown: the quiet flags
  // are set while the tour stays up.
  EXPECT_TRUE(say_quiet(g, caught_times(10), w));
  EXPECT_TRUE(g.quiet);
  EXPECT_TRUE(g.notices_off);
  EXPECT_EQ(g.shown->kind, BubbleKind::Tour);
  guide_button_pressed(g, GuideButton::Close);
  // The flag from the tenth catch is already set, so the line is not made up for after the tour.
  EXPECT_FALSE(say_quiet(g, caught_times(11), w));
  EXPECT_FALSE(g.shown);
}

TEST(GuideBubble, TheTenthCatchSaysQuietOnceAndCountsSaturate) {
  const World w = tank_with_zazirav();
  // Two entries at the highest count would wrap a plain 32-bit sum if that maximum is the type's
  // own; the total has to stay at or above ten whatever the entries hold.
  GuideState g;
  Collection many = caught_times(max_collection_count);
  many.caught.push_back(many.caught[0]);
  EXPECT_TRUE(say_quiet(g, many, w));
  EXPECT_EQ(g.shown->text, line("quiet"));
  GuideState off;
  off.notices_off = true;
  EXPECT_TRUE(say_quiet(off, caught_times(10), w));  // only the flag to save
  EXPECT_FALSE(off.shown);
}

TEST(GuideBubble, WithTipsOffNeitherHintIsSaidAndBothStayOwed) {
  const World w = tank_with_zazirav();
  GuideState g;
  g.tips = Tips::Off;
  // With tips off the hint is refused without marking it as given, so turning tips on again still
  // brings it, as the dart hint below shows.
  EXPECT_FALSE(say_first_visitor(g, true, w));
  EXPECT_FALSE(say_first_dart(g, true, w));
  EXPECT_FALSE(g.visitor_hint_given);
  EXPECT_FALSE(g.dart_hint_given);
  EXPECT_FALSE(g.shown);
  g.tips = Tips::On;
  EXPECT_TRUE(say_first_dart(g, true, w));
  EXPECT_EQ(g.shown->text, line("first dart"));
}

TEST(GuideBubble, ACatchThatCompletesTwoThemesNamesOnlyTheFirst) {
  const World w = tank_with_zazirav();
  GuideState g;
  const std::vector<std::string> themes{"Reef", "Deep"};
  say_theme_done(g, themes, w);
  EXPECT_EQ(g.shown->text, fill_placeholder(line("theme done"), "{name}", "Reef"));
  // An offer waits for an answer and must not be pushed aside by a theme line. The line is dropped
  // for good; there is no flag to bring it back.
  g.shown = offer_bubble(BubbleKind::TourOffer);
  say_theme_done(g, themes, w);  // dropped, not kept
  EXPECT_EQ(g.shown->kind, BubbleKind::TourOffer);
}

TEST(GuideBubble, TheCollectionNoteIsTriedUntilSaid) {
  const World w = tank_with_zazirav();
  GuideState g;
  g.collection_note = "collection set aside";
  // The tour blocks the note. It is stored in g and cleared only once it was really said, so
  // calling this each frame is enough to deliver it.
  g.shown = tour_bubble(1);
  say_collection_note(g, w);
  EXPECT_TRUE(g.collection_note);
  g.shown.reset();
  say_collection_note(g, w);
  EXPECT_FALSE(g.collection_note);
  EXPECT_EQ(g.shown->text, line("collection set aside"));
}

TEST(GuideBubble, AnUpdateIsTheFilledLineAndItsNoteAfterOneSpace) {
  const World w = tank_with_zazirav();
  const std::string filled = fill_placeholder(line("update"), "{version}", "1.2.3");
  struct Case {
    std::string note;
    std::string text;
  };
  // An empty note must not leave a trailing space after the filled line.
  for (const Case& c : {Case{"", filled}, Case{"Faster.", filled + " Faster."}}) {
    GuideState g;
    ASSERT_EQ(say_update(g, {{1, 2, 3}, c.note, "https://x"}, true, w), UpdateOutcome::Said);
    EXPECT_EQ(g.shown->kind, BubbleKind::Update);
    EXPECT_EQ(g.shown->text, c.text);
    EXPECT_EQ(g.shown->link, "https://x");
    EXPECT_EQ(g.shown->hold, update_hold);
  }
  GuideState g;
  // With the flag false the update is dropped even though the bubble is free. Otherwise a hint
  // makes it wait, while a passing remark gives way to it.
  EXPECT_EQ(say_update(g, {{1, 2, 3}, "", ""}, false, w), UpdateOutcome::Dropped);
  g.shown = hint_bubble("busy");
  EXPECT_EQ(say_update(g, {{1, 2, 3}, "", ""}, true, w), UpdateOutcome::Waits);
  g.shown = remark_bubble("passing");
  EXPECT_EQ(say_update(g, {{1, 2, 3}, "", ""}, true, w), UpdateOutcome::Said);
}

TEST(GuideBubble, TheTourTurnsWithinItsFourPages) {
  const World w = tank_with_zazirav();
  struct Case {
    std::uint8_t from;
    GuideButton button;
    std::uint8_t to;
  };
  // Pages run from 0 to 3. Next on the last page and Back on the first stay put instead of
  // wrapping round or closing the tour.
  for (const Case& c : {Case{3, GuideButton::Next, 3}, Case{0, GuideButton::Back, 0}, Case{0, GuideButton::Next, 1},
                        Case{2, GuideButton::Back, 1}}) {
    GuideState g;
    MenuState menu;
    g.shown = tour_bubble(c.from);
    guide_button_pressed(g, c.button);
    EXPECT_EQ(g.shown->page, c.to) << int(c.from);
  }
}

TEST(GuideBubble, HoverWhileAHintShowsOnlyShowsTheCogAndAClickOpensTheTour) {
  const World w = tank_with_zazirav({300, 200});
  GuideState g;
  MenuState menu;
  g.shown = hint_bubble("x");
  // Hovering is weaker than asking: it shows the cog for 10 seconds but leaves a hint in place. A
  // remark is not protected, so the same hover below opens the tour.
  open_guide_on_hover(g, menu, w);
  EXPECT_EQ(menu.button.cog_timer, 10.0f);
  EXPECT_EQ(g.shown->kind, BubbleKind::Hint);
  open_guide(g, menu, w);
  EXPECT_EQ(g.shown->kind, BubbleKind::Tour);
  EXPECT_EQ(g.anchor, (Vec2{300, 200}));
  g.shown = remark_bubble("y");
  open_guide_on_hover(g, menu, w);
  EXPECT_EQ(g.shown->kind, BubbleKind::Tour);
}

TEST(GuideBubble, AClickOnHimWhileTheTourShowsChangesNothing) {
  const World w = tank_with_zazirav();
  GuideState g;
  MenuState menu;
  g.shown = tour_bubble(2);
  // An anchor that no fish position here matches, so that any move of the bubble would show.
  g.anchor = {1, 1};
  click_guide_fish(g, menu, {50, 60});
  EXPECT_EQ(g.shown->page, 2);
  EXPECT_EQ(g.anchor, (Vec2{1, 1}));
  EXPECT_EQ(menu.button.cog_timer, 0.0f);
}

TEST(GuideBubble, WithHimAwayTheMenusAskDoesNothing) {
  const World w = new_world(800, 600, 1);
  GuideState g;
  MenuState menu;
  // The tank is empty, so there is nobody to speak, and the request is not kept for later either.
  open_guide(g, menu, w);
  EXPECT_FALSE(g.shown);
}

TEST(GuideBubble, ClosingTheOfferLeavesTipsNotAskedAndTheOfferComesOncePerRun) {
  const World w = tank_with_zazirav();
  GuideState g;
  MenuState menu;
  say_offers(g, w);
  ASSERT_TRUE(g.shown);
  EXPECT_EQ(g.shown->kind, BubbleKind::TourOffer);
  close_guide_bubble(g);  // Escape
  EXPECT_EQ(g.tips, Tips::Unasked);
  // Tips are still unasked, yet the offer does not return: the run remembers that it was made. A
  // fresh GuideState, as after a launch, makes it again.
  say_offers(g, w);
  EXPECT_FALSE(g.shown);
  GuideState next_launch;
  say_offers(next_launch, w);
  EXPECT_TRUE(next_launch.shown);
}

TEST(GuideBubble, TheMoveOfferComesFirstAndAnEmptyTankOffersNothing) {
  GuideState g;
  g.move_wanted = true;
  // An empty tank with the guide not away holds the offer back and leaves move_wanted set, so the
  // next call can still make it.
  say_offers(g, new_world(800, 600, 1));
  EXPECT_FALSE(g.shown);
  say_offers(g, tank_with_zazirav());
  EXPECT_EQ(g.shown->kind, BubbleKind::MoveOffer);
  EXPECT_FALSE(g.move_wanted);
  GuideState away;
  // Away is different from missing: the offer goes into the waiting slot, to be shown once he has
  // come.
  away.away = true;
  say_offers(away, new_world(800, 600, 1));
  EXPECT_EQ(away.waiting->kind, BubbleKind::TourOffer);
}

TEST(GuideBubble, ButtonsOnTheOffers) {
  GuideState g;
  g.shown = offer_bubble(BubbleKind::TourOffer);
  // A button that does not belong to the shown bubble is ignored, so a late press meant for
  // another bubble does no harm.
  guide_button_pressed(g, GuideButton::Next);  // not the offer's: nothing
  EXPECT_EQ(g.shown->kind, BubbleKind::TourOffer);
  guide_button_pressed(g, GuideButton::ShowMe);
  EXPECT_EQ(g.shown->kind, BubbleKind::Tour);
  EXPECT_EQ(g.tips, Tips::On);
  g.shown = offer_bubble(BubbleKind::TourOffer);
  guide_button_pressed(g, GuideButton::NoThanks);
  EXPECT_FALSE(g.shown);
  EXPECT_EQ(g.tips, Tips::Off);
  // The three answers all close the bubble here. What sets them apart is the command each sends to
  // the game, checked in the next test.
  for (GuideButton b : {GuideButton::Move, GuideButton::NotNow, GuideButton::NeverAsk}) {
    g.shown = offer_bubble(BubbleKind::MoveOffer);
    guide_button_pressed(g, b);
    EXPECT_FALSE(g.shown) << int(b);
  }
  // Nothing shown: a press does nothing.
  guide_button_pressed(g, GuideButton::ShowMe);
  EXPECT_FALSE(g.shown);
  EXPECT_EQ(g.tips, Tips::Off);
}

TEST(GuideBubble, WhatTheButtonsAskOfTheGame) {
  const World w = tank_with_zazirav();
  struct Case {
    GuideButton button;
    MaybeCommand command;
  };
  for (const Case& c : {Case{GuideButton::ShowMe, command::Tips{Tips::On}},
                        Case{GuideButton::NoThanks, command::Tips{Tips::Off}},
                        Case{GuideButton::NeverAsk, command::NeverAskToMove{}},
                        Case{GuideButton::Move, command::MoveToApplications{}},
                        Case{GuideButton::NotNow, std::nullopt}, Case{GuideButton::Next, std::nullopt},
                        Case{GuideButton::Close, std::nullopt}}) {
    MenuState menu;
    EXPECT_EQ(carry_out_action(menu, PanelAction{act::Zazirav{c.button}}, {10, 10}, w, PanelInputs{}), c.command)
        << int(c.button);
    // Each button is queued for the bubble whether or not it also returns a command, so the two
    // results are separate and both have to be handled.
    EXPECT_EQ(guide_presses(menu.presses), 1u);
  }
}

// Zazirav's presses the menu queued, carried out on his bubble as the scene takes them.
void take_guide_presses(GuideState& g, MenuState& menu, const World& w) {
  // The exchange empties the queue before the first press is applied, so no press is carried out
  // twice. Presses of other kinds are dropped in this helper.
  for (const Press& press : std::exchange(menu.presses.queue, {}))
    if (const auto* p = std::get_if<GuidePress>(&press)) apply_guide_press(g, menu, w, *p);
}

TEST(GuideBubble, TheCountRowOpensTheCollection) {
  const World w = tank_with_zazirav();
  GuideState g;
  MenuState menu;
  g.shown = tour_bubble(2);
  EXPECT_EQ(carry_out_action(menu, PanelAction{act::Zazirav{GuideButton::Collection}}, {10, 10}, w, PanelInputs{}),
            MaybeCommand{command::MenuTab{Place::Collection}});
  EXPECT_TRUE(menu.open);
  EXPECT_EQ(menu.place, Place::Collection);
  // The menu opens at once, but the tour bubble closes only when the queued press is taken.
  take_guide_presses(g, menu, w);
  EXPECT_FALSE(g.shown);
}

TEST(GuideBubble, ATimedLineGoesInTheFrameItsHoldRunsOut) {
  const World w = tank_with_zazirav();
  GuideState g;
  g.shown = remark_bubble("r");
  g.shown->hold = 0.3f;
  step_guide_line(g, 0.1f, w);
  step_guide_line(g, 0.1f, w);
  EXPECT_TRUE(g.shown);
  // Three steps of 0.1f need not add up to exactly 0.3f, so the last one is longer by 1e-6 to be
  // sure that the hold has run out.
  step_guide_line(g, 0.1f + 1e-6f, w);
  EXPECT_FALSE(g.shown);
}

TEST(GuideBubble, ARemarkFollowsHimAndATourStaysWhereItWasSaid) {
  World w = tank_with_zazirav({100, 100});
  GuideState g;
  say_line(g, remark_bubble("r"), w);
  w.fish[0].pos = {200, 150};
  step_guide_line(g, 0.1f, w);
  EXPECT_EQ(g.anchor, (Vec2{200, 150}));
  // The tour takes its anchor when it is said, at {200, 150}, and keeps it, so its buttons do not
  // move away under the pointer while he swims.
  say_line(g, tour_bubble(0), w);
  w.fish[0].pos = {300, 300};
  step_guide_line(g, 0.1f, w);
  EXPECT_EQ(g.anchor, (Vec2{200, 150}));
  EXPECT_TRUE(guide_talking(g));
}

TEST(GuideBubble, TheTipsSwitch) {
  const World w = tank_with_zazirav({400, 300}, 0.0f);
  GuideState g;
  g.away = true;
  ASSERT_TRUE(say_hint(g, "waits", w));
  // Switching tips off also clears a hint that was still waiting, or it would appear after the
  // player had declined tips.
  EXPECT_EQ(toggle_tips(g, w), Tips::Off);
  EXPECT_FALSE(g.waiting);
  EXPECT_FALSE(g.shown);
  // Turning tips on by hand brings the tour offer even though this run has already made it. It
  // waits here because he is away and out of view.
  g.offered = true;
  EXPECT_EQ(toggle_tips(g, w), Tips::On);
  EXPECT_EQ(g.waiting->kind, BubbleKind::TourOffer);
}

TEST(GuideBubble, PressesReachTheBubbleThroughTheMenusQueue) {
  World w = tank_with_zazirav({250, 260});
  GuideState g;
  MenuState menu;
  (void)carry_out_action(menu, PanelAction{act::AskZazirav{}}, {10, 10}, w, PanelInputs{});
  // The action has only been queued; the bubble must not change until the scene takes the presses.
  EXPECT_FALSE(g.shown);
  take_guide_presses(g, menu, w);
  ASSERT_TRUE(g.shown);
  EXPECT_EQ(g.shown->kind, BubbleKind::Tour);
  EXPECT_TRUE(menu.presses.queue.empty());
  (void)carry_out_action(menu, PanelAction{act::Zazirav{GuideButton::Next}}, {10, 10}, w, PanelInputs{});
  (void)carry_out_action(menu, PanelAction{act::Zazirav{GuideButton::Next}}, {10, 10}, w, PanelInputs{});
  // Both presses are applied in one go, each on the result of the one before: page 0 to 1 to 2.
  take_guide_presses(g, menu, w);
  EXPECT_EQ(g.shown->page, 2);
  close_guide_bubble(g);
  // The 0 is the fish's index in the world. A click on him opens the bubble at his position,
  // through the same queue as the menu's buttons.
  click_guide(menu, w, 0);
  take_guide_presses(g, menu, w);
  EXPECT_EQ(g.anchor, (Vec2{250, 260}));
  EXPECT_TRUE(guide_bubble_shown(g));
}

TEST(GuideBubble, TheTriggersRunInTheFramesOrder) {
  const World w = tank_with_zazirav();
  GuideState g;
  const Collection ten = caught_times(10);
  const UpdateAnswer update{{2, 0, 0}, "", ""};
  GuideTriggerInputs in;
  in.catch_landed = true;
  in.collection = &ten;
  in.update = &update;
  in.visitor_in_tank = true;
  // One call runs the triggers in a fixed order, and later ones see the bubble left by earlier
  // ones. Changing the order would change which line wins.
  const GuideTriggerSaves first = run_guide_triggers(g, in, w);
  // The quiet line, then the update waits behind it, the visitor's hint replaces it; no offer.
  EXPECT_TRUE(first.quiet);
  EXPECT_EQ(first.update, UpdateOutcome::Waits);
  EXPECT_TRUE(first.visitor_hint);
  EXPECT_EQ(g.shown->text, line("first visitor"));
  EXPECT_FALSE(g.offered);
  // Clearing the bubble frees the place. The quiet line and the visitor's hint have had their
  // turn, so the update, passed in again, is said now.
  g.shown.reset();
  in.catch_landed = false;
  const GuideTriggerSaves second = run_guide_triggers(g, in, w);
  EXPECT_EQ(second.update, UpdateOutcome::Said);
  EXPECT_FALSE(second.quiet);
  EXPECT_EQ(g.shown->kind, BubbleKind::Update);
}

TEST(GuideBubble, TheFlagsComeFromTheSettings) {
  Settings s;
  s.zazirav_away = true;
  s.visitor_hint = true;
  // The setting says whether notices are on and the state whether they are off, so the value is
  // inverted in both directions.
  s.zazirav_notices = false;
  s.tips = Tips::On;
  const GuideState g = guide_state_from(s);
  EXPECT_TRUE(g.away);
  EXPECT_TRUE(g.visitor_hint_given);
  EXPECT_FALSE(g.dart_hint_given);
  EXPECT_TRUE(g.notices_off);
  EXPECT_EQ(g.tips, Tips::On);
}

// The saved flags come in over a run's bubbles, and what the guide learns goes back out once.
TEST(GuideBubble, TheSavedFlagsGoBothWays) {
  Settings s;
  s.zazirav_away = true;
  s.dart_hint = true;
  s.zazirav_quiet = true;
  s.tips = Tips::Off;
  GuideState g;
  g.shown = hint_bubble("hello");
  g.offered = true;
  // Only the saved flags are overwritten. The shown bubble and the offer already made belong to
  // the run and must survive new settings.
  take_guide_settings(g, s);
  EXPECT_TRUE(g.away);
  EXPECT_TRUE(g.dart_hint_given);
  EXPECT_FALSE(g.visitor_hint_given);
  EXPECT_TRUE(g.quiet);
  EXPECT_EQ(g.tips, Tips::Off);
  ASSERT_TRUE(g.shown.has_value());
  EXPECT_TRUE(g.offered);

  Settings kept = s;
  // The result tells whether anything differed, so the caller can skip writing unchanged settings.
  // After the changes below it is true once, then false again.
  EXPECT_FALSE(keep_guide_settings(kept, g));
  g.tips = Tips::On;
  g.visitor_hint_given = true;
  g.notices_off = true;
  EXPECT_TRUE(keep_guide_settings(kept, g));
  EXPECT_EQ(kept.tips, Tips::On);
  EXPECT_TRUE(kept.visitor_hint);
  EXPECT_FALSE(kept.zazirav_notices);
  EXPECT_TRUE(kept.zazirav_away);  // only the in-the-tank switch moves him
  EXPECT_FALSE(keep_guide_settings(kept, g));
}

}  // namespace
}  // namespace kelvane

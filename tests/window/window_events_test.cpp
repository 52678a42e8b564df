// The window's input steps that need no scene: what counts as a click, the lab keys, the wheel's
// scroll and the click codes of the session record.
#include <gtest/gtest.h>

#include "menu/edge_scroll.h"
#include "menu/menu_navigation.h"
#include "window/window_events.h"
#include "visitors/lab_ideas.h"

namespace kelvane {
namespace {

// A press under way at the given point, not yet marked as moved; the tests below change the mark
// themselves where they need it.
PressState pressed_at(Vec2 at) { return PressState{true, at, false}; }

// The limit is strict: a release 3.9 points from the press still clicks, one at exactly 4.0 does
// not. The click is reported where the button went down, so a release at x 103.9 gives 100.
TEST(TakeClick, UnderFourPointsIsAClickAtThePressPoint) {
  struct Case {
    float dx;
    bool click;
  };
  for (const Case c : {Case{0.0f, true}, Case{3.9f, true}, Case{4.0f, false}, Case{12.0f, false}}) {
    PressState press = pressed_at({100.0f, 50.0f});
    const std::optional<Vec2> click = take_click(press, {100.0f + c.dx, 50.0f});
    EXPECT_EQ(click.has_value(), c.click) << c.dx;
    if (click) {
      EXPECT_EQ(*click, (Vec2{100.0f, 50.0f}));
    }
    // The press is used up whether or not it made a click, so a later release cannot pair with it.
    EXPECT_FALSE(press.pressed);
  }
}

// A place that went away sends the menu to the Aquarium; a place still offered stays.
TEST(LeaveMissingPlace, OnlyAPlaceNoLongerOfferedIsLeft) {
  struct Case {
    Place place;
    bool lab_on;
    bool keep_agents;
    bool items_offered;
    Place after;
  };
  // Lab, Agents and Items each stand here with their own condition off and then on: the lab
  // switched on, an agent in the link, the items offered. Settings depends on none of them and
  // stays with all three off.
  for (const Case c : {Case{Place::Lab, false, false, true, Place::Aquarium},
                       Case{Place::Lab, true, false, true, Place::Lab},
                       Case{Place::Agents, false, false, true, Place::Aquarium},
                       Case{Place::Agents, false, true, true, Place::Agents},
                       Case{Place::Items, false, false, false, Place::Aquarium},
                       Case{Place::Items, false, false, true, Place::Items},
                       Case{Place::Settings, false, false, false, Place::Settings}}) {
    MenuState menu;
    menu.place = c.place;
    LabState lab;
    lab.on = c.lab_on;
    LinkSummary link;
    // One agent in the link is enough to keep Agents offered; without this line the list stays
    // empty and the place is left.
    if (c.keep_agents) link.agents = {{1, "agent"}};
    const BaitOffer bait{c.items_offered, {}};
    PanelInputs in;
    in.link = &link;
    in.bait = &bait;
    in.lab = &lab;
    leave_missing_place(menu, in);
    EXPECT_EQ(menu.place, c.after) << static_cast<int>(c.place);
  }
}

// Leaving keeps the Aquarium's own pages (Compose with its draft), and sends any other to School with
// the side list at its top.
TEST(LeaveMissingPlace, TheAquariumsPagesStayOthersGoToSchool) {
  struct Case {
    PlaceTab tab;
    PlaceTab after;
    bool draft_kept;
    float side_scroll;
  };
  // Keeping the tab and keeping the draft are separate rules: Tank and School stay as they are but
  // lose the draft named "reef", which only Compose keeps. The side list moves from 30 to 0 only
  // in the rows where the tab itself had to change.
  for (const Case c : {Case{PlaceTab::Compose, PlaceTab::Compose, true, 30.0f},
                       Case{PlaceTab::Tank, PlaceTab::Tank, false, 30.0f},
                       Case{PlaceTab::School, PlaceTab::School, false, 30.0f},
                       Case{PlaceTab::Dive, PlaceTab::School, false, 0.0f},
                       Case{PlaceTab::Items, PlaceTab::School, false, 0.0f}}) {
    MenuState menu;
    menu.place = Place::Lab;
    menu.place_tab = c.tab;
    menu.scroll.side = 30.0f;
    menu.school.compose.name = "reef";
    // Inputs left at their defaults offer no Lab, so every row really goes through the leaving.
    leave_missing_place(menu, PanelInputs{});
    EXPECT_EQ(menu.place, Place::Aquarium);
    EXPECT_EQ(menu.place_tab, c.after) << static_cast<int>(c.tab);
    EXPECT_EQ(menu.school.compose.name == "reef", c.draft_kept) << static_cast<int>(c.tab);
    EXPECT_EQ(menu.scroll.side, c.side_scroll) << static_cast<int>(c.tab);
  }
}

TEST(TakeClick, AMoveOfTheWindowOrNoPressGivesNone) {
  PressState press = pressed_at({10.0f, 10.0f});
  // The release below comes at the very press point, so distance alone would allow a click; only
  // this mark refuses it.
  press.moved = true;
  EXPECT_FALSE(take_click(press, {10.0f, 10.0f}));
  EXPECT_FALSE(press.moved);
  EXPECT_FALSE(take_click(press, {10.0f, 10.0f}));  // cleared: a second release is no click
}

// A rarity is a whole number from 1 to 5, with or without a plus sign, and the entire text has to
// be read: "2a" gives nothing, and a number too long for an integer is refused rather than wrapped
// into range. The letter keys carry 0 as their number.
TEST(ParseLabKey, DigitsLettersAndTheRest) {
  struct Case {
    const char* text;
    std::optional<ParsedLabKey> key;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"1", ParsedLabKey{LabKey::Rarity, 1}},
      {"5", ParsedLabKey{LabKey::Rarity, 5}},
      {"+3", ParsedLabKey{LabKey::Rarity, 3}},
      {"6", std::nullopt},
      {"0", std::nullopt},
      {"r", ParsedLabKey{LabKey::Restock, 0}},
      {"p", ParsedLabKey{LabKey::Pause, 0}},
      {"o", ParsedLabKey{LabKey::Rings, 0}},
      {"s", ParsedLabKey{LabKey::NextSpecies, 0}},
      {"d", ParsedLabKey{LabKey::NextPattern, 0}},
      {"n", ParsedLabKey{LabKey::Bring, 0}},
      {"x", std::nullopt},
      {"f", std::nullopt},
      {"2a", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_lab_key(c.text), c.key) << c.text;
}

// A negative wheel step moves down, so -54 adds 54 to the offset. Over the list a second step
// would reach 108 and is held at side_max, 80, with the page's target and its pending jump
// untouched.
TEST(WheelScroll, TheListUnderThePointerElseThePage) {
  Reach reach;
  reach.has_side = true;
  reach.side_view = {10.0f, 10.0f, 100.0f, 200.0f};
  reach.side_max = 80.0f;
  reach.page_max = 300.0f;
  MenuState menu;
  menu.scroll.depth_jump = DepthJump::Glide;
  wheel_scroll(menu, {20.0f, 20.0f}, -54.0f, reach);  // down over the list
  EXPECT_EQ(menu.scroll.side, 54.0f);
  wheel_scroll(menu, {20.0f, 20.0f}, -54.0f, reach);
  EXPECT_EQ(menu.scroll.side, 80.0f);  // not past its end
  EXPECT_EQ(menu.scroll.target, 0.0f);
  EXPECT_EQ(menu.scroll.depth_jump, DepthJump::Glide);
  // The list spans x 10 up to but not including 110, so this step goes to the page: 0 + 108 = 108.
  // Scrolling the page by hand also drops the pending depth jump.
  wheel_scroll(menu, {110.0f, 20.0f}, -108.0f, reach);  // the list's right edge is outside it
  EXPECT_EQ(menu.scroll.target, 108.0f);
  EXPECT_FALSE(menu.scroll.depth_jump);
  // An upward step past the start stops there: 108 - 500 would be -392 and becomes 0.
  wheel_scroll(menu, {300.0f, 20.0f}, 500.0f, reach);
  EXPECT_EQ(menu.scroll.target, 0.0f);
}

// A click that led to no command still has a code, 0x12. A toggle is recorded as the value of its
// switch, so renumbering Switch changes the recorded byte, while the other commands here have
// fixed codes that ignore what they carry.
TEST(ClickCode, WhatTheClickDid) {
  struct Case {
    MaybeCommand command;
    ClickByte code;
  };
  const Case cases[] = {
      {std::nullopt, 0x12},
      {command::Toggle{Switch::Above}, static_cast<ClickByte>(Switch::Above)},
      {command::Release{}, 0x18},
      {command::Pick{3}, 0x17},
      {command::Strike{"x"}, 0x1C},
      {command::PopBubble{}, 0x1D},
      {command::Snapshot{}, 0x1A},
      {command::PickFiles{}, 0x1B},
      {command::Report{}, 0x19},
      {command::Prestige{}, 0x1E},
      {command::OpenRecord{"p"}, 0x20},
      {command::OpenLink{"l"}, 0x21},
      {command::CogCorner{}, 0x22},
  };
  for (const Case& c : cases) EXPECT_EQ(click_code(c.command), c.code);
}

}  // namespace
}  // namespace kelvane

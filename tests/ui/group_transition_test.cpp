/*
 * Runs the rules for panel groups that open, close or come back, on hand-built frames and records.
 * group_transition and group_fade read a frame's records to tell where a group's opening stands
 * and how far it has faded in, while advance_transitions ages such records in place and turns them
 * from opening to closing and back. Times are in seconds since the start of the phase, and a
 * negative time means the group is still waiting. The scale checks lean on the panel's opening and
 * closing curves, so a change to those curves can fail tests here too.
 */
#include "ui/group_transition.h"

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "ui/panel_curves.h"
#include "ui/panel_upkeep.h"

namespace kelvane {
namespace {

PanelGroup group(std::uint8_t kind, PanelRect rect = {100, 100, 200, 120}, float delay = 0.05f) {
  PanelGroup g;
  g.kind = kind;
  g.rect = rect;
  g.delay = delay;
  g.action = test::id_of("Tile(1)");
  return g;
}

// Source and rect differ from each other and from the rectangle group() gives, so a check can tell
// which of the three came back.
GroupTransition record(std::uint8_t kind, float seconds, bool closing) {
  GroupTransition r;
  r.kind = kind;
  r.seconds = seconds;
  r.closing = closing;
  r.source = {1, 2, 3, 4};
  r.rect = {10, 20, 30, 40};
  r.action = test::id_of("Tile(1)");
  return r;
}

TEST(GroupTransition, AGroupOpenedByAPressGrowsOutOfThePressedControl) {
  PanelFrame frame;
  frame.last_press = LastPress{test::id_of("Tile(9)"), {5, 6, 7, 8}, 0.1f};
  GroupOpening o = group_transition(frame, group(0), false);
  EXPECT_TRUE(o.active);
  // The group's own delay of 0.05 s and a 0.08 s wait after the press add up: the opening starts
  // 0.13 s before zero.
  EXPECT_FLOAT_EQ(o.p, -(0.05f + 0.08f));
  EXPECT_EQ(o.source, (PanelRect{5, 6, 7, 8}));
  // Its own control, an old press, or a kind that opens in place: its own rectangle.
  frame.last_press->id = test::id_of("Tile(1)");
  EXPECT_EQ(group_transition(frame, group(0), false).source, group(0).rect);
  // At 0.25 s the press is too old to count, so the 0.08 s wait goes too and only the group's own
  // delay is left.
  frame.last_press = LastPress{test::id_of("Tile(9)"), {5, 6, 7, 8}, 0.25f};
  EXPECT_FLOAT_EQ(group_transition(frame, group(0), false).p, -0.05f);
  frame.openings_allowed = false;
  EXPECT_FALSE(group_transition(frame, group(0), false).active);
}

TEST(GroupTransition, AClosingGroupThatReturnsResumesFromItsSize) {
  PanelFrame frame;
  // Half of a 0.42 s closing has run, where the closing scale is 0.875. The opening must pick up
  // at the time its own curve first reaches that size, so the group does not jump; the check 0.001
  // s earlier pins that time from below.
  frame.transitions.push_back(record(0, 0.21f, true));
  GroupOpening o = group_transition(frame, group(0), false);
  ASSERT_TRUE(o.active);
  EXPECT_GE(opening_scale(o.p), 0.875f);
  EXPECT_LT(opening_scale(o.p - 0.001f), 0.875f);
  // It resumes from the record's rect, not from the record's source or the new group's rectangle.
  EXPECT_EQ(o.source, (PanelRect{10, 20, 30, 40}));
  EXPECT_EQ(group_transition(frame, group(0), true).p, 0.0f);
}

TEST(GroupTransition, FadeWaitsThenFollowsTheScale) {
  PanelFrame frame;
  frame.transitions.push_back(record(0, -0.03f, false));
  EXPECT_EQ(group_fade(frame, group(0), false).fade, 0.0f);
  frame.transitions[0].seconds = 0.2f;  // scale 0.79: still hidden
  EXPECT_EQ(group_fade(frame, group(0), false).fade, 0.0f);
  frame.transitions[0].seconds = 0.4f;  // past 1 in the overshoot
  EXPECT_EQ(group_fade(frame, group(0), false).fade, 1.0f);
  // An opening is over at 0.9 s, so its record no longer yields a fade at all, which differs from
  // a fade of 1.
  frame.transitions[0].seconds = 0.9f;
  EXPECT_FALSE(group_fade(frame, group(0), false).present);
  frame.transitions = {record(3, 0.0f, true)};  // the group is back while closing
  EXPECT_FLOAT_EQ(group_fade(frame, group(3), true).fade, 0.0f);
}

TEST(GroupTransition, IdentityUsesTheSecondByteOnlyForSomeKinds) {
  // Kind 0 drops the 5, so two groups of that kind share one identity; kind 9 keeps it and tells
  // them apart.
  EXPECT_EQ(group_identity(0, 5), (GroupIdentity{0, 0}));
  EXPECT_EQ(group_identity(9, 5), (GroupIdentity{9, 5}));
  std::vector<GroupTransition> records{record(0, 0.1f, true)};
  std::vector<PanelGroup> none;
  // A ghost needs both a closing record of that identity and no live group with it: the second
  // check breaks the one condition, the third the other.
  EXPECT_TRUE(keep_ghost({0, 0}, none, records));
  std::vector<PanelGroup> back{group(0)};
  EXPECT_FALSE(keep_ghost({0, 0}, back, records));
  EXPECT_FALSE(keep_ghost({2, 0}, none, records));
}

TEST(PanelUpkeep, ClosingLifetimes) {
  // Indexed by kind. Zero means the kind has no closing, and its record goes as soon as the group
  // does.
  const float want[] = {0.42f, 0, 0.42f, 0, 0, 0.42f, 0.665f, 0, 0.665f, 0.665f, 0, 0};
  for (std::uint8_t kind = 0; kind < 12; ++kind) EXPECT_EQ(closing_lifetime(kind), want[kind]) << int(kind);
}

TEST(PanelUpkeep, OpeningRecordsCapAtNineTenths) {
  // 0.85 + 0.1 would be 0.95, but the time stops at 0.9 and the record stays as long as its group
  // is there.
  std::vector<GroupTransition> records{record(0, 0.85f, false)};
  std::vector<PanelGroup> groups{group(0)};
  std::vector<ControlId> finished;
  advance_transitions(records, 0.1f, groups, false, finished);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].seconds, 0.9f);
}

TEST(PanelUpkeep, VanishedGroupsCloseThenEnd) {
  struct Case {
    std::uint8_t kind;
    bool reduced;
    bool closes;
    bool hands_on;
  };
  const Case cases[] = {{0, false, true, true}, {6, false, true, false}, {1, false, false, false}, {0, true, false, false}};
  for (const Case& c : cases) {
    std::vector<GroupTransition> records{record(c.kind, 0.5f, false)};
    std::vector<ControlId> finished;
    // The frame that finds the group gone sets the time back to 0 and does not add its own 0.016
    // s.
    advance_transitions(records, 0.016f, {}, c.reduced, finished);  // a frame without groups
    ASSERT_EQ(records.size(), c.closes ? 1u : 0u) << int(c.kind);
    if (!c.closes) continue;
    EXPECT_TRUE(records[0].closing);
    EXPECT_EQ(records[0].seconds, 0.0f);
    float life = closing_lifetime(c.kind);
    // For kind 0 this reaches 0.41 of 0.42 s, so the record stays; the next 0.02 s carries it past
    // the end.
    advance_transitions(records, life - 0.01f, {}, false, finished);
    EXPECT_EQ(records.size(), 1u);
    advance_transitions(records, 0.02f, {}, false, finished);
    EXPECT_TRUE(records.empty());
    // Only some kinds pass their control on through finished when the closing ends: kind 0 does,
    // kind 6 does not.
    EXPECT_EQ(finished.size(), c.hands_on ? 1u : 0u);
  }
}

TEST(PanelUpkeep, AReturningGroupResumesItsOpening) {
  std::vector<ControlId> finished;
  std::vector<PanelGroup> groups{group(6)};
  std::vector<GroupTransition> late{record(6, 0.49f, true)};
  advance_transitions(late, 0.01f, groups, false, finished);
  EXPECT_FALSE(late[0].closing);
  EXPECT_EQ(late[0].seconds, 0.0f);

  std::vector<PanelGroup> cards{group(0)};
  // 0.2 s plus this frame's 0.01 s makes 0.21 s, where the closing scale is 0.875, so the opening
  // resumes at that size.
  std::vector<GroupTransition> early{record(0, 0.2f, true)};
  advance_transitions(early, 0.01f, cards, false, finished);
  EXPECT_GE(opening_scale(early[0].seconds), 0.875f);
  EXPECT_LT(opening_scale(early[0].seconds - 0.001f), 0.875f);

  std::vector<GroupTransition> reduced{record(0, 0.2f, true)};
  advance_transitions(reduced, 0.01f, cards, true, finished);
  EXPECT_EQ(reduced[0].seconds, 0.0f);
  EXPECT_FALSE(reduced[0].closing);
}

TEST(PanelUpkeep, ChangeRecordsExpire) {
  // The first control's changes are kept 0.98 s, the others' the usual 0.22 s.
  const ControlId clear = test::id_of("Picker(Clear)");
  const ControlId two = test::id_of("Tile(2)");
  std::vector<ControlEntry> controls{{clear, 1, 0.98f}, {two, 0}};
  // A record is dropped once its time reaches the lifetime, so 0.97 stays and 0.98 goes, as do
  // 0.21 and 0.22. The last two are young, but one holds a state its control no longer has and the
  // other's control is not in the list.
  std::vector<ChangeRecord> records{{clear, 0.97f, 1, 0.98f}, {clear, 0.98f, 1, 0.98f}, {two, 0.21f, 0},
                                    {two, 0.22f, 0},   {two, 0.1f, 1},    {test::id_of("Tile(3)"), 0.1f, 0}};
  expire_change_records(records, controls);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].seconds, 0.97f);
  EXPECT_EQ(records[1].seconds, 0.21f);
}

}  // namespace
}  // namespace kelvane

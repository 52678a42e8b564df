/*
 * Checks how panel groups open and close, on quads made by hand instead of a drawn panel.
 * apply_openings changes the quads of a group that is arriving. For one that has left,
 * update_ghosts keeps its quads from the previous panel and append_ghosts adds their animated
 * copies to the output. The scissor test maps command ranges to quad ranges, and the last test
 * runs two frames through build_panel_quads to see the parts together.
 */
#include <gtest/gtest.h>

#include "panel_quad_fixture.h"

#include "ui/group_morph.h"
#include "ui/panel_curves.h"
#include "ui/panel_ghosts.h"
#include "ui/panel_scissors.h"
#include "ui/ui_build.h"

namespace kelvane {
namespace {

// A frame with one group (a card of `kind`) over draw commands 0 and 1.
PanelFrame card_frame(std::uint8_t kind, float seconds) {
  // The group's final place is the 100 by 50 rectangle; the record's source is the small square it
  // grows from, with its middle at (20, 20).
  PanelFrame frame;
  PanelGroup group;
  group.kind = kind;
  group.rect = {100, 100, 100, 50};
  group.range = {0, 2};
  frame.groups = {group};
  GroupTransition record;
  record.kind = kind;
  record.seconds = seconds;
  record.source = {10, 10, 20, 20};
  frame.transitions = {record};
  return frame;
}

// The group's background and one glyph inside it, so a test can tell the card's motion from the
// text's fade.
std::vector<Quad> card_quads() { return {test_quad({100, 100, 100, 50}), test_quad({110, 110, 10, 16}, quad_glyph)}; }
const std::vector<GroupQuads> card_group{{{0, 2}, {100, 100, 100, 50}, {0, 0}, 0}};

// Negative seconds mean the opening has not started yet.
TEST(GroupMorph, AWaitingGroupShowsOnlyABubbleAtItsSource) {
  for (std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{3}}) {
    std::vector<Quad> quads = card_quads();
    std::vector<GroupQuads> groups{{{0, 2}, {}, {kind, 0}, kind}};
    apply_openings(card_frame(kind, -0.05f), quads, groups, 1.0f, glass_look_liquid);
    EXPECT_EQ(quads[1].rect[2], 0.0f);
    if (kind == 0) {
      EXPECT_EQ(quads[0].kind, quad_glass);
      // The radius of 10 is half of the 20-point source, reduced by the press bounce. At -0.05 s
      // the bounce is read at 0.03 s.
      EXPECT_FLOAT_EQ(quads[0].lens[2], 10.0f * (1.0f - press_bounce(0.03f)));
    } else {
      // Kind 3 has no bubble, so its card is hidden by a zero width just like the text.
      EXPECT_EQ(quads[0].rect[2], 0.0f);
    }
  }
}

TEST(GroupMorph, LookZeroOpensAtOnce) {
  std::vector<Quad> quads = card_quads();
  apply_openings(card_frame(0, 0.2f), quads, card_group, 1.0f, glass_look_today);
  EXPECT_EQ(quads[0].rect, (Vec4f{100, 100, 100, 50}));
}

// The third lens value decides here: negative marks a shaped card, which make_bubble must leave
// untouched.
TEST(GroupMorph, ShapedCardsNeverBubbleAndTinyDropsVanish) {
  Quad tail = test_quad({0, 0, 50, 50}, quad_glass);
  tail.lens = {80, 80, -1, 0.6f};
  Quad before = tail;
  make_bubble(tail, 10, 10, 8, 11, 1);
  EXPECT_EQ(tail.lens, before.lens);
  Quad plain = test_quad({0, 0, 50, 50});
  // A radius under half a pixel changes nothing, so the quad is still plain when the next call
  // turns it into glass.
  make_bubble(plain, 10, 10, 0.49f, 11, 1);
  EXPECT_EQ(plain.kind, quad_plain);
  make_bubble(plain, 10, 10, 8, 11, 1);
  EXPECT_EQ(plain.kind, quad_glass);
  EXPECT_EQ(plain.lens, (Vec4f{10, 10, 8, 0.6f}));
}

TEST(GroupMorph, OpeningFadesTextInLast) {
  std::vector<Quad> quads = card_quads();
  apply_openings(card_frame(0, 0.05f), quads, card_group, 1.0f, glass_look_liquid);
  EXPECT_LT(quads[0].rect[2], 100.0f);
  EXPECT_EQ(quads[1].fill[3], 0.0f);
  // apply_openings edits the quads in place, so the second half needs a fresh set.
  quads = card_quads();
  PanelFrame reduced = card_frame(0, 0.075f);
  reduced.reduced_motion = true;
  reduced.transitions[0].closing = true;  // back while closing: reopens in place at 0 s
  apply_openings(reduced, quads, card_group, 1.0f, glass_look_liquid);
  // Under reduced motion the card is at its full place from the start and only its opacity
  // changes. It is 0 here because the fade starts over instead of carrying on from 0.075 s.
  EXPECT_EQ(quads[0].rect, (Vec4f{100, 100, 100, 50}));
  EXPECT_EQ(quads[0].fill[3], 0.0f);
}

// What the last frame left behind: its quads and the group that owns both of them, which is all a
// ghost can be made from.
PreviousPanel previous_with(std::uint8_t kind) {
  return {card_quads(), {{{0, 2}, {100, 100, 100, 50}, {kind, 0}, kind}}, {}};
}

// This frame has a closing record but no group, which is how a group that has just left looks. The
// record's rect is the place the group shrinks into.
PanelFrame closing_frame(std::uint8_t kind, float q) {
  PanelFrame frame;
  GroupTransition record;
  record.kind = kind;
  record.seconds = q;
  record.closing = true;
  record.rect = {10, 10, 20, 20};
  frame.transitions = {record};
  return frame;
}

TEST(PanelGhosts, LeavingGroupsShrinkOrFloat) {
  std::vector<Ghost> ghosts;
  // The ghost is taken at 0 s, on the first frame without the group; later frames only need
  // append_ghosts with a newer time.
  update_ghosts(ghosts, previous_with(0), closing_frame(0, 0.0f), false);
  ASSERT_EQ(ghosts.size(), 1u);
  std::vector<Quad> out;
  append_ghosts(ghosts, closing_frame(0, 0.21f), 1.0f, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_LT(out[0].rect[2], 100.0f);
  EXPECT_EQ(out[1].fill[3], 0.0f);  // the text goes within 0.1 s

  std::vector<Ghost> floating;
  update_ghosts(floating, previous_with(6), closing_frame(6, 0.0f), false);
  // append_ghosts adds to the end of the list, so it is cleared before each reading.
  out.clear();
  append_ghosts(floating, closing_frame(6, 0.3f), 1.0f, out);
  EXPECT_LT(out[0].rect[1], 100.0f);  // it rises
  out.clear();
  append_ghosts(floating, closing_frame(6, 0.665f), 1.0f, out);
  // Kind 6 floats up and has faded out by 0.665 s.
  EXPECT_EQ(out[0].fill[3], 0.0f);
}

TEST(PanelGhosts, NoGhostsUnderReducedMotionOrAfterAnAtlasClear) {
  std::vector<Ghost> ghosts;
  PanelFrame reduced = closing_frame(0, 0.0f);
  reduced.reduced_motion = true;
  update_ghosts(ghosts, previous_with(0), reduced, false);
  EXPECT_TRUE(ghosts.empty());
  update_ghosts(ghosts, previous_with(1), closing_frame(1, 0.0f), false);
  EXPECT_TRUE(ghosts.empty());  // kind 1 never closes
  update_ghosts(ghosts, previous_with(0), closing_frame(0, 0.0f), false);
  EXPECT_EQ(ghosts.size(), 1u);
  // Ghosts hold glyph quads from an earlier frame, whose places in the atlas mean nothing once it
  // has been cleared. The last argument drops them.
  update_ghosts(ghosts, {}, closing_frame(0, 0.1f), true);
  EXPECT_TRUE(ghosts.empty());
}

TEST(PanelGhosts, AReturningGroupDropsItsGhost) {
  std::vector<Ghost> ghosts;
  update_ghosts(ghosts, previous_with(0), closing_frame(0, 0.0f), false);
  PanelFrame back = card_frame(0, 0.0f);
  // The group is present again and its record is no longer closing, so keeping the ghost would
  // draw it twice.
  retain_ghosts(ghosts, back.groups, back.transitions);
  EXPECT_TRUE(ghosts.empty());
}

TEST(PanelScissors, ClipSpansHeldToTheTarget) {
  PanelFrame frame;
  frame.body_clip = ClipSpan{{-50, 10, 40, 100}, {1, 2}};
  frame.side_clip = ClipSpan{{10.4f, 10, 100, 100}, {0, 1}};
  // The first quad of each command, with the total at the end: command 1 covers quads 3 up to 7.
  std::vector<std::uint32_t> starts{0, 3, 7};
  std::vector<UiScissor> s = clip_scissors(frame, starts, {}, 2.0f, 200, 150);
  ASSERT_EQ(s.size(), 2u);
  // The span ends at (-50 + 40) * 2 = -20, left of the target. It still gets a scissor, an empty
  // one, so its quads are hidden instead of drawn unclipped.
  EXPECT_EQ(s[0].rect.width, 0);  // scrolled off the target
  EXPECT_EQ(s[0].first, 3u);
  EXPECT_EQ(s[0].end, 7u);
  EXPECT_EQ(s[1].rect.x, 21);
  // At scale 2 the left edge is 20.8, rounded to 21, and the right edge of 220.8 is held to the
  // target's 200. The bottom, 220, is held to 150 in the same way.
  EXPECT_EQ(s[1].rect.width, 200 - 21);
  EXPECT_EQ(s[1].rect.height, 150 - 20);
}

TEST(PanelBuild, TheFinalListPutsGhostsAfterTheFrame) {
  PanelQuads panel;
  UiFonts fonts = load_ui_fonts({});
  GlyphAtlas atlas;
  PanelFrame first;
  first.draw.push_back(cmd::GlassRect{{100, 100, 100, 50}, {1, 1, 1, 1}, {}, 0, 8});
  PanelGroup group;
  group.rect = {100, 100, 100, 50};
  group.range = {0, 1};
  first.groups = {group};
  first.openings_allowed = false;
  // PanelQuads must be the same object in both builds, as the second takes the ghost from what the
  // first left in it.
  build_panel_quads(panel, fonts, atlas, first, {1.0f, glass_look_liquid, {}}, 400, 300);
  EXPECT_EQ(panel.quads.size(), 1u);
  PanelFrame second = closing_frame(0, 0.1f);
  second.draw.push_back(cmd::GlassRect{{0, 0, 10, 10}, {1, 1, 1, 1}, {}, 0, 0});
  build_panel_quads(panel, fonts, atlas, second, {1.0f, glass_look_liquid, {}}, 400, 300);
  ASSERT_EQ(panel.quads.size(), 2u);
  // The frame's own quad comes first and the ghost last, so the ghost is drawn over it.
  EXPECT_EQ(panel.quads[0].rect, (Vec4f{0, 0, 10, 10}));
}

}  // namespace
}  // namespace kelvane

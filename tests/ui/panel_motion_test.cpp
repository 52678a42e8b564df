/*
 * Feeds the motion trackers one frame after another and checks what they carry over.
 * track_switch_changes compares the switches drawn now with those of the last call, and
 * update_frame_lists does the like for groups, the page key and highlights. Both keep their state
 * in the object passed in, so the order of calls matters: the first call mostly sets what later
 * ones are compared with. load_motion then hands the result to a PanelFrame.
 */
#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "ui/panel_motion.h"
#include "ui/panel_curves.h"

namespace kelvane {
namespace {

constexpr float dt = 1.0f / 30.0f;
const ControlId lamp = test::id_of("Switch(Transparent)");

std::vector<SwitchState> drawn(bool on) { return {{lamp, on}}; }

TEST(SwitchChanges, AFlipStartsAChangeUnlessAnimationsAreOff) {
  SwitchChanges changes;
  // The first sight of a switch only notes its state; the flip shows in the second call.
  track_switch_changes(changes, drawn(false), dt);
  track_switch_changes(changes, drawn(true), dt);
  ASSERT_EQ(changes.changes.size(), 1u);
  // A new change is already one frame old, since the frame that finds it adds its own dt.
  EXPECT_FLOAT_EQ(changes.changes[0].seconds, dt);
  EXPECT_EQ(changes.changes[0].state, 1);

  SwitchChanges still;
  still.animations_off = true;
  track_switch_changes(still, drawn(false), dt);
  track_switch_changes(still, drawn(true), dt);
  EXPECT_TRUE(still.changes.empty());
}

TEST(SwitchChanges, FlippingBackRestartsAndAnEmptyListDropsAll) {
  SwitchChanges changes;
  track_switch_changes(changes, drawn(false), dt);
  track_switch_changes(changes, drawn(true), dt);
  // The flip back replaces the running change instead of adding a second one.
  track_switch_changes(changes, drawn(false), dt);
  ASSERT_EQ(changes.changes.size(), 1u);
  EXPECT_EQ(changes.changes[0].state, 0);
  EXPECT_FLOAT_EQ(changes.changes[0].seconds, dt);
  // The last states go as well, so a switch that is drawn again later has nothing to be compared
  // with.
  track_switch_changes(changes, {}, dt);
  EXPECT_TRUE(changes.changes.empty());
  EXPECT_TRUE(changes.last_states.empty());
}

PanelGroup group(std::uint8_t kind, PanelRect rect, float delay = 0.0f, std::optional<ControlId> action = {}) {
  PanelGroup g;
  g.kind = kind;
  g.rect = rect;
  g.delay = delay;
  g.action = std::move(action);
  return g;
}

TEST(PanelMotion, NewGroupsAfterTheFirstFrame) {
  PanelMotion motion;
  update_frame_lists(motion, std::nullopt, {}, {}, dt, false);
  ASSERT_TRUE(motion.has_run);
  const std::vector<PanelGroup> delayed{group(4, {10, 10, 20, 20}, 0.1f)};
  update_frame_lists(motion, std::nullopt, delayed, {}, dt, false);
  ASSERT_EQ(motion.regions.size(), 1u);
  // The delay counts as negative time: 0.033 - 0.1 leaves about 0.067 s to wait.
  EXPECT_FLOAT_EQ(motion.regions[0].seconds, dt - 0.1f);

  // Right after a press elsewhere, a page grows out of the pressed control; a fan button does not.
  PanelMotion pressed;
  // Set by hand to stand in for a first frame, since groups open only after one.
  pressed.has_run = true;
  flash_press(pressed, test::id_of("MenuTab(Items)"), {1, 2, 3, 4});
  const std::vector<PanelGroup> two{group(0, {100, 100, 300, 400}), group(3, {5, 5, 44, 44})};
  update_frame_lists(pressed, std::nullopt, two, {}, dt, false);
  ASSERT_EQ(pressed.regions.size(), 2u);
  EXPECT_EQ(pressed.regions[0].source, (PanelRect{1, 2, 3, 4}));
  // The page waits 0.08 s after the press, less the frame just passed, while the fan button below
  // starts at once.
  EXPECT_FLOAT_EQ(pressed.regions[0].seconds, dt - 0.08f);
  EXPECT_EQ(pressed.regions[1].source, (PanelRect{5, 5, 44, 44}));
  EXPECT_FLOAT_EQ(pressed.regions[1].seconds, dt);
}

TEST(PanelMotion, PageKeyChangesOnlyBetweenTwoKeys) {
  PanelMotion motion;
  update_frame_lists(motion, "a", {}, {}, dt, false);
  EXPECT_FALSE(motion.key_changed);
  update_frame_lists(motion, "b", {}, {}, dt, false);
  EXPECT_TRUE(motion.key_changed);
  // A frame without a key forgets the last one, so the "c" after it is not a change from "b".
  update_frame_lists(motion, std::nullopt, {}, {}, dt, false);
  EXPECT_FALSE(motion.key_changed);
  update_frame_lists(motion, "c", {}, {}, dt, false);
  EXPECT_FALSE(motion.key_changed);
}

TEST(PanelMotion, AHighlightChangingMidGlideStartsFromWhereItIs) {
  PanelMotion motion;
  const ControlId group_key = test::id_of("MenuTab(Aquarium)");
  const auto placed = [&](std::string_view place, PanelRect at) {
    return std::vector<PlacedControl>{{group_key, test::id_of(place), at}};
  };
  const PanelRect a{0, 0, 100, 40};
  const PanelRect b{0, 100, 100, 40};
  const PanelRect c{0, 200, 100, 40};
  update_frame_lists(motion, std::nullopt, {}, placed("MenuTab(Aquarium)", a), dt, false);
  EXPECT_EQ(motion.highlights[0].from, a);
  update_frame_lists(motion, std::nullopt, {}, placed("MenuTab(Items)", b), dt, false);
  EXPECT_EQ(motion.highlights[0].from, a);
  EXPECT_EQ(motion.highlights[0].seconds, 0.0f);
  // The same target again only moves the glide on, from 0 to 0.05 s.
  update_frame_lists(motion, std::nullopt, {}, placed("MenuTab(Items)", b), 0.05f, false);
  const PanelRect mid = slide_between(a, b, 0.05f);
  // The new glide starts where the old one stood at 0.05 s; this frame's dt is not added first, or
  // from would lie further along than mid.
  update_frame_lists(motion, std::nullopt, {}, placed("MenuTab(Collection)", c), dt, false);
  EXPECT_EQ(motion.highlights[0].from, mid);
  EXPECT_EQ(motion.highlights[0].to, c);
}

TEST(PanelMotion, FlaresAgeOutAndLoadIntoTheFrame) {
  PanelMotion motion;
  SwitchChanges changes;
  flash_press(motion, test::id_of("MenuClose"), {1, 1, 1, 1});
  PanelFrame frame;
  load_motion(frame, motion, changes);
  // No frame has been run on this motion yet, so openings are held back, though the press still
  // reaches the frame.
  EXPECT_FALSE(frame.openings_allowed);
  ASSERT_EQ(frame.presses.size(), 1u);
  ASSERT_TRUE(frame.last_press);
  // A flash is gone once its age reaches 0.98 s, the time at which press_bounce comes to 0.
  update_frame_lists(motion, std::nullopt, {}, {}, 0.98f, false);
  EXPECT_TRUE(motion.flashes.empty());
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the focus timer, the bait worm and the chest on the floor, first through plain functions
 * and then through a whole scene. The scene tests send commands through press_done and read the
 * results in props, visitors and menu, so they cover the path from a press to the state it
 * changes. The chest is kept in two places, the worm's items and the floor, and update_scene_chest
 * brings the floor into line with the items.
 */
#include "scene/scene_props.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/scene.h"
#include "scene/scene_presses.h"
#include "scene/scene_commands.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "stderr_capture.h"

namespace kelvane {
namespace {

TEST(SceneProps, AWormHoldsOneToTenVisits) {
  struct Case {
    std::uint32_t given, held;
  };
  // Values outside 1 to 10 move to the nearer end: 0 becomes 1 and 11 becomes 10. 4000000000 does
  // not fit a signed 32-bit integer, so it would show a count treated as negative.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{10, 10}, Case{11, 10}, Case{4000000000u, 10}})
    EXPECT_EQ(held_visits(c.given), c.held) << c.given;
}

TEST(SceneProps, TheRecordedBaitFollowsItsOptions) {
  // Options left at their defaults give no bait state at all, rather than an empty one.
  EXPECT_FALSE(recorded_bait_state(BaitStart{}));

  BaitStart worm;
  worm.worm = BaitStart::Worm::InUse;
  // Zero visits for a worm in use is raised to 1, the same lower end as held_visits.
  worm.visits_left = 0;
  worm.kind = WormKind::Reef;
  worm.held[0] = 2;
  const auto state = recorded_bait_state(worm);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->visits_left, 1u);
  EXPECT_EQ(state->session_kind, WormKind::Reef);
  EXPECT_EQ(state->session_clock, 18000u);
  EXPECT_EQ(state->chest_clock, 7200000u);
  EXPECT_EQ(state->held[0], 2u);

  // use_now wins over visits_left: the options still say 0, yet the worm gets the full 10 visits.
  worm.use_now = true;
  EXPECT_EQ(recorded_bait_state(worm)->visits_left, 10u);

  // A chest alone is enough for a state to exist; the session kind then stays empty.
  BaitStart chest;
  chest.worm = BaitStart::Worm::NotInUse;
  chest.chest = BaitStart::Chest::Rest;
  const auto resting = recorded_bait_state(chest);
  ASSERT_TRUE(resting);
  EXPECT_FALSE(resting->session_kind);
  EXPECT_TRUE(resting->chest_waiting);
}

TEST(SceneProps, TheTimerLineIsWrittenWhenItsPairChanges) {
  SceneProps props;
  EXPECT_FALSE(focus_timer_line(props, 0.0, 0, 0));  // no timer
  props.focus = FocusClock{1500.0f, FocusLength::Short, FocusPhase::Focus};
  EXPECT_EQ(focus_timer_line(props, 0.0, 0, 3), "focus-timer t=0s left 25:00 held 0 swimming 3");
  EXPECT_FALSE(focus_timer_line(props, 0.5, 0, 3));
  // Time left is rounded up to a whole second, so 59.2 reads 1:00, and below zero it reads 0:00.
  props.focus.left = 59.2f;
  EXPECT_EQ(focus_timer_line(props, 1.6, 1, 3), "focus-timer t=2s left 1:00 held 1 swimming 3");
  props.focus.left = -0.4f;
  EXPECT_EQ(focus_timer_line(props, 3.0, 0, 4), "focus-timer t=3s left 0:00 held 0 swimming 4");
}

// Only the world is filled in; the tests rely on the rest of the scene working from its defaults,
// with no bait and no floor.
std::unique_ptr<Scene> bare_scene() {
  auto scene = std::make_unique<Scene>();
  scene->world = new_world(800.0f, 600.0f, 1);
  return scene;
}

TEST(SceneProps, FocusPressesStartAndStopTheTimer) {
  auto scene = bare_scene();
  StderrCapture err;
  // The 1 picks the long length: 3000 seconds, or 50 minutes.
  press_done(*scene, command::Focus{{FocusAction::Kind::Start, 1}});
  EXPECT_EQ(scene->props->focus, (FocusClock{3000.0f, FocusLength::Long, FocusPhase::Focus}));
  EXPECT_TRUE(scene->visitors->wild.holding);
  EXPECT_EQ(focus_phase(scene->menu->inputs), FocusPhase::Focus);
  // Four visitors are held back before the stop, so that stopping has some to let go. They come in
  // a burst whose first wait, 75, is half the interval of 150.
  scene->visitors->wild.held.resize(4);
  press_done(*scene, command::Focus{{FocusAction::Kind::Stop}});
  EXPECT_EQ(scene->props->focus.phase, FocusPhase::Idle);
  EXPECT_FALSE(scene->visitors->wild.holding);
  EXPECT_FLOAT_EQ(scene->visitors->wild.burst.interval, 150.0f);
  EXPECT_FLOAT_EQ(scene->visitors->wild.burst.timer, 75.0f);
  EXPECT_EQ(err.text(), "");
}

// A worm press reaches the worm only while one is in use, and a chest it drops lands on the floor.
TEST(SceneProps, BaitPressesReachAWormInUse) {
  auto scene = bare_scene();
  StderrCapture err;
  // With no worm the drop must create neither a bait holder nor a floor.
  press_done(*scene, command::Bait{{BaitAction::Kind::Drop}});
  EXPECT_FALSE(scene->props->bait);
  EXPECT_FALSE(scene->props->floor);

  BaitState state;
  state.session_kind = WormKind::Plain;
  state.visits_left = 2;
  scene->props->bait = new_bait_holder(state, 3, nullptr);
  press_done(*scene, command::Bait{{BaitAction::Kind::Drop}});
  EXPECT_TRUE(scene->props->bait->state.chest_waiting);
  ASSERT_TRUE(scene->props->floor);
  EXPECT_TRUE(scene->props->floor->chest);
  // The offer's view has to follow the bait state after a press, or the menu would show the chest
  // as it was before.
  EXPECT_TRUE(scene->props->offer.view.chest_waiting);

  // The worm's last visit gone, a press changes nothing more.
  scene->props->bait->state.session_kind.reset();
  // The floor is emptied so that a chest dropped by the next press would be seen.
  scene->props->floor.reset();
  press_done(*scene, command::Bait{{BaitAction::Kind::Grant}});
  EXPECT_FALSE(scene->props->floor);
  EXPECT_EQ(err.text(), "");
}

// A chest the worm's items hold but the floor lacks sinks in; once the items no longer hold it, a
// resting chest goes.
TEST(SceneProps, TheChestFollowsTheWormsItems) {
  auto scene = bare_scene();
  BaitState state;
  state.chest_waiting = true;
  scene->props->bait = new_bait_holder(state, 3, nullptr);
  update_scene_chest(*scene);
  ASSERT_TRUE(scene->props->floor && scene->props->floor->chest);
  EXPECT_EQ(scene->props->floor->chest->stage, ChestStage::Arriving);
  // A second update finds the chest already on the floor and must not replace it or change its
  // stage.
  update_scene_chest(*scene);
  EXPECT_EQ(scene->props->floor->chest->stage, ChestStage::Arriving);

  scene->props->floor->chest->stage = ChestStage::Resting;
  scene->props->bait->state.chest_waiting = false;
  update_scene_chest(*scene);
  EXPECT_FALSE(scene->props->floor->chest);
}

}  // namespace
}  // namespace kelvane

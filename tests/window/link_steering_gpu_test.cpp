// The steering tools' commands as the App applies them between frames: sent over an open link to a
// headless App on the tests' desktop, drained by apply_link_commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "small_start.h"
#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "fake_desktop.h"
#include "remote/link_state.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "school/world.h"
#include "species/packs.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "visitors/wild_state.h"
#include "window/app.h"
#include "window/app_work.h"
#include "window/link_switch.h"
#include "window/window_start.h"

namespace kelvane {
namespace {

class SteeredApp : public testing::Test {
 protected:
  void SetUp() override {
    WindowStart start = test::small_window_start(host, 20);
    start.data_folder = folder.path();
    start.settings_path = folder.path() / "settings";
    start.admin.kind = AdminKind::Unlocked;
    start.settings.agent_link = LinkLevel::Admin;
    ASSERT_TRUE(start_app(app, start, desktop));
    sync_agent_link(app);
    // The link opens on the worker once a frame has been drawn.
    frame();
    settle_worker(app);
    ASSERT_TRUE(app.link && app.link->handle);
  }

  void steer(LinkCommand command) {
    send_link_command(*app.link->handle->state, std::move(command));
    apply_link_commands(app);
  }

  void frame() {
    desktop.clock += std::chrono::milliseconds(100);
    ASSERT_TRUE(draw_frame(app));
  }

  // Frames of 0.1 s until a visitor swims, at most `seconds` of them.
  bool visitor_comes(double seconds) {
    for (int i = 0; i < seconds * 10 && wild().visitors.empty(); ++i) frame();
    return !wild().visitors.empty();
  }

  WildState& wild() { return scene_wild(*app.scene); }
  World& world() { return scene_world(*app.scene); }

  std::size_t school_fish() {
    return static_cast<std::size_t>(
        std::ranges::count_if(world().fish, [](const Fish& fish) { return !is_visitor_key(fish.key); }));
  }

  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  App app;
};

TEST_F(SteeredApp, TheClockGoesFixedThenBackToTheRealTimer) {
  steer(link_command::VisitorClock{5});
  EXPECT_EQ(wild().clock_mode, ClockMode::Fixed);
  EXPECT_EQ(wild().fixed_seconds, 5u);
  EXPECT_FLOAT_EQ(wild().countdown, 5.0f);
  EXPECT_TRUE(visitor_comes(8.0));

  steer(link_command::VisitorClock{});
  EXPECT_EQ(wild().clock_mode, ClockMode::Real);
  // The first visitors of a new player come 20 to 70 seconds apart.
  EXPECT_GE(wild().countdown, 20.0f);
  EXPECT_LT(wild().countdown, 70.0f);
}

TEST_F(SteeredApp, ANewStayReachesTheVisitorThatComesAfter) {
  steer(link_command::VisitorStay{45});
  EXPECT_FLOAT_EQ(wild().base_stay, 45.0f);
  steer(link_command::VisitorClock{5});
  ASSERT_TRUE(visitor_comes(8.0));
  EXPECT_GE(wild().visitors.front().stay, 45.0f);
  EXPECT_LT(wild().visitors.front().stay, 600.0f);
}

TEST_F(SteeredApp, ClearingDuringACatchEndsItWithNothingCountedAndTheSchoolStays) {
  steer(link_command::VisitorClock{5});
  ASSERT_TRUE(visitor_comes(8.0));
  frame();
  const std::string key = wild().visitors.front().fish.key;
  ASSERT_TRUE(std::ranges::any_of(world().fish, [&](const Fish& fish) { return fish.key == key; }));
  world().catch_ = new_catch(key, calm_fight_numbers());
  const std::size_t school = school_fish();
  ASSERT_GT(school, 0u);
  const std::uint32_t catches = wild().catch_count;
  const auto caught = app.saves.saved.caught;

  steer(link_command::ClearVisitors{});
  EXPECT_TRUE(wild().visitors.empty());
  frame();
  EXPECT_FALSE(world().catch_);
  EXPECT_FALSE(world().caught_key);
  EXPECT_FALSE(world().breakout_key);
  EXPECT_EQ(wild().catch_count, catches);
  EXPECT_EQ(app.saves.saved.caught, caught);
  EXPECT_EQ(school_fish(), school);
  // The wait starts again at the fixed clock's seconds.
  EXPECT_LE(wild().countdown, 5.0f);
}

// One wake may find several lines waiting: they are applied in order, so an agent that came and went
// between two frames is said both ways and leaves no name behind.
TEST_F(SteeredApp, AHelloAndALeftTogetherSayBothAndLeaveTheAgentsAsTheyWere) {
  send_link_command(*app.link->handle->state, link_command::AgentHello{7, "brief"});
  send_link_command(*app.link->handle->state, link_command::AgentLeft{7});
  testing::internal::CaptureStderr();
  apply_link_commands(app);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("kelvane: brief connected\n"), std::string::npos) << err;
  EXPECT_NE(err.find("kelvane: brief left\n"), std::string::npos) << err;
  EXPECT_LT(err.find("connected"), err.find("left")) << err;
  EXPECT_TRUE(app.link->summary.agents.empty());
  EXPECT_EQ(scene_panel_inputs(*app.scene).link, &app.link->summary);
  testing::internal::CaptureStderr();
  steer(link_command::AgentLeft{9});  // never said hello: nothing
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SteeredApp, AFigureFormsAndIsLetGoAndReleasingNoneChangesNothing) {
  steer(link_command::Release{});
  EXPECT_FALSE(world().arrangement);

  FigureRequest figure;
  figure.places = {FigurePlace{}, FigurePlace{}, FigurePlace{}};
  figure.anchor = FigureAnchorPoint{100, 80};
  steer(link_command::Arrange{figure});
  ASSERT_TRUE(world().arrangement);
  EXPECT_FALSE(world().arrangement->released);
  steer(link_command::Release{});
  ASSERT_TRUE(world().arrangement);
  EXPECT_TRUE(world().arrangement->released);
}

}  // namespace
}  // namespace kelvane

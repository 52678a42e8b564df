// The App's start from the player's settings over a real offscreen scene and the tests' desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app_commands_fixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "menu/press_hooks.h"
#include "menu/settings_rows.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "small_start.h"
#include "scene/scene.h"
#include "scene/scene_window.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "catch/wild_pool.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "text_match.h"
#include "visitors/bait.h"
#include "visitors/visitor_life.h"
#include "window/app_commands_school.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/link_switch.h"
#include "window/window_start.h"
#include "platform/files.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::AppCommands;

// The scene starts from the player's settings.
TEST(AppCommandsStart, TheSceneStartsFromTheSettings) {
  // Locals are destroyed in reverse order, so the host and desktop declared before the App outlive
  // it.
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  App app;
  WindowStart start = test::small_window_start(host);
  start.settings.opacity = FishOpacity::P50;
  start.settings.palette = Look::Light;
  start.settings.sizes = Sizes::True;
  start.settings.cog_opacity = 75;
  start.settings.clear_centre = true;
  ASSERT_TRUE(start_app(app, start, desktop));
  // The 50 percent setting reaches the drawing as a factor of 0.5.
  EXPECT_FLOAT_EQ(app.scene->drawing.opacity, 0.5f);
  EXPECT_TRUE(app.scene->look.light);
  EXPECT_EQ(app.scene->world.sizes, Sizes::True);
  EXPECT_EQ(app.scene->menu->inputs.cog_opacity, 75);
  // The menu's copy is compared whole, so a setting that differs between it and the App fails here
  // even if no line above names it.
  EXPECT_EQ(app.scene->menu->settings.settings, app.settings);
  EXPECT_TRUE(app.scene->world.clear_centre);
}

// The menu opens on the tab the settings remember.
TEST(AppCommandsStart, TheMenuOpensWhereThePlayerLeftIt) {
  testing_support::FakeTuningHost host;
  struct Case {
    Place place;
    Category page;
    PlaceTab tab;
    Place want;
    PlaceTab want_tab;
  };
  // Each row gives a page and a tab, but only one of them can matter: the page for Settings, the
  // tab for Collection, and neither for Items. The rest is filler.
  for (const Case& c : std::vector<Case>{{Place::Settings, Category::Appearance, PlaceTab::Dive, Place::Settings, PlaceTab::Dive},
                                         {Place::Collection, Category::Window, PlaceTab::Grid, Place::Collection, PlaceTab::Grid},
                                         {Place::Items, Category::Window, PlaceTab::Dive, Place::Items, PlaceTab::Dive}}) {
    // The remembered place is read at the start, so each case needs a new App and desktop.
    test::FakeDesktop desktop;
    App app;
    WindowStart start = test::small_window_start(host);
    start.settings.menu_tab = c.place;
    start.settings.settings_tab = c.page;
    start.settings.collection_tab = c.tab;
    ASSERT_TRUE(start_app(app, start, desktop));
    const MenuState& menu = app.scene->menu->menu;
    EXPECT_EQ(menu.place, c.want);
    if (c.want == Place::Settings) {
      EXPECT_EQ(menu.category, c.page);
    }
    if (c.want == Place::Collection) {
      EXPECT_EQ(menu.place_tab, c.want_tab);
    }
  }
}

// The made-up school's fish count steps along its ladder and is not saved.
TEST(AppCommandsStart, TheFishDialResizesTheMadeUpSchool) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  TempFolder folder;
  App app;
  // A demo count other than zero asks for a made-up school. The std::get below relies on that and
  // would throw if the source held another kind.
  WindowStart start = test::small_window_start(host, 7);
  start.settings_path = folder.path() / "settings";
  ASSERT_TRUE(start_app(app, start, desktop));
  // Both are references into the running scene, so they show what each command leaves without
  // being fetched again.
  auto& count = app.scene->menu->settings.demo_count;
  const auto& demo = std::get<DemoSchool>(app.scene->school.source.state);
  struct Case {
    std::uint64_t from;
    Step step;
    std::uint64_t to;
  };
  // From 7 the ladder goes up to 10 and down to 5; 300 and 3 are its ends, where a further step
  // changes nothing.
  for (const Case& c : std::vector<Case>{{7, Step::Next, 10}, {300, Step::Next, 300}, {7, Step::Back, 5},
                                         {3, Step::Back, 3}}) {
    // This sets the dial's number without resizing the school. In the 300 case the school still
    // has the 10 fish of the case before, so its size is compared only when the step really moves.
    count = c.from;
    run_command(app, command::Tank{TankDial::Fish, c.step});
    EXPECT_EQ(count, c.to) << c.from;
    if (c.from != c.to) {
      EXPECT_EQ(demo.size, c.to);
    }
  }
  // Pending saves are finished first; otherwise a write still on its way would be missed and the
  // check would pass too early.
  settle_saves(app.saves, *app.session.events);
  EXPECT_FALSE(fs::exists(folder.path() / "settings"));
}

// A made-up school swims what the cast allows: a species left out takes its group away.
TEST(AppCommandsStart, TheMadeUpSchoolFollowsTheHiddenList) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  TempFolder folder;
  App app;
  WindowStart start = test::small_window_start(host, 300);
  start.settings_path = folder.path() / "settings";
  ASSERT_TRUE(start_app(app, start, desktop));
  const auto& demo = std::get<DemoSchool>(app.scene->school.source.state);
  ASSERT_FALSE(demo.species.empty());
  // Copied by value, because the pick changes the list it is read from.
  const std::uint64_t first = demo.species.front();
  run_command(app, command::Pick{first});
  // A refused pick would leave the hidden list empty, and the checks below would then be about a
  // species still allowed to swim.
  ASSERT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_EQ(std::ranges::count(demo.species, first), 0);
  // Groups are stored apart from the species list, so dropping the species there is not enough:
  // its group has to go as well.
  EXPECT_TRUE(std::ranges::none_of(demo.groups, [&](const DemoGroup& g) { return g.id == first; }));
  run_command(app, command::Pick{first});
  // Exactly one, so bringing the species back must not list it twice.
  EXPECT_EQ(std::ranges::count(demo.species, first), 1);
}

// The lab's figure button takes the figures in turn, centred; a show starts beside the panel.
TEST(AppCommandsStart, ShowNowTakesTheFiguresInTurn) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  App app;
  WindowStart start = test::small_window_start(host, 40);
  ASSERT_TRUE(start_app(app, start, desktop));
  // Thirty steps of a sixtieth run the scene for half a second before any figure is asked for.
  for (int i = 0; i < 30; ++i) step_world(app, 1.0 / 60.0);
  World& world = app.scene->world;
  // Without a clock time the figure numbered 1 is passed over, so four presses give 0, 2, 3 and
  // then 0 again.
  world.clock_minutes.reset();
  const std::vector<std::uint64_t> cycle{0, 2, 3, 0};  // Hello, Spiral, Heart: no time to tell
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    // Cleared before every press, so a figure found afterwards was made by that press and not left
    // from the last.
    world.arrangement.reset();
    run_command(app, command::Lab{LabTool::ShowNow});
    // The counter goes up with each press and does not wrap with the figures: the fourth press
    // shows figure 0 again but leaves the count at 4.
    EXPECT_EQ(app.scene->visitors->lab_shows, i + 1);
    ASSERT_TRUE(world.arrangement) << i;
    // The expected figure is built at half the width and height, the tank's centre. Only the
    // number of places is compared, not where they lie.
    const FigureRequest want = show_figure_points(static_cast<ShowFigureKind>(cycle[i]), 0,
                                                  {world.width / 2.0f, world.height / 2.0f}, world.width, world.height);
    EXPECT_EQ(world.arrangement->places.size(), want.places.size()) << i;
  }
  world.arrangement.reset();
  run_command(app, command::Show{ShowFigure{ShowFigureKind::Heart}});
  EXPECT_TRUE(world.arrangement);
}

}  // namespace
}  // namespace kelvane

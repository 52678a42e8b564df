// The App's handling of window input over a real offscreen scene and the tests' desktop: the wheel,
// clicks and click-through, focus and the lab keys. (Keys and typing are in
// window_events_keys_gpu_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "scene/scene.h"
#include "scene/scene_catch.h"
#include "scene/scene_visitors.h"
#include "species/species_table.h"
#include "visitors/catch_lab.h"
#include "window_events_fixture.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::WindowEvents;

TEST_F(WindowEvents, ThreeWheelLinesTurnOnePageTwoNone) {
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  app->scene->drawn.reach.reset();  // a paged view: no scroll
  const PanelFrame panel = scene_menu_panel(*app->scene);
  ASSERT_FALSE(panel.hits.empty());
  const Rect r = panel.hits.front().rect;
  move_to(r.x + r.w / 2, r.y + r.h / 2);
  const std::uint64_t page = menu().page;
  wheel(-1.0f);
  wheel(-1.0f);
  EXPECT_EQ(menu().page, page);
  EXPECT_NE(app->input.wheel_rest, 0.0f);
  wheel(-1.0f);
  EXPECT_EQ(app->input.wheel_rest, 0.0f);
}

TEST_F(WindowEvents, AClickRecordsThePressPointAndAMoveSpoilsIt) {
  move_to(300.0f, 200.0f);
  menu().controls.rest = RestTarget{control_id(act::HoverCog{}), 0.6f};  // a rest-to-press under way
  WindowEvent down;
  down.kind = WindowEvent::Kind::Button;
  down.down = true;
  down.x = 300.0f;  // a button says where it went down
  down.y = 200.0f;
  handle_window_event(*app, down);
  EXPECT_TRUE(app->input.press.pressed);
  EXPECT_FALSE(menu().controls.rest) << "a press drops the hover charge";
  ASSERT_TRUE(menu().controls.last_press);
  EXPECT_EQ(menu().controls.last_press->point, (PanelPoint{300.0f, 200.0f}));
  WindowEvent moved;
  moved.kind = WindowEvent::Kind::Moved;
  handle_window_event(*app, moved);
  WindowEvent up = down;
  up.down = false;
  handle_window_event(*app, up);
  EXPECT_FALSE(app->input.press.pressed);
  EXPECT_FALSE(app->input.press.moved);

  WindowEvent lost;
  lost.kind = WindowEvent::Kind::Focus;
  handle_window_event(*app, down);
  handle_window_event(*app, lost);
  EXPECT_FALSE(app->input.press.pressed);
}

// What changed while the window was away (a catch saved, a species hidden) swims once the focus
// comes back: the cast, the menu's copy of it and the aquarium's caught school follow.
TEST_F(WindowEvents, FocusGainedMakesTheSchoolAnewFromTheSettingsAndTheCollection) {
  const std::uint64_t wild = builtin_wild_pool().front().species;
  const std::uint64_t hidden = load_builtin_packs().front().species.front();
  ASSERT_FALSE(std::ranges::binary_search(app->scene->school.cast.caught, wild));
  record_catch(app->scene->collection, wild, Variant::Normal, 1'700'000'000);
  app->settings.hidden = {std::string(species(hidden).slug)};
  WindowEvent lost;
  lost.kind = WindowEvent::Kind::Focus;
  handle_window_event(*app, lost);
  EXPECT_FALSE(std::ranges::binary_search(app->scene->school.cast.caught, wild)) << "only a gain looks again";

  WindowEvent gained = lost;
  gained.down = true;
  handle_window_event(*app, gained);
  const Cast& cast = app->scene->school.cast;
  EXPECT_TRUE(std::ranges::binary_search(cast.caught, wild));
  EXPECT_TRUE(std::ranges::binary_search(cast.allowed, wild));
  EXPECT_FALSE(std::ranges::binary_search(cast.allowed, hidden));
  EXPECT_EQ(app->scene->catches.hidden, app->settings.hidden) << "a later catch keeps the species hidden";
  const auto* aquarium = std::get_if<AquariumSource>(&app->scene->school.source.state);
  ASSERT_NE(aquarium, nullptr);
  EXPECT_TRUE(std::ranges::any_of(aquarium->caught_rows, [&](const SchoolRow& row) { return row.species == wild; }));
  EXPECT_GE(app->scene->school.source.since_read, school_read_interval) << "the next step hands it out";
}

TEST_F(WindowEvents, LabKeysBringFreshFishSixNothing) {
  app.reset();
  start(true);
  ASSERT_TRUE(app->scene->visitors->catch_lab);
  const auto& visitors = app->scene->visitors->wild.visitors;
  const auto of_species = [&](std::uint64_t species) {
    return std::ranges::count_if(visitors, [&](const Visitor& v) { return v.species == species; });
  };
  const std::size_t before = visitors.size();
  key(NamedKey::Other, "6");
  key(NamedKey::Other, "f");  // outside test mode a lab key like any other: none
  EXPECT_EQ(visitors.size(), before);
  for (std::size_t n = 1; n <= 5; ++n) {
    const std::uint64_t species = lab_species()[n - 1];
    key(NamedKey::Other, std::to_string(n));
    EXPECT_GE(of_species(species), 1) << "a fresh fish of the rarity of key " << n;
  }
  EXPECT_GT(visitors.size(), before);
}

// A catch makes the cast again with the new species: what the player hid in the settings stays out.
TEST_F(WindowEvents, ACatchKeepsTheSpeciesThePlayerHid) {
  const std::uint64_t hidden = load_builtin_packs().front().species.front();
  app.reset();
  start(true, {std::string(species(hidden).slug)});
  ASSERT_FALSE(std::ranges::binary_search(app->scene->school.cast.allowed, hidden));
  key(NamedKey::Other, "1");
  const auto& visitors = app->scene->visitors->wild.visitors;
  ASSERT_FALSE(visitors.empty());
  const std::uint64_t caught = visitors.back().species;
  catch_by_key(*app->scene, visitors.back().fish.key);
  const Cast& cast = app->scene->school.cast;
  ASSERT_TRUE(std::ranges::binary_search(cast.caught, caught));
  EXPECT_FALSE(std::ranges::binary_search(cast.allowed, hidden));
}

// Clicks pass only while the back keys are on and the pointer is off the open panel's controls; a
// held button keeps the reading it had, so a drag is not cut off; the style changes only on a change.
TEST_F(WindowEvents, ClickThroughFollowsThePointerOverTheLastFramesRegions) {
  app->shell.overlay.through_state = ThroughState::On;
  app->scene->drawn.hits = std::vector<HitRegion>{HitRegion{Rect{100, 100, 200, 200}, PanelAction{act::Panel{}}}};
  desktop.overlay_styles.clear();
  move_to(500.0f, 400.0f);  // open water
  ASSERT_EQ(desktop.overlay_styles.size(), 1u);
  EXPECT_TRUE(desktop.overlay_styles.back().second);
  move_to(150.0f, 150.0f);  // over the region while the panel is closed: still passing
  EXPECT_EQ(desktop.overlay_styles.size(), 1u);

  menu().open = true;
  move_to(160.0f, 160.0f);
  ASSERT_EQ(desktop.overlay_styles.size(), 2u);
  EXPECT_FALSE(desktop.overlay_styles.back().second);
  app->input.buttons_down = true;  // a drag from the panel onto open water keeps the clicks
  move_to(500.0f, 400.0f);
  EXPECT_EQ(desktop.overlay_styles.size(), 2u);
  app->input.buttons_down = false;
  move_to(501.0f, 400.0f);
  ASSERT_EQ(desktop.overlay_styles.size(), 3u);
  EXPECT_TRUE(desktop.overlay_styles.back().second);

  app->shell.overlay.through_state = ThroughState::Off;  // the back keys off: the clicks stay whatever the pointer
  move_to(502.0f, 400.0f);
  ASSERT_EQ(desktop.overlay_styles.size(), 4u);
  EXPECT_FALSE(desktop.overlay_styles.back().second);
}

// Zazirav's bubble keeps the clicks with the panel closed: his buttons and the card that holds them,
// not other glass.
TEST_F(WindowEvents, ZaziravsBubbleKeepsTheClicksWithThePanelClosed) {
  app->shell.overlay.through_state = ThroughState::On;
  app->scene->drawn.hits = std::vector<HitRegion>{
      HitRegion{Rect{0, 0, 600, 40}, PanelAction{act::Panel{}}},      // the caption bar
      HitRegion{Rect{100, 100, 300, 150}, PanelAction{act::Panel{}}},  // his card
      HitRegion{Rect{280, 200, 100, 44}, PanelAction{act::Zazirav{GuideButton::ShowMe}}}};
  desktop.overlay_styles.clear();
  move_to(500.0f, 400.0f);  // open water
  ASSERT_EQ(desktop.overlay_styles.size(), 1u);
  EXPECT_TRUE(desktop.overlay_styles.back().second);
  for (const auto& [x, y] : {std::pair{300.0f, 220.0f}, std::pair{150.0f, 120.0f}}) {
    move_to(x, y);
    EXPECT_FALSE(desktop.overlay_styles.back().second) << x << "," << y;
  }
  move_to(20.0f, 20.0f);  // the caption's glass holds none of his buttons
  EXPECT_TRUE(desktop.overlay_styles.back().second);
}

}  // namespace
}  // namespace kelvane

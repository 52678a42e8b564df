#include "record/record_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "scene/scene_presses.h"
#include "scene/scene_catch.h"
#include "scene/scene_events.h"
#include "scene/scene_glance.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "school/cast.h"
#include "school/world.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "stderr_capture.h"
#include "visitors/visitor_life.h"

namespace kelvane {
namespace {

// A scene with no GPU work: an 800 by 600 tank, the settings at their defaults.
std::unique_ptr<Scene> bare_scene() {
  auto scene = std::make_unique<Scene>();
  scene->world = new_world(800.0f, 600.0f, 1);
  return scene;
}

std::string applied(Scene& scene, const MaybeCommand& command) {
  StderrCapture err;
  press_done(scene, command);
  return err.text();
}

[[gnu::noinline]] SceneDescription visiting(std::string slug) {
  SceneDescription o;
  o.visit = std::move(slug);
  return o;
}

// A scene with no GPU work and a kingfish visitor swimming, never caught before.
std::unique_ptr<Scene> kingfish_scene() {
  auto scene = std::make_unique<Scene>();
  const std::uint64_t kingfish = *find_species("kingfish");
  set_up_scene_visitors(*scene->visitors, visiting("kingfish"), shipped_tune(), nullptr);
  scene->world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = scene->visitors->wild.visitors.at(0).fish.key;
  fish.species = kingfish;
  fish.pos = {300.0f, 200.0f};
  fish.presence = 1.0f;
  scene->world.fish.push_back(fish);
  scene->school.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>{}, {});
  return scene;
}

// The frames the world would step: the landed fish goes round its first leg, the pop after the cards.
void run_frames(Scene& scene, RecordScript& script, int frames) {
  for (int i = 0; i < frames; ++i) {
    for (Fish& fish : scene.world.fish)
      if (fish.phase != swimming_free) fish.path.leg_clock += float(scene.dt);
    step_scene_cards(scene);
    fire_pop(scene, script);
    step_scene_glance(scene, {});
  }
}

// Copy then paste: the copied line on standard error, its note, then the pasted note, and the glass
// settings as they were.
TEST(RecordedCommands, CopyThenPasteLeavesTheGlassAsItWas) {
  auto scene = bare_scene();
  RecordScript script;
  scene->events->driver = recording_script_driver(script);
  MenuState& menu = scene->menu->menu;
  menu.settings_draft.glass.liquid = set_liquid(menu.settings_draft.glass.liquid, GlassDial::Rim, 3.0f);
  const Style glass = menu.settings_draft.glass;
  const std::string line = glass_line_text(glass.liquid, glass.lens);
  EXPECT_EQ(applied(*scene, command::CopyGlass{line}), "kelvane: glass settings copied: " + line + "\n");
  EXPECT_EQ(script.clipboard, line);
  ASSERT_TRUE(menu.messages.note);
  EXPECT_EQ(menu.messages.note->text, "Glass settings copied");
  EXPECT_EQ(menu.messages.note->x, 400.0f);
  EXPECT_EQ(menu.messages.note->y, 300.0f);
  menu.messages.note->age = 1.0f;
  EXPECT_EQ(applied(*scene, command::PasteGlass{}), "");
  ASSERT_TRUE(menu.messages.note);
  EXPECT_EQ(menu.messages.note->text, "Glass settings pasted");
  EXPECT_EQ(menu.messages.note->age, 0.0f);
  EXPECT_EQ(menu.settings_draft.glass, glass);
  EXPECT_EQ(scene->menu->settings.settings.glass, glass.liquid);
  EXPECT_EQ(script.clipboard, line);  // a paste reads the clipboard, it does not empty it
}

// A paste reads the copied line over the glass being edited, and the rows show it.
TEST(RecordedCommands, APasteBringsBackTheCopiedGlass) {
  auto scene = bare_scene();
  RecordScript script;
  scene->events->driver = recording_script_driver(script);
  MenuState& menu = scene->menu->menu;
  applied(*scene, command::CopyGlass{glass_line_text(menu.settings_draft.glass.liquid, menu.settings_draft.glass.lens)});
  const Style copied = menu.settings_draft.glass;
  menu.settings_draft.glass.liquid = set_liquid(menu.settings_draft.glass.liquid, GlassDial::Glow, 4.0f);
  applied(*scene, command::PasteGlass{});
  EXPECT_EQ(menu.settings_draft.glass, copied);
  EXPECT_EQ(scene->menu->settings.settings.glass, copied.liquid);
}

TEST(RecordedCommands, APasteWithoutALineShowsWhy) {
  struct Case {
    std::optional<std::string> clipboard;
    std::string note;
  };
  const std::vector<Case> cases{
      {std::nullopt, "The clipboard has no text to paste."},
      {"a shopping list", "That is not a glass settings line."},
      {"kelvane-glass v0 liquid=1", "That line is from an older Kelvane (v0); this one reads v1."},
  };
  for (const Case& c : cases) {
    auto scene = bare_scene();
  RecordScript script;
  scene->events->driver = recording_script_driver(script);
    script.clipboard = c.clipboard;
    const Style glass = scene->menu->menu.settings_draft.glass;
    EXPECT_EQ(applied(*scene, command::PasteGlass{}), "");
    ASSERT_TRUE(scene->menu->menu.messages.note);
    EXPECT_EQ(scene->menu->menu.messages.note->text, c.note);
    EXPECT_EQ(scene->menu->menu.settings_draft.glass, glass);
  }
}

// Clicks wait for their time plus the warm-up, the earliest first; two at one time keep their order.
TEST(ScheduledClicks, SortedByTimeAfterTheWarmUp) {
  const std::vector<Click> given{{2.0, 1, 1}, {1.0, 2, 2}, {1.0, 3, 3}, {0.0, 4, 4}};
  const std::deque<Click> clicks = scheduled_clicks(given, 0.5);
  const std::vector<Click> expected{{0.5, 4, 4}, {1.5, 2, 2}, {1.5, 3, 3}, {2.5, 1, 1}};
  EXPECT_EQ(std::vector<Click>(clicks.begin(), clicks.end()), expected);
  EXPECT_FALSE(click_due(clicks, 0.4));
  EXPECT_TRUE(click_due(clicks, 0.4999999999999996));  // a sum of frame steps a hair short
  EXPECT_FALSE(click_due({}, 10.0));
}

TEST(RecordScript, PopPressesTheBubbleOnceItsTimeComes) {
  auto scene = kingfish_scene();
  RecordScript script;
  script.pop_at = 0.5f;
  catch_by_key(*scene, scene->world.fish[0].key);
  testing::internal::CaptureStderr();
  run_frames(*scene, script, 14);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(scene->world.fish[0].phase, first_leg);
  testing::internal::CaptureStderr();
  run_frames(*scene, script, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelvane: --pop clicked the bubble at t=0.00s\n");
  EXPECT_EQ(scene->world.fish[0].phase, second_leg);
  EXPECT_FALSE(script.pop_at);

  auto uncaught = kingfish_scene();  // no catch: it never fires
  RecordScript later;
  later.pop_at = 0.5f;
  testing::internal::CaptureStderr();
  run_frames(*uncaught, later, 40);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(later.pop_at);

  auto open = kingfish_scene();  // the menu open: the bubble is no control
  RecordScript opened;
  opened.pop_at = 0.5f;
  open->menu->menu.open = true;
  catch_by_key(*open, open->world.fish[0].key);
  testing::internal::CaptureStderr();
  run_frames(*open, opened, 16);
  const std::string line = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(line.starts_with("kelvane: --pop 0.5: the click popped no bubble (")) << line;
  EXPECT_EQ(open->world.fish[0].phase, first_leg);
}

}  // namespace
}  // namespace kelvane

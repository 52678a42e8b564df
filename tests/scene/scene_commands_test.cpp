#include "scene/scene_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "scene/scene_presses.h"
#include "scene/scene_menu.h"
#include "stderr_capture.h"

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

TEST(ApplyCommand, NoCommandDoesNothing) {
  auto scene = bare_scene();
  const Settings before = scene->menu->settings.settings;
  EXPECT_EQ(applied(*scene, std::nullopt), "");
  EXPECT_EQ(scene->menu->settings.settings, before);
  EXPECT_FALSE(scene->menu->menu.messages.note);
}

// The cog goes bottom-right, bottom-left, top-left, top-right and back; the corner row says so too.
TEST(ApplyCommand, FourCogCornersBringTheCogBack) {
  auto scene = bare_scene();
  const std::vector<MenuCorner> order{MenuCorner::BottomLeft, MenuCorner::TopLeft, MenuCorner::TopRight,
                                      MenuCorner::BottomRight};
  for (const MenuCorner corner : order) {
    EXPECT_EQ(applied(*scene, command::CogCorner{}), "");
    EXPECT_EQ(scene->menu->inputs.corner, corner);
    EXPECT_EQ(scene->menu->settings.settings.cog, corner);
  }
}

// What a recording cannot show is said and left as it is.
TEST(ApplyCommand, WhatARecordingCannotShowIsReported) {
  struct Case {
    Command command;
    std::string line;
  };
  const std::vector<Case> cases{
      {command::Quit{}, "kelvane: --dwell or --click pressed Quit, which a recording leaves as it is\n"},
      {command::Toggle{Switch::Transparent},
       "kelvane: --dwell or --click pressed Toggle(Transparent), which a recording leaves as it is\n"},
      {command::Toggle{Switch::Above},
       "kelvane: --dwell or --click pressed Toggle(Above), which a recording leaves as it is\n"},
      {command::Palette{Step::Next},
       "kelvane: --dwell or --click pressed Palette(Next), which a recording leaves as it is\n"},
      {command::Restart{}, "kelvane: --dwell or --click pressed Restart, which a recording leaves as it is\n"},
  };
  for (const Case& c : cases) {
    auto scene = bare_scene();
    const Settings before = scene->menu->settings.settings;
    EXPECT_EQ(applied(*scene, c.command), c.line);
    EXPECT_EQ(scene->menu->settings.settings, before) << c.line;
    EXPECT_FALSE(scene->menu->menu.messages.note) << c.line;
  }
  auto scene = bare_scene();
  EXPECT_EQ(applied(*scene, command::Tips{Tips::On}), "");  // the guide's answer: nothing to do
}

// The switches a recording shows flip on the settings the rows read; the clear centre reaches the
// world, and the in-the-tank switch the roster.
TEST(ApplyCommand, SwitchesARecordingShows) {
  auto scene = bare_scene();
  Settings& s = scene->menu->settings.settings;
  const Settings before = s;
  EXPECT_EQ(applied(*scene, command::Toggle{Switch::ClearCentre}), "");
  EXPECT_TRUE(s.clear_centre);
  EXPECT_TRUE(scene->world.clear_centre);
  applied(*scene, command::Toggle{Switch::ClearCentre});
  EXPECT_FALSE(scene->world.clear_centre);
  applied(*scene, command::Toggle{Switch::Noticing});
  EXPECT_NE(s.zazirav_notices, before.zazirav_notices);
  applied(*scene, command::Toggle{Switch::Updates});
  EXPECT_NE(s.update_check, before.update_check);
  applied(*scene, command::Toggle{Switch::InTank});
  EXPECT_TRUE(s.zazirav_away);
  EXPECT_EQ(scene->school.roster_mode, GuideMode::Away);
  applied(*scene, command::Toggle{Switch::InTank});
  EXPECT_EQ(scene->school.roster_mode, GuideMode::Swims);
  const bool tips = switch_on(s, Switch::Tips);
  applied(*scene, command::Toggle{Switch::Tips});
  EXPECT_NE(switch_on(s, Switch::Tips), tips);
}

// The tips row is Zazirav's switch: on offers the tour at once, off closes his bubble.
TEST(ApplyCommand, TheTipsRowIsZaziravsSwitch) {
  auto scene = bare_scene();
  scene->menu->guide.tips = Tips::Off;
  applied(*scene, command::Toggle{Switch::Tips});
  EXPECT_EQ(scene->menu->settings.settings.tips, Tips::On);
  ASSERT_TRUE(scene->menu->guide.shown || scene->menu->guide.waiting);
  applied(*scene, command::Toggle{Switch::Tips});
  EXPECT_EQ(scene->menu->settings.settings.tips, Tips::Off);
  EXPECT_FALSE(scene->menu->guide.shown || scene->menu->guide.waiting);
  applied(*scene, command::Tips{Tips::On});
  EXPECT_EQ(scene->menu->settings.settings.tips, Tips::On);
}

// Copy then paste: the copied line on standard error, its note, then the pasted note, and the glass
// settings as they were.
TEST(ApplyCommand, CopyThenPasteLeavesTheGlassAsItWas) {
  auto scene = bare_scene();
  MenuState& menu = scene->menu->menu;
  menu.settings_draft.glass.liquid = set_liquid(menu.settings_draft.glass.liquid, GlassDial::Rim, 3.0f);
  const Style glass = menu.settings_draft.glass;
  const std::string line = glass_line_text(glass.liquid, glass.lens);
  EXPECT_EQ(applied(*scene, command::CopyGlass{line}), "kelvane: glass settings copied: " + line + "\n");
  EXPECT_EQ(scene->script.commands->clipboard, line);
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
  EXPECT_EQ(scene->script.commands->clipboard, line);  // a paste reads the clipboard, it does not empty it
}

// A paste reads the copied line over the glass being edited, and the rows show it.
TEST(ApplyCommand, APasteBringsBackTheCopiedGlass) {
  auto scene = bare_scene();
  MenuState& menu = scene->menu->menu;
  applied(*scene, command::CopyGlass{glass_line_text(menu.settings_draft.glass.liquid, menu.settings_draft.glass.lens)});
  const Style copied = menu.settings_draft.glass;
  menu.settings_draft.glass.liquid = set_liquid(menu.settings_draft.glass.liquid, GlassDial::Glow, 4.0f);
  applied(*scene, command::PasteGlass{});
  EXPECT_EQ(menu.settings_draft.glass, copied);
  EXPECT_EQ(scene->menu->settings.settings.glass, copied.liquid);
}

TEST(ApplyCommand, APasteWithoutALineShowsWhy) {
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
    scene->script.commands->clipboard = c.clipboard;
    const Style glass = scene->menu->menu.settings_draft.glass;
    EXPECT_EQ(applied(*scene, command::PasteGlass{}), "");
    ASSERT_TRUE(scene->menu->menu.messages.note);
    EXPECT_EQ(scene->menu->menu.messages.note->text, c.note);
    EXPECT_EQ(scene->menu->menu.settings_draft.glass, glass);
  }
}

// A strike on a wild visitor takes its catch; a key no fish has changes nothing.
TEST(ApplyCommand, AStrikeOnAWildVisitor) {
  auto scene = bare_scene();
  Fish visitor;
  visitor.key = "\x1fwild/tuna";
  visitor.species = 0;
  visitor.pos = {400.0f, 300.0f};
  visitor.presence = 1.0f;
  scene->world.fish.push_back(visitor);
  EXPECT_EQ(applied(*scene, command::Strike{"\x1fwild/nobody"}), "");
  EXPECT_FALSE(scene->world.catch_);
  EXPECT_EQ(applied(*scene, command::Strike{visitor.key}), "");
  ASSERT_TRUE(scene->world.catch_);
  EXPECT_EQ(scene->world.catch_->key, visitor.key);
}

// Clicks wait for their time plus the warm-up, the earliest first; two at one time keep their order.
TEST(ScheduledClicks, SortedByTimeAfterTheWarmUp) {
  const std::vector<Click> given{{2.0, 1, 1}, {1.0, 2, 2}, {1.0, 3, 3}, {0.0, 4, 4}};
  const std::deque<Click> clicks = scheduled_clicks(given, 0.5);
  const std::vector<Click> expected{{0.5, 4, 4}, {1.5, 2, 2}, {1.5, 3, 3}, {2.5, 1, 1}};
  EXPECT_EQ(std::vector<Click>(clicks.begin(), clicks.end()), expected);
  SceneCommands commands;
  commands.clicks = clicks;
  EXPECT_FALSE(click_due(commands, 0.4));
  EXPECT_TRUE(click_due(commands, 0.4999999999999996));  // a sum of frame steps a hair short
  EXPECT_FALSE(click_due(SceneCommands{}, 10.0));
}

}  // namespace
}  // namespace kelvane

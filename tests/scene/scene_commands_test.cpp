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

}  // namespace
}  // namespace kelvane

#include "scene/scene_presses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu/presses.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"

namespace kelvane {
namespace {

// A driver that notes, as each command runs, what of the presses around it was already taken; the
// first command it runs presses a Lab row of its own.
struct NotingDriver final : SceneDriver {
  struct Seen {
    std::string command;
    std::uint32_t lab_ideas;
    std::size_t guide_waiting;
  };
  std::vector<Seen> seen;
  void run(Scene& scene, const Command& command) override {
    seen.push_back({command_text(command), scene.menu->lab.ideas, guide_presses(scene.menu->menu.presses)});
    if (seen.size() == 1)
      scene.menu->menu.presses.queue.emplace_back(std::in_place_type<LabAction>, LabAction{LabAction::Kind::Flip, 5});
  }
  void lab_note(Scene&, std::string) override {}
};

// One order for every driver: a press's Lab rows, then its command, then what it asked of Zazirav;
// a press made while the queue is taken is taken in its turn, and the queue ends empty.
TEST(ScenePresses, APressIsTakenLabThenCommandThenZaziravAndWhatItPressedInTurn) {
  auto scene = std::make_unique<Scene>();
  scene->world = new_world(800.0f, 600.0f, 1);
  auto driver = std::make_unique<NotingDriver>();
  NotingDriver& noted = *driver;
  scene->events->driver = std::move(driver);
  Presses& presses = scene->menu->menu.presses;
  presses.queue.emplace_back(std::in_place_type<LabAction>, LabAction{LabAction::Kind::Flip, 4});
  presses.queue.emplace_back(GuidePress{GuidePress::Kind::Ask, {}, {}});
  press_done(*scene, command::Tips{Tips::On});

  ASSERT_EQ(noted.seen.size(), 1u);
  EXPECT_EQ(noted.seen[0].lab_ideas, 1u << 4);  // the row before the command
  EXPECT_EQ(noted.seen[0].guide_waiting, 1u);   // Zazirav's press after it
  EXPECT_EQ(scene->menu->lab.ideas, (1u << 4) | (1u << 5));
  EXPECT_TRUE(presses.queue.empty());

  press_done(*scene, std::nullopt);  // no answer: nothing to run
  EXPECT_EQ(noted.seen.size(), 1u);
}

}  // namespace
}  // namespace kelvane

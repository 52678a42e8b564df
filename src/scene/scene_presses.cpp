/*
 * Drains the menu's queue of presses from the front, handing each one to the lab, the guide's
 * bubble or the caller's `run`. A recording and the window thus share one order of presses.
 */
#include "scene/scene_presses.h"

#include <utility>
#include <variant>

#include "menu/guide/guide_bubble.h"
#include "menu/menu_actions.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"

namespace kelvane {

void settle_presses(SceneMenu& scene, const World& world, const std::function<void(const Command&)>& run) {
  std::vector<Press>& queue = scene.menu.presses.queue;
  while (!queue.empty()) {
    // Taken off before it is carried out: a command may queue more behind it.
    Press press = std::move(queue.front());
    // `press` owns the value the branches below point into, so a command that makes the queue grow
    // cannot leave them with a dangling pointer.
    queue.erase(queue.begin());
    if (const auto* lab = std::get_if<LabAction>(&press)) {
      apply_lab_press(scene.lab, *lab);
    } else if (const auto* guide = std::get_if<GuidePress>(&press)) {
      apply_guide_press(scene.guide, scene.menu, world, *guide);
    } else {
      run(std::get<Command>(press));
    }
  }
}

void settle_presses(Scene& scene) {
  settle_presses(*scene.menu, scene.world, [&scene](const Command& command) { scene.events->driver->run(scene, command); });
}

void press_done(Scene& scene, const MaybeCommand& command) {
  // Called from within a running command, this drains the queue itself, and the outer loop then
  // finds it empty and ends.
  queue_command(scene.menu->menu.presses, command);
  settle_presses(scene);
}

}  // namespace kelvane

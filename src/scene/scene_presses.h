#pragma once
// The menu's presses taken in one place, in the order they were made, whoever drives the scene: a
// recording's dwell and clicks, the window's clicks, keys and tray all end here.

#include <functional>

#include "menu/command.h"

namespace kelvane {

struct Scene;
struct SceneMenu;
struct World;

// Each queued press taken in turn, and one queued while they are taken in its turn: a Lab row's on
// the lab, Zazirav's on his bubble, a command by `run`.
void settle_presses(SceneMenu& menu, const World& world, const std::function<void(const Command&)>& run);
// The same with the scene's driver running the commands.
void settle_presses(Scene& scene);
// A press's answer queued behind what it pressed, then every press taken.
void press_done(Scene& scene, const MaybeCommand& command);

}  // namespace kelvane

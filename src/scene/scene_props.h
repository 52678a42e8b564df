#pragma once
// The recording's focus timer, worm in use, chest and can: set up from --focus-timer and the bait
// options, stepped each frame as the window's world step runs them, and pressed through `Focus`
// and `Bait`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "menu/bait_offer.h"
#include "scene/scene_description.h"
#include "visitors/bait.h"
#include "visitors/focus_clock.h"
#include "visitors/props.h"

namespace kelvane {

struct BaitAction;
struct FocusAction;
struct Scene;

struct SceneProps {
  FocusClock focus;
  float pace = 1.0f;  // --session-pace: the focus timer's and the visitors' clocks
  bool focus_mode = false;  // --focus-mode keeps the centre clear whatever the timer
  std::optional<std::pair<std::size_t, std::size_t>> printed;  // (held, swimming) last written
  std::optional<BaitHolder> bait;  // the worm and chest of the bait options; none without them
  std::optional<PropsState> floor;  // the chest and the can on the sea floor, as the panel draws them
  BaitOffer offer;                  // the bait as the panel shows it, taken each step
  std::uint64_t random = 0;        // the props' draws

  // Made and ended in its own unit: a scene holding one compiles neither.
  SceneProps();
  ~SceneProps();
};

// The visits of a worm in use, 1 to 10 whatever the options hold.
std::uint32_t held_visits(std::uint32_t visits);

// The bait a recording starts with: the held counts, and with a worm in use its kind, visits and
// clocks; none without a bait option.
std::optional<BaitState> recorded_bait_state(const BaitStart& options);

// --focus-timer, --session-pace, the worm, the chest and the can.
void set_up_scene_props(Scene& scene, const SceneDescription& options);

// The focus timer's line when the pair it counts has changed, or none.
std::optional<std::string> focus_timer_line(SceneProps& props, double clock, std::size_t held, std::size_t swimming);

// The frame's focus timer: its count-down by the paced step, the world's clear centre, the menu's
// copy and its line.
void step_scene_focus(Scene& scene);

// The frame's worm (by the paced step) and props; whether the worm brought a visitor.
bool step_scene_bait(Scene& scene);

// The props and the world's floor after the frame's bait event (a press's with no step).
void step_scene_props(Scene& scene, const BaitOutcome& event, float frame_seconds);

// The chest brought in line with the worm's items after the frame's props step.
void update_scene_chest(Scene& scene);

// `Focus` and `Bait` presses.
void press_focus(Scene& scene, const FocusAction& action);
void press_bait(Scene& scene, const BaitAction& action);
// The player's bait record in the window takes every press, a worm's session running or not: a
// worm starts one, and the chest, a granted worm and the bait clock need none.
void press_player_bait(Scene& scene, const BaitAction& action);

}  // namespace kelvane

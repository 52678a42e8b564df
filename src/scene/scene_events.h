#pragma once
// What a step of the scene tells whoever drives it, queued in the order it happened: the window
// records the darts and breakouts, books the catches and plays the chime; a recording keeps none of
// it. Both take the queue after each step, so it never grows. Commands do not wait here: the driver
// runs them as the presses are taken (scene_presses.h).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "menu/command.h"
#include "scene/scene_catch.h"

namespace kelvane {

namespace scene_event {

struct Darted {  // a visitor darted free of its frost
  std::uint64_t species = 0;
};
struct BrokeOut {};  // a visitor fled after a breakout
struct Chime {};     // a cue asked for the chime
struct LabNote {     // a lab line for lab-spot.txt
  std::string line;
};

}  // namespace scene_event

using SceneEvent =
    std::variant<scene_event::Darted, scene_event::BrokeOut, LandedCatch, scene_event::Chime, scene_event::LabNote>;

struct Scene;

// Whoever drives the scene, handed what a press or a step asks of the game the moment it is asked:
// a recording carries out on the scene the few commands it can show and writes its lab notes to the
// terminal; the window runs every command and keeps its lab notes for lab-spot.txt.
class SceneDriver {
 public:
  virtual ~SceneDriver() = default;
  virtual void run(Scene& scene, const Command& command) = 0;
  virtual void lab_note(Scene& scene, std::string line) = 0;
};

// A recording's driver (`apply_scene_command`), which a scene has until another is given.
std::unique_ptr<SceneDriver> recording_driver();

struct SceneEvents {
  std::unique_ptr<SceneDriver> driver = recording_driver();
  std::vector<SceneEvent> queue;
};

// Queues an event of kind T made in place (a temporary variant moved in has GCC 12 warn of members
// left uninitialised that no kind but its own holds).
template <class T, class... Args>
void queue_event(SceneEvents& events, Args&&... args) {
  events.queue.emplace_back(std::in_place_type<T>, std::forward<Args>(args)...);
}

}  // namespace kelvane

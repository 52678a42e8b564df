#pragma once
// What a step of the scene asks of whoever drives it, queued in the order it happened: the window
// carries the commands out, records the darts and breakouts, books the catches and plays the chime;
// a recording keeps none of it. Both take the queue after each step, so it never grows.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "menu/command.h"
#include "scene/scene_catch.h"

namespace kelvane {

namespace scene_event {

struct RunCommand {  // a press the window carries out itself
  Command command;
};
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
    std::variant<scene_event::RunCommand, scene_event::Darted, scene_event::BrokeOut, LandedCatch, scene_event::Chime,
                 scene_event::LabNote>;

// Who takes the queue: a recording applies a press on the scene the moment it is made and writes its
// lab notes to the terminal; the window queues its presses and keeps its lab notes for lab-spot.txt.
enum class SceneDriver : std::uint8_t { Recording, Window };

struct RecordedCommands;

struct SceneEvents {
  SceneDriver driver = SceneDriver::Recording;
  RecordedCommands* recorded = nullptr;  // a recording's own way with its presses, when it has one
  std::vector<SceneEvent> queue;
};

// Queues an event of kind T made in place (a temporary variant moved in has GCC 12 warn of members
// left uninitialised that no kind but its own holds).
template <class T, class... Args>
void queue_event(SceneEvents& events, Args&&... args) {
  events.queue.emplace_back(std::in_place_type<T>, std::forward<Args>(args)...);
}

}  // namespace kelvane

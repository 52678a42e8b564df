#pragma once
// The visitors of a recorded scene: the wild state as a recording starts it (past the onboarding,
// every catch made, nothing saved), the visitors the options bring at set-up or at a set time, the
// catch lab, and their part of each frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/scene_description.h"
#include "scene/scene_events.h"
#include "collection/collection.h"
#include "tuning/tune.h"
#include "tuning/tuning_host.h"
#include "visitors/lab_ideas.h"
#include "visitors/lab_request.h"
#include "visitors/wild_state.h"

namespace kelvane {

class ScenePointer;
struct World;

struct SceneVisitors {
  WildState wild;
  std::vector<ArrivalNote> arrivals;  // the last step's, practice ones too, for the window to announce
  LabState lab;                     // --lab, else off with the shipped ideas
  std::unique_ptr<LabPoller> poller = std::make_unique<LabPoller>();
  TuningHost* host = nullptr;       // where the lab's request file is looked for
  std::optional<double> arrive_at;  // --arrive: scene seconds, emptied when it fires
  std::uint64_t visit_species = 0;  // --visit's species
  bool visit = false;               // a --visit visitor exists, brought or scheduled
  bool catch_lab = false;
  std::uint64_t lab_shows = 0;      // the lab's figures shown so far, for the next one's turn

  // Made and ended in its own unit: a scene holding one compiles neither.
  SceneVisitors();
  ~SceneVisitors();
};

// The wild state of a recording before any visitor is brought.
WildState recorded_wild_state(const SceneDescription& options);

// The state, then --visit (or its arrival time), --release, the catch lab and --lab; answers the
// key of the first visitor brought.
std::optional<std::string> set_up_scene_visitors(SceneVisitors& visitors, const SceneDescription& options, const Tune& tune,
                                                 TuningHost* host);

// A frame's visitor work before the world steps: the --arrive visitor when due (the pointer told, so
// a hand that waited for it rides it), the breakout the last step reported (queued in `events` when
// a visitor fled), the clock, the lab's request and restock. Whether the visitors changed, so the
// roster must be rebuilt.
bool step_scene_visitors(SceneVisitors& visitors, World& world, ScenePointer& pointer, const Tune& tune,
                         float frame_seconds, SceneEvents& events);

// Takes this frame's arrivals; each that is not practice becomes a sighting in the collection. The
// arrivals taken, for the window to announce.
std::vector<ArrivalNote> mark_arrivals_seen(WildState& wild, Collection& collection);

}  // namespace kelvane

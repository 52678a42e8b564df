#pragma once
// The made-up pointer of a recording: a pointer resting at places over time (--dwell), sweeping a
// figure of eight (--cursor), or a hand trying slow-motion focus on one fish (--track, with its
// speed and delay --hand and its rests --attention). It runs on the scene clock only, so two runs
// with the same options move it the same way.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli/options.h"
#include "scene/scene_pointer.h"
#include "school/vec2.h"

namespace kelvane {

struct World;

// A place of the dwell path from a scene time on; off: no pointer on the window.
struct DwellKey {
  double time = 0.0;
  bool on = false;
  Vec2 place;
};

struct TrackSample {
  double time = 0.0;
  Vec2 place;
};

// [start, end) on the scene clock during which the hand rests where it is.
struct AwayStretch {
  double start = 0.0;
  double end = 0.0;
  friend bool operator==(const AwayStretch&, const AwayStretch&) = default;
};

struct ScriptedPointer : ScenePointer {
  std::vector<DwellKey> dwell_path;  // as given: the step takes the last key whose time has passed
  std::deque<TrackSample> history;   // where the tracked fish was, for the hand's delay
  std::vector<AwayStretch> away;
  std::optional<std::string> track_key;
  double track_start = 0.0;   // the warm-up: the track's timeline starts at the first frame
  double track_length = 0.0;  // the recording's length in seconds
  DwellKey dwell_point;       // the key in force
  bool active = false;        // the tracking pointer was shown at the last slice
  Vec2 place;                 // and where
  std::optional<Hand> hand;
  bool cursor = false;
  bool dwell_over_track = false;  // a glance card flowed out: the dwell place wins from then on

  void step_slice(World& world, double slice) override;
  std::optional<Vec2> shown(float width, float height) const override;
  // The tracking hand waited for the --arrive visitor: it rides the newest visitor over what was
  // left of its span.
  void visitor_arrived(const WildState& wild) override;
  // With a track key, the dwell place wins from now on.
  void card_out() override;
  bool dwells() const override { return !dwell_path.empty(); }
};

// The script from the pointer options. `visitor_key` is the key of the first visitor brought at
// set-up, if any; "--track visitor" without one (and not --visit with --arrive) fails.
Result<ScriptedPointer> script_pointer(const Options& options, std::optional<std::string> visitor_key);

// The same script as the pointer a scene is built with.
Result<std::unique_ptr<ScenePointer>> new_scripted_pointer(const Options& options,
                                                           std::optional<std::string> visitor_key);

// The rests of a hand with attention, on the scene clock (empty without a track key or attention).
std::vector<AwayStretch> attention_rests(double warmup, double length, const Attention& attention,
                                         std::uint64_t seed);

// Where the tracking pointer is at fraction p of the recording, aiming at `aim` in a tank of
// `size`; none before the recording starts.
std::optional<Vec2> track_place(double p, double length, Vec2 aim, Vec2 size);

// The figure-of-eight cursor at scene time t.
Vec2 figure_of_eight(double t, float width, float height);

// One slice of at most 1/60 s: the clock, the dwell place, the tracking hand, and the pointer the
// world sees (`move_world_pointer`: the distance it moved since the last slice stirs the school).
void step_pointer_slice(ScriptedPointer& pointer, World& world, double slice);

// The pointer a frame shows, as the scene draws its ring and writes `cursor`.
std::optional<Vec2> shown_pointer(const ScriptedPointer& pointer, float width, float height);

}  // namespace kelvane

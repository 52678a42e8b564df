#pragma once
// Slow-motion focus: the fish the pointer follows most closely, in place and in speed, becomes the
// focused fish; after a short hold its focus level rises and its time slows with it. The tracker
// keeps a smoothed velocity and a focus state for every fish on show and picks at most one
// focused fish per update.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "school/vec2.h"

namespace kelvane {

struct Fish;
struct World;

struct FocusEntry {
  std::uint32_t id = 0;  // the fish's id
  Vec2 pos;              // at the last update
  float radius = 0.0f;   // the fish's reach: species length x display scale
  Vec2 velocity;         // smoothed, points per second
  float hold = 0.0f;     // seconds as the focused fish without a break, at most `window`
  float level = 0.0f;    // 0 to 1
  bool seen = false;     // scratch mark of an update
};

struct FocusTracker {
  std::vector<FocusEntry> entries;  // in the order the fish were first tracked
  bool has_focus = false;
  std::uint32_t focus_id = 0;       // meaningful only while has_focus
  std::unordered_map<std::uint32_t, std::uint64_t> index;  // id -> place in entries
  Vec2 pointer_velocity;
  std::optional<Vec2> pointer;      // at the last update
  float window = 0.25f;      // seconds of hold before the level starts to rise
  float floor = 0.35f;       // time scale of a fully focused fish
  float ramp = 1.2f;         // seconds for the level to rise from 0 to 1
  float fall = 0.7f;         // seconds for it to fall from 1 to 0
  float spare = 1.0f;
  float reach = 16.0f;       // base pointer distance, points
  float speed_slack = 30.0f; // base speed mismatch, points per second
  float speed_share = 0.6f;  // share of the fish's own speed added to the slack
  float stickiness = 1.8f;   // on reach and slack for a fish with some focus
  float rest_limit = 0.5f;   // seconds of a still pointer after which no new fish is taken up
  float smoothing = 0.12f;   // time constant of the velocity smoothing, seconds
  float rest_time = 0.0f;    // seconds the pointer has not moved
  bool active = false;       // some entry has a hold or a level
};

// One update over the world's fish; `world` gives their display scales. dt <= 0 changes nothing.
void update_focus_tracker(FocusTracker& tracker, float dt, std::optional<Vec2> pointer,
                          std::span<const Fish> fish, const World& world);

// The fish's entry, or nullptr: always while no entry has a hold or a level.
const FocusEntry* focus_entry(const FocusTracker& tracker, std::uint32_t id);

// The fish's focus level eased by smoothstep, 0 without an entry.
float focus_share(const FocusTracker& tracker, std::uint32_t id);

// How fast the fish's time runs: 1 normally, `floor` in full focus.
float focus_time_scale(const FocusTracker& tracker, std::uint32_t id);

// The fish slow-motion focus holds now: the tracker's focused fish while it has a hold or a level,
// else none. The window and the recordings hand it to the world's `held_key` before each step.
std::optional<std::string> held_fish_key(const World& world);

// What the window and the recordings ask when they gather the fish that focus may take.
struct FocusTargetContext {
  const FocusTracker& tracker;
  std::optional<std::string_view> key;  // a fish to count in even without focus
};

// A free wild visitor that is not leaving, with some focus or the context's key.
bool is_focus_target(const FocusTargetContext& context, const Fish& fish);

// The fish a catch is on while it counts as taken: frost on it, or the fight past its plain chase.
std::optional<std::string_view> chase_focus_key(const World& world);

// The keys of the fish that slow-motion focus may take this frame (`key`: the chase's fish).
std::vector<std::string> collect_focus_targets(std::span<const Fish> fish, const World& world,
                                               std::optional<std::string_view> key);

}  // namespace kelvane

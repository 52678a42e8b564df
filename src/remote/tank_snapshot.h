#pragma once
// The frame's read-only picture of the game for the agent link: built once a frame on the UI thread,
// never changed after, shared by every connection thread. Five running counters let a waiting agent
// see what happened between two frames.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "render/perf_log.h"
#include "school/pace.h"
#include "settings/settings.h"

namespace kelvane {

struct World;
struct WildState;

struct SchoolDials {
  Pace pace = Pace::Auto;
  Sizes sizes = Sizes::Default;
};

struct FishRow {
  std::string key;
  std::string school;  // empty when the fish's group number names no group
  std::uint64_t species = 0;
  float x = 0.0f;
  float y = 0.0f;
  float heading = 0.0f;  // radians, 0 right, growing toward down
  float speed = 0.0f;
  float alpha = 0.0f;
  float size = 0.0f;
  float frozen = 0.0f;
  bool leads = false;
  bool leaving = false;
  std::uint8_t kind = 1;  // 0 zazirav, 1 school, 2 visitor, 3 agent
};

struct VisitorRow {
  std::string key;
  std::optional<float> stay_left;
  std::optional<std::uint32_t> breakout_limit;
  std::uint64_t species = 0;
  std::uint32_t breakouts = 0;
  bool albino = false;
  bool brought = false;
  std::uint8_t variant = 0;
};

struct TankSnapshot {
  ProcessSample frame_stats;
  std::optional<SchoolDials> school_dials;
  Settings settings;
  std::vector<FishRow> fish;  // by key
  std::vector<VisitorRow> visitors;
  Collection collection;      // the caught and seen lists
  std::vector<WildSpecies> wild;
  std::vector<std::uint64_t> owned;
  std::vector<std::uint64_t> school_species;
  std::vector<std::uint64_t> caught_wild;
  std::vector<std::string> legends_seen;  // slugs
  std::vector<std::string> agents_connected;
  std::optional<std::vector<std::uint64_t>> bank;
  std::optional<std::uint32_t> prestige;
  std::uint64_t serial = 0;
  std::uint64_t frame = 0;
  float window_w = 0.0f;
  float window_h = 0.0f;
  std::uint64_t visitor_arrivals = 0;
  std::uint64_t breakouts = 0;
  std::uint64_t catches = 0;
  std::uint64_t count_changes = 0;
  std::uint64_t setting_changes = 0;
  std::optional<std::uint32_t> clock_every;
  float next_in = 0.0f;
  float stay_base = 0.0f;
  bool clock_idle = false;
  bool clock_stopped = false;
  float volatility = 0.0f;
  bool on_screen = false;
  bool paused = false;
  bool player_present = false;
  bool above = false;
  bool clicks_pass_through = false;
};

// What the frame hands the builder, each read in place.
struct SnapshotInputs {
  const World& world;
  const WildState& visitors;
  const Settings& settings;
  const Collection& collection;
  std::span<const std::uint64_t> owned;           // the cast's
  std::span<const std::uint64_t> school_species;  // the cast's allowed
  std::span<const std::uint64_t> caught_wild;     // the cast's caught
  std::span<const WildSpecies> wild;
  std::span<const std::string> agents;
  std::span<const std::string> named;  // names whose fish count as the agents'
  ProcessSample frame_stats;
  std::optional<SchoolDials> school_dials;
  std::optional<std::uint32_t> prestige;
  std::uint64_t frame = 0;
  bool on_screen = false;
  bool paused = false;
  bool player_present = true;
  bool above = false;
  bool clicks_pass_through = false;
};

// One pass over the fish and one over the visitors; the counters run on from `previous` (all 0
// when its serial is 0, the link's empty starting snapshot).
TankSnapshot build_tank_snapshot(const SnapshotInputs& in, const TankSnapshot& previous);

// The live count: fish that are neither Zazirav nor leaving.
std::uint64_t live_fish_count(std::span<const FishRow> fish);

}  // namespace kelvane

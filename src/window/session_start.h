#pragma once
// The windowed game's session record: whether the last run crashed (read before the new record
// exists, so it is the newest earlier record that answers), then the record started with the game's
// header and its launch event. A record that cannot start costs nothing: the game runs without one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "catch/catch_level.h"
#include "session/session_event.h"
#include "settings/dials.h"

namespace kelvane {

class SessionRecorder;

struct GameRecordInputs {
  std::string os;   // the system's name and version
  std::string gpu;  // the adapter's name and its graphics interface in parentheses
  Quality quality = Quality::Auto;
  CatchLevel catch_level = CatchLevel::Normal;
  float width = 0.0f;  // the tank in points
  float height = 0.0f;
  std::uint64_t seed = 0;
  float scale = 1.0f;
  bool reduce_motion = false;
  LaunchEvent launch;
};

struct GameRecordStart {
  bool crashed_last_time = false;
  std::optional<std::filesystem::path> path;  // nothing when no record started
};

// The window calls this once as it opens, with the recorder its run keeps the record in.
GameRecordStart start_game_record(SessionRecorder& recorder, const std::filesystem::path& data_folder,
                                  const GameRecordInputs& inputs);

}  // namespace kelvane

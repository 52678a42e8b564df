#pragma once
// The live tuning: the one `Tune` every catch fights, draws and times with. It starts as the
// shipped defaults; with a tuning file in play (KELVANE_TUNE, or in test mode playtest/tune.toml in
// the data folder) it is that file laid over the defaults. The world step calls `poll_tuning_file`
// with its step time; once a second of world time the file's last-write time is looked at and the
// file read again when it changed. A file that fails or goes away leaves the last good tuning.
//
// Messages on standard error: "kelvane: catch tuning from {path}: {dump}" when a file is taken,
// "kelvane: catch tuning {path} not used: {reason}" when not. In test mode every accepted file
// gets a marker beside it, "{file}.applied", holding the FNV-1a 64 of the accepted bytes as 16
// lower-case hex digits, so the catch-lever tools can tell that the game took their file.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tuning/tune.h"

namespace kelvane {

// Where the tuning comes from, fixed for the whole run.
struct LiveTuneSetup {
  std::optional<std::filesystem::path> path;  // none: the shipped defaults, never looked at again
  bool test_mode = false;                      // write the `.applied` marker on each accepted load
};

// KELVANE_TUNE when it holds a non-empty value; else in test mode the data folder's
// playtest/tune.toml (none without a data folder); else none.
LiveTuneSetup live_tune_setup_from_environment();

// One live tuning. The process has one (`get_live_tune`, `poll_tuning_file`); tests make their own.
class LiveTune {
 public:
  // Loads the file at once when there is one (printing the outcome).
  explicit LiveTune(LiveTuneSetup setup);

  // A copy of the whole tuning, taken under the lock.
  Tune get() const;

  // Gathers step time; on reaching a second, looks at the file's last-write time and reloads when
  // it differs from the last look (or the file came or went). The excess over a second is dropped.
  void poll(float step_seconds);

 private:
  mutable std::mutex mutex_;
  std::optional<std::filesystem::path> path_;
  bool test_mode_ = false;
  Tune tune_;
  std::optional<std::filesystem::file_time_type> modified_;
  float since_look_ = 0.0f;
};

// The process's live tuning, set up from the environment on first use.
Tune get_live_tune();
void poll_tuning_file(float step_seconds);

// Reads one tuning file and lays it over the defaults, printing the outcome; in test mode writes
// the marker after a successful load (a failed marker write is dropped silently).
std::optional<Tune> load_tuning_file(const std::filesystem::path& path, bool test_mode);

// "{file}.applied" beside the tuning file.
std::filesystem::path applied_marker_path(const std::filesystem::path& tuning_file);
// The marker's text: FNV-1a 64 of the bytes as 16 lower-case hex digits, no line end.
std::string applied_marker_text(std::string_view bytes);

// Test mode: KELVANE_PLAYTEST is exactly "1", or "true" in any ASCII case. Asks every call.
bool is_playtest();

// The data folder's playtest/tune.toml, or none without a data folder. Nothing is created.
std::optional<std::filesystem::path> find_playtest_tune_path();

// Whether the dart personalities apply to the next visitors: 0 no, 1 yes, 2 yes and the calm
// species dart too. They need `profiles` on and test mode or a named tuning file.
std::uint64_t get_profiles_mode();
std::uint64_t profiles_mode(const Tune& tune, bool playtest, bool tuning_file_named);

}  // namespace kelvane

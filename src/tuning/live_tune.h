#pragma once
// The live tuning: the one `Tune` every catch fights, draws and times with. It starts as the
// shipped defaults; with a tuning file in play (KELVANE_TUNE, or in test mode playtest/tune.toml in
// the data folder) it is that file laid over the defaults. The world step calls `poll` with its
// step time; once a second of world time the file's last-write time is looked at and the file read
// again when it changed. A file that fails or goes away leaves the last good tuning.
//
// Lines written through the host: "kelvane: catch tuning from {path}: {dump}" when a file is
// taken, "kelvane: catch tuning {path} not used: {reason}" when not. In test mode every accepted
// file gets a marker beside it, "{file}.applied", holding the FNV-1a 64 of the accepted bytes as 16
// lower-case hex digits, so the catch-lever tools can tell that the game took their file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tuning/tune.h"
#include "tuning/tuning_host.h"

namespace kelvane {

// Where the tuning comes from, fixed for the life of a live tuning.
struct LiveTuneSetup {
  std::optional<std::filesystem::path> path;  // none: the shipped defaults, never looked at again
  bool test_mode = false;                      // write the `.applied` marker on each accepted load
};

// KELVANE_TUNE when it holds a non-empty value; else in test mode the data folder's
// playtest/tune.toml (none without a data folder); else none.
LiveTuneSetup live_tune_setup(TuningHost& host);

// The most a tuning file may hold; a longer one is refused without being read further.
inline constexpr std::size_t tuning_file_max_bytes = 1048576;

// One live tuning, made by its owner and handed to whoever steps the world; tests make their own.
class LiveTune {
 public:
  // Loads the file at once when there is one, writing the outcome through the host, which must
  // outlive the live tuning.
  LiveTune(TuningHost& host, LiveTuneSetup setup);
  LiveTune(const LiveTune&) = delete;
  LiveTune& operator=(const LiveTune&) = delete;

  // A copy of the whole tuning. Never waits on the file: reloads read it without the tuning's lock.
  Tune get() const;
  // The tuning as it stands, shared rather than copied: a reload puts a new one in its place and
  // leaves this one whole for whoever still holds it.
  std::shared_ptr<const Tune> current() const;

  // Gathers step time; on reaching a second, looks at the file's last-write time and reloads when
  // it differs from the last look (or the file came or went). The excess over a second is dropped.
  void poll(float step_seconds);

  // Whether the dart personalities apply to the next visitors (see `profiles_mode`), asking the
  // host for test mode and KELVANE_TUNE on every call.
  std::uint64_t get_profiles_mode() const;

 private:
  TuningHost& host_;
  const std::optional<std::filesystem::path> path_;
  const bool test_mode_;
  // Orders the looks and reloads of `poll`; held across a reload's read.
  std::mutex look_mutex_;
  std::optional<std::filesystem::file_time_type> modified_;
  float since_look_ = 0.0f;
  // Guards only the tuning's pointer, and only while it is taken or replaced.
  mutable std::mutex tune_mutex_;
  std::shared_ptr<const Tune> tune_;
};

// Reads one tuning file (at most `tuning_file_max_bytes`) and lays it over the defaults, writing
// the outcome through the host; in test mode saves the marker after a successful load (a failed
// marker save is dropped silently).
std::optional<Tune> load_tuning_file(TuningHost& host, const std::filesystem::path& path, bool test_mode);

// "{file}.applied" beside the tuning file.
std::filesystem::path applied_marker_path(const std::filesystem::path& tuning_file);
// The marker's text: FNV-1a 64 of the bytes as 16 lower-case hex digits, no line end.
std::string applied_marker_text(std::string_view bytes);

// The data folder's playtest/tune.toml, or none without a data folder. Nothing is created.
std::optional<std::filesystem::path> find_playtest_tune_path(TuningHost& host);

// Whether the dart personalities apply to the next visitors: 0 no, 1 yes, 2 yes and the calm
// species dart too. They need `profiles` on and test mode or a named tuning file.
std::uint64_t profiles_mode(const Tune& tune, bool playtest, bool tuning_file_named);

}  // namespace kelvane

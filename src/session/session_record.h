#pragma once
// A session record: one JSON-lines file in the data folder's "sessions" folder, kept by a
// SessionRecorder. Any thread records events into it; before the record starts only the first 16
// important ones wait, after it every event is stamped and queued without a lock; the flusher thread
// "kelvane-session-log" writes the queue every 250 ms under a 2 MiB budget. A record that cannot
// start costs nothing.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/session_event.h"

namespace kelvane {

// What the opener hands over for the header line.
struct SessionHeader {
  std::string os;
  std::string gpu;
  std::string quality;     // the quality level's word
  std::string catch_level; // the catch difficulty's word
  float width = 0.0f;      // the tank in points
  float height = 0.0f;
  std::uint64_t seed = 0;
  float scale = 2.0f;
  bool demo = false;       // "src": "demo" when set, else "live"
  bool reduce_motion = false;
  // The species table's slugs in row order, for "sp" (not written in the header).
  std::vector<std::string> species;
};

class SessionRecorder;

// The frame number events are stamped with (saturates at 4294967295). Process-wide because the
// fatal-signal path stamps its panic line with it, where nothing can be handed over.
void set_session_frame(std::uint64_t frame);
std::uint32_t session_frame();

// Starts `recorder`'s record in `data_folder`/sessions at the level KELVANE_LOG names: prunes old
// records, writes the header and starts the flusher. Nothing when it cannot start, or when the
// recorder started a record before.
std::optional<std::filesystem::path> start_session_record(SessionRecorder& recorder,
                                                          const std::filesystem::path& data_folder,
                                                          const SessionHeader& header);

// One record file and its size.
struct SessionFile {
  std::filesystem::path path;
  std::uint64_t size = 0;
  friend bool operator==(const SessionFile&, const SessionFile&) = default;
};
// The folder's ".jsonl" records, sorted by path then size; an unreadable folder gives none.
std::vector<SessionFile> list_sessions(const std::filesystem::path& folder);

// True when the newest record of `data_folder`/sessions holds a panic line with no end line after it.
bool last_run_crashed(const std::filesystem::path& data_folder);

// 16 lower-case hexadecimal digits for each group number from `first` up to `end` - 1: SipHash-1-3
// under this process's random keys over the group byte and the 16 little-endian bytes of the time.
std::string random_hex_id(std::uint8_t first, std::uint8_t end, unsigned __int128 nanoseconds);

// At most 160 characters; control characters, slashes, backslashes, at signs and tildes become "_";
// an empty or blank result is "unknown".
std::string clean_header_text(std::string_view text);

// The events a frame gives the record through the frame-time summary: a hitch and a perf line, each
// only when given. The check's owner supplies the summary (it keeps its own state).
struct FrameEvents {
  std::optional<SessionEvent> hitch;
  std::optional<SessionEvent> perf;
};
using FrameSummary = std::function<FrameEvents(std::chrono::steady_clock::time_point now, double frame_ms,
                                               double sim_ms, std::uint64_t fish)>;

// The check run's fixed header: os and gpu "check", quality "auto", catch "normal", 1100 x 700 points,
// seed 7, scale 2.0, the demo flag set, no reduced motion.
SessionHeader check_header();

// A short-lived record for the performance check, in a private temporary folder of its own.
struct CheckRecord {
  SessionRecorder* recorder = nullptr;  // the record it started, which its frames go to
  std::filesystem::path folder;  // the temporary data folder, removed by close_check_record
  std::chrono::steady_clock::time_point began;
  std::chrono::steady_clock::time_point last_frame;
  std::uint64_t frames = 0;
  FrameSummary summary;
};
std::optional<CheckRecord> open_check_record(SessionRecorder& recorder, FrameSummary summary = {});
// One frame of the check: the frame number, the summary's events and one "click" event.
void note_frame(CheckRecord& check, double frame_ms, double sim_ms, std::uint64_t fish);
// Flushes the record and removes its folder.
void close_check_record(CheckRecord& check);

}  // namespace kelvane

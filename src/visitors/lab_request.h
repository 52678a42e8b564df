#pragma once
// The catch lab's request file: an outside tool (the catch levers' `lab_fish`) writes
// lab_fish.toml beside the tuning file in force, asking for a species, a dart pattern or both;
// the game looks at it twice a second in test mode and answers in "lab_fish.toml.applied".
// A request already there when the game starts is only noted, never applied.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tuning/tuning_host.h"

namespace kelvane {

struct LabRequest {
  std::uint64_t seq = 0;  // a request is new when its number differs from the last one seen
  std::string species;    // a wild species by slug or display name
  std::string pattern;    // a dart pattern word
  friend bool operator==(const LabRequest&, const LabRequest&) = default;
};

// A request file longer than this is no request.
inline constexpr std::size_t lab_request_max_bytes = 65536;

// The request, or none for anything but one table of `seq`, `species` and `pattern`, each at most
// once and of its type.
std::optional<LabRequest> read_lab_request(std::string_view text);

struct LabOutcome {
  bool ok = false;
  std::string text;
  friend bool operator==(const LabOutcome&, const LabOutcome&) = default;
};

// "{seq} ok {text}" or "{seq} refused {text}", without a line end.
std::string lab_answer_line(const LabRequest& request, const LabOutcome& outcome);

// lab_fish.toml in the folder of the tuning file in force; none without one.
std::optional<std::filesystem::path> lab_fish_path(TuningHost& host);

// Where the polling stands; one per process, shared under its lock.
struct LabPoller {
  std::mutex lock;
  float since_look = 0.0f;
  bool looked = false;
  std::optional<std::filesystem::file_time_type> last_modified;  // none: its metadata failed
  std::optional<std::uint64_t> last_seq;
};

// A new request, or none; nothing outside test mode or without a lab file.
std::optional<LabRequest> poll_lab_request(LabPoller& poller, TuningHost& host, float frame_seconds);

// Saves the answer whole beside the request file; a failure is not reported.
void mark_lab_applied(TuningHost& host, const LabRequest& request, const LabOutcome& outcome);

}  // namespace kelvane

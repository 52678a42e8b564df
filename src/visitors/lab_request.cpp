/*
 * Polls a request file and writes the answer to a second file beside it. poll_lab_request can be
 * called each frame, for it passes three gates before it reads: test mode with a known path, half
 * a second gone by, and a changed write time. A request is noted as seen before it is returned, so
 * one that is refused does not come back.
 */
#include "visitors/lab_request.h"

#include <fmt/format.h>

#include "base/toml_record.h"
#include "tuning/live_tune.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

constexpr TomlMember<LabRequest> request_members[] = {
    {"seq", false, read_into<&LabRequest::seq, read_u64>},
    {"species", false, read_into<&LabRequest::species, read_string>},
    {"pattern", false, read_into<&LabRequest::pattern, read_string>},
};

constexpr TomlMemberShape<LabRequest> request_shape{"struct LabRequest", "struct LabRequest with 3 elements",
                                                    request_members};

}  // namespace

std::optional<LabRequest> read_lab_request(std::string_view text) {
  auto tree = parse_toml(text);
  if (!tree) return std::nullopt;
  auto request = read_member_record(*tree, request_shape);
  if (!request) return std::nullopt;
  return std::move(*request);
}

std::string lab_answer_line(const LabRequest& request, const LabOutcome& outcome) {
  return fmt::format("{} {} {}", request.seq, outcome.ok ? "ok" : "refused", outcome.text);
}

std::optional<fs::path> lab_fish_path(TuningHost& host) {
  const LiveTuneSetup setup = live_tune_setup(host);
  if (!setup.path) return std::nullopt;
  return fs::path(*setup.path).replace_filename("lab_fish.toml");
}

std::optional<LabRequest> poll_lab_request(LabPoller& poller, TuningHost& host, float frame_seconds) {
  if (!host.test_mode()) return std::nullopt;
  const auto path = lab_fish_path(host);
  if (!path) return std::nullopt;

  const std::scoped_lock hold(poller.lock);
  poller.since_look += frame_seconds;
  if (poller.since_look < 0.5f) return std::nullopt;
  poller.since_look = 0.0f;

  const auto modified = host.last_write_time(*path);
  // `looked` is needed because last_modified starts as none, and a file whose time cannot be read
  // gives none too; without it that first look would be skipped.
  if (poller.looked && modified == poller.last_modified) return std::nullopt;
  poller.last_modified = modified;
  const bool first = !poller.looked;
  poller.looked = true;

  // One byte past the cap tells a file that is too long from one that just fits.
  auto text = host.read_file(*path, lab_request_max_bytes + 1);
  if (!text) {
    // No file to read at the first look leaves nothing noted, so the first request written later
    // counts as new whatever its number.
    if (first) poller.last_seq.reset();
    return std::nullopt;
  }
  std::optional<LabRequest> request;
  if (text->size() <= lab_request_max_bytes) request = read_lab_request(*text);

  if (first) {
    poller.last_seq = request ? std::optional(request->seq) : std::nullopt;
    return std::nullopt;
  }
  // With 4 noted last, another 4 is dropped while 5 or even 3 goes through, since only a
  // difference counts. With nothing noted, whatever number comes is new.
  if (!request || poller.last_seq == request->seq) return std::nullopt;
  poller.last_seq = request->seq;
  return request;
}

void mark_lab_applied(TuningHost& host, const LabRequest& request, const LabOutcome& outcome) {
  const auto path = lab_fish_path(host);
  if (!path) return;
  // The marker only tells the tool what the lab made of its request: one that cannot be written
  // changes nothing here, and the tool says it had no answer.
  (void)host.save_file(applied_marker_path(*path), lab_answer_line(request, outcome));
}

}  // namespace kelvane

/*
 * Holds a call until its event happens, the time runs out, the link stops or the peer is gone. The
 * arguments are checked before any waiting; then a loop looks at the link's current snapshot under
 * snapshot_lock and sleeps on snapshot_changed in slices. Counters are compared with the call's
 * own snapshot, so an event between that snapshot and the first look still counts. Once waiting
 * has begun, the endings without the event share one timeout answer.
 */
#include "remote/wait_for.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "remote/link_state.h"
#include "remote/tank_snapshot.h"
#include "remote/tool_args.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

constexpr std::string_view events_message = "event is visitor, breakout, catch, count, setting or frame";

LinkError bad_args(std::string_view message) { return LinkError{std::string(message), ErrorCode::BadArgs}; }

using Counter = std::uint64_t TankSnapshot::*;

// Gives a pointer to member, so the same test can read the chosen counter from any snapshot.
std::optional<Counter> counter_of(std::string_view event) {
  if (event == "visitor") return &TankSnapshot::visitor_arrivals;
  if (event == "breakout") return &TankSnapshot::breakouts;
  if (event == "catch") return &TankSnapshot::catches;
  if (event == "count") return &TankSnapshot::count_changes;
  if (event == "setting") return &TankSnapshot::setting_changes;
  if (event == "frame") return &TankSnapshot::frame;
  return std::nullopt;
}

}  // namespace

ToolAnswer wait_for(const ToolCall& call) {
  const auto event_arg = call.args.find("event");
  if (event_arg == call.args.end() || event_arg->is_null()) return std::unexpected(bad_args(events_message));
  if (!event_arg->is_string()) return std::unexpected(bad_args("event is a string"));
  const std::string& event = event_arg->get_ref<const std::string&>();

  double timeout = wait_for_default_seconds;
  if (const auto given = call.args.find("timeout"); given != call.args.end() && !given->is_null()) {
    if (!given->is_number()) return std::unexpected(bad_args("timeout is a number"));
    timeout = given->get<double>();
    // The range is written negated so that NaN, which fails both comparisons, is refused too.
    if (!(timeout >= 0.0 && timeout <= wait_for_most_seconds)) {
      return std::unexpected(bad_args("timeout is 0 to 60 seconds"));
    }
  }

  const std::optional<Counter> counter = counter_of(event);
  if (!counter) return std::unexpected(bad_args(events_message));
  // A counter event waits for the counter to pass the call's own snapshot; a frame event for the frame.
  std::uint64_t baseline = 0;
  const bool frame_event = event == "frame";
  if (frame_event) {
    const auto frame = call.args.find("frame");
    if (frame == call.args.end() || frame->is_null()) {
      return std::unexpected(bad_args("event frame waits for the frame named in frame"));
    }
    if (!is_whole_number(*frame)) return std::unexpected(bad_args("frame is a whole number"));
    baseline = frame->get<std::uint64_t>();
  } else {
    baseline = (*call.snapshot).*(*counter);
  }
  // A frame is met when equal or already past, but a counter has to grow: from a baseline of 4, a
  // 4 goes on waiting and a 5 ends it.
  const auto met = [&](const TankSnapshot& s) {
    return frame_event ? s.frame >= baseline : s.*(*counter) > baseline;
  };

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(timeout));
  LinkState& link = call.link;
  std::unique_lock lock(link.snapshot_lock);
  for (;;) {
    if (link.snapshot && met(*link.snapshot)) {
      // This reference keeps the snapshot alive after the unlock, when link.snapshot may be
      // replaced.
      const std::shared_ptr<const TankSnapshot> reached = link.snapshot;
      lock.unlock();
      return json{{"event", event}, {"frame", reached->frame}};
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline || link.stop.load()) break;
    // The probe reads the socket: ask it without the cell's lock so no publish waits on it.
    lock.unlock();
    const bool alive = !call.peer_alive || call.peer_alive();
    lock.lock();
    if (!alive) break;
    // A publish or a stop during the unlocked probe may have notified nobody, so both are looked
    // at again before sleeping.
    if (link.snapshot && met(*link.snapshot)) continue;
    if (link.stop.load()) break;
    const auto slice = std::min<std::chrono::steady_clock::duration>(deadline - std::chrono::steady_clock::now(),
                                                                      wait_for_slice);
    // The probe may have used up the time; the top of the loop then takes a last look and breaks.
    if (slice <= std::chrono::steady_clock::duration::zero()) continue;
    // Why the sleep ended does not matter, since the loop tests every condition again.
    link.snapshot_changed.wait_for(lock, slice);
  }
  const std::uint64_t frame = link.snapshot ? link.snapshot->frame : call.snapshot->frame;
  lock.unlock();
  return json{{"event", "timeout"}, {"frame", frame}};
}

}  // namespace kelvane

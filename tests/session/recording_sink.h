#pragma once
// A sink that keeps what it was given, for tests that check where events go.

#include <vector>

#include "session/event_sink.h"

namespace kelvane::test {

struct RecordingSink final : EventSink {
  std::vector<SessionEvent> events;
  int flushes = 0;
  void record(const SessionEvent& event) override { events.push_back(event); }
  void flush() override { ++flushes; }
};

}  // namespace kelvane::test

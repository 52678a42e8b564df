#pragma once
// Where session events go. The runs that keep a record hand theirs to what records (the App, the
// performance check, a report's saver); nothing below them reaches a record of its own.

#include "session/session_event.h"

namespace kelvane {

class EventSink {
 public:
  // Never fails and never waits on a file; callable from any thread.
  virtual void record(const SessionEvent& event) = 0;
  // What was recorded so far reaches the file now: the end of a run, a report taking the record.
  virtual void flush() {}

 protected:
  ~EventSink() = default;
};

// Keeps nothing: the sink of what was handed no record (tests that do not look, runs that keep none).
class NoEvents final : public EventSink {
 public:
  void record(const SessionEvent&) override {}
};

// One shared NoEvents; it holds no state, so sharing it shares nothing.
inline EventSink& no_events() {
  static NoEvents sink;
  return sink;
}

}  // namespace kelvane

#pragma once
// The App's session record: where the run's events go, whether its record started (and so owes the
// end line), whether the last run crashed, and the menu's view as the record last heard it.

#include <filesystem>

#include "session/event_sink.h"
#include "session/view_change.h"
#include "window/frame_pacing.h"
#include "window/session_start.h"

namespace kelvane {

class SessionRecorder;

struct RunSession {
  EventSink* events = &no_events();
  ViewMemory view;
  bool recording = false;  // this run's record started
  bool crashed_last_time = false;  // the last run ended in a crash (its record or its log says so)
  bool ended = false;  // the record's end line was said
};

// The run's events go to `recorder` from now on, before its record has started.
void send_session_events(RunSession& session, SessionRecorder& recorder);

// The record started in `data_folder`; the last run crashed when the record found before it or the
// last log (`log_crashed`) says so.
void start_session_record(RunSession& session, SessionRecorder& recorder, const std::filesystem::path& data_folder,
                          const GameRecordInputs& inputs, bool log_crashed);

// What the window shows now, its changes since the last look recorded.
void note_session_view(RunSession& session, const ViewNow& now, Instant at);

// The record's end line, once however often the run is ended.
void end_session(RunSession& session);

}  // namespace kelvane

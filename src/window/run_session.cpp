/*
 * Ties a run to its recorder: the sink, set first, carries view changes and, if a record started,
 * one end line.
 */
#include "window/run_session.h"

#include <utility>

#include "session/session_event.h"
#include "session/session_recorder.h"

namespace kelvane {

// Only the address is kept, so the recorder must outlive its use here.
void send_session_events(RunSession& session, SessionRecorder& recorder) { session.events = &recorder; }

void start_session_record(RunSession& session, SessionRecorder& recorder, const std::filesystem::path& data_folder,
                          const GameRecordInputs& inputs, bool log_crashed) {
  const GameRecordStart record = start_game_record(recorder, data_folder, inputs);
  session.recording = record.path.has_value();
  session.crashed_last_time = record.crashed_last_time || log_crashed;
}

void note_session_view(RunSession& session, const ViewNow& now, Instant at) {
  note_view_change(session.view, now, at, *session.events);
}

void end_session(RunSession& session) {
  // The exchange runs first, so ended is set even when nothing was recorded.
  if (std::exchange(session.ended, true) || !session.recording) return;
  session.events->record(EndEvent{});
  session.events->flush();
}

}  // namespace kelvane

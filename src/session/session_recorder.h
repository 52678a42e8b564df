#pragma once
// The session record's recorder: the process's one (process_recorder) is handed by the start-up to
// the runs that keep a record; tests make their own to start records side by side.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/crash_record.h"
#include "session/event_sink.h"
#include "session/session_event.h"
#include "session/session_record.h"

namespace kelvane {

inline constexpr std::size_t session_queue_room = 4096;
inline constexpr std::size_t session_pending_room = 16;
inline constexpr std::uint64_t session_byte_budget = 2097152;
inline constexpr std::uint64_t session_important_extra = 262144;
inline constexpr std::uint64_t session_prune_bytes = 6029312;
inline constexpr std::size_t session_prune_keep = 4;

// Where a panic happened in the source.
struct PanicPlace {
  std::string file;
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

// A bounded multi-producer queue of stamped events: pushing never waits or locks.
class EventQueue {
 public:
  EventQueue();
  bool try_push(const QueuedEvent& event);
  bool try_pop(QueuedEvent& event);

 private:
  struct Cell {
    std::atomic<std::size_t> sequence;
    QueuedEvent value;
  };
  std::unique_ptr<Cell[]> cells_;
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

class SessionRecorder final : public EventSink {
 public:
  // `frame` gives the frame number events are stamped with: the process's recorder reads
  // `session_frame`, a test's recorder a number of its own. The fatal-signal path calls it too, so it
  // must be async-signal-safe (a relaxed atomic load).
  using FrameNumber = std::uint32_t (*)();
  explicit SessionRecorder(FrameNumber frame);
  ~SessionRecorder();  // stops the flusher, then drains and flushes one last time
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Before the record starts only the first 16 important events wait for it.
  void record(const SessionEvent& event) override;
  void flush() override { flush(true); }
  // `level` is the record's level (the process reads it from KELVANE_LOG).
  std::optional<std::filesystem::path> start(const std::filesystem::path& data_folder, const SessionHeader& header,
                                             LogLevel level, bool run_flusher = true);
  void flush(bool force);
  // The flusher's tick: drain with the dropped count taken.
  void tick();
  // Writes one panic line (see panic_record.h); false when no line was written.
  bool write_panic(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                   std::string_view message);
  // The fatal-signal path: one ready-made line, write(2) only. Async-signal-safe.
  void write_signal_panic(const char* signal_name) noexcept;

  // Runs `body` while this thread holds the writer (tests).
  void with_writer_held(const std::function<void()>& body);

  bool started() const { return ready_.load(std::memory_order_acquire); }
  std::uint32_t dropped() const { return dropped_.load(); }

 private:
  struct Writer;
  class WriterLock;
  std::uint32_t stamp_ms() const;
  bool drain(Writer& writer, std::uint32_t dropped);
  bool write_event_line(Writer& writer, const QueuedEvent& line);
  bool append(Writer& writer, std::string_view line);
  void flush_file(Writer& writer);
  bool write_out(Writer& writer, std::string_view bytes);

  FrameNumber frame_;
  std::mutex pending_mutex_;
  std::vector<SessionEvent> pending_;
  std::atomic<bool> starting_{false};
  std::atomic<bool> ready_{false};
  std::chrono::steady_clock::time_point began_;
  std::atomic<std::int64_t> began_ns_{0};  // the same instant, for the signal path
  LogLevel level_ = LogLevel::Debug;
  std::atomic<std::uint32_t> dropped_{0};
  EventQueue queue_;
  std::mutex writer_mutex_;
  std::atomic<std::thread::id> writer_owner_{};
  std::unique_ptr<Writer> writer_;
  std::atomic<int> crash_handle_{-1};
  std::atomic<bool> panic_written_{false};
  // While a panic waits for the writer, a drain stops at its next line and no other thread takes the
  // writer: the panic waits for the step in hand only. Steps (a line, a file write, a hold's end) show
  // the holder is not stuck.
  std::atomic<int> panics_waiting_{0};
  std::atomic<std::uint64_t> writer_steps_{0};
  // The signal path and the writer's file writes keep each other out: after a signal's panic line no
  // earlier event reaches the file behind it.
  std::atomic<bool> signal_line_{false};
  std::atomic<bool> writing_{false};
  std::jthread flusher_;
};

// The process's recorder. Process-wide because the crash hooks (an uncaught exception, a fatal
// signal) write its panic line, and they are handed nothing.
SessionRecorder& process_recorder();

}  // namespace kelvane

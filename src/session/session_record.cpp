/*
 * Keeps a run's events as a JSON-lines file and can tell afterwards whether the newest record
 * ended in a panic. Recording threads push events into a bounded queue without a lock; a drain,
 * started by the flusher thread or a flush, takes them out under the writer's lock, formats them
 * into a line buffer and sends that to the file. The start must succeed first: it prunes old
 * records, writes the header, installs the writer, opens the gate through ready_ and then replays
 * the events that waited. A panic takes over the same writer with priority, while a fatal signal
 * skips lock and buffer and writes straight to the file handle.
 */
#include "session/session_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "base/hash.h"
#include "base/utf8.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/seal.h"
#include "session/folder_entries.h"
#include "session/panic_record.h"
#include "session/session_recorder.h"

namespace kelvane {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Serves both as the capacity reserved for the writer's buffer and as the size append() lets it
// reach before it is written out.
constexpr std::size_t write_buffer_bytes = 8192;
// How long a panic waits on a holder of the writer that takes no step at all (one stuck in a write
// that never returns) before it gives up on its line.
constexpr auto panic_stall = std::chrono::seconds(1);
constexpr std::uint64_t crash_tail_bytes = 65536;
// Both marks are compared as raw bytes, with no space after the colon. The panic line that
// write_signal_panic builds by hand must keep this exact spelling, or last_run_crashed will not
// find it.
constexpr std::string_view panic_mark = "\"k\":\"panic\"";
constexpr std::string_view end_mark = "\"k\":\"end\"";

std::atomic<std::uint32_t> process_frame{0};

// Pins large values at the top instead of wrapping: 4294967296 gives 4294967295, not 0.
std::uint32_t saturating_u32(std::uint64_t value) {
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

std::uint16_t clamped_u16(float value) {
  if (!(value > 0.0f)) return 0;  // negative and not-a-number read 0
  const float rounded = std::round(value);
  // The range test comes before the cast because converting a float beyond the target's range is
  // undefined. 1100.4 gives 1100, while 70000 and infinity give 65535.
  return rounded >= 65535.0f ? 65535 : static_cast<std::uint16_t>(rounded);
}

// SipHash-1-3 of the bytes under the key (k0, k1).
std::uint64_t siphash13(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> bytes) {
  std::uint64_t v0 = k0 ^ 0x736f6d6570736575ull, v1 = k1 ^ 0x646f72616e646f6dull;
  std::uint64_t v2 = k0 ^ 0x6c7967656e657261ull, v3 = k1 ^ 0x7465646279746573ull;
  const auto round = [&] {
    v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
    v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
  };
  // For the 17 bytes random_hex_id passes, whole is 16: two full words go through the loop and one
  // byte is left for the last word.
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    std::uint64_t m = 0;
    // Builds the word from its highest byte down, so the result is little-endian on any host.
    for (int b = 7; b >= 0; --b) m = (m << 8) | bytes[i + b];
    v3 ^= m;
    round();
    v0 ^= m;
  }
  // The length sits in the top byte and the leftover bytes below it. There are at most seven of
  // them, so they never reach the length's byte.
  std::uint64_t last = std::uint64_t(bytes.size() & 0xff) << 56;
  for (std::size_t i = whole; i < bytes.size(); ++i) last |= std::uint64_t(bytes[i]) << (8 * (i - whole));
  v3 ^= last;
  round();
  v0 ^= last;
  v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) round();
  return v0 ^ v1 ^ v2 ^ v3;
}

// This process's random hash keys, drawn once.
std::array<std::uint64_t, 2> process_hash_keys() {
  // A function-local static is initialised once even when several threads arrive together, so ids
  // made in one process share the same keys.
  static const std::array<std::uint64_t, 2> keys = [] {
    std::array<std::uint64_t, 2> k{};
    if (auto bytes = random_bytes(16); bytes && bytes->size() == 16) {
      std::memcpy(k.data(), bytes->data(), 16);
    } else {
      // Without random bytes the keys come from the clock and the process id, so an id can still
      // be made.
      const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
      k = {splitmix64(now), splitmix64(now ^ process_id())};
    }
    return k;
  }();
  return keys;
}

// "20261212T014500Z" of the system clock, a clock before 1970 counting as 1970.
std::string utc_stamp() {
  auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  // Keeps the year from going below 1970, so the stamp stays at its fixed width. list_sessions
  // relies on that width: sorting by name then also sorts by time.
  if (seconds.time_since_epoch().count() < 0) seconds = std::chrono::sys_seconds{};
  const auto day = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{seconds - day};
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", int(date.year()), unsigned(date.month()),
                     unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

unsigned __int128 unix_nanoseconds() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return ns < 0 ? 0 : static_cast<unsigned __int128>(ns);
}

// Deletes the oldest records while more than four remain or they hold more than 5.75 MiB.
void prune_sessions(const fs::path& folder) {
  std::vector<SessionFile> files = list_sessions(folder);
  std::uint64_t total = 0;
  for (const SessionFile& file : files) total += file.size;
  std::size_t first = 0;
  // Files are sorted oldest first, and first marks the oldest not yet handled. With six small
  // files it rises to 2, where 6 - 2 = 4 ends the loop.
  while (files.size() - first > session_prune_keep || total > session_prune_bytes) {
    std::error_code error;
    // A file that cannot be removed still counts towards total, so the loop may go on to newer
    // ones. The min keeps the unsigned total from wrapping below 0.
    if (fs::remove(files[first].path, error) && !error) total -= std::min(total, files[first].size);
    ++first;
    if (first == files.size()) break;
  }
}

}  // namespace

// --- the queue -------------------------------------------------------------------------------------

static_assert((session_queue_room & (session_queue_room - 1)) == 0);

// A cell's sequence says whose turn it is. Cell 3 starts at 3, meaning free for push number 3; the
// push sets it to 4, meaning filled; the pop sets it to 3 + session_queue_room, meaning free for
// the push one lap later.
EventQueue::EventQueue() : cells_(new Cell[session_queue_room]) {
  for (std::size_t i = 0; i < session_queue_room; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
}

// Claims a position by moving head_, then fills the cell. It never waits for room: when the cell
// still belongs to the lap before, it returns false and the caller counts the loss.
bool EventQueue::try_push(const QueuedEvent& event) {
  std::size_t position = head_.load(std::memory_order_relaxed);
  for (;;) {
    Cell& cell = cells_[position & (session_queue_room - 1)];
    const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
    // The signed difference keeps the comparison right even when the counters wrap around.
    const auto gap = static_cast<std::ptrdiff_t>(sequence - position);
    if (gap == 0) {
      // A failed exchange loads the current head into position, so the loop simply tries again
      // with that.
      if (head_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
        cell.value = event;
        // Released after the value is written and paired with the acquire load in try_pop, so a
        // popping thread that sees the new sequence also sees the whole event.
        cell.sequence.store(position + 1, std::memory_order_release);
        return true;
      }
    } else if (gap < 0) {
      return false;  // full
    } else {
      position = head_.load(std::memory_order_relaxed);
    }
  }
}

bool EventQueue::try_pop(QueuedEvent& event) {
  std::size_t position = tail_.load(std::memory_order_relaxed);
  for (;;) {
    Cell& cell = cells_[position & (session_queue_room - 1)];
    const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
    // A filled cell carries position + 1. A lower number means nothing was pushed there, or that a
    // pusher has claimed the cell but not yet published it; such an event is left for a later
    // drain.
    const auto gap = static_cast<std::ptrdiff_t>(sequence - (position + 1));
    if (gap == 0) {
      if (tail_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
        event = cell.value;
        cell.sequence.store(position + session_queue_room, std::memory_order_release);
        return true;
      }
    } else if (gap < 0) {
      return false;  // empty
    } else {
      position = tail_.load(std::memory_order_relaxed);
    }
  }
}

// --- the writer ------------------------------------------------------------------------------------

struct SessionRecorder::Writer {
  AppendFile file;
  std::string buffer;  // whole lines only, so every write to the file ends at a line end
  Clock::time_point last_flush;
  // Counts the header and the lines accepted so far, including those still waiting in the buffer,
  // so the budget holds without asking the file for its size.
  std::uint64_t bytes = 0;
  std::uint64_t budget = session_byte_budget;
  std::uint32_t last_t = 0;
  std::uint32_t last_f = 0;
  bool truncated = false;
  std::vector<std::string> slug_texts;
  // Views into slug_texts, which must therefore not change once these are filled. The writer lives
  // on the heap and is handed over by pointer, so the strings stay where they are.
  std::vector<std::string_view> slugs;
};

// Holds the writer's lock and notes its owner, so a panic on this thread never waits for itself.
class SessionRecorder::WriterLock {
 public:
  // Lets waiting panics go first: while any is counted, a new holder sleeps in 1 ms steps instead
  // of competing for the mutex.
  explicit WriterLock(SessionRecorder& recorder) : recorder_(recorder) {
    while (recorder_.panics_waiting_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    recorder_.writer_mutex_.lock();
    recorder_.writer_owner_.store(std::this_thread::get_id());
  }
  // For a caller that has already locked the mutex, as write_panic does with try_lock; it notes
  // the owner and leaves the unlocking to the destructor.
  WriterLock(SessionRecorder& recorder, std::adopt_lock_t) : recorder_(recorder) {
    recorder_.writer_owner_.store(std::this_thread::get_id());
  }
  ~WriterLock() {
    recorder_.writer_steps_.fetch_add(1, std::memory_order_relaxed);
    // Cleared before the unlock. Done afterwards, it could wipe out the id the next holder has
    // just stored.
    recorder_.writer_owner_.store(std::thread::id{});
    recorder_.writer_mutex_.unlock();
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

 private:
  SessionRecorder& recorder_;
};

SessionRecorder::SessionRecorder(FrameNumber frame) : frame_(frame) {}

SessionRecorder::~SessionRecorder() {
  if (flusher_.joinable()) {
    flusher_.request_stop();
    flusher_.join();
  }
  // The flusher is joined by now. Withdrawing the handle before the last flush keeps a signal from
  // writing to a file that is about to go away.
  crash_handle_.store(-1);
  if (started()) flush(true);
}

std::uint32_t SessionRecorder::stamp_ms() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began_).count();
  // The milliseconds reach the 32-bit limit after about 49.7 days and stay there.
  return elapsed < 0 ? 0 : saturating_u32(static_cast<std::uint64_t>(elapsed));
}

// Before the start, unimportant events are dropped and important ones wait in pending_ until it is
// full; later ones are then ignored, so the earliest are kept. After the start, an event below the
// level is dropped and the rest are stamped here, on the recording thread, so a slow drain does
// not shift their times.
void SessionRecorder::record(const SessionEvent& event) {
  const EventKind kind = event_kind(event);
  if (!ready_.load(std::memory_order_acquire)) {
    if (!is_important(kind)) return;
    std::lock_guard lock(pending_mutex_);
    // Checked again under the lock: the start replays the list under it.
    if (!ready_.load(std::memory_order_acquire)) {
      if (pending_.size() < session_pending_room) pending_.push_back(event);
      return;
    }
  }
  if (level_ < least_level(kind)) return;
  if (!queue_.try_push(QueuedEvent{event, stamp_ms(), frame_()}))
    dropped_.fetch_add(1, std::memory_order_relaxed);
}

std::optional<fs::path> SessionRecorder::start(const fs::path& data_folder, const SessionHeader& header,
                                                LogLevel level, bool run_flusher) {
  // The exchange lets one caller through at a time. The guard below reopens the way on each early
  // return, and setting done near the end closes it for good.
  if (starting_.exchange(true)) return std::nullopt;
  // A start that fails may be tried again; one that succeeds is the only one.
  struct Retry {
    std::atomic<bool>& starting;
    bool done = false;
    ~Retry() {
      if (!done) starting.store(false);
    }
  } retry{starting_};
  const fs::path folder = data_folder / "sessions";
  if (!create_private_folders(folder)) return std::nullopt;
  prune_sessions(folder);

  // Two groups give 32 digits, of which the first four are kept to tell apart records started
  // within the same second.
  const std::string sid = random_hex_id(0, 2, unix_nanoseconds()).substr(0, 4);
  const fs::path path = folder / fmt::format("{}-{}.jsonl", utc_stamp(), sid);
  auto file = AppendFile::create(path);
  if (!file) return std::nullopt;

  HeaderLine line;
  line.sid = sid;
  line.os = clean_header_text(header.os);
  line.gpu = clean_header_text(header.gpu);
  line.scale = header.scale;
  line.win[0] = clamped_u16(header.width);
  line.win[1] = clamped_u16(header.height);
  line.seed = header.seed;
  line.src = header.demo ? "demo" : "live";
  line.quality = header.quality;
  line.catch_level = header.catch_level;
  line.reduce_motion = header.reduce_motion;
  std::string text;
  text.reserve(128);
  if (!write_header(line, text)) return std::nullopt;
  text += '\n';
  // Written directly, before any writer exists, so the header is the first line and a start that
  // cannot write it fails here.
  if (!file->write_all(text)) return std::nullopt;

  auto writer = std::make_unique<Writer>();
  writer->file = std::move(*file);
  writer->buffer.reserve(write_buffer_bytes);
  writer->last_flush = Clock::now();
  writer->bytes = text.size();
  writer->slug_texts = header.species;
  for (const std::string& slug : writer->slug_texts) writer->slugs.push_back(slug);
  // Set before ready_, because the signal path needs both the handle and a started record.
  crash_handle_.store(writer->file.handle());
  {
    WriterLock lock(*this);
    writer_ = std::move(writer);
  }

  std::vector<SessionEvent> pending;
  {
    std::lock_guard lock(pending_mutex_);
    // The level and start time must be set before ready_ is released, since record() reads them
    // without a lock once it sees ready_ set.
    level_ = level;
    began_ = Clock::now();
    began_ns_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(began_.time_since_epoch()).count());
    ready_.store(true, std::memory_order_release);
    pending.swap(pending_);
  }
  retry.done = true;
  // Replayed through record(), so the waiting events pass the level check and get stamps from
  // after the start. By now ready_ is set, so none goes back to pending_.
  for (const SessionEvent& event : pending) record(event);

  if (run_flusher) {
    flusher_ = std::jthread([this](std::stop_token stop) {
      set_thread_name("kelvane-session-log");
      std::mutex sleep_mutex;
      std::condition_variable_any beat;
      std::unique_lock lock(sleep_mutex);
      // The predicate is always false, so the wait returns false on a timeout and on a stop alike.
      // The stop check inside is what ends the loop; the destructor then does the last flush.
      while (!beat.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; })) {
        if (stop.stop_requested()) break;
        tick();
      }
    });
  }
  return path;
}

void SessionRecorder::tick() { flush(false); }

// While the body runs, this thread counts as the writer's owner, so a write_panic from inside it
// returns false at once.
void SessionRecorder::with_writer_held(const std::function<void()>& body) {
  WriterLock lock(*this);
  body();
}

void SessionRecorder::flush(bool force) {
  if (!started()) return;
  WriterLock lock(*this);
  // Taking the count and zeroing it in one step means a loss counted meanwhile goes to the next
  // drain instead of disappearing.
  drain(*writer_, dropped_.exchange(0));
  if (force) flush_file(*writer_);
}

bool SessionRecorder::drain(Writer& writer, std::uint32_t dropped) {
  bool important = dropped > 0;
  // A loss has no stamp of its own, so it borrows the last written line's time and frame and
  // stands ahead of the events still queued.
  if (dropped > 0) write_event_line(writer, QueuedEvent{DroppedEvent{dropped}, writer.last_t, writer.last_f});
  // At most a queue's worth a drain, so threads that keep recording while it writes cannot keep it
  // going; and none once a panic waits for the writer: the panic drains what is left itself.
  QueuedEvent line;
  for (std::size_t taken = 0; taken < session_queue_room && panics_waiting_.load(std::memory_order_relaxed) == 0 &&
                              queue_.try_pop(line);
       ++taken) {
    important |= write_event_line(writer, line);
  }
  // An important line reaches the file in the same drain; others may sit in the buffer until a
  // second has passed since the last flush.
  if (important || Clock::now() - writer.last_flush >= std::chrono::seconds(1)) flush_file(writer);
  return important;
}

bool SessionRecorder::write_event_line(Writer& writer, const QueuedEvent& queued) {
  writer_steps_.fetch_add(1, std::memory_order_relaxed);
  // Threads stamp and queue in slightly different orders; the file's times never go backwards.
  QueuedEvent line = queued;
  // If the last line had 120 and this one was stamped 118, it is written as 120. The frame number
  // is not adjusted.
  line.t = std::max(line.t, writer.last_t);
  writer.last_t = line.t;
  writer.last_f = line.f;
  const bool important = is_important(event_kind(line.event));
  std::string text;
  text.reserve(128);
  if (!write_event(line, text, writer.slugs)) return important;
  text += '\n';
  if (writer.truncated && !important) return important;
  // Important lines may run past the budget by session_important_extra. An ordinary 100-byte line
  // that comes 60 bytes short of the budget sets truncated and leaves a marker instead; from then
  // on just important lines are tried, and those that no longer fit are skipped silently.
  const std::uint64_t limit = writer.budget + (important ? session_important_extra : 0);
  if (writer.bytes + text.size() <= limit) {
    if (append(writer, text)) writer.bytes += text.size();
  } else if (!writer.truncated) {
    writer.truncated = true;
    // A marker that cannot be written leaves the record cut without it, as a full disk would.
    std::string cut;
    if (write_event(QueuedEvent{TruncatedEvent{}, line.t, line.f}, cut, writer.slugs)) {
      cut += '\n';
      if (append(writer, cut)) writer.bytes += cut.size();
    }
  }
  return important;
}

// With 8100 bytes waiting, a 200-byte line would make 8300, so the 8100 go out first and the line
// starts a new buffer. A line longer than the whole buffer is written directly, after the waiting
// ones, which keeps the order.
bool SessionRecorder::append(Writer& writer, std::string_view line) {
  if (writer.buffer.size() + line.size() > write_buffer_bytes) {
    flush_file(writer);
    if (line.size() > write_buffer_bytes) return write_out(writer, line);
  }
  writer.buffer += line;
  return true;
}

bool SessionRecorder::write_out(Writer& writer, std::string_view bytes) {
  // Raised before signal_line_ is read, while the signal path sets signal_line_ before it reads
  // writing_. With both in this order at least one side sees the other, so either this write is
  // refused or the signal waits for it.
  writing_.store(true);
  const bool written = !signal_line_.load() && writer.file.write_all(bytes);
  writing_.store(false);
  writer_steps_.fetch_add(1, std::memory_order_relaxed);
  return written;
}

void SessionRecorder::flush_file(Writer& writer) {
  if (!writer.buffer.empty()) (void)write_out(writer, writer.buffer);
  // Emptied even when the write failed, so a failing disk cannot make the buffer grow.
  writer.buffer.clear();
  writer.last_flush = Clock::now();
}

// --- panic lines -----------------------------------------------------------------------------------

bool SessionRecorder::write_panic(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                                  std::string_view message) {
  if (!started()) return false;
  // The panic may have come while this very thread held the writer: waiting would be for nothing.
  if (writer_owner_.load() == std::this_thread::get_id()) return false;
  // Other threads step aside while this waits, so it waits for the holder's step in hand, however
  // slow a loaded machine makes it; only a holder that takes no step for `panic_stall` (stuck in a
  // write, or crashed inside the writer on a thread whose death has not yet ended the process) is
  // given up on.
  panics_waiting_.fetch_add(1);
  bool locked = writer_mutex_.try_lock();
  std::uint64_t steps = writer_steps_.load(std::memory_order_relaxed);
  Clock::time_point last_step = Clock::now();
  while (!locked) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    locked = writer_mutex_.try_lock();
    if (const std::uint64_t now = writer_steps_.load(std::memory_order_relaxed); now != steps) {
      steps = now;
      last_step = Clock::now();
    } else if (!locked && Clock::now() - last_step >= panic_stall) {
      break;
    }
  }
  // Must come before the drain below, which takes no events while a panic is counted as waiting.
  panics_waiting_.fetch_sub(1);
  if (!locked) return false;
  WriterLock lock(*this, std::adopt_lock);
  Writer& writer = *writer_;
  drain(writer, dropped_.exchange(0));
  PanicLine line = panic_line(thread, place, message, identity_words());
  line.t = stamp_ms();
  line.f = frame_();
  std::string text;
  text.reserve(128);
  if (write_panic_line(line, text)) {
    text += '\n';
    writer.buffer += text;  // outside the budget: written even when the record is truncated
  }
  flush_file(writer);
  // Tells a fatal signal that follows this panic not to add a second panic line.
  panic_written_.store(true);
  return true;
}

// Runs inside a signal handler, so it reads atomics and the stack and touches neither the writer's
// lock nor its buffer. Once signal_line_ is set, write_out refuses further writes, so lines still
// buffered stay out of the file.
void SessionRecorder::write_signal_panic(const char* signal_name) noexcept {
  const int handle = crash_handle_.load();
  // The exchange comes last, so it claims the panic line only when there is a started record to
  // write to. If two threads crash together, the second returns here.
  if (handle < 0 || !started() || panic_written_.exchange(true)) return;
  // No write of the writer's may follow the panic line: wait out one in progress (bounded, in case
  // this thread crashed inside it).
  signal_line_.store(true);
  for (int spin = 0; spin < 1000000 && writing_.load(); ++spin) std::this_thread::yield();
  // Formatted on the stack with plain stores, then one write(2): nothing here allocates or locks.
  char line[256];
  std::size_t n = 0;
  const auto put = [&](const char* text) {
    while (*text != 0 && n < sizeof line - 8) line[n++] = *text++;
  };
  // Twenty digits hold the largest 64-bit value. They come out lowest first and are copied in
  // reverse. There is no bounds check on line, so numbers belong near its start, as in the two
  // calls below.
  const auto put_number = [&](std::uint64_t value) {
    char digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) line[n++] = digits[--count];
  };
  const std::int64_t now_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  const std::int64_t elapsed = now_ns - began_ns_.load();
  put("{\"t\":");
  // Nanoseconds to milliseconds: 1234567890 becomes 1234. A negative difference counts as 0.
  put_number(elapsed < 0 ? 0 : saturating_u32(static_cast<std::uint64_t>(elapsed) / 1000000));
  put(",\"f\":");
  put_number(frame_());
  put(",\"k\":\"panic\",\"thread\":\"");
  char name[16];
  const std::size_t length = crash_thread_name(name);
  if (length == 0) put("unnamed");
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The cleaning of header texts, by byte; a cut name's stray UTF-8 bytes go too.
    const bool plain = c >= 0x20 && c < 0x7F && c != '/' && c != '\\' && c != '@' && c != '~';
    // Backslashes and control characters become "_", so the quote is the one character that needs
    // escaping. The 16 bytes of a name take at most 32 in the line.
    if (c == '"') line[n++] = '\\';
    line[n++] = plain ? static_cast<char>(c) : '_';
  }
  put("\",\"at\":\"unknown\",\"msg\":\"fatal signal ");
  put(signal_name);
  put("\"}\n");
  write_in_signal(handle, line, n);
}

// --- the process's record ----------------------------------------------------------------------------

SessionRecorder& process_recorder() {
  // Built on the first call. At a normal exit its destructor stops the flusher and writes out what
  // is left.
  static SessionRecorder recorder(session_frame);
  return recorder;
}

void set_session_frame(std::uint64_t frame) { process_frame.store(saturating_u32(frame), std::memory_order_relaxed); }

std::uint32_t session_frame() { return process_frame.load(std::memory_order_relaxed); }

std::optional<fs::path> start_session_record(SessionRecorder& recorder, const fs::path& data_folder,
                                             const SessionHeader& header) {
  const auto switch_text = read_env("LOG");
  // An unset variable and a word that does not parse both give Debug.
  const LogLevel level = switch_text ? parse_log_level(*switch_text).value_or(LogLevel::Debug) : LogLevel::Debug;
  return recorder.start(data_folder, header, level);
}

std::vector<SessionFile> list_sessions(const fs::path& folder) {
  std::vector<SessionFile> files;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return files;
  for (auto it = entries; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::error_code size_error;
    // Entries that are not regular files get size 0. A failed size query becomes a failed item,
    // and session_entry decides what is kept in each case.
    const std::uint64_t size = it->is_regular_file(size_error) ? it->file_size(size_error) : 0;
    const Result<FolderItem> item =
        size_error ? Result<FolderItem>(fail("{}", size_error.message())) : FolderItem{it->path(), size};
    if (auto kept = session_entry(item)) files.push_back(*kept);
  }
  // Names start with the UTC stamp, so path order is age order: prune_sessions deletes from the
  // front and last_run_crashed reads the back.
  std::ranges::sort(files, [](const SessionFile& a, const SessionFile& b) {
    return a.path != b.path ? a.path < b.path : a.size < b.size;
  });
  return files;
}

// Call it before this run's own record starts; afterwards the newest file is the new record and
// not the last run's.
bool last_run_crashed(const fs::path& data_folder) {
  const std::vector<SessionFile> files = list_sessions(data_folder / "sessions");
  if (files.empty()) return false;
  std::ifstream in(files.back().path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  // Reads just the end of a long record: one of 70000 bytes is read from 4464 on. A shorter one is
  // read whole.
  const std::streamoff from = size > std::streamoff(crash_tail_bytes) ? size - std::streamoff(crash_tail_bytes) : 0;
  in.seekg(from);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  if (!in.read(tail.data(), std::streamsize(tail.size()))) return false;
  // Bytes, not text: a tail that starts inside a character must not hide the panic line.
  const std::size_t panic = tail.rfind(panic_mark);
  if (panic == std::string::npos) return false;
  const std::size_t line_start = tail.rfind('\n', panic);
  const std::size_t from_line = line_start == std::string::npos ? 0 : line_start + 1;
  // The search starts at the beginning of the last panic line, so an end line from before the
  // panic does not count.
  return tail.find(end_mark, from_line) == std::string::npos;
}

std::string random_hex_id(std::uint8_t first, std::uint8_t end, unsigned __int128 nanoseconds) {
  const auto [k0, k1] = process_hash_keys();
  std::string out;
  for (unsigned group = first; group < end; ++group) {
    std::array<std::uint8_t, 17> bytes{};
    bytes[0] = static_cast<std::uint8_t>(group);
    // Lowest byte first: a time of 0x0102 gives bytes[1] = 0x02 and bytes[2] = 0x01. The group
    // number in bytes[0] makes the groups of one id differ.
    for (int i = 0; i < 16; ++i) bytes[1 + i] = static_cast<std::uint8_t>(nanoseconds >> (8 * i));
    out += fmt::format("{:016x}", siphash13(k0, k1, bytes));
  }
  return out;
}

// "a/b~" becomes "a_b_". The limit counts characters, not bytes, so the result may be longer than
// 160 bytes.
std::string clean_header_text(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < text.size() && characters < 160) {
    const std::size_t start = at;
    const auto code = decode_utf8(text, at);
    if (!code) {
      ++at;  // a stray byte is no character worth keeping
      out += '_';
    } else if (*code < 0x20 || (*code >= 0x7F && *code <= 0x9F) || *code == '/' || *code == '\\' || *code == '@' ||
               *code == '~') {
      out += '_';
    } else {
      out.append(text.substr(start, at - start));
    }
    ++characters;
  }
  // Trimming serves just for this test; a text with something in it is returned with its outer
  // spaces.
  if (trim_unicode(out).empty()) return "unknown";
  return out;
}

// --- the performance check's record ------------------------------------------------------------------

SessionHeader check_header() {
  SessionHeader header;
  header.os = "check";
  header.gpu = "check";
  header.quality = "auto";
  header.catch_level = "normal";
  header.width = 1100;
  header.height = 700;
  header.seed = 7;
  header.scale = 2.0f;
  header.demo = true;
  return header;
}

std::optional<CheckRecord> open_check_record(SessionRecorder& recorder, FrameSummary summary) {
  auto folder = make_private_temp_folder(fmt::format("kelvane-check-log-{}-", process_id()));
  if (!folder) return std::nullopt;
  // Fails as well when the recorder has already started a record, so each check needs a fresh one.
  // The new folder is removed again on that path.
  if (!start_session_record(recorder, *folder, check_header())) {
    std::error_code error;
    fs::remove_all(*folder, error);
    return std::nullopt;
  }
  CheckRecord check;
  // A borrowed pointer: the recorder must outlive the check.
  check.recorder = &recorder;
  check.folder = *folder;
  check.began = check.last_frame = Clock::now();
  check.summary = std::move(summary);
  return check;
}

void note_frame(CheckRecord& check, double frame_ms, double sim_ms, std::uint64_t fish) {
  check.frames += 1;
  // Set before anything is recorded, because record() reads the frame number at the moment of the
  // call.
  set_session_frame(check.frames);
  check.last_frame = Clock::now();
  if (check.summary) {
    const FrameEvents events = check.summary(check.last_frame, frame_ms, sim_ms, fish);
    if (events.hitch) check.recorder->record(*events.hitch);
    if (events.perf) check.recorder->record(*events.perf);
  }
  // Sends at least one event through the queue per frame, even without a summary. The x runs from
  // 0 to 1099, within the 1100-point width of check_header; frame 1101 gives 1.
  check.recorder->record(ClickEvent{static_cast<std::uint16_t>(check.frames % 1100), 300, 18});
}

// The flush comes first so the drain and the file write happen while the folder still exists. The
// recorder itself stays started, and a failed removal is ignored.
void close_check_record(CheckRecord& check) {
  check.recorder->flush(true);
  std::error_code error;
  fs::remove_all(check.folder, error);
}

}  // namespace kelvane

/*
 * Follows a crash from its message to a report. The first tests check the wording of the panic
 * line and of the crash line; the next ones write panics through a live SessionRecorder, including
 * when another thread or the panicking thread itself holds the writer. The last group checks which
 * earlier session record attach_session_record picks, how much of it the given checker lets
 * through, and what is reported when it refuses. Record is the shared fixture for the recorder
 * tests, and make_records lays out the files for the attach tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <utility>


#include "json_fields.h"
#include "session/panic_record.h"
#include "session/recording_sink.h"
#include "session/session_recorder.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(PanicLine, Texts) {
  const IdentityWords none;
  PanicLine two = panic_line(std::nullopt, std::nullopt, "first\nsecond", none);
  EXPECT_EQ(two.msg, "first / second");
  EXPECT_EQ(two.thread, "unnamed");
  EXPECT_EQ(two.at, "unknown");

  // The limit is 200 characters, and the dots come on top of it: 300 are cut to 200 plus "...",
  // while exactly 200 stay as they are.
  EXPECT_EQ(panic_line("main", std::nullopt, std::string(300, 'm'), none).msg, std::string(200, 'm') + "...");
  EXPECT_EQ(panic_line("main", std::nullopt, std::string(200, 'm'), none).msg, std::string(200, 'm'));
  EXPECT_EQ(panic_line("main", std::nullopt, std::string(199, 'm') + "\xc3\xa9" + "x", none).msg,
            std::string(199, 'm') + "\xc3\xa9...");  // cut by characters, never inside one

  // The path is shortened to begin at src/. A path without that folder is kept whole with forward
  // slashes, and an empty one becomes "unknown" but keeps its line and column, unlike a missing
  // place.
  const PanicPlace place{"/home/kit/work/kelvane/src/ui/menu.cpp", 12, 5};
  EXPECT_EQ(panic_line("main", place, "x", none).at, "src/ui/menu.cpp:12:5");
  EXPECT_EQ(panic_line("main", PanicPlace{"C:\\a\\b.rs", 1, 2}, "x", none).at, "C:/a/b.rs:1:2");
  EXPECT_EQ(panic_line("main", PanicPlace{"", 1, 2}, "x", none).at, "unknown:1:2");

  // A slash in a thread name turns into an underscore. Long names are cut at 40 characters,
  // without dots.
  EXPECT_EQ(panic_line("worker/1", std::nullopt, "x", none).thread, "worker_1");
  EXPECT_EQ(panic_line(std::string(50, 't'), std::nullopt, "x", none).thread, std::string(40, 't'));
  const IdentityWords kit{{"/home/kit"}, {"kit"}, {}};
  EXPECT_EQ(panic_line("main", std::nullopt, "cannot open /home/kit/x for kit", kit).msg, "cannot open <path> for <user>");
  // The double space survives, and the slash that stands for the line break is not itself mistaken
  // for a path.
  EXPECT_EQ(panic_line("main", std::nullopt, "a\\b  c\nd/e", none).msg, "<path>  c / <path>");
}

// Unlike panic_line, a missing place still prints as 0:0 and an empty message gets a placeholder.
// A trailing newline leaves a dangling " / ".
TEST(CrashLine, Texts) {
  struct Case {
    std::optional<std::string> thread;
    std::optional<PanicPlace> place;
    std::string message;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"main", PanicPlace{"src/ui/menu.cpp", 12, 5}, "out of fish",
       "kelvane crashed: thread 'main' at src/ui/menu.cpp:12:5: out of fish"},
      {std::nullopt, std::nullopt, "first\nsecond", "kelvane crashed: thread 'unnamed' at unknown:0:0: first / second"},
      {"kelvane-log", std::nullopt, "", "kelvane crashed: thread 'kelvane-log' at unknown:0:0: (no message)"},
      {"main", std::nullopt, "a\n", "kelvane crashed: thread 'main' at unknown:0:0: a / "},
  };
  for (const Case& c : cases) EXPECT_EQ(crash_line(c.thread, c.place, c.message), c.line);
}

// The frame number the tests' own recorders stamp.
std::uint32_t frame_three() { return 3; }

// Members are destroyed in reverse order, so the recorder goes before the folder it writes into.
struct Record {
  TempFolder data;
  SessionRecorder recorder{frame_three};
  fs::path path;
  Record() {
    SessionHeader header;
    header.os = header.gpu = "test";
    path = *recorder.start(data.path(), header, LogLevel::Debug, false);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const std::string text = file_bytes(path);
    // Only text ended by a newline counts as a line, so a half-written tail would not be returned.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      out.push_back(text.substr(at, end - at));
    return out;
  }
};

TEST(RecordPanic, WritesAfterTheQueuedEvents) {
  Record r;
  r.recorder.record(ClickEvent{1, 2, 18});
  ASSERT_TRUE(r.recorder.write_panic(std::nullopt, PanicPlace{"/x/src/ui/menu.rs", 4, 9}, "broke\nhere"));
  const auto lines = r.lines();
  // The session header, the click and the panic. The click was only queued when the panic came, so
  // write_panic has to bring the queue out first to keep the order.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find(R"("k":"click")"), std::string::npos);
  EXPECT_NE(lines[2].find(R"("f":3,"k":"panic","thread":"unnamed","at":"src/ui/menu.rs:4:9","msg":"broke / here"})"),
            std::string::npos)
      << lines[2];
}

TEST(RecordPanic, SignalLineIsWholeAndWrittenOnce) {
  Record r;
  r.recorder.write_signal_panic("SIGSEGV");
  r.recorder.write_signal_panic("SIGABRT");  // the abort that follows a panic adds nothing
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  const test::JsonFields line(lines[1]);
  EXPECT_EQ(line.text("/k"), "panic");
  EXPECT_EQ(line.at("/f"), "3");
  // No thread name was passed in; the signal path finds it by itself.
  EXPECT_EQ(line.text("/thread"), "main");
  EXPECT_EQ(line.text("/at"), "unknown");
  EXPECT_EQ(line.text("/msg"), "fatal signal SIGSEGV");
}

TEST(RecordPanic, GivesUpWhenAnotherThreadHoldsTheWriter) {
  Record r;
  std::thread holder;
  {
    // Another thread holds the writer for the whole of the panic's wait.
    std::promise<void> locked, release;
    // Signals once the writer is really held, so the panic below cannot get in first, and then
    // keeps it until released.
    holder = std::thread([&] {
      r.recorder.with_writer_held([&] {
        locked.set_value();
        release.get_future().wait();
      });
    });
    locked.get_future().wait();
    const auto began = std::chrono::steady_clock::now();
    // EXPECT and not ASSERT: an early return would destroy a joinable thread, which ends the whole
    // test program.
    EXPECT_FALSE(r.recorder.write_panic("main", std::nullopt, "late"));
    const auto waited = std::chrono::steady_clock::now() - began;
    EXPECT_GE(waited, std::chrono::milliseconds(900));  // a second of no step by the holder
    EXPECT_LT(waited, std::chrono::seconds(20));
    // The release must come before the join, or the holder would never finish. The join must come
    // before the block ends, because the thread uses both promises by reference.
    release.set_value();
    holder.join();
  }
  // The panicking thread holds the writer itself: no wait at all, and no line.
  r.recorder.with_writer_held([&] {
    // Waiting here could never succeed, since the only thread able to let go is the one waiting.
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(r.recorder.write_panic("main", std::nullopt, "mine"));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(50));
  });
  // Just the session header: neither failed panic left anything behind, not even later.
  EXPECT_EQ(r.lines().size(), 1u);
}

// A writer that takes the writer back turn after turn, holding it nearly all the time, steps aside
// for the panic instead of winning every race for it.
TEST(RecordPanic, AWriterTakingTurnsLetsThePanicIn) {
  Record r;
  std::atomic<bool> stop{false};
  std::promise<void> holding;
  std::thread writer([&] {
    bool first = true;
    while (!stop.load()) {
      r.recorder.with_writer_held([&] {
        // A promise can be set only once and a second set_value throws, so only the first turn
        // signals.
        if (std::exchange(first, false)) holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      });
    }
  });
  // Makes sure the contest has begun before the panic asks for the writer.
  holding.get_future().wait();
  EXPECT_TRUE(r.recorder.write_panic("main", std::nullopt, "in turn"));
  stop.store(true);
  writer.join();
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(test::JsonFields(lines[1]).text("/msg"), "in turn");
}

// Three records of given line counts, the middle one optionally with a panic line.
fs::path make_records(const fs::path& data, std::array<std::size_t, 3> counts, bool middle_panic) {
  const fs::path folder = data / "sessions";
  fs::create_directories(folder);
  const std::array<std::string, 3> names = {"20250101T000000Z-0001.jsonl", "20250102T000000Z-0002.jsonl",
                                            "20250103T000000Z-0003.jsonl"};
  // A count includes the header line, so 10 means the header and nine events; the panic line comes
  // on top of the middle record's count. The header's "n" is the record's index, which lets a test
  // tell which one was chosen.
  for (std::size_t i = 0; i < 3; ++i) {
    std::string text = std::string(R"({"v":1,"k":"session","n":)") + std::to_string(i) + "}\n";
    for (std::size_t n = 1; n < counts[i]; ++n) text += R"({"t":1,"f":1,"k":"broke_out"})" "\n";
    if (i == 1 && middle_panic) text += R"({"t":1,"f":1,"k":"panic"})" "\n";
    write_file_bytes(folder / names[i], text);
  }
  return folder / names[2];
}

// A checker returns how many bytes may be attached; this one allows the whole text.
Result<std::size_t> accept_all(std::string_view text) { return text.size(); }

TEST(AttachSessionRecord, ChoosesTheMostTellingRecord) {
  {
    TempFolder data;
    // A panic outranks both length and age: the middle record has 11 lines and still beats the one
    // with 500 and the newer one.
    make_records(data.path(), {500, 10, 10}, true);
    auto text = attach_session_record(data.path(), accept_all, no_events());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("n":1})"), std::string::npos);  // the middle one, with its panic
  }
  {
    TempFolder data;
    // With no panic and no record reaching 50 lines, age decides.
    make_records(data.path(), {10, 10, 10}, false);
    auto text = attach_session_record(data.path(), accept_all, no_events());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("n":2})"), std::string::npos);  // the newest
  }
  {
    TempFolder data;
    // Length outranks age: 60 lines beat a newer record of 10.
    make_records(data.path(), {10, 60, 10}, false);
    auto text = attach_session_record(data.path(), accept_all, no_events());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("n":1})"), std::string::npos);  // 50 lines or more
  }
  TempFolder empty;
  EXPECT_FALSE(attach_session_record(empty.path(), accept_all, no_events()));
}

// A record larger than the game ever writes one is passed over with its line, unread.
TEST(AttachSessionRecord, ARecordPastTheCapIsLeftOut) {
  TempFolder data;
  const fs::path newest = make_records(data.path(), {10, 60, 10}, false);
  // Stretches the file to 67108864 bytes, far beyond the cap of 2424832 named in the message,
  // without having to write that much.
  std::filesystem::resize_file(newest, std::uintmax_t{64} << 20);
  testing::internal::CaptureStderr();
  auto text = attach_session_record(data.path(), accept_all, no_events());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kelvane: " + newest.string() + ": over 2424832 bytes, not attached to the report\n");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("n":1})"), std::string::npos);
}

TEST(AttachSessionRecord, CutsToTheCheckedLengthOrRefuses) {
  TempFolder data;
  const fs::path newest = make_records(data.path(), {10, 10, 2}, false);
  // The last line breaks off in the middle of a key, as after a sudden death. The two whole lines
  // take 8 and 24 bytes with their newlines, so the checker answers 32 and the tail is dropped.
  write_file_bytes(newest, std::string(R"({"v":1})") + "\n" + R"({"t":1,"f":1,"k":"end"})" "\n" + R"({"t":2,"f)");
  // A checker that accepts up to the last whole line.
  const auto whole_lines = [](std::string_view text) -> Result<std::size_t> { return text.rfind('\n') + 1; };
  // The run's record is flushed before each look, and a refusal is recorded in it.
  test::RecordingSink record;
  auto text = attach_session_record(data.path(), whole_lines, record);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, std::string(R"({"v":1})") + "\n" + R"({"t":1,"f":1,"k":"end"})" "\n");
  EXPECT_EQ(record.flushes, 1);
  EXPECT_TRUE(record.events.empty());
  const auto refuse = [](std::string_view) -> Result<std::size_t> { return fail("line 2: no time"); };
  testing::internal::CaptureStderr();
  // A refusal gives no text at all, not a shortened one. The reason goes to stderr, and the
  // running session gets a single warning event.
  EXPECT_FALSE(attach_session_record(data.path(), refuse, record));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelvane: the session record was not attached: line 2: no time\n");
  // The count runs on from the accepted call, so each call flushed once, refused or not.
  EXPECT_EQ(record.flushes, 2);
  ASSERT_EQ(record.events.size(), 1u);
  const WarnEvent warn = std::get<WarnEvent>(record.events[0]);
  EXPECT_EQ(warn.module, EventModule::Report);
  EXPECT_EQ(warn.code, EventCode::Attach);
}

}  // namespace
}  // namespace kelvane

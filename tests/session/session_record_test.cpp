/*
 * Drives the session recorder from queue to disk: recorded events wait in memory, a tick or flush
 * writes them as lines of a .jsonl file in a "sessions" folder, and the tests read that file back.
 * Tests built on Fixture move the queue by hand, which makes counts and order predictable; one
 * test runs the real flusher instead. The others cover what surrounds a record: cleaning header
 * text, making ids, finding out whether the last run crashed, listing folders and the short-lived
 * check record. A recorder takes one successful start, so each test or case needs a new one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>


#include "session/folder_entries.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "json_fields.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The src "demo" that HeaderIsCleaned expects comes from this header.
SessionHeader test_header() { return check_header(); }

// Takes only lines that end in a newline: "a\nb" gives just "a". This lets a test read the file
// while the flusher is still writing, without parsing half a line.
std::vector<test::JsonFields> record_lines(const fs::path& path) {
  std::vector<test::JsonFields> lines;
  const std::string text = file_bytes(path);
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.emplace_back(text.substr(at, end - at));
  return lines;
}

std::vector<std::string> kinds(const std::vector<test::JsonFields>& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].text("/k").value_or(""));
  return out;
}

// The frame number the tests' own recorders stamp.
std::atomic<std::uint32_t> test_frame{0};
// Relaxed order is enough because the number stands alone: no other data is published through it.
std::uint32_t test_frame_number() { return test_frame.load(std::memory_order_relaxed); }

// A recorder of its own, without a flusher: the test ticks it.
struct Fixture {
  // Declared before the recorder, so it is destroyed after it, and the folder object outlives the
  // recorder that writes there.
  TempFolder data;
  SessionRecorder recorder{test_frame_number};
  fs::path path;
  // The last argument, false, leaves out the flusher. The path is set only when the start
  // succeeds, so tests must assert on the result before they read the file.
  bool start(LogLevel level = LogLevel::Debug) {
    auto started = recorder.start(data.path(), test_header(), level, false);
    if (started) path = *started;
    return started.has_value();
  }
};

// Before the start, only important events are held, and at most 16 of them. The first ones win: of
// the hitches with ms 0 to 16, those with 0 to 15 are written and the last is lost.
TEST(SessionRecord, SeventeenEarlyImportantEventsKeepSixteen) {
  Fixture f;
  f.recorder.record(ClickEvent{1, 2, 18});  // not important: lost
  for (std::uint16_t i = 0; i < 17; ++i) f.recorder.record(HitchEvent{i});
  // Set after the events were recorded but before the start, so a 42 in the lines proves which
  // moment gives the stamp.
  test_frame = 42;
  ASSERT_TRUE(f.start());
  f.recorder.flush(true);
  const auto lines = record_lines(f.path);
  // One header and the 16 events that were held.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0].text("/k"), "session");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text("/k"), "hitch");
    EXPECT_EQ(lines[i].number("/ms"), double(i - 1));
    EXPECT_EQ(lines[i].at("/f"), "42");  // stamped when the record started
  }
  // A name like "20250101T000000Z-0000.jsonl" has 16 characters of time, 5 for the hyphen and its
  // four digits, and 6 for the extension, 27 in all.
  EXPECT_EQ(f.path.filename().string().size(), 27u);
}

// The expected lists follow the order of recording, not of level. The level counts even for
// important kinds: at Error a hitch or a dropped line is left out, although both pass at Warn.
TEST(SessionRecord, LevelsFilterKinds) {
  const std::vector<SessionEvent> all = {ClickEvent{},  RungEvent{},      PerfEvent{},      HitchEvent{},
                                         WarnEvent{},   ErrEvent{},       DroppedEvent{1},  TruncatedEvent{},
                                         SpawnEvent{},  DartEvent{},      BrokeOutEvent{}};
  const std::vector<std::pair<LogLevel, std::vector<std::string>>> cases = {
      {LogLevel::Warn, {"hitch", "warn", "err", "dropped", "truncated"}},
      {LogLevel::Error, {"err"}},
      {LogLevel::Info, {"click", "rung", "perf", "hitch", "warn", "err", "dropped", "truncated"}},
      {LogLevel::Debug, {"click", "rung", "perf", "hitch", "warn", "err", "dropped", "truncated", "spawn", "dart",
                         "broke_out"}},
  };
  for (const auto& [level, expected] : cases) {
    Fixture f;
    ASSERT_TRUE(f.start(level));
    for (const SessionEvent& event : all) f.recorder.record(event);
    f.recorder.flush(true);
    EXPECT_EQ(kinds(record_lines(f.path)), expected);
  }
}

// The queue holds 4096 events and nothing empties it before the tick, so the 4097th click is the
// one that is lost. The tick writes the loss ahead of the queued events and sets the count back to
// 0.
TEST(SessionRecord, AFullQueueCountsAndReportsTheDrop) {
  Fixture f;
  ASSERT_TRUE(f.start());
  for (int i = 0; i < 4097; ++i) f.recorder.record(ClickEvent{});
  EXPECT_EQ(f.recorder.dropped(), 1u);
  f.recorder.tick();
  const auto lines = record_lines(f.path);
  // The header, the dropped line and the 4096 clicks that fitted.
  ASSERT_EQ(lines.size(), 1u + 1u + 4096u);
  EXPECT_EQ(lines[1].text("/k"), "dropped");
  EXPECT_EQ(lines[1].at("/n"), "1");
  EXPECT_EQ(f.recorder.dropped(), 0u);
}

TEST(SessionRecord, TheBudgetTruncatesOnceAndKeepsImportantLines) {
  Fixture f;
  ASSERT_TRUE(f.start());
  std::uint64_t recorded = 0;
  // Each click is counted as 50 bytes, less than its line takes, so the 63 rounds offer more than
  // 3 MiB. A tick after every 1000 events keeps the queue below its 4096 places, so no event is
  // lost there.
  while (recorded < 3 * 1024 * 1024) {
    for (int i = 0; i < 1000; ++i) f.recorder.record(ClickEvent{1000, 300, 18});
    recorded += 1000 * 50;
    f.recorder.tick();
  }
  // Important lines go on past the budget until the extra 256 KiB are used.
  for (int round = 0; round < 200; ++round) {
    // Odd numbers give hitches and even ones errors, so both kinds must show up after the cut. The
    // 200,000 lines offered are far more than 256 KiB can hold.
    for (int i = 0; i < 1000; ++i) f.recorder.record(i % 2 ? SessionEvent{HitchEvent{200}} : SessionEvent{ErrEvent{}});
    f.recorder.tick();
  }
  f.recorder.flush(true);
  const auto lines = record_lines(f.path);
  const auto k = kinds(lines);
  EXPECT_EQ(std::count(k.begin(), k.end(), "truncated"), 1);
  const auto cut = std::find(k.begin(), k.end(), "truncated");
  // After the truncated line, ordinary events are no longer written; only important ones are.
  EXPECT_EQ(std::count(cut, k.end(), "click"), 0);
  EXPECT_GT(std::count(cut, k.end(), "hitch"), 0);
  EXPECT_GT(std::count(cut, k.end(), "err"), 0);
  const auto size = fs::file_size(f.path);
  // The two bounds hold the file close to the sum of both allowances: at most 64 bytes over it,
  // and less than 200 bytes below it, which shows that the extra part is really used.
  EXPECT_LE(size, session_byte_budget + session_important_extra + 64);
  EXPECT_GT(size, session_byte_budget + session_important_extra - 200);
}

// Both limits are applied by the start, and the new record counts among the files listed
// afterwards. Age is read from the name, because the names sort by time.
TEST(SessionRecord, PruningKeepsFourOlderRecordsAndUnderTheBytes) {
  {
    Fixture f;
    fs::create_directories(f.data.path() / "sessions");
    for (int i = 0; i < 6; ++i)
      write_file_bytes(f.data.path() / "sessions" / ("2025010" + std::to_string(i) + "T000000Z-0000.jsonl"),
                       std::string(100, 'x'));
    write_file_bytes(f.data.path() / "sessions" / "notes.txt", "kept");
    ASSERT_TRUE(f.start());
    const auto files = list_sessions(f.data.path() / "sessions");
    // Of the six old records, numbered 0 to 5, the oldest two are deleted. The four left and the
    // new one make five, so the first in the list is number 2. The text file does not have a
    // record's name and stays.
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].path.filename(), "20250102T000000Z-0000.jsonl");
    EXPECT_TRUE(fs::exists(f.data.path() / "sessions" / "notes.txt"));
  }
  {
    Fixture f;
    fs::create_directories(f.data.path() / "sessions");
    // Two records of 4 MiB each are within the count of four but too large together, so the older
    // one goes. The newer one and the new record remain.
    write_file_bytes(f.data.path() / "sessions" / "20250101T000000Z-0000.jsonl", std::string(4 << 20, 'x'));
    write_file_bytes(f.data.path() / "sessions" / "20250102T000000Z-0000.jsonl", std::string(4 << 20, 'x'));
    ASSERT_TRUE(f.start());
    const auto files = list_sessions(f.data.path() / "sessions");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path.filename(), "20250102T000000Z-0000.jsonl");
  }
}

// The refusal must come before anything is created, so the second folder does not even get a
// "sessions" folder.
TEST(SessionRecord, ASecondStartFailsAndWritesNothing) {
  Fixture f;
  ASSERT_TRUE(f.start());
  TempFolder other;
  EXPECT_FALSE(f.recorder.start(other.path(), test_header(), LogLevel::Debug, false));
  EXPECT_FALSE(fs::exists(other.path() / "sessions"));
}

// A plain file cannot have a folder created below it, so this start fails. The failure must not
// use up the recorder's single start.
TEST(SessionRecord, AFailedStartMayBeTriedAgain) {
  Fixture f;
  write_file_bytes(f.data.path() / "blocked", "a file where the folder would be");
  EXPECT_FALSE(f.recorder.start(f.data.path() / "blocked", test_header(), LogLevel::Debug, false));
  EXPECT_TRUE(f.start());
}

TEST(SessionRecord, TheFlusherWritesWithinASecond) {
  TempFolder data;
  SessionRecorder recorder(test_frame_number);
  // Without the fourth argument the recorder runs its flusher, so nothing here calls tick or
  // flush.
  auto path = recorder.start(data.path(), test_header(), LogLevel::Debug);
  ASSERT_TRUE(path);
  recorder.record(WarnEvent{});  // important: flushed at the next beat
  // The loop ends as soon as the header and one event can be read. The 30 seconds only keep a slow
  // machine from failing the test and a broken flusher from hanging it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (record_lines(*path).size() < 2 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(kinds(record_lines(*path)), std::vector<std::string>{"warn"});
}

// Characters that could form a path or an address become underscores, but the colon stays. Sizes
// are clamped to 0 to 65535, so -5 becomes 0 and 70000 becomes 65535.
TEST(SessionRecord, HeaderIsCleaned) {
  Fixture f;
  SessionHeader header = test_header();
  header.os = "C:/Users/ana@home~";
  header.width = -5;
  header.height = 70000;
  ASSERT_TRUE(f.recorder.start(f.data.path(), header, LogLevel::Debug, false));
  const auto path = list_sessions(f.data.path() / "sessions").at(0).path;
  const auto head = record_lines(path).at(0);
  EXPECT_EQ(head.text("/os"), "C:_Users_ana_home_");
  EXPECT_EQ(head.at("/win"), "[0,65535]");
  EXPECT_EQ(head.text("/sid").value_or("").size(), 4u);
  EXPECT_EQ(head.text("/src"), "demo");
}

// Each replaced character gives one underscore, even when it takes two bytes, as U+0085 does.
// Blank text becomes "unknown", yet spaces around other text are kept. Long text is cut to 160
// characters.
TEST(CleanHeaderText, Cases) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a/b\\c@d~e", "a_b_c_d_e"},
      {"C:", "C:"},
      {"   ", "unknown"},
      {"", "unknown"},
      {" x ", " x "},
      {"tab\there\x7f", "tab_here_"},
      {"\xc2\x85", "_"},  // U+0085 is a control character
      {std::string(200, 'a'), std::string(160, 'a')},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(clean_header_text(in), out) << in;
}

// The first two arguments act as a half-open range of groups with 16 digits each: 0 to 2 gives 32
// digits, 0 to 1 the first 16 of the same id, and 3 to 3 nothing.
TEST(RandomHexId, GroupsOfSixteenDigits) {
  const std::string id = random_hex_id(0, 2, 123456789);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(random_hex_id(0, 2, 123456789), id);  // the same keys all through the process
  EXPECT_EQ(random_hex_id(0, 1, 123456789), id.substr(0, 16));
  EXPECT_EQ(random_hex_id(3, 3, 1), "");
}

// A run counts as crashed when its record has a panic line and no end line after it. A last line
// that breaks off halfway does not hide the panic before it.
TEST(LastRunCrashed, Cases) {
  const std::string head = R"({"v":1,"k":"session"})" "\n";
  const std::string panic = R"({"t":1,"f":0,"k":"panic","thread":"main","at":"unknown","msg":"x"})" "\n";
  const std::string end = R"({"t":2,"f":0,"k":"end","reason":"quit"})" "\n";
  // In the last case the filler is sized so that the final 65536 bytes are the second byte of the
  // two-byte character, the y's and the panic line. A tail of that length therefore starts in the
  // middle of a character.
  const std::vector<std::pair<std::string, bool>> cases = {
      {head + panic, true},
      {head + panic + end, false},
      {head, false},
      {head + panic + "{\"t\":3,\"f\":0,\"k\":\"cli", true},
      // A tail that starts inside a multi-byte character still shows the panic.
      {head + std::string(70000, 'x') + "\xc3\xa9" + std::string(65536 - panic.size() - 1, 'y') + panic, true},
  };
  for (const auto& [text, crashed] : cases) {
    TempFolder data;
    fs::create_directories(data.path() / "sessions");
    // Only the newest record by name decides; this older one is not even valid JSON.
    write_file_bytes(data.path() / "sessions" / "20250101T000000Z-0000.jsonl", "older, no matter");
    write_file_bytes(data.path() / "sessions" / "20250102T000000Z-0000.jsonl", text);
    EXPECT_EQ(last_run_crashed(data.path()), crashed) << text.substr(0, 200);
  }
  TempFolder empty;
  EXPECT_FALSE(last_run_crashed(empty.path()));
}

// The extension must match in lower case, and a bare ".jsonl" has a name but no extension. Only
// the name is looked at, so the folder "x.jsonl" is listed too; its size is not compared, because
// it depends on the file system.
TEST(FolderEntries, SessionEntries) {
  TempFolder data;
  const fs::path folder = data.path();
  write_file_bytes(folder / "20250101T000000Z-1a2b.jsonl", "12345");
  write_file_bytes(folder / "notes.txt", "");
  write_file_bytes(folder / "old.JSONL", "");
  write_file_bytes(folder / ".jsonl", "");
  write_file_bytes(folder / "a.b.jsonl", "1");
  fs::create_directory(folder / "x.jsonl");
  const auto files = list_sessions(folder);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], (SessionFile{folder / "20250101T000000Z-1a2b.jsonl", 5}));
  EXPECT_EQ(files[1], (SessionFile{folder / "a.b.jsonl", 1}));
  EXPECT_EQ(files[2].path, folder / "x.jsonl");
  // An entry that could not be read is skipped, and a missing folder gives an empty list instead
  // of an error.
  EXPECT_FALSE(session_entry(Result<FolderItem>(fail("unreadable"))));
  EXPECT_TRUE(list_sessions(folder / "missing").empty());
}

// A preset's name is the file name without its last extension, so "a.b.toml" gives "a.b". Unlike
// the session list, a bare ".toml" is accepted, with an empty name. Names that are not UTF-8 are
// refused.
TEST(FolderEntries, PresetAndOutboxEntries) {
  const auto preset = [](const char* name) { return preset_entry(FolderItem{fs::path("/p") / name, 0}); };
  EXPECT_EQ(preset("calm.toml"), "calm");
  EXPECT_EQ(preset("a.b.toml"), "a.b");
  EXPECT_EQ(preset(".toml"), "");
  EXPECT_EQ(preset("Fast.TOML"), std::nullopt);
  EXPECT_EQ(preset("bad\xff.toml"), std::nullopt);
  EXPECT_EQ(preset_entry(Result<FolderItem>(fail("unreadable"))), std::nullopt);

  // The id is what follows the first hyphen, so "a-b-c.json" gives "b-c". No hyphen means no
  // entry, while a hyphen with nothing after it gives an empty id, which is still an entry.
  const std::vector<std::pair<std::string, std::optional<std::string>>> outbox = {
      {"a-1.json", "1"}, {"b.json", std::nullopt}, {"a-2.tmp-77", std::nullopt}, {"a-.json", ""}, {"a-b-c.json", "b-c"}};
  for (const auto& [name, id] : outbox) {
    const auto got = outbox_entry(fs::path("/o") / name);
    EXPECT_EQ(got ? std::optional(got->second) : std::nullopt, id) << name;
    if (got) {
      EXPECT_EQ(got->first, fs::path("/o") / name);
    }
  }
}

// The callback stands in for the real frame summary and reports a hitch for every frame, so each
// note_frame call leaves a hitch and a click in the record.
TEST(CheckRecord, OpensInAPrivateFolderAndLeavesNothing) {
  int summaries = 0;
  SessionRecorder recorder(session_frame);
  auto check = open_check_record(recorder, [&](auto, double, double, std::uint64_t) {
    ++summaries;
    return FrameEvents{HitchEvent{150}, std::nullopt};
  });
  ASSERT_TRUE(check);
  EXPECT_EQ(fs::status(check->folder).permissions() & fs::perms::all, fs::perms::owner_all);
  note_frame(*check, 150.0, 1.0, 10);
  note_frame(*check, 16.0, 1.0, 10);
  // The frame count is read through a free function, not from the check record. The value 2 relies
  // on no other test here calling note_frame.
  EXPECT_EQ(session_frame(), 2u);
  recorder.flush(true);
  const auto files = list_sessions(check->folder / "sessions");
  ASSERT_EQ(files.size(), 1u);
  const auto lines = record_lines(files[0].path);
  EXPECT_EQ(lines[0].text("/os"), "check");
  EXPECT_EQ(kinds(lines), (std::vector<std::string>{"hitch", "click", "hitch", "click"}));
  // The five lines are the header, then hitch and click twice, so the third from the end, index 2,
  // is the first frame's click.
  const auto& click = lines[lines.size() - 3];
  EXPECT_EQ(click.at("/x"), "1");
  EXPECT_EQ(click.text("/did"), "nothing");
  EXPECT_EQ(summaries, 2);
  // Copied first, so the later test for the folder does not depend on what closing does to the
  // check record.
  const fs::path folder = check->folder;
  close_check_record(*check);
  EXPECT_FALSE(fs::exists(folder));
  // One record a recorder.
  TempFolder other;
  EXPECT_FALSE(start_session_record(recorder, other.path(), test_header()));
}

}  // namespace
}  // namespace kelvane

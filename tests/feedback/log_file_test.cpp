/*
 * Tests the log functions in this process, on files written by hand. One group reads the tail of a
 * log and looks for a crash line in it, one checks the size at which a log is moved aside, and the
 * last builds the text that goes into a report from the previous and the current log. Sizes are
 * chosen right at a limit and one step past it, so a limit that is off by one shows.
 */
#include "feedback/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/version.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Numbers run from `from` up to from + count - 1, and each line ends with a feed.
std::string numbered_lines(int from, int count) {
  std::string text;
  for (int i = from; i < from + count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST(LogTail, MissingBlankAndShortFiles) {
  TempFolder folder;
  const fs::path path = folder.path() / "kelvane.log";
  EXPECT_FALSE(read_log_tail(path));
  write_file_bytes(path, "  \n\n \r\n");
  EXPECT_FALSE(read_log_tail(path));
  // Carriage returns before a feed go, the blank line inside stays, and the final feed is dropped.
  write_file_bytes(path, "one\r\ntwo\n\nthree\n");
  EXPECT_EQ(read_log_tail(path), "one\ntwo\n\nthree");
  // A byte that is not valid UTF-8 is replaced by U+FFFD, three bytes long, so the tail can go
  // into JSON.
  write_file_bytes(path, "bad \xff byte");
  EXPECT_EQ(read_log_tail(path), "bad \xef\xbf\xbd byte");
  EXPECT_FALSE(read_log_tail(folder.path()));  // a folder
}

TEST(LogTail, TheLast200LinesOfTheLast32KiB) {
  TempFolder folder;
  const fs::path path = folder.path() / "kelvane.log";
  write_file_bytes(path, numbered_lines(0, 250));
  const std::optional<std::string> tail = read_log_tail(path);
  ASSERT_TRUE(tail);
  EXPECT_TRUE(tail->starts_with("line 50\n")) << tail->substr(0, 20);
  EXPECT_TRUE(tail->ends_with("\nline 249"));

  // 40,000 bytes: the window starts inside a line, which is dropped.
  std::string big(40000 - 6, 'a');
  // The window of 32,768 bytes starts at byte 7,232 and this feed is at 7,242. So 11 bytes are
  // dropped with the cut line, which leaves 32,757, and 32,756 without the final feed.
  big[40000 - 32768 + 10] = '\n';
  big += "\nlast\n";
  ASSERT_EQ(big.size(), 40000u);
  write_file_bytes(path, big);
  const std::optional<std::string> cut = read_log_tail(path);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->size(), 32768u - 11 - 1);  // the cut line with its feed, and the final feed
  EXPECT_TRUE(cut->ends_with("a\nlast"));

  // A window holding no line feed becomes empty.
  write_file_bytes(path, "start\n" + std::string(40000, 'b'));
  EXPECT_FALSE(read_log_tail(path));
}

TEST(LogTail, TheCrashMarkerCountsAtTheStartOfALineWithinTheTail) {
  struct Case {
    std::string log;
    bool crashed;
  };
  const std::string crash = "kelvane crashed: thread 'main' at unknown:0:0: SIGSEGV\n";
  // The crash line and 199 lines after it make exactly 200, so it is the oldest line still in the
  // tail.
  const std::vector<Case> cases = {
      {"kelvane " + std::string(kelvane_version) + " started at 1\n" + crash, true},
      {crash + numbered_lines(0, 199), true},
      {crash + numbered_lines(0, 250), false},  // older than the last 200 lines
      {"note: kelvane crashed: no\n", false},   // in the middle of a line
      {"", false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    write_file_bytes(folder.path() / "log", c.log);
    const auto tail = read_log_tail(folder.path() / "log");
    EXPECT_EQ(tail && tail_shows_crash(*tail), c.crashed) << c.log.substr(0, 80);
  }
}

TEST(ReopenLog, OneMebibyteStaysAndOneByteMoreMovesAside) {
  TempFolder folder;
  const fs::path log = folder.path() / "kelvane.log";
  // Exactly at the limit nothing is moved and no new file is returned; the second write makes the
  // file one byte longer.
  write_file_bytes(log, std::string(1048576, 'x'));
  EXPECT_FALSE(reopen_log(folder.path(), log_move_limit));
  EXPECT_FALSE(fs::exists(folder.path() / "kelvane.prev.log"));
  write_file_bytes(log, std::string(1048577, 'x'));
  std::optional<AppendFile> fresh = reopen_log(folder.path(), log_move_limit);
  ASSERT_TRUE(fresh && fresh->is_open());
  EXPECT_EQ(fs::file_size(folder.path() / "kelvane.prev.log"), 1048577u);
  const std::string text = file_bytes(log);
  EXPECT_TRUE(text.starts_with("kelvane " + std::string(kelvane_version) + " log continued at ")) << text;
  EXPECT_TRUE(text.ends_with(": the earlier part is kelvane.prev.log\n")) << text;
  // Even with a limit of 0, a folder that does not exist gives no file.
  EXPECT_FALSE(reopen_log(folder.path() / "missing", 0));
}

TEST(LogText, SectionsInOrderScrubbedAndBlankOnesLeftOut) {
  TempFolder folder;
  // The home path contains the user's name, so it has to be replaced first: otherwise the name
  // would be swapped inside the path and the path no longer found.
  const IdentityWords words{{"/home/kit"}, {"kit"}, {"aquabox"}};
  EXPECT_FALSE(log_text(folder.path(), words));
  write_file_bytes(folder.path() / "kelvane.prev.log", " \n\n");
  write_file_bytes(folder.path() / "kelvane.log", "  \n");
  EXPECT_FALSE(log_text(folder.path(), words));
  write_file_bytes(folder.path() / "kelvane.log", "opened /home/kit/notes.txt on aquabox\n");
  EXPECT_EQ(log_text(folder.path(), words), "--- this run ---\nopened ~/notes.txt on <pc>");
  write_file_bytes(folder.path() / "kelvane.prev.log", "kit was here\n");
  EXPECT_EQ(log_text(folder.path(), words),
            "--- last run ---\n<user> was here\n--- this run ---\nopened ~/notes.txt on <pc>");
  // log_section alone does not scrub: the name is still there, while log_text has replaced it in
  // the same line.
  EXPECT_EQ(log_section("x", folder.path() / "kelvane.prev.log"), "--- x ---\nkit was here");
}

TEST(LogText, NothingForAReportWhenThisRunOpenedNoLog) {
  TempFolder folder;
  write_file_bytes(folder.path() / "kelvane.log", "an older run's line\n");
  // The test holds only while this process has opened no log, so that is checked first. A log left
  // in the folder by an older run must not pass as this run's.
  ASSERT_FALSE(current_log().holds_log());
  EXPECT_FALSE(log_for_report(folder.path()));
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the catch log in layers: the line splitter, the strict file reader, the writer, and the
 * loader used at start-up. The reader only reports an error and leaves the file where it is. The
 * loader turns that error into a decision, either setting the file aside and starting empty or
 * switching the log off, with a notice for the player. The fixture gives each test its own
 * temporary folder, so files from one test do not reach another.
 */
#include "app/catch_log_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "base/text_line.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(NextTextLineTest, TrimsSkipsBlankLinesAndCountsThem) {
  std::string_view rest = "  first \r\n\n \t\r\nsecond\r\rthird\n\n";
  std::uint32_t line = 0;
  auto a = next_text_line(rest, line);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "first");
  EXPECT_EQ(a->number, 1u);
  auto b = next_text_line(rest, line);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->text, "second\r\rthird");  // only a carriage return before a line feed ends a line
  EXPECT_EQ(b->number, 4u);
  EXPECT_FALSE(next_text_line(rest, line));
  EXPECT_EQ(line, 5u);
}

class CatchLogTest : public ::testing::Test {
 protected:
  fs::path path() const { return temp.path() / "catches"; }
  // Replaces the log with `text` and returns the reader's message. A text that is accepted gives
  // "(read)", so a case that should have been refused shows up as a plain mismatch.
  std::string refusal_of(std::string_view text) {
    write_file_bytes(path(), text);
    auto read = read_catch_log_file(path());
    return read ? "(read)" : read.error().message;
  }
  TempFolder temp;
};

TEST_F(CatchLogTest, ReadsTheWritersForm) {
  // The reader takes more than the writer produces: a byte order mark, blank lines, tabs and
  // repeated spaces, a plus sign and a carriage return before the line feed. The last time is the
  // largest 64-bit unsigned value.
  write_file_bytes(path(),
        "\xEF\xBB\xBFquorl catches 1\n"
        "catch clownfish 12.35 1765500000\n"
        "\n"
        "  catch  tuna--alb\t80.0 +7  \r\n"
        "catch koi 99999.9 18446744073709551615\n");
  auto read = read_catch_log_file(path());
  ASSERT_TRUE(read) << read.error().message;
  // The fields are the key, the time and then the length, while a line in the file has the length
  // before the time. Lengths are held in tenths of a centimetre, so 12.35 becomes 124 and 80.0
  // becomes 800.
  std::vector<CatchLogEntry> expected{
      {"clownfish", 1765500000, 124}, {"tuna--alb", 7, 800}, {"koi", 18446744073709551615u, 999999}};
  EXPECT_EQ(*read, expected);
}

TEST_F(CatchLogTest, AMissingFileIsAnEmptyLog) {
  // A missing file counts as a successful read with no entries, which is how a new player starts.
  auto read = read_catch_log_file(path());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->empty());
}

TEST_F(CatchLogTest, Refusals) {
  // Every refusal begins with the path, so the table holds only what follows it.
  std::string p = path().string() + ": ";
  struct Case {
    std::string text, message;
  };
  // The first line with text is judged before any entry. After that, two messages separate two
  // kinds of fault. A line with the wrong word, the wrong number of fields or a number that does
  // not parse is `not catch KEY CM AT`; 0x1p3 and a time of 18446744073709551616, one past the
  // 64-bit range, fall here. A length that parses but is out of range, such as 0, inf or 1e40, or
  // a key with a capital or 41 letters, is a bad length or species.
  const Case cases[] = {
      {"", "not a catch log"},
      {"\n  \n\r\n", "not a catch log"},
      {"catches 1\n", "not a catch log"},
      {"quorl catches 2\n", "version \"2\", and this Kelvane reads 1"},
      {"quorl catches\n", "version \"\", and this Kelvane reads 1"},
      {"quorl catches 0\n", "version \"0\", and this Kelvane reads 1"},
      {"quorl catches one\n", "version \"one\", and this Kelvane reads 1"},
      {"quorl catches 1\"\\\n", "version \"1\\\"\\\\\", and this Kelvane reads 1"},
      {"\xff\n", "stream did not contain valid UTF-8"},
      {"quorl catches 1\ncatch clownfish 0 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch Clownfish 1 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch clownfish 100000 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch clownfish -1 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch clownfish inf 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch clownfish NaN 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch clownfish 1e40 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch " + std::string(41, 'a') + " 1 1\n", "line 2: a bad length or species"},
      {"quorl catches 1\ncatch clownfish 1\n", "line 2: not `catch KEY CM AT`"},
      {"quorl catches 1\ncatch clownfish 1 1 1\n", "line 2: not `catch KEY CM AT`"},
      {"quorl catches 1\ncaught clownfish 1 1\n", "line 2: not `catch KEY CM AT`"},
      {"quorl catches 1\ncatch clownfish 0x1p3 1\n", "line 2: not `catch KEY CM AT`"},
      {"quorl catches 1\ncatch clownfish 1 -1\n", "line 2: not `catch KEY CM AT`"},
      {"quorl catches 1\ncatch clownfish 1 18446744073709551616\n", "line 2: not `catch KEY CM AT`"},
      {"quorl catches 1\n\ncatch clownfish\n", "line 3: not `catch KEY CM AT`"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal_of(c.text), p + c.message) << c.text;
  // A huge version shows its start only.
  EXPECT_EQ(refusal_of("quorl catches " + std::string(100, '9') + "\n"),
            p + "version \"" + std::string(80, '9') + "...\", and this Kelvane reads 1");
}

TEST_F(CatchLogTest, TheSizeCap) {
  std::string header = "quorl catches 1\n";
  // The header is 16 bytes, so 1,048,560 blank lines bring the file to exactly 1,048,576, which is
  // still accepted. One more byte is refused.
  std::string full = header + std::string(catch_log_max_bytes - header.size(), '\n');
  EXPECT_EQ(refusal_of(full), "(read)");
  EXPECT_EQ(refusal_of(full + "\n"), path().string() + ": over 1048576 bytes");
}

TEST_F(CatchLogTest, AFileThatCannotBeReadGivesTheSystemText) {
  // A folder in the file's place makes the read fail for root too, which removing permissions
  // would not.
  fs::create_directory(path());
  auto read = read_catch_log_file(path());
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, path().string() + ": Is a directory");
}

TEST_F(CatchLogTest, ADamagedLogIsSetAsideAndANewOneStarts) {
  write_file_bytes(path(), "quorl catches 1\ncatch clownfish 0 1\n");
  CatchLogForRun run = load_catch_log(path(), 1765500000);
  fs::path kept = temp.path() / "catches.unreadable-1765500000";
  EXPECT_TRUE(run.enabled);
  EXPECT_TRUE(run.entries.empty());
  EXPECT_EQ(run.notice, "kelvane: " + path().string() + ": line 2: a bad length or species: kept as " +
                            kept.string() + ", starting a new catch log\n");
  // Loading only moves the damaged file away. Nothing takes its place at this point, unlike the
  // bait file, which is written again at once.
  EXPECT_FALSE(fs::exists(path()));
  EXPECT_EQ(file_bytes(kept), "quorl catches 1\ncatch clownfish 0 1\n");
}

TEST_F(CatchLogTest, ALaterVersionSwitchesTheLogOffAndLeavesTheFile) {
  write_file_bytes(path(), "quorl catches 2\ncatch clownfish 1.0 1 with-more\n");
  CatchLogForRun run = load_catch_log(path(), 1765500000);
  // The switched-off log is what tells the caller not to save. An empty list alone would look like
  // a new log, and saving it would destroy the later version's entries.
  EXPECT_FALSE(run.enabled);
  EXPECT_TRUE(run.entries.empty());
  EXPECT_EQ(run.notice, "kelvane: " + path().string() +
                            ": version 2, from a later Kelvane: the catch log is off for this run\n");
  EXPECT_EQ(file_bytes(path()), "quorl catches 2\ncatch clownfish 1.0 1 with-more\n");
  // One entry in the folder means that no set-aside copy was made either.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
}

TEST_F(CatchLogTest, ALogThatCannotBeSetAsideIsNeverSavedOver) {
  // A name so long that the set-aside name no longer fits the folder.
  const fs::path long_path = temp.path() / std::string(250, 'c');
  // The 250 letters fit the usual limit of 255 bytes for a name, but `.unreadable-77` adds 14 and
  // makes 264. The folder at this path makes the read fail first, so that a set-aside is tried at
  // all.
  fs::create_directories(long_path);
  CatchLogForRun run = load_catch_log(long_path, 77);
  EXPECT_FALSE(run.enabled);
  EXPECT_EQ(run.notice, "kelvane: " + long_path.string() +
                            ": Is a directory: could not set it aside (File name too long): the catch log is off "
                            "for this run\n");
  EXPECT_TRUE(fs::is_directory(long_path));
}

TEST_F(CatchLogTest, WrittenWholeAndReadBack) {
  const std::vector<CatchLogEntry> log{{"koi", 9, 35}, {"tuna--alb", 10, 1300}};
  ASSERT_TRUE(write_catch_log(path(), log));
  // Lengths are written with exactly one decimal: 35 tenths as 3.5 and 1300 as 130.0.
  EXPECT_EQ(file_bytes(path()), "quorl catches 1\ncatch koi 3.5 9\ncatch tuna--alb 130.0 10\n");
  EXPECT_EQ(read_catch_log_file(path()), log);
  const fs::path folder_in_the_way = temp.path() / "in-the-way";
  // A folder already has the log's name, so the finished file cannot be put there.
  fs::create_directories(folder_in_the_way / "catches");
  auto failed = write_catch_log(folder_in_the_way / "catches", log);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().message.starts_with((folder_in_the_way / "catches").string() + ": "));
}

TEST_F(CatchLogTest, AGoodOrMissingLogHasNoNotice) {
  CatchLogForRun missing = load_catch_log(path(), 1);
  EXPECT_TRUE(missing.enabled);
  EXPECT_FALSE(missing.notice);
  write_file_bytes(path(), "quorl catches 1\ncatch koi 3.5 9\n");
  CatchLogForRun good = load_catch_log(path(), 1);
  EXPECT_TRUE(good.enabled);
  EXPECT_FALSE(good.notice);
  EXPECT_EQ(good.entries, (std::vector<CatchLogEntry>{{"koi", 9, 35}}));
}

}  // namespace
}  // namespace kelvane

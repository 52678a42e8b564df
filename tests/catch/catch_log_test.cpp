#include "catch/catch_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

TEST(CatchLogText, LengthsWithOneDecimal) {
  const std::vector<CatchLogEntry> log{{"clownfish", 1765500000, 125}, {"tuna--alb", 7, 1300}, {"koi", 0, 7}};
  EXPECT_EQ(catch_log_text(log),
            "quorl catches 1\n"
            "catch clownfish 12.5 1765500000\n"
            "catch tuna--alb 130.0 7\n"
            "catch koi 0.7 0\n");
  EXPECT_EQ(catch_log_text({}), "quorl catches 1\n");
}

TEST(CatchLogText, ReadsBackAsWritten) {
  const std::vector<CatchLogEntry> log{
      {"clownfish", 1765500000, 125}, {"koi--shn", 18446744073709551615u, 999999}, {"a", 1, 1}, {"koi", 2, 1}};
  auto read = parse_catch_log(catch_log_text(log), "catches");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, log);
}

TEST(CatchLogText, ReadingRoundsHalvesAwayFromZero) {
  auto read = parse_catch_log("quorl catches 1\ncatch koi 12.25 1\ncatch koi 0.05 2\n", "catches");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ((*read)[0].length, 123u);
  EXPECT_EQ((*read)[1].length, 1u);
}

TEST(AppendCatch, TheTwentyThousandAndFirstDropsTheOldest) {
  std::vector<CatchLogEntry> log;
  for (std::uint64_t i = 0; i < catch_log_max_entries; ++i) log.push_back({"koi", i, 100});
  append_catch(log, {"tuna", 99999, 50});
  ASSERT_EQ(log.size(), catch_log_max_entries);
  EXPECT_EQ(log.front().time, 1u);
  EXPECT_EQ(log.back(), (CatchLogEntry{"tuna", 99999, 50}));
}

// 20,000 entries of the longest keys and numbers come to more than the reader takes: the log keeps
// the newest entries that fit, so the file it writes is always one the next start can read.
TEST(AppendCatch, TheFileAlwaysFitsTheReader) {
  const CatchLogEntry widest{std::string(40, 'k'), 18446744073709551615u, 999999};
  std::vector<CatchLogEntry> log(catch_log_max_entries - 1, widest);
  append_catch(log, {std::string(40, 'k'), 5, 999999});
  const std::string text = catch_log_text(log);
  EXPECT_LE(text.size(), catch_log_max_bytes);
  EXPECT_GT(text.size() + 76, catch_log_max_bytes);  // one more line (76 bytes) would not fit
  EXPECT_EQ(catch_log_fit_start(log), 0u);            // what is held is what is written
  EXPECT_EQ(log.back().time, 5u);
  auto read = parse_catch_log(text, "catches");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, log);

  // A list that never went through append_catch is written from its newest entries that fit.
  std::vector<CatchLogEntry> grown(catch_log_max_entries, widest);
  grown.back().time = 5;
  EXPECT_EQ(catch_log_text(grown), text);
}

// An entry the reader would refuse is never written, nor kept: it would cost the whole log.
TEST(AppendCatch, OnlyWhatReadsBack) {
  std::vector<CatchLogEntry> log{{"koi", 1, 10}};
  for (const CatchLogEntry& refused : std::vector<CatchLogEntry>{
           {"koi", 2, 0}, {"koi", 3, 1000000}, {"Koi", 4, 10}, {std::string(41, 'k'), 5, 10}, {"", 6, 10}}) {
    append_catch(log, refused);
  }
  append_catch(log, {std::string(40, 'k'), 7, 999999});
  EXPECT_EQ(log, (std::vector<CatchLogEntry>{{"koi", 1, 10}, {std::string(40, 'k'), 7, 999999}}));
  const std::vector<CatchLogEntry> mixed{{"koi", 1, 10}, {"koi", 2, 0}, {"koi", 3, 4294967295u}};
  EXPECT_EQ(catch_log_text(mixed), "quorl catches 1\ncatch koi 1.0 1\n");
}

}  // namespace
}  // namespace kelvane

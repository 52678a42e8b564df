/*
 * Checks the prestige record, a small text file holding a count and a line for each finished run,
 * and the steps that build it. prestige_text writes one strict form, while parse_prestige accepts
 * looser spacing but refuses anything it cannot read with a message that starts with the name
 * given. prestige_run_counts sums up a collection as a run, and next_prestige appends that run and
 * raises the count. The count can exceed the number of runs kept, since old runs are dropped.
 */
#include "collection/prestige.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

// Gives the refusal's message, or a fixed word when the text was read, so that both outcomes
// compare as strings.
std::string refusal_of(std::string_view text) {
  auto read = parse_prestige(text, "prestige");
  return read ? "(read)" : read.error().message;
}

TEST(PrestigeFile, WritesAndReadsBack) {
  // The second run holds the largest 64-bit time and the largest 32-bit fish number. The count of
  // 7 with two runs shows that neither is derived from the other.
  const PrestigeRecord record{{{1792108800, 40, 2}, {18446744073709551615u, 4294967295u, 0}}, 7};
  EXPECT_EQ(prestige_text(record),
            "quorl prestige 1\ncount 7\nrun 1792108800 40 2\nrun 18446744073709551615 4294967295 0\n");
  auto read = parse_prestige(prestige_text(record), "prestige");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, record);
  EXPECT_EQ(prestige_text(PrestigeRecord{}), "quorl prestige 1\ncount 0\n");
}

TEST(PrestigeFile, TakesMoreThanItWrites) {
  // Accepted here are a byte order mark, no space before the version, blank lines, a plus sign, a
  // carriage return, and tabs or several spaces between fields.
  auto read = parse_prestige("\xEF\xBB\xBFquorl prestige1\n\n  \ncount   +3 \r\n\n run\t5  6 7\n", "prestige");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, (PrestigeRecord{{{5, 6, 7}}, 3}));
}

TEST(PrestigeFile, Refusals) {
  struct Case {
    std::string text, reason;
  };
  const std::vector<Case> cases{
      {"", "not a prestige record"},
      {"quorl prestig\n", "not a prestige record"},
      {"\xC3\n", "stream did not contain valid UTF-8"},
      {"quorl prestige 2\n", "version 2, and this Kelvane reads 1"},
      {"quorl prestige\ncount 1\n", "version , and this Kelvane reads 1"},
      {"quorl prestige +1\n", "version +1, and this Kelvane reads 1"},
      {"quorl prestige 1\n", "no count"},
      {"quorl prestige 1\n\n\ncount -1\n", "line 2: not `count N`"},
      {"quorl prestige 1\ncount 4294967296\n", "line 2: not `count N`"},
      {"quorl prestige 1\ncount\n", "line 2: not `count N`"},
      {"quorl prestige 1\ncounts 1\n", "line 2: not `count N`"},
      {"quorl prestige 1\ncount 1\nrun 1 2\n", "line 3: not `run ENDED FISH LEGENDS`"},
      {"quorl prestige 1\ncount 1\nrun 1 2 3 4\n", "line 3: not `run ENDED FISH LEGENDS`"},
      {"quorl prestige 1\ncount 1\n\nRUN 1 2 3\n", "line 4: not `run ENDED FISH LEGENDS`"},
      {"quorl prestige 1\ncount 1\nrun 1 4294967296 3\n", "line 3: not `run ENDED FISH LEGENDS`"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal_of(c.text), "prestige: " + c.reason) << c.text;
  // The count on the fourth line is read all the same.
  EXPECT_EQ(refusal_of("quorl prestige 1\n\n\ncount 9\n"), "(read)");
}

TEST(PrestigeFile, OnlyALaterVersionIsLaterVersion) {
  auto later = parse_prestige("quorl prestige 2\n", "prestige");
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().kind, RecordRefusal::Kind::LaterVersion);
  EXPECT_EQ(later.error().version, 2u);
  // Version 0, no version and a signed version are damage, so a caller can tell a newer file from
  // a broken one.
  for (std::string_view damaged : {"quorl prestige 0\n", "quorl prestige\n", "quorl prestige +1\n"})
    EXPECT_EQ(parse_prestige(damaged, "prestige").error().kind, RecordRefusal::Kind::Damaged) << damaged;
}

TEST(PrestigeFile, TheSizeCap) {
  std::string full = "quorl prestige 1\ncount 1\n";
  // Spaces fill the text to exactly the cap, and a last line of blanks is ignored, so size alone
  // decides between this text and the one a byte longer.
  full += std::string(prestige_max_bytes - full.size(), ' ');
  EXPECT_EQ(refusal_of(full), "(read)");
  EXPECT_EQ(refusal_of(full + " "), "prestige: over 65536 bytes");
}

TEST(PrestigeRun, CountsWildSpeciesCaught) {
  Collection c;
  c.caught = {{"tuna", 1, 3}, {"zazirav", 1, 1}};
  // Inside a test body plain Run would name the member function of testing::Test, hence the
  // qualified name. Tuna and zazirav are not in the wild pool and count for nothing.
  EXPECT_EQ(prestige_run_counts(c, builtin_wild_pool(), 99), (kelvane::Run{99, 0, 0}));
  c.caught.push_back({"whale-shark--alb", 1, 1});
  c.caught.push_back({"koi", 1, 2});
  c.caught.push_back({"koi--shn", 1, 2});
  // The albino counts for whale-shark, which is legendary, and koi with its shiny is one species:
  // 2 fish, 1 legend.
  EXPECT_EQ(prestige_run_counts(c, builtin_wild_pool(), 100), (kelvane::Run{100, 2, 1}));
}

TEST(PrestigeRun, FiveHundredRunsStayFiveHundred) {
  PrestigeRecord record;
  for (std::uint64_t i = 0; i < 500; ++i) record.runs.push_back({i, 1, 0});
  record.count = 612;
  // The oldest run, ended at 0, makes room for the new one, while the count still goes from 612 to
  // 613. With 499 runs, as tried below, nothing has to go.
  const PrestigeRecord next = next_prestige(record, {1000, 3, 1});
  EXPECT_EQ(next.count, 613u);
  ASSERT_EQ(next.runs.size(), 500u);
  EXPECT_EQ(next.runs.front().ended, 1u);
  EXPECT_EQ(next.runs.back(), (kelvane::Run{1000, 3, 1}));
  record.runs.pop_back();
  EXPECT_EQ(next_prestige(record, {1000, 3, 1}).runs.size(), 500u);
  EXPECT_EQ(next_prestige(PrestigeRecord{{}, max_collection_count}, {}).count, max_collection_count);
}

}  // namespace
}  // namespace kelvane

/*
 * Puts short literal texts through the baseline reader and checks the rows it yields, the lookup
 * over them, the error for a bad line and the layout of a printed row. The helpers reduce a read
 * to one string, so a single comparison shows both that it failed and which line it blamed.
 */
#include "record/perf_baselines.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Gives "read" on success, so a bad text that gets through fails the comparison instead of
// reaching for an absent error.
std::string error_of(std::string_view text) {
  auto read = read_perf_baselines(text);
  return read ? std::string("read") : read.error().message;
}

std::string line_error(int n) {
  return "assets/perf-baseline.txt line " + std::to_string(n) +
         ": want `<agents> <measure> <value>` under a `gpu <name>` line";
}

TEST(PerfBaselines, RowsCommentsAndSections) {
  auto rows = read_perf_baselines(
      "# heading\r\n"
      "\n"
      "gpu   Some GPU  # trailing\n"
      "+100 cpu_ms 0.451   # a row with a comment\n"
      "150\tnever_asked\t2\n"
      "gpu Other\n"
      "100 cpu_ms 9\n"
      "gpu Some GPU\n"
      "100 cpu_ms 7.5\n");
  ASSERT_TRUE(rows) << rows.error().message;
  ASSERT_EQ(rows->size(), 4u);
  EXPECT_EQ((*rows)[0].gpu, "Some GPU");
  EXPECT_EQ((*rows)[0].agents, 100u);
  EXPECT_EQ((*rows)[0].value, 0.451);
  EXPECT_EQ((*rows)[1].measure, "never_asked");
  // Two sections of one name act as one; the first matching row wins.
  const PerfBaseline* found = find_perf_baseline(*rows, "Some GPU", 100, "cpu_ms");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->value, 0.451);
  EXPECT_EQ(find_perf_baseline(*rows, "some gpu", 100, "cpu_ms"), nullptr);
  // Some GPU does have a row for 150 agents, but its measure is never_asked: all three keys must
  // match in one row.
  EXPECT_EQ(find_perf_baseline(*rows, "Some GPU", 150, "cpu_ms"), nullptr);
}

TEST(PerfBaselines, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  for (const Case c : {
           Case{"# no section yet\n100 cpu_ms 1\n", 2},
           Case{"gpu\n100 cpu_ms 1\n", 1},
           Case{"gpu A\n-100 cpu_ms 1\n", 2},
           Case{"gpu A\n1e2 cpu_ms 1\n", 2},
           Case{"gpu A\n+ cpu_ms 1\n", 2},
           Case{"gpu A\n18446744073709551616 cpu_ms 1\n", 2},
           Case{"gpu A\n100 cpu_ms\n", 2},
           Case{"gpu A\n\n100 cpu_ms 1 2\n", 3},
           Case{"gpu A\n100 cpu_ms fast\n", 2},
       }) {
    EXPECT_EQ(error_of(c.text), line_error(c.line)) << c.text;
  }
}

TEST(PerfBaselines, TheBuiltInFileReads) {
  auto rows = read_perf_baselines();
  ASSERT_TRUE(rows) << rows.error().message;
  const PerfBaseline* m4 = find_perf_baseline(*rows, "Apple M4 Pro", 150, "footprint_mb");
  ASSERT_NE(m4, nullptr);
  EXPECT_EQ(m4->value, 375.532);
  EXPECT_NE(find_perf_baseline(*rows, "llvmpipe (LLVM 15.0.6, 256 bits)", 100, "frame_ms"), nullptr);
}

TEST(PerfBaselines, RowLayout) { EXPECT_EQ(perf_row(100, "cpu_ms", 0.4514), "100  cpu_ms        0.451\n"); }

}  // namespace
}  // namespace kelvane

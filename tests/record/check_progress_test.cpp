/*
 * Feeds a progress line made-up times and a temporary file, so both of its ways of writing can be
 * compared byte for byte without waiting or a terminal. The flag given at construction picks
 * between spaced plain lines and one line redrawn in place. The progress does not close the file,
 * so each test reads it after the progress is gone and then closes it. The note about a busy
 * machine is checked apart from these.
 */
#include "record/check_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kelvane {
namespace {

using namespace std::chrono_literals;

// What the progress wrote, read back from its temporary file.
std::string written(std::FILE* file) {
  // A stream just written to must be flushed or repositioned before it is read.
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST(CheckProgress, AwayFromATerminalPlainLinesAFewSecondsApart) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const CheckProgress::Clock::time_point t0{};
  {
    // The wait counts from the last line written, not the last step: 9s is skipped because only 4s
    // have passed since the line at 5s. After clear, even a step at 60s writes nothing.
    CheckProgress progress(file, false);
    progress.step("kelvane: checking tuna (1 of 4)", t0);
    progress.step("kelvane: checking cod (2 of 4)", t0 + 4s);  // too soon after the last line
    progress.step("kelvane: checking eel (3 of 4)", t0 + 5s);
    progress.step("kelvane: checking ray (4 of 4)", t0 + 9s);
    progress.clear();
    progress.step("kelvane: after the end", t0 + 60s);
  }
  EXPECT_EQ(written(file), "kelvane: checking tuna (1 of 4)\nkelvane: checking eel (3 of 4)\n");
  std::fclose(file);
}

TEST(CheckProgress, AtATerminalEveryStepRedrawsTheLineAndTheEndClearsIt) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const CheckProgress::Clock::time_point t0{};
  {
    CheckProgress progress(file, true);
    progress.step("a", t0);
    progress.step("b", t0 + 1ms);
  }
  // Steps 1ms apart both show, and the last carriage return and erase come from the destructor, as
  // the test never calls clear.
  EXPECT_EQ(written(file), "\r\x1b[Ka\r\x1b[Kb\r\x1b[K");
  std::fclose(file);

  // Nothing shown, nothing to clear.
  std::FILE* quiet = std::tmpfile();
  { CheckProgress progress(quiet, true); }
  EXPECT_EQ(written(quiet), "");
  std::fclose(quiet);
}

// The note starts at a load of half the processors: 4.0 over 8 gets it, 3.99 does not. An unknown
// load or a count of zero processors gives none.
TEST(CheckProgress, BusyMachineNote) {
  struct Case {
    std::optional<double> load;
    unsigned processors;
    std::optional<std::string> note;
  };
  const Case cases[] = {
      {std::nullopt, 8, std::nullopt},
      {0.2, 8, std::nullopt},
      {3.99, 8, std::nullopt},
      {4.0, 8,
       "check-perf on a busy machine (a load average of 4.0 over 8 processors): its measures may miss baselines taken "
       "on an idle one for that alone"},
      {38.07, 8,
       "check-perf on a busy machine (a load average of 38.1 over 8 processors): its measures may miss baselines "
       "taken on an idle one for that alone"},
      {0.5, 1,
       "check-perf on a busy machine (a load average of 0.5 over 1 processor): its measures may miss baselines taken "
       "on an idle one for that alone"},
      {5.0, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(busy_machine_note(c.load, c.processors), c.note) << c.load.value_or(-1);
}

}  // namespace
}  // namespace kelvane

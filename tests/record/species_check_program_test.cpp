/*
 * Runs the program's species check from the command line and examines what a caller sees: the
 * report, the progress line, the exit code and the files left behind. One test checks a single
 * species in full with recording on, another joins the two output streams to see their order, and
 * the last gives a name that does not exist. The measures themselves are matched only by their
 * form; limits, frame counts and messages are matched by value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "program_runner.h"
#include "render/png_frame.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(SpeciesCheckProgram, ChecksOneLongSpeciesAndRecordsIt) {
  TempFolder home;
  const fs::path dir = home.path() / "new" / "check";
  const ProgramRun run = run_kelvane({"--check-species", "green-moray", "--record", dir.string()}, home.path());
  // The report is printed whole, and a fixture over its limit fails the run after it.
  EXPECT_TRUE(test::text_matches(run.out, std::string("species      fixture   flip%    new%    area  specks   limits flip/new/area\n"
                                                   "green-moray  yaw   ( +[0-9]+\\.[0-9]{2}){3} +[0-9]+\\.[0-9]   .+\n"
                                                   "green-moray  pitch .+\n"
                                                   "green-moray  tail  .+  0\\.90/1\\.15/15\\.5  (ok|OVER)\n"
                                                   "green-moray  turn  .+  1\\.05/2\\.75/16\\.0  (ok|OVER)\n")))
      << run.out;
  // Counts the failed fixtures from the printed verdicts, so the exit code and the summary can be
  // checked against the report itself. With two OVER rows, standard error must say "2 species
  // check(s)" and the exit code must be 1.
  std::size_t over = 0;
  for (std::size_t at = run.out.find("OVER"); at != std::string::npos; at = run.out.find("OVER", at + 1)) ++over;
  // Standard error is a file here: the progress is a plain line.
  const std::string progress = "kelvane: checking green-moray (1 of 1)\n";
  if (over == 0) {
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, progress);
  } else {
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, progress + fmt::format("kelvane: {} species check(s) over their limits "
                                              "(assets/species/checks.txt)\n",
                                              over));
  }
  for (const char* fixture : {"yaw", "pitch", "tail", "turn"}) {
    std::size_t frames = 0;
    // Counts whatever is in the fixture's folder, so a stray file would fail the test as surely as
    // a missing frame.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "green-moray" / fixture)) ++frames;
    EXPECT_EQ(frames, 120u) << fixture;
  }
  // With 120 frames numbered from 0, this is the last one.
  const std::string png = file_bytes(dir / "green-moray" / "turn" / "frame_119.png");
  auto picture = decode_desktop("frame_119.png", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  ASSERT_TRUE(picture) << picture.error().message;
  EXPECT_EQ(picture->width, 96u);
  EXPECT_EQ(picture->height, 96u);
  const std::string metrics = file_bytes(dir / "metrics.json");
  // The comma is optional because the last fixture has none. The pattern asks for four fixtures
  // but not for their order. Metrics keep one decimal more than the report: three, and two for
  // specks.
  EXPECT_TRUE(test::text_matches(metrics, std::string(R"re(\{"green-moray":\{("(yaw|pitch|tail|turn)":\{"flip":[0-9]+\.[0-9]{3},"new":[0-9]+\.[0-9]{3},"area":[0-9]+\.[0-9]{3},"specks":[0-9]+\.[0-9]{2}\},?){4}\}\})re")))
      << metrics;
}

TEST(SpeciesCheckProgram, ThroughAPipeItSaysItIsAtWorkBeforeTheReport) {
  TempFolder home;
  // Both streams arrive in `run.out`, which is what lets the next check see that the progress line
  // comes before the report.
  const ProgramRun run = run_kelvane_with_stdout(StdoutTo::PipeWithStderr, {"--check-species", "clownfish"}, home.path());
  // No carriage return or terminal control: plain lines that a log keeps.
  EXPECT_TRUE(run.out.starts_with("kelvane: checking clownfish (1 of 1)\nspecies      fixture")) << run.out;
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(SpeciesCheckProgram, AnUnknownNameListsTheSlugs) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--check-species", "Tuna"}, home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  // tuna plus 106 more slugs makes 107 names, with "all" offered last. The refused "Tuna" differs
  // from the first of them only in its capital.
  EXPECT_TRUE(test::text_matches(run.err, std::string("kelvane: --check-species Tuna: no such species \\(one of tuna, "
                                                   "([a-z0-9-]+, ){106}or all\\)\n")))
      << run.err;
  EXPECT_EQ(run.err.find("zazirav"), std::string::npos);
}

}  // namespace
}  // namespace kelvane

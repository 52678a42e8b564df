/*
 * Runs the whole program as a user would and judges it from outside: its exit code, its two output
 * streams and the files it leaves. Each test has a temporary home, builds its arguments with
 * small_run and then reads the recording folder back. Between them they cover a plain recording,
 * repeatability, refused folders, a recording without PNGs and a benchmark. Outputs that vary by
 * machine, such as the adapter's name and the timings, are matched by pattern, the rest by exact
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "program_runner.h"
#include "text_lines.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::lines_of;

// Small and short: CI draws these on llvmpipe.
std::vector<std::string> small_run(const fs::path& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--record", dir.string(), "--size", "320x240", "--dpr", "1", "--frames", "5",
                                "--warmup", "0.5", "--demo", "12"};
  // Extra flags go last because a repeated option takes its later value: a test that adds --frames
  // 90 gets 90 frames, not the 5 above.
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Sorted because a directory iterator gives its entries in no set order, and the tests compare
// whole lists.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// Each byte becomes unsigned before it is widened: where char is signed, a byte of 0x80 or more
// would otherwise spread ones over the higher bits. The width 320 is stored as 00 00 01 40, which
// gives 256 + 64. The caller must make sure that four bytes exist from `at`.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint8_t(bytes[at + 3]);
}

TEST(RecordProgram, WritesFramesAndFishLines) {
  TempFolder home;
  const fs::path dir = home.path() / "new" / "nested" / "rec";  // missing, with missing parents
  const ProgramRun run = run_kelvane(small_run(dir), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The first line says what draws it, the last what the run wrote and where; standard output stays empty.
  EXPECT_TRUE(test::text_matches(run.err, "kelvane: recording on .+ at 320x240\n"
                                           "kelvane: recorded 5 frames into " + dir.string() +
                                           " \\(PNG frames and fish.jsonl\\)\n"))
      << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(home.path() / ".local"));  // no data folder, no lock, no player's files
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"fish.jsonl", "frame_00000.png", "frame_00001.png",
                                                      "frame_00002.png", "frame_00003.png", "frame_00004.png"}));
  const std::string png = file_bytes(dir / "frame_00003.png");
  // The signature takes 8 bytes and the IHDR chunk 25: 4 of length, 4 of type, 13 of data and 4 of
  // checksum. Past 33 bytes, the fixed offsets below are all within the file. Width starts at 8 +
  // 4 + 4 = 16, with height four bytes later.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(big_endian(png, 16), 320u);
  EXPECT_EQ(big_endian(png, 20), 240u);
  EXPECT_EQ(png[24], 8);  // bits a channel
  EXPECT_EQ(png[25], 6);  // RGBA

  const std::vector<std::string> lines = lines_of(file_bytes(dir / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 5u);
  const std::string two = "-?[0-9]+\\.[0-9]{2}", four = "-?[0-9]+\\.[0-9]{4}";
  const std::string fish = "\\{\"key\":\"[^\"]+\",\"x\":" + two + ",\"y\":" + two + ",\"h\":" + four +
                           ",\"herder\":(true|false),\"palette\":[0-9]+,\"alpha\":" + two + ",\"yaw\":" + four +
                           ",\"pitch\":" + four + ",\"scale\":" + two + ",\"leaving\":(true|false)\\}";
  // The frame number and time are groups 1 and 2 because they open before any group inside the
  // fish pattern; a new group ahead of them would shift the numbers used below. At least one fish
  // is required on each line.
  const std::string line("\\{\"f\":([0-9]+),\"t\":(" + two + "),\"fish\":\\[" + fish + "(," + fish +
                        ")*\\],\"size\":\\[320,240\\]\\}");
  // Frame number over 30, to two decimals: frame 2 is 0.0667 and prints as 0.07, frame 4 is 0.1333
  // and prints as 0.13. Frame 0 is at 0.00 despite the half second of warm-up, which the times
  // leave out.
  const char* times[] = {"0.00", "0.03", "0.07", "0.10", "0.13"};
  for (std::size_t f = 0; f < lines.size(); ++f) {
    const auto m = test::whole_match(lines[f], line);
    ASSERT_TRUE(m) << lines[f].substr(0, 300);
    EXPECT_EQ((*m)[1], std::to_string(f));
    EXPECT_EQ((*m)[2], times[f]);
  }
}

TEST(RecordProgram, SameOptionsGiveTheSameBytes) {
  TempFolder home;
  const ProgramRun first = run_kelvane(small_run(home.path() / "a", {"--cursor"}), home.path());
  const ProgramRun second = run_kelvane(small_run(home.path() / "b", {"--cursor"}), home.path());
  ASSERT_EQ(first.exit_code, 0) << first.err;
  ASSERT_EQ(second.exit_code, 0) << second.err;
  const std::vector<std::string> names = names_in(home.path() / "a");
  // The loop below walks the first folder's names only, so a file that just the second run wrote
  // has to be caught here.
  ASSERT_EQ(names, names_in(home.path() / "b"));
  // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not two PNGs' worth
  // of raw bytes.
  for (const std::string& name : names)
    EXPECT_TRUE(file_bytes(home.path() / "a" / name) == file_bytes(home.path() / "b" / name)) << name;
  // The figure-of-eight cursor is written on every line.
  EXPECT_NE(file_bytes(home.path() / "a" / "fish.jsonl").find(",\"cursor\":["), std::string::npos);
}

TEST(RecordProgram, RefusesAFolderWithEntries) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  fs::create_directories(dir);
  write_file_bytes(dir / "notes.txt", "mine");
  const ProgramRun run = run_kelvane(small_run(dir), home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "kelvane: " + dir.string() + " is not empty: record into a new or empty directory\n");
  // The refusal must come before anything is written, leaving the user's own file as the sole
  // entry.
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"notes.txt"});
}

TEST(RecordProgram, RefusesAFileForAFolder) {
  TempFolder home;
  const fs::path file = home.path() / "rec";
  write_file_bytes(file, "");
  const ProgramRun run = run_kelvane(small_run(file), home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.err.starts_with("kelvane: " + file.string() + ": ")) << run.err;
}

TEST(RecordProgram, NoPngWritesOnlyTheLinesAndNoProgressIntoAFile) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane(small_run(dir, {"--no-png", "--frames", "90"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"fish.jsonl"});
  EXPECT_EQ(lines_of(file_bytes(dir / "fish.jsonl")).size(), 90u);
  // Standard error is a file here: the progress line is for a terminal only.
  EXPECT_TRUE(test::text_matches(run.err, "kelvane: recording on .+ at 320x240\n"
                                           "kelvane: recorded 90 frames into .+ \\(fish.jsonl, no PNG "
                                           "frames\\)\n"))
      << run.err;
}

TEST(RecordProgram, BenchPrintsItsSummaryAndWritesBenchJson) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane(small_run(dir, {"--bench", "--frames", "60"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // A benchmark has one line on standard error and no closing "recorded" line; its summary goes to
  // standard output, which a plain recording leaves empty.
  EXPECT_TRUE(test::text_matches(run.err, "kelvane: benchmarking on .+ at 320x240\n"));
  EXPECT_TRUE(run.out.starts_with("kelvane bench: 60 frames after 30 untimed, ")) << run.out;
  EXPECT_NE(run.out.find("pt at dpr 1 (320x240 px) on "), std::string::npos);
  // Each label is sought with the line break and indent before it, so it counts only at the start
  // of a row and not inside other text.
  for (const char* row : {"\n  ms          median       p95      mean\n", "\n  sim ", "\n  sprites ", "\n  draw ",
                          "\n  total ", "\n  cpu ", "\n  peak memory footprint "})
    EXPECT_NE(run.out.find(row), std::string::npos) << row;
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"bench.json"});
  const std::string json = file_bytes(dir / "bench.json");
  const std::string series = "\\{\"median\":[0-9]+\\.[0-9]{4},\"p95\":[0-9]+\\.[0-9]{4},\"mean\":[0-9]+\\.[0-9]{4}\\}";
  // Both gpu entries are optional in the pattern, so the test passes whether or not the machine
  // reports them. The other series must be there, in this order and with four decimals.
  EXPECT_TRUE(test::text_matches(
      json, std::string("\\{\"adapter\":\"[^\"]+\",\"size\":\\[320,240\\],\"dpr\":1,\"pixels\":\\[320,240\\],"
                       "\"frames\":60,\"warmup_frames\":30,\"fish_mean\":[0-9]+\\.[0-9],\"peak_footprint_mb\":[0-9]+\\.[0-9],"
                       "\"sim_ms\":" + series + ",\"sprites_ms\":" + series + ",\"draw_ms\":" + series +
                       ",\"total_ms\":" + series + ",\"cpu_ms\":" + series + "(,\"gpu_ms\":\\{\"mean\":[0-9.]+\\})?(,\"gpu_timestamps_ms\":" + series + ")?\\}\n")))
      << json;
}

}  // namespace
}  // namespace kelvane

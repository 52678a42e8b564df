// What the recording shows of Zazirav from its options: each of --guide 1, --guide 4, --offer, --hint
// and --update draws its own bubble where he swims; --guide finds him away and fails; the catch
// lab's note of a visitor that gets focus goes to standard error, with nothing written in the
// player's data folder; and the visitor cues run without the lab, marking a visitor not caught yet.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "program_runner.h"
#include "text_match.h"
#include "visitors/lab_idea_codes.h"
#include "visitors/lab_ideas.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> guide_args(const fs::path& dir, std::vector<std::string> more) {
  std::vector<std::string> args{"--record", dir.string(), "--size", "800x720", "--dpr", "1", "--demo", "0",
                                "--frames", "2", "--warmup", "0.5"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(GuideProgram, EachOfZaziravsWordsDrawsItsOwnBubble) {
  TempFolder home;
  const std::vector<std::vector<std::string>> words{
      {}, {"--guide", "1"}, {"--guide", "4"}, {"--offer"}, {"--hint"}, {"--update", "9.9.9"}};
  std::set<std::string> frames;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const fs::path dir = home.path() / ("rec" + std::to_string(i));
    const ProgramRun run = run_kelvane(guide_args(dir, words[i]), home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("nothing in this build yet"), std::string::npos) << run.err;
    frames.insert(file_bytes(dir / "frame_00001.png"));
  }
  EXPECT_EQ(frames.size(), words.size());
}

// Where Zazirav swims, --guide records his tour's page at every warm-up, the first frame of the
// recording included; while he is away it is refused at every warm-up, naming what brings him.
TEST(GuideProgram, GuideOpensWhereZaziravSwimsAndIsRefusedWhileHeIsAwayAtEveryWarmUp) {
  TempFolder home;
  auto record = [&](const std::string& name, const std::string& warmup, std::vector<std::string> more) {
    const fs::path dir = home.path() / name;
    std::vector<std::string> args{"--record", dir.string(), "--size", "800x720", "--dpr", "1",
                                  "--demo",   "0",          "--frames", "1",   "--warmup", warmup};
    args.insert(args.end(), more.begin(), more.end());
    const ProgramRun run = run_kelvane(args, home.path());
    return std::pair{run, file_bytes(dir / "frame_00000.png")};
  };
  for (const std::string warmup : {"0", "1"}) {
    const auto [plain_run, plain] = record("plain" + warmup, warmup, {});
    const auto [first_run, first] = record("first" + warmup, warmup, {"--guide", "1"});
    const auto [second_run, second] = record("second" + warmup, warmup, {"--guide", "2"});
    ASSERT_EQ(first_run.exit_code, 0) << "warm-up " << warmup << ": " << first_run.err;
    ASSERT_EQ(second_run.exit_code, 0) << second_run.err;
    EXPECT_NE(first, plain) << "warm-up " << warmup << ": no tour drawn";
    EXPECT_NE(first, second) << "warm-up " << warmup << ": the tour's pages draw alike";

    const auto [away, none] = record("away" + warmup, warmup, {"--zazirav-away", "--guide", "1"});
    EXPECT_EQ(away.exit_code, 1) << "warm-up " << warmup;
    EXPECT_NE(away.err.find("kelvane: --guide: Zazirav is away when the recording starts (leave out "
                            "--zazirav-away)\n"),
              std::string::npos)
        << away.err;
  }
}

TEST(GuideProgram, TheLabsNoteOfAVisitorGoesToTheTerminalAndNothingIntoTheDataFolder) {
  TempFolder home;
  TempFolder out;
  const ProgramRun run = run_kelvane({"--record", (out.path() / "rec").string(), "--size", "800x720", "--dpr", "1",
                                      "--frames", "90", "--no-png", "--catch-lab", "--lab", "shipped", "--visit",
                                      "clownfish", "--track", "visitor"},
                                     home.path(), {"KELVANE_PLAYTEST=1"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string note("kelvane lab: spot [0-9]+\\.[0-9]s preset shipped ideas " + lab_idea_codes(shipped_lab_ideas()) +
                        " species clownfish\n");
  EXPECT_EQ(test::every_match(run.err, note).size(), 1u) << run.err;
  EXPECT_FALSE(fs::exists(home.path() / ".local" / "share" / "kelvane" / "lab-spot.txt"));
  std::vector<std::string> written;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(home.path()))
    if (!e.path().filename().string().starts_with(".run-")) written.push_back(e.path().string());
  EXPECT_TRUE(written.empty()) << written.front();
}

TEST(GuideProgram, AVisitorNotCaughtYetIsMarkedNewWithoutTheLab) {
  TempFolder home;
  // frame pair[mark new][caught]: only the new mark tells a caught species from one not caught yet.
  std::array<std::array<std::string, 2>, 2> frames;
  for (int mark = 0; mark < 2; ++mark) {
    for (int caught = 0; caught < 2; ++caught) {
      const fs::path dir = home.path() / ("rec" + std::to_string(mark) + std::to_string(caught));
      std::vector<std::string> more{"--visit", "clownfish"};
      if (mark) more.push_back("--mark-new");
      if (caught) more.insert(more.end(), {"--caught", "clownfish"});
      const ProgramRun run = run_kelvane(guide_args(dir, more), home.path());
      ASSERT_EQ(run.exit_code, 0) << run.err;
      frames[mark][caught] = file_bytes(dir / "frame_00001.png");
    }
  }
  EXPECT_EQ(frames[0][0], frames[0][1]);
  EXPECT_NE(frames[1][0], frames[1][1]);
}

}  // namespace
}  // namespace kelvane

#include <gtest/gtest.h>

#include "program_runner.h"
#include "species/species_table.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// In test mode with a folder of its own, a headless run swims, announces its first visitor, saves
// the sighting, logs its performance while drawing, and SIGTERM ends it as closing would.
TEST(HeadlessProgram, AVisitorIsAnnouncedAndSavedAndThePerformanceLogRuns) {
  TempFolder home, state;
  const fs::path perf = home.path() / "perf.jsonl";
  // The default seed's first visitor comes about 21 s of world time in: within this warm-up.
  SignalPlan plan = signal_when("kelvane: visitor ");
  plan.file = perf;
  plan.file_has = "\n";
  const ProgramRun run = run_kelvane_until(plan,
                                           {"--headless", "--size", "640x480", "--warmup", "25"}, home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(),
                                            "KELVANE_PERF=" + perf.string()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The arrival line splits on its spaces: the time, the tier and the species' slug.
  const auto line = test::first_match(run.err, "kelvane: visitor (\\d+) (common|uncommon|rare|epic|legendary) ([^\\n]+)\\n");
  ASSERT_TRUE(line) << run.err;
  EXPECT_TRUE(find_species((*line)[3])) << (*line)[0];
  EXPECT_EQ(count_of(run.err, "kelvane: visitor "), 1u);
  EXPECT_NE(file_bytes(state.path() / "collection").find("\nseen "), std::string::npos);
  const std::string log = file_bytes(perf);
  EXPECT_NE(log.find("\"drawing\":true"), std::string::npos) << log;
  EXPECT_EQ(run.err.find("takes no lock"), std::string::npos);

  // Its session record: the header, the launch, the sighting, and one end line although the end of
  // the run is asked for twice.
  std::vector<fs::path> records;
  for (const auto& entry : fs::directory_iterator(state.path() / "sessions")) records.push_back(entry.path());
  ASSERT_EQ(records.size(), 1u);
  const std::string record = file_bytes(records[0]);
  EXPECT_TRUE(record.starts_with("{\"v\":")) << record;
  EXPECT_EQ(count_of(record, "\"k\":\"launch\""), 1u) << record;
  EXPECT_EQ(count_of(record, "\"k\":\"spawn\""), 1u) << record;
  EXPECT_EQ(count_of(record, "\"k\":\"end\""), 1u) << record;
  EXPECT_TRUE(record.ends_with("\"k\":\"end\",\"reason\":\"quit\"}\n")) << record;
}

// Without a folder of its own a headless run holds no lock, so it leaves the player's folder as it
// found it, a damaged collection included, and says so once; either stop signal ends it with 0.
TEST(HeadlessProgram, WithoutAFolderOfItsOwnItTouchesNothingAndStopsOnASignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    TempFolder home;
    const fs::path folder = home.path() / ".local/share/kelvane";
    fs::create_directories(folder);
    const std::string damaged = "quorl collection 2\ncaught koi 2\n\xff";
    write_file_bytes(folder / "collection", damaged);
    SignalPlan plan = signal_when("tank at launch", signal);
    plan.after = 1500ms;
    const ProgramRun run = run_kelvane_until(plan,
                                             {"--headless", "--size", "640x480", "--warmup", "0"}, home.path());
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::string said = "kelvane: --headless takes no lock, so this run saves nothing in " + folder.string() +
                             " (KELVANE_PLAYTEST=1 with KELVANE_STATE gives it a folder of its own)\n";
    EXPECT_TRUE(run.err.starts_with(said)) << run.err;
    EXPECT_EQ(count_of(run.err, "takes no lock"), 1u);
    EXPECT_EQ(file_bytes(folder / "collection"), damaged);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace kelvane

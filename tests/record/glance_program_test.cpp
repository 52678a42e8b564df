// The glance and the catch card in a recording: resting the tracking hand on a caught species' fish
// opens its glance, whose card flowing out hands the pointer to --dwell; --pop presses a landed
// catch's bubble.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_fields.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Each line of the text, which must be JSON.
std::vector<test::JsonFields> json_lines(const std::string& text) {
  std::vector<test::JsonFields> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.emplace_back(text.substr(at, end - at));
    EXPECT_TRUE(lines.back().at("")) << "not JSON: " << text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Whether the line's cursor is the array [x, y].
bool cursor_at(const test::JsonFields& line, double x, double y) {
  return line.size("/cursor") == 2 && line.keys("/cursor").empty() && line.number("/cursor/0") == x &&
         line.number("/cursor/1") == y;
}

const std::string never_rested = "--dwell never rested";

ProgramRun record(const TempFolder& home, const std::string& name, std::vector<std::string> more) {
  std::vector<std::string> args{"--record", (home.path() / name).string(), "--no-png"};
  args.insert(args.end(), more.begin(), more.end());
  return run_kelvane(args, home.path());
}

// The trout's key, as the first frame of the same school lists it.
std::string trout_key(const TempFolder& home) {
  const ProgramRun run = record(home, "keys", {"--caught", "trout", "--frames", "1"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::vector<test::JsonFields> lines = json_lines(file_bytes(home.path() / "keys" / "fish.jsonl"));
  for (std::size_t i = 0; i < lines.at(0).size("/fish"); ++i) {
    const std::string key = lines.at(0).text("/fish/" + std::to_string(i) + "/key").value();
    if (key.starts_with("trout/")) return key;
  }
  ADD_FAILURE() << "no trout swims";
  return {};
}

TEST(GlanceProgram, TheGlanceCardHandsThePointerToTheDwellPlace) {
  TempFolder home;
  const std::string key = trout_key(home);
  const ProgramRun run =
      record(home, "rec", {"--caught", "trout", "--track", key, "--dwell", "40,40", "--frames", "300"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find(never_rested), std::string::npos) << run.err;
  const std::vector<test::JsonFields> lines = json_lines(file_bytes(home.path() / "rec" / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 300u);
  EXPECT_FALSE(cursor_at(lines.front(), 40.0, 40.0)) << *lines.front().at("/cursor");  // the hand rides the trout first
  EXPECT_TRUE(cursor_at(lines.back(), 40.0, 40.0)) << lines.back().at("/cursor").value_or("no cursor");
}

TEST(GlanceProgram, ZaziravIsNeverGlancedSoTheDwellNeverRests) {
  TempFolder home;
  const ProgramRun run =
      record(home, "rec", {"--caught", "trout", "--track", "mascot/Zazirav", "--dwell", "40,40", "--frames", "300"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("kelvane: " + never_rested), std::string::npos) << run.err;
}

// The open panel covers the middle of the tank: the hand that rides a fish beneath it rests on the
// panel, not on the fish. Ridden in open water, the lab's practice fish is spotted (slow-motion focus
// took it) and the trout's glance flows out; under the panel, neither.
TEST(GlanceProgram, AFishUnderTheOpenPanelIsNeitherFocusedNorGlanced) {
  TempFolder home;
  const std::string key = trout_key(home);
  const std::string spotted = "kelvane lab: spot ";
  for (const bool panel : {false, true}) {
    std::vector<std::string> lab{"--size", "800x720", "--dpr", "1", "--frames", "90", "--catch-lab", "--lab", "shipped",
                                 "--visit", "clownfish", "--track", "visitor"};
    std::vector<std::string> glance{"--caught", "trout", "--track", key, "--dwell", "40,40", "--frames", "300"};
    if (panel) {
      lab.push_back("--panel");
      glance.push_back("--panel");
    }
    const std::string name = panel ? "under" : "open";
    std::vector<std::string> args{"--record", (home.path() / (name + "-lab")).string(), "--no-png"};
    args.insert(args.end(), lab.begin(), lab.end());
    const ProgramRun lab_run = run_kelvane(args, home.path(), {"KELVANE_PLAYTEST=1"});
    ASSERT_EQ(lab_run.exit_code, 0) << lab_run.err;
    EXPECT_EQ(lab_run.err.find(spotted) == std::string::npos, panel) << "panel " << panel << ": " << lab_run.err;
    const ProgramRun glance_run = record(home, name + "-glance", glance);
    ASSERT_EQ(glance_run.exit_code, 0) << glance_run.err;
    EXPECT_EQ(glance_run.err.find(never_rested) != std::string::npos, panel) << "panel " << panel << ": " << glance_run.err;
  }
}

TEST(GlanceProgram, PopPressesTheLandedCatchsBubble) {
  TempFolder home;
  const ProgramRun caught =
      record(home, "caught", {"--visit", "kingfish", "--catch", "--pop", "0.5", "--frames", "60"});
  ASSERT_EQ(caught.exit_code, 0) << caught.err;
  EXPECT_NE(caught.err.find("kelvane: --pop clicked the bubble at t="), std::string::npos) << caught.err;
  EXPECT_EQ(caught.err.find("--pop does nothing"), std::string::npos) << caught.err;
  const ProgramRun none = record(home, "none", {"--visit", "kingfish", "--pop", "0.5", "--frames", "60"});
  ASSERT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.err.find("--pop"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace kelvane

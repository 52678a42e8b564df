// record_panel run as a developer runs it: frame N's panel as JSON lines, the frame as a PNG, and
// the refusals kelvane would print.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

std::vector<std::string> small(std::vector<std::string> more) {
  std::vector<std::string> args{"--size", "800x720", "--dpr", "1", "--warmup", "0", "--frames", "20"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every line one of the seven draw kinds, in painter's order, then the hit regions; the open
// panel's power button among them.
TEST(RecordPanelProgram, PrintsTheDrawListThenTheHitRegions) {
  TempFolder home;
  const ProgramRun run = run_kelvane(small({"--frame", "9", "--panel"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string n = R"(-?\d+\.\d\d)";
  const std::string rect = "\\[" + n + "," + n + "," + n + "," + n + "\\]";
  const std::string text = R"("(?:[^"\\]|\\.)*")";
  const std::vector<std::regex> draw{
      std::regex(R"(\{"card":)" + rect + R"(,"form":-?\d+\})"),
      std::regex(R"(\{"control":)" + rect + R"(\})"),
      std::regex(R"(\{"box":)" + rect + R"(,"fill":)" + rect + R"(\})"),
      std::regex(R"(\{"text":)" + text + R"(,"x":)" + n + R"(,"y":)" + n + R"(,"rgba":)" + rect + R"(\})"),
      std::regex(R"(\{"ring":\[)" + n + "," + n + "," + n + R"(\]\})"),
      std::regex(R"(\{"sprite":)" + rect + R"(,"species":)" + text + R"(,"variant":\d+,"alpha":)" + n + R"(\})"),
      std::regex(R"(\{"sheet":)" + rect + R"(\})"),
  };
  const std::regex hit(R"(\{"hit":)" + rect + R"(,"action":)" + text + R"(\})");
  bool hits_begun = false;
  int draws = 0, hits = 0;
  for (const std::string& line : lines_of(run.out)) {
    if (std::regex_match(line, hit)) {
      hits_begun = true;
      ++hits;
      continue;
    }
    EXPECT_FALSE(hits_begun) << "a draw command after the hit regions: " << line;
    EXPECT_TRUE(std::ranges::any_of(draw, [&](const std::regex& r) { return std::regex_match(line, r); })) << line;
    ++draws;
  }
  EXPECT_GT(draws, 20);
  EXPECT_GT(hits, 5);
  EXPECT_NE(run.out.find(R"x(,"action":"Power(Quit)"})x"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"({"text":"Aquarium",)"), std::string::npos);
}

// The panel of frame N is the recording's: a --say note due at 1 s shows from frame 10 at 10 fps.
TEST(RecordPanelProgram, TheFrameIsTheRecordingsFrame) {
  TempFolder home;
  const std::vector<std::string> said{"--fps", "10", "--say", "Hello there@1"};
  std::vector<std::string> before = small(said), at = small(said);
  before.insert(before.end(), {"--frame", "9"});
  at.insert(at.end(), {"--frame", "10"});
  const ProgramRun early = run_kelvane(before, home.path());
  const ProgramRun due = run_kelvane(at, home.path());
  ASSERT_EQ(early.exit_code, 0) << early.err;
  ASSERT_EQ(due.exit_code, 0) << due.err;
  EXPECT_EQ(early.out.find(R"("text":"Hello there")"), std::string::npos);
  EXPECT_NE(due.out.find(R"("text":"Hello there")"), std::string::npos) << due.out;
}

// The frame drawn as the recording writes it; no recording folder is made.
TEST(RecordPanelProgram, PngDrawsTheFrame) {
  TempFolder home;
  const fs::path png = home.path() / "panel.png";
  const ProgramRun run =
      run_kelvane_in(home.path(), small({"--frame", "0", "--panel", "--png", png.string()}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(fs::exists(home.path() / "record_panel"));
  auto picture = load_desktop(png);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 800u);
  EXPECT_EQ(picture->height, 720u);
}

TEST(RecordPanelProgram, RefusalsAsKelvanePrintsThem) {
  TempFolder home;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"--panel"}, "kelvane: record_panel needs --frame N: the frame whose panel it prints\n"},
      {{"--frame", "0", "--record", (home.path() / "rec").string()},
       "kelvane: record_panel takes the --record options but DIR: it writes no folder\n"},
      {{"--frame", "0", "--collection-page", "dive"},
       "kelvane: --collection-page dive: no collection page is drawn alone yet\n"},
      {{"--frame", "x"}, "kelvane: --frame x: not a frame number\n"},
      {small({"--frame", "20"}), "kelvane: --frame 20: the recording has 20 frame(s), 0 to 19\n"},
      {{"--frame", "0", "--fps", "0"}, ""},  // kelvane's own refusal, whatever its words
      {small({"--frame", "0", "--select", "nobody/fish-0"}),
       "kelvane: --select nobody/fish-0: no such fish is swimming when the recording starts (fish.jsonl of a run "
       "without it lists the keys)\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_kelvane(c.args, home.path());
    EXPECT_EQ(run.exit_code, 1) << c.args.back();
    EXPECT_TRUE(run.out.empty()) << c.args.back();
    EXPECT_TRUE(run.err.starts_with("kelvane: ")) << run.err;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
  }
  EXPECT_FALSE(fs::exists(home.path() / "rec"));
}

}  // namespace
}  // namespace kelvane

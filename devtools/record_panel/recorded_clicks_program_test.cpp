// The controls record_panel finds, clicked in the game's own recordings (--click), and the glance
// cards read off the panels of recorded frames; apart from record_panel_program_test.cpp, whose
// unit was one of the slowest to compile with them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "json_fields.h"
#include "program_runner.h"
#include "record_panel_runs.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::has_text;
using test::lines_of;
using test::panel_texts;
using test::small;

// The middle of the first hit region carrying the action, as "X,Y".
std::optional<std::string> centre_of(const std::string& panel, const std::string& action) {
  for (const std::string& line : lines_of(panel)) {
    const test::JsonFields region(line);
    if (!region.at("/hit") || region.text("/action") != action) continue;
    const auto r = [&](int i) { return region.number("/hit/" + std::to_string(i)).value_or(0.0); };
    return std::to_string(int(r(0) + r(2) / 2)) + "," + std::to_string(int(r(1) + r(3) / 2));
  }
  return std::nullopt;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::string quit_left = "kelvane: --dwell or --click pressed Quit, which a recording leaves as it is\n";

// Quit, found where record_panel shows it, pressed by a recording's click: said and left as it is.
TEST(RecordedClicks, AClickOnQuitIsSaidAndLeftAsItIs) {
  TempFolder home;
  const ProgramRun panel = run_kelvane(small({"--frame", "9", "--panel"}), home.path());
  ASSERT_EQ(panel.exit_code, 0) << panel.err;
  const std::optional<std::string> quit = centre_of(panel.out, "Power(Quit)");
  ASSERT_TRUE(quit) << panel.out;
  std::vector<std::string> args = small({"--panel", "--no-png", "--click", *quit + "@0.3"});
  args.insert(args.begin(), {"--record", (home.path() / "rec").string()});
  const ProgramRun run = run_program(kelvane::test::helper_binary(), args, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(count_of(run.err, quit_left), 1u) << run.err;
  EXPECT_EQ(run.err.find("--click does nothing"), std::string::npos) << run.err;
}

// Two clicks at 1 s press on two frames one after the other. A click comes after the frame's step,
// whose clock reaches 1 s on frame 29 at 30 fps: frame 28 has pressed nothing, 29 once, 30 twice.
TEST(RecordedClicks, TwoClicksAtOneTimePressOnConsecutiveFrames) {
  TempFolder home;
  const ProgramRun panel = run_kelvane(small({"--frame", "9", "--panel"}), home.path());
  const std::optional<std::string> quit = centre_of(panel.out, "Power(Quit)");
  ASSERT_TRUE(quit) << panel.out;
  for (const auto& [frame, presses] : {std::pair{"28", 0u}, std::pair{"29", 1u}, std::pair{"30", 2u}}) {
    const ProgramRun run = run_kelvane({"--size", "800x720", "--dpr", "1", "--warmup", "0", "--frames", "40", "--panel",
                                        "--click", *quit + "@1", "--click", *quit + "@1", "--frame", frame},
                                       home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, quit_left), presses) << "frame " << frame << ": " << run.err;
  }
}

// The Appearance page's glass copy and paste, clicked in a recording: the copied line on standard
// error, then the pasted note, and nothing left undone; a paste with nothing copied says so.
TEST(RecordedClicks, GlassCopyThenPasteAndAPasteFirst) {
  TempFolder home;
  const std::vector<std::string> page{"--panel", "--tab", "settings/appearance", "--advanced", "--page", "2"};
  std::vector<std::string> found = small({"--frame", "9"});
  found.insert(found.end(), page.begin(), page.end());
  const ProgramRun panel = run_kelvane(found, home.path());
  ASSERT_EQ(panel.exit_code, 0) << panel.err;
  const std::optional<std::string> copy = centre_of(panel.out, "GlassCopy");
  const std::optional<std::string> paste = centre_of(panel.out, "GlassPaste");
  ASSERT_TRUE(copy && paste) << panel.out;

  std::vector<std::string> both = small({"--click", *copy + "@0.2", "--click", *paste + "@0.4"});
  both.insert(both.end(), page.begin(), page.end());
  std::vector<std::string> recorded = both;
  recorded.insert(recorded.begin(), {"--record", (home.path() / "rec").string(), "--no-png"});
  const ProgramRun run = run_program(kelvane::test::helper_binary(), recorded, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("kelvane: glass settings copied: kelvane-glass v1 liquid="), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("which a recording leaves as it is"), std::string::npos) << run.err;
  both.insert(both.end(), {"--frame", "8"});
  const std::vector<std::string> copied = panel_texts(run_kelvane(both, home.path()).out);
  EXPECT_TRUE(has_text(copied, "Glass settings copied"));
  both.back() = "14";
  const std::vector<std::string> pasted = panel_texts(run_kelvane(both, home.path()).out);
  EXPECT_TRUE(has_text(pasted, "Glass settings pasted"));
  EXPECT_FALSE(has_text(pasted, "Glass settings copied"));  // the later note replaced it

  std::vector<std::string> first = small({"--click", *paste + "@0.2", "--frame", "8"});
  first.insert(first.end(), page.begin(), page.end());
  const ProgramRun alone = run_kelvane(first, home.path());
  ASSERT_EQ(alone.exit_code, 0) << alone.err;
  EXPECT_TRUE(has_text(panel_texts(alone.out), "The clipboard has no text to paste.")) << alone.out;
}

// A click on the menu corner row moves the cog to the next corner, and the row says so.
TEST(RecordedClicks, TheMenuCornerRowMovesTheCog) {
  TempFolder home;
  const std::vector<std::string> page{"--panel", "--tab", "settings/window"};
  std::vector<std::string> found = small({"--frame", "3"});
  found.insert(found.end(), page.begin(), page.end());
  const ProgramRun panel = run_kelvane(found, home.path());
  ASSERT_EQ(panel.exit_code, 0) << panel.err;
  EXPECT_TRUE(has_text(panel_texts(panel.out), "bottom right ›"));
  const std::optional<std::string> corner = centre_of(panel.out, "CogCorner");
  ASSERT_TRUE(corner) << panel.out;
  std::vector<std::string> clicked = small({"--click", *corner + "@0.2", "--frame", "8"});
  clicked.insert(clicked.end(), page.begin(), page.end());
  const ProgramRun moved = run_kelvane(clicked, home.path());
  ASSERT_EQ(moved.exit_code, 0) << moved.err;
  const std::vector<std::string> texts = panel_texts(moved.out);
  EXPECT_TRUE(has_text(texts, "bottom left ›"));
  EXPECT_FALSE(has_text(texts, "bottom right ›"));
}

// --link sets the agent link's level on the Admin page and --client stands for an agent connected at
// it: the page names it as the pill over the tank does; without --client nobody is named.
TEST(RecordPanelProgram, TheAdminPageNamesTheRecordedClient) {
  TempFolder home;
  const std::vector<std::string> env{"KELVANE_ADMIN_PASSCODE=kelvane-dev-admin"};
  struct Case {
    std::vector<std::string> link;
    std::string said;
  };
  const std::vector<Case> cases{
      {{"--link", "watch", "--client", "claude"}, "claude is watching"},
      {{"--link", "admin", "--client", "claude"}, "claude is admin"},
      {{"--link", "watch"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = small({"--frame", "2", "--panel", "--admin", "--tab", "settings/admin"});
    args.insert(args.end(), c.link.begin(), c.link.end());
    const ProgramRun run = run_kelvane(args, home.path(), env);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> texts = panel_texts(run.out);
    EXPECT_TRUE(has_text(texts, "AGENT LINK")) << run.out;
    const bool named = std::ranges::any_of(texts, [](const std::string& t) { return t.starts_with("claude is"); });
    EXPECT_EQ(named, !c.said.empty()) << c.link.size();
    if (!c.said.empty()) {
      EXPECT_TRUE(has_text(texts, c.said)) << run.out;
    }
    EXPECT_EQ(run.err.find("nothing in this build"), std::string::npos) << run.err;
  }
}

// The tank's three switches, clicked on their settings page before the panel is closed, change what
// the tank shows at frame 80 of 141, while the pointer holds an uncaught trout (rare, five tries) in
// slow motion (the tracking hand's timing follows --frames): the "new" tag over it ("show new
// fish"), the tries pill naming its rarity and the tries left ("tries left"), and the pill naming
// the connected agent ("show agent pill").
TEST(RecordedClicks, TheTanksSwitchesChangeWhatTheTankShows) {
  TempFolder home;
  const std::vector<std::string> env{"KELVANE_ADMIN_PASSCODE=kelvane-dev-admin"};
  const std::vector<std::string> scene{"--size",  "800x720", "--dpr",    "1",       "--warmup", "0",
                                       "--frames", "141",    "--visit",  "trout",   "--track",  "visitor",
                                       "--mark-new", "--admin", "--link", "watch", "--client", "claude"};
  const test::TextPattern tries_rest(" · \\d+ (try|tries) left");
  struct Shown {
    bool tag, tries, agent;
  };
  const auto shown = [&](const std::string& panel) {
    const std::vector<std::string> texts = panel_texts(panel);
    return Shown{has_text(texts, "new"),
                 std::ranges::any_of(texts, [&](const std::string& t) { return tries_rest.matches(t); }),
                 has_text(texts, "claude is watching")};
  };
  struct Case {
    std::string page, toggle;
    Shown after;
  };
  const std::vector<Case> cases{
      {"settings/catching", "", {true, true, true}},
      {"settings/catching", "Switch(TriesLeft)", {true, false, true}},
      {"settings/catching", "Switch(MarkNew)", {false, true, true}},
      {"settings/admin", "Switch(AgentPill)", {true, true, false}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> page = scene;
    page.insert(page.end(), {"--panel", "--tab", c.page});
    std::vector<std::string> found = page;
    found.insert(found.end(), {"--frame", "0"});
    const ProgramRun panel = run_kelvane(found, home.path(), env);
    ASSERT_EQ(panel.exit_code, 0) << panel.err;
    const std::optional<std::string> close = centre_of(panel.out, "MenuClose");
    ASSERT_TRUE(close) << panel.out;
    std::vector<std::string> clicked = page;
    if (!c.toggle.empty()) {
      const std::optional<std::string> toggle = centre_of(panel.out, c.toggle);
      ASSERT_TRUE(toggle) << c.toggle << ": " << panel.out;
      clicked.insert(clicked.end(), {"--click", *toggle + "@0.2"});
    }
    clicked.insert(clicked.end(), {"--click", *close + "@0.4", "--frame", "80"});
    const ProgramRun run = run_kelvane(clicked, home.path(), env);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const Shown s = shown(run.out);
    EXPECT_EQ(s.tag, c.after.tag) << c.toggle;
    EXPECT_EQ(s.tries, c.after.tries) << c.toggle;
    EXPECT_EQ(s.agent, c.after.agent) << c.toggle;
    EXPECT_EQ(run.err.find("which a recording leaves as it is"), std::string::npos) << run.err;
  }
}

// The --dwell pointer resting on a control presses it as a rest in the window does, once.
TEST(RecordedClicks, ADwellRestPressesWhatItRestsOn) {
  TempFolder home;
  const std::vector<std::string> page{"--panel", "--tab", "settings/appearance"};
  std::vector<std::string> found = small({"--frame", "0"});
  found.insert(found.end(), page.begin(), page.end());
  const ProgramRun panel = run_kelvane(found, home.path());
  const std::optional<std::string> next = centre_of(panel.out, "Palette(Next)");
  ASSERT_TRUE(next) << panel.out;
  std::vector<std::string> recorded{"--record", (home.path() / "rec").string(), "--no-png", "--size", "800x720",
                                    "--dpr", "1", "--warmup", "0", "--frames", "90", "--dwell", *next};
  recorded.insert(recorded.end(), page.begin(), page.end());
  const ProgramRun run = run_program(kelvane::test::helper_binary(), recorded, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(count_of(run.err, "kelvane: --dwell or --click pressed Palette(Next), which a recording leaves as it is\n"),
            1u)
      << run.err;
}

// A rest on a dive cell not caught yet presses nothing: long past the rest that presses a control,
// the filter sheet still stands beside the chart, and the chart is still cut at the page's bottom
// (the panel ends 16 points above the window's).
TEST(RecordedClicks, ARestOnADiveCellNotCaughtKeepsTheSheetAndTheClip) {
  TempFolder home;
  const std::vector<std::string> page{"--size",  "1100x720",   "--dpr",           "1",      "--warmup", "0",
                                      "--panel", "--tab",      "collection/dive", "--stock"};
  std::vector<std::string> found = page;
  found.insert(found.end(), {"--frames", "3", "--frame", "2"});
  const ProgramRun shown = run_kelvane(found, home.path());
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  std::optional<std::string> cell;
  for (const std::string& line : lines_of(shown.out)) {
    const test::JsonFields text(line);
    if (text.text("/text") != "not seen yet") continue;
    cell = std::to_string(int(text.number("/x").value_or(0) + 10)) + "," +
           std::to_string(int(text.number("/y").value_or(0) + 8));
    break;
  }
  ASSERT_TRUE(cell) << "no cell not caught in view: " << shown.out;
  std::vector<std::string> rested = page;
  rested.insert(rested.end(), {"--frames", "80", "--frame", "75", "--dwell", *cell});
  const ProgramRun run = run_kelvane(rested, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("pressed"), std::string::npos) << run.err;
  EXPECT_TRUE(has_text(panel_texts(run.out), "RARITY")) << "the filter sheet went";
  EXPECT_TRUE(has_text(panel_texts(run.out), "not seen yet")) << "the chart went";
  for (const std::string& line : lines_of(run.out)) {
    const test::JsonFields text(line);
    if (text.text("/text")) {
      EXPECT_LE(text.number("/y").value_or(0) + 24.0, 704.0) << "drawn past the panel: " << line;
    }
  }
}

// The trout's glance card, ten frames after it flowed out (when the --dwell place took the pointer
// over in fish.jsonl): its name, length and the words of its swimming.
TEST(RecordedGlance, TheTroutsCardTenFramesAfterItFlowsOut) {
  TempFolder home;
  const std::vector<std::string> scene{"--caught", "trout", "--track", "trout/fish-0", "--dwell", "40,40",
                                       "--frames", "300"};
  std::vector<std::string> recorded = scene;
  recorded.insert(recorded.begin(), {"--record", (home.path() / "rec").string(), "--no-png"});
  const ProgramRun run = run_program(kelvane::test::helper_binary(), recorded, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = lines_of(file_bytes(home.path() / "rec" / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 300u);
  std::optional<std::size_t> out;
  for (std::size_t f = 0; f < lines.size() && !out; ++f) {
    const test::JsonFields line(lines[f]);
    if (line.size("/cursor") == 2 && line.number("/cursor/0") == 40.0 && line.number("/cursor/1") == 40.0) out = f;
  }
  ASSERT_TRUE(out) << "the card never flowed out";
  std::vector<std::string> at = scene;
  at.insert(at.end(), {"--frame", std::to_string(*out + 10)});
  const ProgramRun panel = run_kelvane(at, home.path());
  ASSERT_EQ(panel.exit_code, 0) << panel.err;
  const std::vector<std::string> texts = panel_texts(panel.out);
  for (const std::string text : {"Rainbow Trout", "60 cm", "fast", "bold"}) EXPECT_TRUE(has_text(texts, text)) << text;
}

// The trout's glance card is open at frame 240 while the pointer rides the trout; a click off the
// card at 7 s (the water in the top left corner) starts its closing, so by then it takes no press.
TEST(RecordedGlance, AClickOffTheCardStartsItsClosing) {
  TempFolder home;
  const std::vector<std::string> scene{"--caught", "trout",   "--track", "trout/fish-0", "--frames", "300",
                                       "--size",   "800x720", "--dpr",   "1",            "--frame",  "240"};
  const auto glance_region = [&](std::vector<std::string> more) {
    std::vector<std::string> args = scene;
    args.insert(args.end(), more.begin(), more.end());
    const ProgramRun run = run_kelvane(args, home.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out.find("\"action\":\"Glance(") != std::string::npos;
  };
  EXPECT_TRUE(glance_region({}));
  EXPECT_FALSE(glance_region({"--click", "40,40@7"}));
}

// Held on Zazirav until he freezes (the tracking pointer rides him), the pointer opens his tour.
TEST(RecordedGuide, HoldingThePointerOnZaziravUntilHeFreezesOpensHisTour) {
  TempFolder home;
  const ProgramRun run = run_kelvane(
      {"--track", "mascot/Zazirav", "--frames", "300", "--frame", "299", "--size", "800x720", "--dpr", "1"}, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> texts = panel_texts(run.out);
  EXPECT_TRUE(has_text(texts, "YOUR AQUARIUM"));
  EXPECT_TRUE(has_text(texts, "1 of 4"));
}

// The kingfish's catch card at frame 45 names the catch, its rarity, that it is new, a length and a
// weight; once the bubble has gone and the card faded, none of them shows.
TEST(RecordedGlance, TheCatchCardShowsThenGoes) {
  TempFolder home;
  const std::vector<std::string> scene{"--visit", "kingfish", "--catch", "--frames", "201", "--frame"};
  std::vector<std::string> at = scene, later = scene;
  at.push_back("45");
  later.push_back("200");
  const ProgramRun shown = run_kelvane(at, home.path());
  const ProgramRun gone = run_kelvane(later, home.path());
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  ASSERT_EQ(gone.exit_code, 0) << gone.err;
  const std::vector<std::string> card = panel_texts(shown.out), after = panel_texts(gone.out);
  const test::TextPattern length(R"(\d+\.\d)"), weight(R"(\d+(\.\d)? k?g)");
  for (const std::string text : {"Yellowtail Kingfish", "New fish", "Common"}) {
    EXPECT_TRUE(has_text(card, text)) << text;
    EXPECT_FALSE(has_text(after, text)) << text;
  }
  const auto any = [](const std::vector<std::string>& texts, const test::TextPattern& r) {
    return std::ranges::any_of(texts, [&](const std::string& t) { return r.matches(t); });
  };
  EXPECT_TRUE(any(card, length) && has_text(card, "cm"));
  EXPECT_TRUE(any(card, weight));
  EXPECT_FALSE(any(after, length) || any(after, weight));
}

}  // namespace
}  // namespace kelvane

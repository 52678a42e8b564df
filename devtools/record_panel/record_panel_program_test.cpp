// record_panel run as a developer runs it: frame N's panel as JSON lines, the frame as a PNG, and
// the refusals kelvane would print. The controls it finds are clicked in the game's own recordings
// in recorded_clicks_program_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "json_fields.h"
#include "program_runner.h"
#include "record_panel_runs.h"
#include "render/png_frame.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::has_text;
using test::lines_of;
using test::panel_texts;
using test::small;

// Every line one of the seven draw kinds, in painter's order, then the hit regions; the open
// panel's power button among them.
TEST(RecordPanelProgram, PrintsTheDrawListThenTheHitRegions) {
  TempFolder home;
  const ProgramRun run = run_kelvane(small({"--frame", "9", "--panel"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string n = R"(-?\d+\.\d\d)";
  const std::string rect = "\\[" + n + "," + n + "," + n + "," + n + "\\]";
  const std::string text = R"("(?:[^"\\]|\\.)*")";
  const std::vector<test::TextPattern> draw{
      test::TextPattern(R"(\{"card":)" + rect + R"(,"form":-?\d+\})"),
      test::TextPattern(R"(\{"control":)" + rect + R"(\})"),
      test::TextPattern(R"(\{"box":)" + rect + R"(,"fill":)" + rect + R"(\})"),
      test::TextPattern(R"(\{"text":)" + text + R"(,"x":)" + n + R"(,"y":)" + n + R"(,"rgba":)" + rect + R"(\})"),
      test::TextPattern(R"(\{"ring":\[)" + n + "," + n + "," + n + R"(\]\})"),
      test::TextPattern(R"(\{"sprite":)" + rect + R"(,"species":)" + text + R"(,"variant":\d+,"alpha":)" + n + R"(\})"),
      test::TextPattern(R"(\{"sheet":)" + rect + R"(\})"),
  };
  const test::TextPattern hit(R"(\{"hit":)" + rect + R"(,"action":)" + text + R"(\})");
  bool hits_begun = false;
  int draws = 0, hits = 0;
  for (const std::string& line : lines_of(run.out)) {
    if (hit.matches(line)) {
      hits_begun = true;
      ++hits;
      continue;
    }
    EXPECT_FALSE(hits_begun) << "a draw command after the hit regions: " << line;
    EXPECT_TRUE(std::ranges::any_of(draw, [&](const test::TextPattern& r) { return r.matches(line); })) << line;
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

std::vector<std::string> texts_in(const std::string& out) {
  std::vector<std::string> texts;
  const test::TextPattern text(R"x(^\{"text":"((?:[^"\\]|\\.)*)",)x");
  for (const std::string& line : lines_of(out))
    if (const auto m = text.first(line)) texts.push_back((*m)[1]);
  return texts;
}

std::vector<std::string> card_args(std::vector<std::string> more) {
  std::vector<std::string> args{"--frame",   "2",     "--collection-page", "card", "--caught", "clownfish",
                                "--card",    "clownfish", "--size",       "1280x1100", "--dpr", "1"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The fish card drawn alone: the caught clownfish's names, counts, sections and facts.
TEST(RecordPanelProgram, CardPageShowsTheCard) {
  TempFolder home;
  const ProgramRun run = run_kelvane(card_args({}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> texts = texts_in(run.out);
  for (const char* want : {"orange clownfish", "Amphiprion percula", "first 16 Oct 2026 · 1 caught · 1 seen", "owned",
                           "PATTERNS", "SIZES", "no length logged", "Least concern"}) {
    EXPECT_NE(std::ranges::find(texts, want), texts.end()) << want << "\n" << run.out;
  }
  EXPECT_NE(run.out.find(R"("action":"CardClose"})"), std::string::npos);
}

// --pattern chooses the albino: the plain pattern card's fish dims to half, the albino's stays whole.
TEST(RecordPanelProgram, CardPageDimsThePatternsNotChosen) {
  TempFolder home;
  const ProgramRun run = run_kelvane(card_args({"--variant", "albino", "--pattern", "albino"}), home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const test::TextPattern card_fish(R"x(\{"sprite":\[[\d.]+,[\d.]+,36\.00,36\.00\],"species":"clownfish","variant":(\d),"alpha":([\d.]+)\})x");
  std::vector<std::pair<std::string, std::string>> fish;
  for (const std::string& line : lines_of(run.out)) {
    if (const auto m = card_fish.whole(line)) fish.emplace_back((*m)[1], (*m)[2]);
  }
  EXPECT_EQ(fish, (std::vector<std::pair<std::string, std::string>>{{"0", "0.50"}, {"1", "1.00"}})) << run.out;
}

TEST(RecordPanelProgram, SetsPageShowsProgress) {
  TempFolder home;
  const ProgramRun all = run_kelvane(small({"--frame", "2", "--collection-page", "sets", "--caught", "all"}), home.path());
  ASSERT_EQ(all.exit_code, 0) << all.err;
  const std::vector<std::string> done = texts_in(all.out);
  EXPECT_NE(std::ranges::find(done, "Finish a set: 1 worm, of any kind."), done.end());
  EXPECT_NE(std::ranges::find(done, "done 16 Oct 2026"), done.end()) << all.out;
  const ProgramRun none = run_kelvane(small({"--frame", "2", "--collection-page", "sets"}), home.path());
  ASSERT_EQ(none.exit_code, 0) << none.err;
  const std::vector<std::string> texts = texts_in(none.out);
  const test::TextPattern progress(R"(\d+ of \d+ caught)");
  EXPECT_GE(std::ranges::count_if(texts, [&](const std::string& t) { return progress.matches(t); }), 2);
  EXPECT_EQ(std::ranges::count_if(texts, [](const std::string& t) { return t.starts_with("done "); }), 0);
}

// 12 caught (9 not rare, 3 rare), 5 of them left out (2 of them rare): the summary's caption lines
// joined count them, and --pick-filter narrows them.
TEST(RecordPanelProgram, PickerPageCountsTheShownSpecies) {
  TempFolder home;
  const std::vector<std::string> base{
      "--frame", "2", "--collection-page", "picker", "--size", "1280x900", "--dpr", "1", "--warmup", "0",
      "--frames", "4", "--caught",
      "kingfish,blue-tang,blue-gold-fusilier,sergeant-major,clownfish,threadfin-butterflyfish,lionfish,"
      "moorish-idol,mahi-mahi,trout,ocean-sunfish,leafy-sea-dragon",
      "--hidden", "clownfish,lionfish,mahi-mahi,ocean-sunfish,leafy-sea-dragon"};
  const auto summary = [](const std::vector<std::string>& texts) {
    std::string joined;
    for (auto at = std::ranges::find_if(texts, [](const std::string& t) { return t.starts_with("Showing "); });
         at != texts.end() && *at != "Add all"; ++at)
      joined += (joined.empty() ? "" : " ") + *at;
    return joined;
  };
  const ProgramRun all = run_kelvane(base, home.path());
  ASSERT_EQ(all.exit_code, 0) << all.err;
  const std::vector<std::string> texts = texts_in(all.out);
  EXPECT_EQ(summary(texts), "Showing 12 of 12, 7 in, 5 left out");
  for (std::string_view want : {"FIND", "CHANGE MANY", "Add all", "Remove all"})
    EXPECT_NE(std::ranges::find(texts, want), texts.end()) << want;

  std::vector<std::string> rare = base;
  rare.insert(rare.end(), {"--pick-filter", "rare"});
  const ProgramRun filtered = run_kelvane(rare, home.path());
  ASSERT_EQ(filtered.exit_code, 0) << filtered.err;
  EXPECT_EQ(summary(texts_in(filtered.out)), "Showing 3 of 12, 1 in, 2 left out");
}

// --edit opens a saved school in the picker: every owned species is listed, the pack's own
// (tuna, snapper, mackerel, in no wild pool) as common, and the school's count row follows; past
// the saved schools it warns and the Aquarium's picker shows.
TEST(RecordPanelProgram, PickerPageEditsASavedSchool) {
  TempFolder home;
  const std::vector<std::string> base{"--frame", "2", "--collection-page", "picker", "--size", "1280x900", "--dpr",
                                      "1", "--warmup", "0", "--frames", "4", "--caught", "clownfish,trout",
                                      "--saved", "Reef|clownfish:3,tuna:2"};
  const auto summary = [](const std::vector<std::string>& texts) {
    std::string joined;
    for (auto at = std::ranges::find_if(texts, [](const std::string& t) { return t.starts_with("Showing "); });
         at != texts.end() && *at != "Add all"; ++at)
      joined += (joined.empty() ? "" : " ") + *at;
    return joined;
  };
  struct Case {
    std::vector<std::string> more;
    std::string summary;
    bool school;
    std::string err;
  };
  const std::vector<Case> cases{
      {{}, "Showing 2 of 2, 2 in, 0 left out", false, ""},
      {{"--edit", "1"}, "Showing 5 of 5, 2 in, 3 left out", true, ""},
      {{"--edit", "1", "--pick-filter", "common"}, "Showing 4 of 5, 2 in, 2 left out", true, ""},
      // past the saved schools it only warns, and no school is open
      {{"--edit", "3"}, "Showing 2 of 2, 2 in, 0 left out", false,
       "kelvane: --edit 3: only 1 saved school(s) (--saved)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.more.begin(), c.more.end());
    const ProgramRun run = run_kelvane(args, home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, c.err);
    const std::vector<std::string> texts = texts_in(run.out);
    EXPECT_EQ(summary(texts), c.summary);
    for (std::string_view school_only : {"in the school", "Set all shown to", "Apply"})
      EXPECT_EQ(std::ranges::find(texts, school_only) != texts.end(), c.school) << school_only;
    EXPECT_EQ(std::ranges::find(texts, "in the Aquarium") != texts.end(), !c.school);
  }
}

TEST(RecordPanelProgram, SchoolsPageShowsTheSavedSchools) {
  TempFolder home;
  const ProgramRun run = run_kelvane(small({"--frame", "2", "--collection-page", "schools", "--caught", "clownfish,blue-tang",
                                            "--saved", "Reef|clownfish:3,blue-tang:2", "--saved",
                                            "Mixed|clownfish:1,trout:2"}),
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  const std::vector<std::string> texts = texts_in(run.out);
  for (std::string_view want : {"New school", "Reef", "Mixed", "5 fish", "1/2 caught", "edit", "delete"})
    EXPECT_NE(std::ranges::find(texts, want), texts.end()) << want;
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
      {{"--frame", "0", "--collection-page", "grid"}, "kelvane: --collection-page grid: not a collection page (dive, card, sets, picker, schools)\n"},
      {small({"--frame", "0", "--collection-page", "card", "--caught", "clownfish"}),
       "kelvane: --collection-page card shows --card's species: give --card SLUG too\n"},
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

ProgramRun dive_page(std::vector<std::string> more, const fs::path& home) {
  std::vector<std::string> args{"--frame", "2", "--collection-page", "dive", "--size", "1280x1200", "--dpr", "1",
                                "--warmup", "0", "--frames", "3"};
  args.insert(args.end(), more.begin(), more.end());
  return run_kelvane(args, home);
}

// The dive page drawn alone: the filter sheet beside the chart, its counts over the whole wild pool.
TEST(RecordPanelProgram, DivePageWithEverythingCaught) {
  TempFolder home;
  const ProgramRun run = dive_page({"--caught", "all"}, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");  // the options the page reads are not said to do nothing
  const std::vector<std::string> texts = panel_texts(run.out);
  for (std::string_view t : {"RARITY", "DEPTH", "SHOW", "SORT", "31/31", "44/44", "15/15", "8/8", "6/6", "by zone, top down",
                             "surface", "shallows", "sea mullet"})
    EXPECT_TRUE(has_text(texts, t)) << t;
  // The six depth rows follow "DEPTH", each name then its count.
  const auto depth = std::ranges::find(texts, "DEPTH");
  ASSERT_NE(depth, texts.end());
  const std::vector<std::string> names{"surface", "shallows", "reef", "open ocean", "the deep", "legendary"};
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& count = *(depth + 1 + 2 * static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(*(depth + 2 + 2 * static_cast<std::ptrdiff_t>(i)), names[i]);
    const std::size_t slash = count.find('/');
    ASSERT_NE(slash, std::string::npos) << count;
    EXPECT_EQ(count.substr(0, slash), count.substr(slash + 1)) << "all caught";
    total += std::stoull(count.substr(slash + 1));
  }
  EXPECT_EQ(total, 104u);
  EXPECT_NE(run.out.find(R"x("action":"Sort(Back)")x"), std::string::npos);
  EXPECT_NE(run.out.find(R"x("action":"Tile()x"), std::string::npos) << "caught cells in view press";
}

// The menu's own Dive tab: from a 640-point content column the filter sheet stands in the side pane
// and answers presses; a narrower panel gives the chart the whole width and has no sheet.
TEST(RecordPanelProgram, TheDiveTabHasItsFilterSheetWhenWide) {
  TempFolder home;
  for (const bool wide : {true, false}) {
    const ProgramRun run = run_kelvane({"--frame", "2", "--panel", "--tab", "collection", "--stock", "--size",
                                        wide ? "1400x900" : "800x720", "--dpr", "1", "--warmup", "0", "--frames", "3"},
                                       home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> texts = panel_texts(run.out);
    EXPECT_EQ(has_text(texts, "RARITY"), wide);
    EXPECT_EQ(has_text(texts, "14/31"), wide) << "the common tier's count";
    for (std::string_view action : {R"x("action":"DiveSearch")x", R"x("action":"AllTiers")x", R"x("action":"Tier()x"})
      EXPECT_EQ(run.out.find(action) != std::string::npos, wide) << action;
    EXPECT_NE(run.out.find(R"x("action":"Tile()x"), std::string::npos) << "the chart beside it";
  }
  // The sheet is taller than the pane: --side-scroll brings its sort stepper into view.
  const auto sorted_shown = [&](const char* scroll) {
    const ProgramRun run = run_kelvane({"--frame", "2", "--panel", "--tab", "collection", "--stock", "--size", "1400x900",
                                        "--dpr", "1", "--warmup", "0", "--frames", "3", "--side-scroll", scroll},
                                       home.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return has_text(panel_texts(run.out), "SORT");
  };
  EXPECT_FALSE(sorted_shown("0"));
  EXPECT_TRUE(sorted_shown("200"));
}

// The first run's 1024 x 576 window is too short for the side list: the menu's tabs, in two rows,
// head every page. The Collection still shows its summary, on its own tab row, and the top of every
// settings category shows three setting rows or more under its title, headline and search field
// (rows: the tops of the regions of a row's controls and help, whole in view below the search).
TEST(RecordPanelProgram, TheFirstRunsWindowShowsTheSummaryAndThreeSettingRowsACategory) {
  TempFolder home;
  const auto panel = [&](const std::string& tab, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--size", "1024x576", "--dpr", "1", "--warmup", "0", "--frames", "3",
                                  "--frame", "2", "--panel", "--tab", tab};
    args.insert(args.end(), more.begin(), more.end());
    ProgramRun run = run_kelvane(args, home.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
  };
  const std::vector<std::string> collection = panel_texts(panel("collection/dive", {"--stock"}));
  EXPECT_TRUE(has_text(collection, "449 fish owned"));
  EXPECT_TRUE(has_text(collection, "54 of 104 species caught"));

  for (const char* category : {"window", "appearance", "school", "murmurations", "catching", "focus", "zazirav",
                               "performance", "advanced"}) {
    const std::string out = panel(std::string("settings/") + category);
    std::optional<double> search_bottom;
    std::vector<double> tops;
    for (const std::string& line : lines_of(out)) {
      const test::JsonFields region(line);
      const std::optional<std::string> action = region.text("/action");
      if (!action) continue;
      const double y = region.number("/hit/1").value_or(0), h = region.number("/hit/3").value_or(0);
      if (*action == "Search") search_bottom = y + h;
      const bool row = !action->starts_with("Reset(Page") && !action->starts_with("AppearanceTab") &&
                       !action->starts_with("PageTurn") && !action->starts_with("Scroll") && *action != "Search";
      if (row && h >= 36 && std::ranges::find(tops, y) == tops.end()) tops.push_back(y);
    }
    ASSERT_TRUE(search_bottom) << category;
    std::erase_if(tops, [&](double y) { return y < *search_bottom; });
    EXPECT_GE(tops.size(), 3u) << category << " shows too few rows:\n" << out;
  }
}

TEST(RecordPanelProgram, DivePageFiltersAndSorts) {
  TempFolder home;
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string_view> shown;
  };
  const std::vector<Case> cases{
      {{"--dive-search", "zzzz"}, {"NO MATCH", "zzzz"}},
      {{"--sort", "name"}, {"name", "a to z, one list", "0/104"}},
      {{}, {"not seen yet", "0/31"}},
  };
  for (const Case& c : cases) {
    const ProgramRun run = dive_page(c.args, home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> texts = panel_texts(run.out);
    for (std::string_view t : c.shown) EXPECT_TRUE(has_text(texts, t)) << t;
    EXPECT_EQ(run.out.find(R"x("action":"Tile()x"), std::string::npos) << "nothing caught, nothing to press";
  }
}

TEST(RecordPanelProgram, DivePageCaughtOnlyShowsTheOneCaught) {
  TempFolder home;
  const ProgramRun run = dive_page({"--dive-show", "caught", "--caught", "clownfish"}, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> tiles;
  for (const std::string& line : lines_of(run.out))
    if (line.find(R"x("action":"Tile()x") != std::string::npos) tiles.push_back(line);
  ASSERT_EQ(tiles.size(), 1u) << run.out;
  EXPECT_NE(tiles[0].find("Tile(15)"), std::string::npos);
  const std::vector<std::string> texts = panel_texts(run.out);
  EXPECT_TRUE(has_text(texts, "orange"));  // its name on two lines in a 160-point column
  EXPECT_TRUE(has_text(texts, "clownfish"));
  EXPECT_FALSE(has_text(texts, "not seen yet"));
  EXPECT_TRUE(has_text(texts, "reef"));
  EXPECT_TRUE(has_text(texts, "1/1"));
}

}  // namespace
}  // namespace kelvane

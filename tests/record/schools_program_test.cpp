// The recording's schools: --edit past the saved schools warns and records on; --edit within them
// opens the saved school on the Compose page.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// What a run leaves to check: its exit code and messages, and the bytes of its one picture.
struct Recorded {
  ProgramRun run;
  std::string png;
};

// Records a single frame of the open panel with no demo fish and no warm-up, then the test's own
// options. Each recording needs its own name under the home folder, since the name is its output
// folder.
Recorded record(const TempFolder& home, const std::string& name, const std::vector<std::string>& more) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> args{"--record", dir.string(), "--dpr",  "1",       "--frames", "1",
                                "--warmup", "0",          "--size", "800x720", "--demo",   "0", "--panel"};
  args.insert(args.end(), more.begin(), more.end());
  // The program must have ended before its picture is opened. A frame that was not written leaves
  // png empty instead of stopping here, so the tests check for that themselves.
  Recorded out{run_kelvane(args, home.path()), {}};
  std::ifstream in(dir / "frame_00000.png", std::ios::binary);
  out.png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out;
}

// --edit counts from 1, so 3 points past the one school given. The run must still exit with 0 and
// write its frame: the message is a warning, not a refusal.
TEST(SchoolsProgram, EditPastTheSavedSchoolsWarnsAndRecords) {
  TempFolder home;
  const Recorded past = record(home, "past", {"--edit", "3", "--saved", "Reef|clownfish:3"});
  EXPECT_EQ(past.run.exit_code, 0) << past.run.err;
  EXPECT_NE(past.run.err.find("kelvane: --edit 3: only 1 saved school(s) (--saved)\n"), std::string::npos)
      << past.run.err;
  EXPECT_FALSE(past.png.empty());
}

// Two runs alike but for --edit 1, so a difference between the pictures comes from the school
// being opened.
TEST(SchoolsProgram, EditOpensTheSavedSchool) {
  TempFolder home;
  const Recorded open = record(home, "open", {"--tab", "aquarium", "--edit", "1", "--saved", "Reef|clownfish:3"});
  const Recorded none = record(home, "none", {"--tab", "aquarium", "--saved", "Reef|clownfish:3"});
  EXPECT_EQ(open.run.exit_code, 0) << open.run.err;
  // The warning for a school out of range quotes the option, so its name must be missing from the
  // messages when the school exists.
  EXPECT_EQ(open.run.err.find("--edit"), std::string::npos) << open.run.err;
  // Without this check a missing frame would pass the next line, as empty bytes also differ from a
  // picture.
  ASSERT_FALSE(open.png.empty());
  EXPECT_NE(open.png, none.png);
}

// The panel is opened at aquarium/tank with and without a saved school; no --edit is given, so the
// page itself has to show it.
TEST(SchoolsProgram, CustomSchoolsShowTheSavedSchools) {
  TempFolder home;
  const Recorded with = record(home, "with", {"--tab", "aquarium/tank", "--saved", "Reef|clownfish:3"});
  const Recorded without = record(home, "without", {"--tab", "aquarium/tank"});
  EXPECT_EQ(with.run.exit_code, 0) << with.run.err;
  ASSERT_FALSE(with.png.empty());
  EXPECT_NE(with.png, without.png);
}

// --card opens the species' fish card over the Collection's page.
TEST(SchoolsProgram, CardOpensTheFishCard) {
  TempFolder home;
  const Recorded card = record(home, "card", {"--tab", "collection", "--caught", "clownfish", "--card", "clownfish"});
  // The same page with the same species caught but no card, leaving the card as the only
  // difference.
  const Recorded page = record(home, "page", {"--tab", "collection", "--caught", "clownfish"});
  EXPECT_EQ(card.run.exit_code, 0) << card.run.err;
  EXPECT_EQ(card.run.err.find("--card"), std::string::npos) << card.run.err;
  ASSERT_FALSE(card.png.empty());
  EXPECT_NE(card.png, page.png);
}

// My fish lists the caught species under the picker's filter: a chip or a FIND text changes the page
// and neither option is reported idle.
TEST(SchoolsProgram, MyFishFollowsThePickerFilterAndSearch) {
  // The unfiltered page is the base for both comparisons. The chip and the search text are tried
  // in separate runs, so one cannot hide that the other does nothing.
  TempFolder home;
  const Recorded all = record(home, "all", {"--tab", "aquarium", "--stock"});
  const Recorded rare = record(home, "rare", {"--tab", "aquarium", "--stock", "--pick-filter", "rare"});
  const Recorded found = record(home, "found", {"--tab", "aquarium", "--stock", "--pick-search", "clown"});
  EXPECT_EQ(rare.run.exit_code, 0) << rare.run.err;
  EXPECT_EQ(rare.run.err.find("--pick-filter"), std::string::npos) << rare.run.err;
  EXPECT_EQ(found.run.err.find("--pick-search"), std::string::npos) << found.run.err;
  ASSERT_FALSE(all.png.empty());
  EXPECT_NE(all.png, rare.png);
  EXPECT_NE(all.png, found.png);
}

// The school editor's head on the Compose tab shows the typed name.
TEST(SchoolsProgram, ComposeDrawsTheTypedName) {
  TempFolder home;
  const std::vector<std::string> edit{"--tab", "aquarium", "--edit", "1", "--saved", "Reef|clownfish:3", "--caught",
                                      "clownfish"};
  // Copying the arguments keeps both runs on the same opened school, so only the typed name can
  // change the picture.
  std::vector<std::string> named = edit;
  named.insert(named.end(), {"--save-name", "Deep Team"});
  const Recorded plain = record(home, "plain", edit);
  const Recorded typed = record(home, "typed", named);
  EXPECT_EQ(typed.run.exit_code, 0) << typed.run.err;
  EXPECT_EQ(typed.run.err.find("--save-name"), std::string::npos) << typed.run.err;
  ASSERT_FALSE(plain.png.empty());
  EXPECT_NE(plain.png, typed.png);
}

}  // namespace
}  // namespace kelvane

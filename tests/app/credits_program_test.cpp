/*
 * Runs the program with --credits and checks the text by its fixed layout: a preamble of six
 * lines, then 109 entries of five lines, 108 fish followed by the world map. The output is split
 * into lines once, and each entry is then found by arithmetic, so an extra line anywhere would
 * shift all that follow. A second test covers output that cannot be written.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "program_runner.h"

namespace kelvane {
namespace {

// Blank lines are kept, so "a\n\nb\n" gives three strings. Text after the last line feed is not
// returned, but `start` then stops short of the size and the check below fails.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends with a line feed";
  return lines;
}

bool starts(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

TEST(CreditsProgram, EveryFishAndTheWorldMap) {
  TempFolder home;
  const ProgramRun run = run_kelvane({"--credits"}, home.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = lines_of(run.out);
  const std::vector<std::string> preamble{
      "Kelvane: fish credits",
      "",
      "Every fish in Kelvane is Kelvane's own pixel art, drawn for the game; each entry says how it",
      "was made and under which licence. Generated from each fish's provenance record:",
      "  kelvane --credits > CREDITS.txt",
      "",
  };
  // 6 + 109 * 5 is 551 lines. This has to stop the test on a mismatch, because the indexing below
  // relies on the count.
  ASSERT_EQ(lines.size(), preamble.size() + 109 * 5);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), preamble);

  std::size_t photos = 0;
  for (std::size_t entry = 0; entry < 108; ++entry) {
    // Points at the entry's five lines: a blank one, the name, how it was made, the licence and
    // the source. Entry 0 starts at line index 6.
    const std::string* e = &lines[preamble.size() + entry * 5];
    const std::string &name = e[1], &made = e[2], &licence = e[3], &source = e[4];
    EXPECT_EQ(e[0], "") << entry;
    EXPECT_FALSE(name.empty() || starts(name, " ")) << entry;
    ASSERT_TRUE(starts(source, "  source: ")) << name;
    // A web address as the source marks a photograph, and the line on how it was made has to agree
    // with that.
    const bool photo = starts(source, "  source: https://");
    photos += photo;
    EXPECT_TRUE(starts(made, photo ? "  photo: " : "  art: ")) << name << ": " << made;
    ASSERT_TRUE(starts(licence, "  licence: ")) << name;
    // The prefix asserted just above is 11 characters long, so this cut cannot start past the end
    // of the line.
    const std::string words = licence.substr(11);
    // The space after `CC BY` keeps out variants such as CC BY-SA. The check below needs the
    // deed's link for these licences and refuses it for others.
    const bool deed = words.starts_with("CC0") || words.starts_with("CC BY ");
    EXPECT_EQ(words.find(" (https://creativecommons.org/") != std::string::npos, deed) << name << ": " << licence;
  }
  EXPECT_EQ(photos, 0u) << "every fish is drawn, none traced from a photograph";
  // Entry 107 is the last fish, and its name is one line after the entry's blank line, at index
  // 542.
  EXPECT_EQ(lines[6 + 107 * 5 + 1], "Zazirav");
  EXPECT_TRUE(run.out.ends_with(
      "\nworld map\n"
      "  data: Natural Earth (naturalearthdata.com), 1:50m land, reduced to 144 x 72 cells\n"
      "  licence: public domain\n"
      "  source: https://github.com/nvkelso/natural-earth-vector/blob/master/geojson/ne_50m_coastline.geojson\n"));

  // The first one-shot mode wins, and the credits need no data folder.
  EXPECT_EQ(run_kelvane({"--odds", "--credits"}, home.path()).out, run.out);
  // Printing the credits must not create the data folder, nor even its parent.
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".local"));
}

TEST(CreditsProgram, UnwritableOutputIsOneLineAndExitOne) {
  TempFolder home;
  for (auto [target, reason] : {std::pair{StdoutTo::DevFull, "No space left on device"},
                                std::pair{StdoutTo::ClosedPipe, "Broken pipe"}}) {
    // Buffered output may fail only when it is flushed, so the exit code has to be settled after
    // that.
    const ProgramRun run = run_kelvane_with_stdout(target, {"--credits"}, home.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, std::string("kelvane: could not write the credits: ") + reason + "\n");
  }
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the guide's texts from parsing to use: the entry format, the built-in file, the filling
 * of placeholders, and that the code and the file agree on keys. parse_guide_lines reads a given
 * text, or the built-in file when called with nothing, into a table, and guide_line looks up one
 * entry of the built-in file. Because a missing key stops the program, the last test searches the
 * sources for keys and looks each one up beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "build_paths.h"
#include "base/assets.h"
#include "menu/guide/guide_lines.h"
#include "text_match.h"

namespace kelvane {
namespace {

// Spaces and carriage returns around keys and lines are trimmed, and text before the first key is
// dropped. A # line is skipped without ending its entry, and blank lines at an entry's end are not
// kept.
TEST(GuideLines, ParsesKeysNotesAndParagraphs) {
  const GuideLines table = parse_guide_lines(
      "before any key\n"
      "  [offer]  \r\n"
      "  Hi there  \n"
      "# a note inside the entry\n"
      "second line\n"
      "\n"
      "\n"
      "[]\n"
      "empty key\n"
      "[\n"
      "[twice]\n"
      "first\n"
      "[twice]\n"
      "last\n"
      "[blank]\n"
      "\n");
  EXPECT_EQ(table.at("offer"), "Hi there\nsecond line");
  EXPECT_EQ(table.at(""), "empty key\n[");  // "[" alone is text
  EXPECT_EQ(table.at("twice"), "last");
  EXPECT_EQ(table.at("blank"), "");
  // The four are offer, the empty key, twice and blank; the second [twice] replaced the first
  // instead of adding an entry.
  EXPECT_EQ(table.size(), 4u);
  EXPECT_FALSE(table.contains("before any key"));
}

TEST(GuideLines, TheBuiltInFileReadsAsItsEditorsWroteIt) {
  // Adding or removing an entry in the file means changing this count.
  EXPECT_EQ(parse_guide_lines().size(), 38u);
  EXPECT_EQ(guide_line("tips switch"), "Zazirav's tips");
  EXPECT_EQ(guide_line("page 1 text"),
            "These fish are your school. They swim here all day.\n\n"
            "Clicks pass through them to your work, so they never get in the way.");
  // Written over two lines: one paragraph.
  EXPECT_EQ(guide_line("page 3 text"),
            "Every species you catch goes in your collection, with its records and facts. New catches join your\n"
            "school too.");
  EXPECT_EQ(guide_line("page 3 text").find("\n\n"), std::string_view::npos);
  EXPECT_EQ(guide_line("move failed"), "Kelvane could not move: {why}. It carries on from here.");
  EXPECT_EQ(guide_line("quiet"), "I'll stay quiet now. Turn me back on in Settings \xE2\x80\xBA Zazirav.");
}

TEST(GuideLines, PlaceholdersAreFilledPlainly) {
  // Each call fills one placeholder name, so two names take two nested calls.
  EXPECT_EQ(fill_placeholder(fill_placeholder(guide_line("guide count"), "{caught}", "5"), "{total}", "27"),
            "5 of 27 caught");
  EXPECT_EQ(fill_placeholder(guide_line("page 4 cog where"), "{corner}", "top left"), "the cog, top left");
  // Every occurrence of the name is replaced, and a placeholder of another name stays as it is.
  EXPECT_EQ(fill_placeholder("a {x} {x} {y}", "{x}", "1"), "a 1 1 {y}");
  EXPECT_EQ(fill_placeholder("none here", "{x}", "1"), "none here");
}

TEST(GuideLinesDeathTest, AMissingKeyStopsTheProgram) {
  // The second argument is a pattern matched against the error output, so the brackets around the
  // key are escaped.
  EXPECT_DEATH((void)guide_line("no such key"), "assets/ui/zazirav.txt has no \\[no such key\\]");
}

// Every key the code asks for stands in the file.
TEST(GuideLines, EveryKeyTheCodeAsksForExists) {
  // Captures keys written as a literal directly inside the call; a key passed in a variable is not
  // matched.
  const std::string call("guide_line\\(\"([^\"]*)\"\\)");
  std::set<std::string> keys;
  const std::string src = std::string(kelvane::test::source_dir()) + "/src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const test::MatchGroups& m : test::every_match(text, call)) keys.insert(m[1]);
  }
  // An empty set would let the loop below pass without checking a thing.
  EXPECT_FALSE(keys.empty());
  const GuideLines table = parse_guide_lines();
  // Asks the table instead of calling guide_line, which would stop at the first missing key; this
  // way all of them are reported.
  for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << key;
}

}  // namespace
}  // namespace kelvane

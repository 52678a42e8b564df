/*
 * Checks the help text as a reader sees it: its headings, its option entries, its columns and the
 * way it is written to a stream. Most tests build it with usage_text, passing the test mode and a
 * settings path so that the result does not depend on the machine. lines_of and entries_of then
 * take the text apart, so an option counts only where it heads a line and not where a description
 * mentions it.
 */
#include "cli/help.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "cli/options.h"

namespace kelvane {
namespace {

// A newline at the very end adds no empty line, but blank lines inside the text are kept.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How often an option heads a line of the help.
int entries_of(const std::string& help, std::string_view option) {
  int count = 0;
  for (const std::string& line : lines_of(help)) {
    if (!line.starts_with("  --")) continue;
    // Cuts the head from column 3 up to the next space: "  --demo N" gives "--demo". Without a
    // space the length is far too large and substr stops at the end of the line. The whole head is
    // compared, so --bait-use does not count as --bait.
    const std::string head = line.substr(2, line.find(' ', 2) - 2);
    if (head == option) ++count;
  }
  return count;
}

constexpr std::string_view test_only[] = {"--at", "--catch-lab", "--lab-paused", "--lab-rings",
                                          "--tune-mcp", "--headless",
                                          "--paused", "--link", "--client"};

TEST(Help, FixedLinesAndHeadingsInOrder) {
  const std::string help = usage_text(true, "/home/fish/.local/share/kelvane/settings");
  EXPECT_TRUE(help.starts_with(
      "Kelvane: a school of pixel fish\n\n"
      "  kelvane [--demo N] [--frenzy F] [--sizes S] [--seed N] [--size WxH] [--record DIR ...]\n\n"
      "school (default: Zazirav and a fish for each species caught, or the demo aquarium's curated school)\n"
      "  --demo N          "));
  const char* headings[] = {
      "\nwindow\n",
      "\nrecord (no window)\n",
      "\n\nClaude Code (no window; see the README's School file)\n",
      "\n\nthe agent link (docs/design/link.md)\n",
      "\n\ncredits (no window)\n",
      "\n\nSteam items (no window; scripts/run --itemdefs APPID)\n",
      "\n\ncatch levers (no window; docs/design/catch-tuning.md)\n",
      "\n\nthe link in a playtest (docs/design/)\n",
      "\n\ncheck (no window; the fish intake's gate, FISH-INTAKE.md)\n",
      "\n\nkeys (window)\n",
  };
  // Each search starts where the last heading was found, so a heading that moved ahead of its
  // predecessor is not found and the test stops there.
  std::size_t at = 0;
  for (const char* heading : headings) {
    const std::size_t found = help.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  EXPECT_NE(help.find("\n  KELVANE_PERF=FILE   (environment)  "), std::string::npos);
  EXPECT_TRUE(help.ends_with(
      "  Tab, Enter        move the focus ring (pale, dark in the light look) through the open menu\n"
      "                    and press what it is on\n"));
}

TEST(Help, TestModeSections) {
  const std::string plain = usage_text(false, "S");
  const std::string playtest = usage_text(true, "S");
  for (std::string_view option : test_only) {
    EXPECT_EQ(entries_of(plain, option), 0) << option;
    EXPECT_EQ(entries_of(playtest, option), 1) << option;
  }
  EXPECT_EQ(entries_of(plain, "--warmup"), 1);
  // Test mode adds a second --warmup entry to the one in the plain help, so it cannot stand in
  // test_only.
  EXPECT_EQ(entries_of(playtest, "--warmup"), 2);
  EXPECT_EQ(plain.find("catch levers"), std::string::npos);
  EXPECT_EQ(plain.find("the link in a playtest"), std::string::npos);
}

TEST(Help, EveryOptionIsDescribedOnce) {
  const std::string help = usage_text(true, "S");
  for (std::string_view name : option_names()) {
    // A new option in option_names() fails here until the help describes it; one left out on
    // purpose, or described in two sections, has to be named below.
    if (name == "-h" || name == "--help" || name == "--steps") {
      EXPECT_EQ(entries_of(help, name), 0) << name;
      continue;
    }
    const int expected = (name == "--warmup" || name == "--transparent") ? 2 : 1;
    EXPECT_EQ(entries_of(help, name), expected) << name;
  }
  EXPECT_EQ(entries_of(help, "--replay"), 1);
}

TEST(Help, LinesKeepTheirColumns) {
  const std::string help = usage_text(true, "/home/fish/.local/share/kelvane/settings");
  for (const std::string& line : lines_of(help)) {
    if (!line.starts_with("  ")) continue;
    EXPECT_LE(line.size(), 92u) << line;
    // A description going on starts in column 21, like every description.
    if (line[2] == ' ') {
      // A line of exactly 20 spaces would pass: reading a string at its size gives the null
      // character, which is not a space.
      EXPECT_TRUE(line.starts_with(std::string(20, ' ')) && line[20] != ' ') << line;
    }
  }
  // A head that leaves room is padded to 20 characters: "  --feedback-kind K" is 19 and gets one
  // space. "  --pick-filter LIST" already fills 20, so its description follows after two spaces
  // instead.
  for (const char* entry : {"\n  --demo N          a made-up school", "\n  --feedback-kind K the report form",
                            "\n  --new-fish-outline NAME  how a newly caught fish",
                            "\n  --pick-filter LIST  the fish picker",
                            "\n  m                 slow-motion focus on and off\n"}) {
    EXPECT_NE(help.find(entry), std::string::npos) << entry;
  }
}

TEST(Help, PlaceholdersAreFilled) {
  const std::string help = usage_text(false, "/home/fish/.local/share/kelvane/settings");
  for (const char* placeholder : {"{hotkey}", "{lockin}", "{settings}"}) {
    EXPECT_EQ(help.find(placeholder), std::string::npos) << placeholder;
  }
  EXPECT_NE(help.find("/home/fish/.local/share/kelvane/settings"), std::string::npos);
  EXPECT_NE(help.find("\n  Shift+Esc         from any app: take the clicks back while they pass "
                      "through, and show the\n                    cog"),
            std::string::npos);
  EXPECT_NE(help.find("\n  Ctrl+Alt+L        from any app: hide every fish"), std::string::npos);
}

TEST(Help, NamesThisMachinesSettingsFile) {
  // Without arguments the path comes from the running machine, so it is compared with
  // settings_path_text() and not with a fixed text.
  const std::string help = usage_text();
  EXPECT_NE(help.find(settings_path_text()), std::string::npos);
  EXPECT_EQ(help.find("%APPDATA%"), std::string::npos);
}

TEST(Help, WrittenAsItIsOrRefusedWithTheReason) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(write_help(file));
  // Reading after writing on the same stream needs a reposition in between, which also brings the
  // position back to the start.
  std::rewind(file);
  std::string written;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) written.append(buffer, n);
  std::fclose(file);
  EXPECT_EQ(written, usage_text());

  // On Linux this device opens normally and fails each write as a full disk would. Since stdio
  // buffers output, the error may show only at a flush, and write_help has to report it before the
  // caller closes the file.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  Status refused = write_help(full);
  std::fclose(full);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "could not write the help: No space left on device");
}

}  // namespace
}  // namespace kelvane

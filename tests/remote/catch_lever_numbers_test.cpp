#include "remote/catch_lever_numbers.h"

#include <gtest/gtest.h>

#include "base/text_line.h"
#include "lever_test_support.h"

namespace kelvane {
namespace {

using testing_support::GameStandIn;
using testing_support::LeverFolder;

const std::string no_lever = "defaults (no lever written yet)";
const std::string not_taken = "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?";

// The first word of each line after the status line.
std::vector<std::string_view> groups_of(std::string_view answer) {
  // The views point into the caller's answer, which must outlive them. Counting starts at 1 to
  // pass over the status line, and a line without a space is taken whole.
  std::vector<std::string_view> groups;
  auto lines = split_lines(answer);
  for (std::size_t i = 1; i < lines.size(); ++i) groups.push_back(lines[i].substr(0, lines[i].find(' ')));
  return groups;
}

TEST(LeverNumbers, GetWithoutALeverFile) {
  LeverFolder folder;
  auto all = catch_get(folder.state, "", false);
  ASSERT_TRUE(all.has_value());
  auto lines = split_lines(*all);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], no_lever);
  EXPECT_EQ(lines[1],
            "catch zone=24 ring_size=38 ring=0 near=0.2 fill=1.5 rearm=0.28 attempt=0.25 albino=0.5 profiles=0 "
            "profiles_calm_trial=0");
  EXPECT_TRUE(lines[2].starts_with("easy darts=4 first=0.45 last=0.9 ")) << lines[2];
  EXPECT_EQ(groups_of(*all), (std::vector<std::string_view>{"catch", "easy", "medium", "hard", "epic", "fierce",
                                                            "beginner", "dart", "double", "zigzag", "dive", "glide",
                                                            "reverse", "tailflip", "landing", "focus", "effects",
                                                            "far"}));
  // Only the fierce fight carries the phase keys.
  EXPECT_EQ(lines[2].find("phases"), std::string_view::npos);
  EXPECT_NE(lines[6].find(" phases=0 "), std::string_view::npos);
}

// Names may be separated by commas or spaces, and empty ones are skipped. The groups come in the
// tool's own order, not the order asked for. An unknown name is passed over as long as another one
// matches; if none does, the answer says so.
TEST(LeverNumbers, GetByGroup) {
  LeverFolder folder;
  struct Case {
    std::string only;
    std::vector<std::string_view> groups;
  };
  const Case cases[] = {
      {"hard", {"hard"}},
      {"hard,catch", {"catch", "hard"}},
      {"hard catch", {"catch", "hard"}},
      {"hard nosuch", {"hard"}},
      {",far,,", {"far"}},
  };
  for (const Case& c : cases) {
    auto answer = catch_get(folder.state, c.only, false);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(groups_of(*answer), c.groups) << c.only;
  }
  EXPECT_EQ(*catch_get(folder.state, "Hard", false), no_lever + "\nno group named Hard");
  // The filter takes group names, so the path of a single number matches nothing.
  EXPECT_EQ(*catch_get(folder.state, "catch.zone", false), no_lever + "\nno group named catch.zone");
  // The last argument limits the listing to numbers that differ from the defaults.
  EXPECT_EQ(*catch_get(folder.state, "", true), no_lever + "\nall defaults");
}

TEST(LeverNumbers, SetMarksChangesAndHoldsInRange) {
  LeverFolder folder;
  EXPECT_EQ(*catch_set(folder.state, "zone=30"), "zone=30; " + not_taken);
  EXPECT_EQ(*catch_set(folder.state, "zone=200"), "zone=80 (held in range); " + not_taken);
  // The pairs are applied in turn and the answer is made from the final tuning, so the first pair
  // also shows 40. It carries the mark because that is not the 30 it asked for.
  EXPECT_EQ(*catch_set(folder.state, "zone=30,zone=40"), "zone=40 (held in range) zone=40; " + not_taken);
  EXPECT_EQ(*catch_set(folder.state, "hard.fill=9 easy.drain=3\nprofiles=1"),
            "hard.fill=9 easy.drain=3 profiles=1; " + not_taken);
  EXPECT_EQ(*catch_set(folder.state, "hard.fill=9\t"), "hard.fill=9 (held in range); " + not_taken);
  // A star marks a number that differs from its default. ring_size was not set by name, yet it
  // moved from 38 to 80 along with the changes to zone. easy.drain has changed too but is absent,
  // as its group was not asked for.
  EXPECT_EQ(*catch_get(folder.state, "catch hard", true), not_taken + "\ncatch zone=40* ring_size=80* profiles=1*\nhard fill=9*");
  EXPECT_NE(folder.lever_text().find("\nzone = 40.0\n"), std::string::npos);

  EXPECT_EQ(*catch_reset(folder.state), "defaults; " + not_taken);
  EXPECT_EQ(*catch_get(folder.state, "", true), not_taken + "\nall defaults");
  // A reset writes the shipped text back whole, comments and layout included.
  EXPECT_EQ(folder.lever_text(), testing_support::shipped_text());
}

// A single bad pair refuses the whole call: zone=30 is fine by itself but is not written when
// hard.darts=2.5 follows it. Spaces separate pairs, so in "hard.fill = 9" the name stands alone
// without a value. Numbers follow JSON's grammar, which is why .5 fails. A very long value is cut
// to 80 characters in the message.
TEST(LeverNumbers, SetRefusesAndWritesNothing) {
  LeverFolder folder;
  struct Case {
    std::string set;
    std::string failure;
  };
  const Case cases[] = {
      {"", "nothing to set: say hard.fill=9"},
      {" , \n", "nothing to set: say hard.fill=9"},
      {"hard.fill = 9", "hard.fill: say name=value"},
      {"zone=30 fill", "fill: say name=value"},
      {"catch.zone=30", "catch.zone: no such catch number (catch_get lists them)"},
      {"hard=3", "hard: no such catch number (catch_get lists them)"},
      {"zone=3x", "zone=3x: not a number"},
      {"zone=.5", "zone=.5: not a number"},
      {"zone=[30]", "zone=[30]: not a number"},
      {"zone=\"30\"", "zone=\"30\": not a number"},
      {"zone=30 hard.darts=2.5", "invalid type: floating point `2.5`, expected usize"},
      {"effects.bubbles=-2", "invalid value: integer `-2`, expected usize"},
      {"easy.phases=1", "easy.phases: the lever file has no line for it, so Kelvane would never use it"},
      {"zone=" + std::string(100000, '['), "zone=" + std::string(80, '[') + "...: not a number"},
  };
  for (const Case& c : cases) {
    auto answer = catch_set(folder.state, c.set);
    ASSERT_FALSE(answer.has_value()) << c.set;
    EXPECT_EQ(answer.error().message, c.failure) << c.set.substr(0, 40);
  }
  // No lever file existed at the start, so an empty text here means that none of the refused calls
  // wrote anything.
  EXPECT_TRUE(folder.lever_text().empty());
  // The fierce fight's phase keys have lines of their own.
  EXPECT_EQ(*catch_set(folder.state, "fierce.phases=1"), "fierce.phases=1; " + not_taken);
}

TEST(LeverNumbers, ABrokenLeverFileFailsEveryTool) {
  LeverFolder folder;
  std::filesystem::create_directories(folder.state.tune_path.parent_path());
  write_file_bytes(folder.state.tune_path, "zone = true\n");
  const std::string prefix = folder.state.tune_path.string() + ": ";
  EXPECT_TRUE(catch_get(folder.state, "", false).error().message.starts_with(prefix));
  // A set starts from the numbers already in the file, so it fails when they cannot be read and
  // leaves the file as it was.
  EXPECT_TRUE(catch_set(folder.state, "zone=3").error().message.starts_with(prefix));
  EXPECT_EQ(folder.lever_text(), "zone = true\n");
  // A reset needs nothing of the old file.
  EXPECT_TRUE(catch_reset(folder.state).has_value());
}

// The answer comes as soon as the game's marker matches (a game that never answers is waited for
// in the program test).
TEST(LeverNumbers, WaitsForTheGame) {
  LeverFolder folder;
  folder.state.read_back_wait = std::chrono::milliseconds(2500);
  GameStandIn game = GameStandIn::taking_tuning(folder.state.tune_path);
  EXPECT_EQ(*catch_set(folder.state, "zone=30"), "zone=30; in Kelvane");
  EXPECT_EQ(*catch_reset(folder.state), "defaults; in Kelvane");
  // A plain get reports the same state, since the marker written after the reset still matches the
  // file.
  EXPECT_EQ(*catch_get(folder.state, "", true), "in Kelvane\nall defaults");
}

}  // namespace
}  // namespace kelvane

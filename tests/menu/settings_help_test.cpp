#include <gtest/gtest.h>

#include <string>

#include "menu/guide/guide_lines.h"
#include "menu/settings_help.h"

namespace kelvane {
namespace {

// The tips switch is labelled by Zazirav's own line. (Each label once, each with help, is checked
// where the table is built.)
TEST(SettingsHelp, TheTipsSwitchHasHelp) { EXPECT_TRUE(help_text_for(guide_line("tips switch"))); }

TEST(SettingsHelp, LookUpIsExact) {
  EXPECT_EQ(help_text_for("float on top"), "Keeps the tank above your other windows.");
  EXPECT_EQ(help_text_for("school files"),
            "Lets other tools add fish for their running agents, through the school files in Kelvane's folder.");
  EXPECT_FALSE(help_text_for("Float on top"));
  EXPECT_FALSE(help_text_for("liquid"));
  EXPECT_FALSE(help_text_for(""));
}

TEST(SettingsHelp, SearchMatchesWordsOfLabelAndHelp) {
  struct Case {
    std::string_view label, search;
    bool match;
  };
  const Case cases[] = {
      {"see-through tank", "clear", true},         // its help: the water goes clear
      {"ring style", "clear", true},               // its help names clear
      {"float on top", "TANK float", true},        // any case, any order
      {"float on top", "float sunk", false},       // every word must occur
      {"Zazirav's tips", "hints", true},
      {"liquid", "liq", true},                     // no help: the label alone
      {"lens width", "frost", false},
      {"default glass", "DEFAULT", true},
      {"menu look", "   ", true},                  // no words: everything
      {"menu look", "", true},
      {"in the tank", "ZAZIRAV", true},
      {"clicks pass through", "apps\xE2\x80\x83under", true},  // an em space parts words
      {"see-through tank", "\xC3\x89T\xC3\x89", false},
  };
  for (const Case& c : cases) EXPECT_EQ(row_matches_search(c.label, c.search), c.match) << c.label << " / " << c.search;
}

}  // namespace
}  // namespace kelvane

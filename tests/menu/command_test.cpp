/*
 * Pins the text that a command turns into. The cases take commands of many shapes, from a bare
 * name to nested values and lists, and compare the whole string, so a change in spacing, brackets
 * or field names fails.
 */
#include "menu/command.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Command, TextFormNamesTheVariantAndItsValues) {
  const struct {
    Command command;
    const char* text;
  } cases[] = {
      {command::Tank{TankDial::Fish, Step::Next}, "Tank(Fish, Next)"},
      {command::Release{}, "Release"},
      {command::Toggle{Switch::ClearCentre}, "Toggle(ClearCentre)"},
      {command::Bait{{BaitAction::Kind::Use, false, WormKind::Plain}}, "Bait(Use { worm: Plain, plain: false })"},
      {command::Many{{3, 5}, Side::Out, {ManyFrom::Kind::Shelf, 2, {}}},
       "Many { species: [3, 5], side: Out, from: Shelf(Rare) }"},
      {command::Unlocked{true}, "Unlocked { remember: true }"},
      {command::Strike{"\x1fwild/koi"}, "Strike(\"\\u{1f}wild/koi\")"},
      {command::Show{{ShowFigureKind::Time, 785}}, "Show(Time(785))"},
      {command::Aquarium{{AquariumMember::Theme, 3}}, "Aquarium(Theme(3))"},
      {command::MenuTab{Place::Collection}, "MenuTab(Collection)"},
      {command::SubTab{{SubTabChoice::Kind::Settings, Category::Admin}}, "SubTab(Settings(Admin))"},
      {command::Reset{{ResetTarget::Kind::All}}, "Reset(All)"},
      {command::Tips{Tips::Off}, "Tips(Off)"},
      {command::Lab{LabTool::MurmurNow}, "Lab(MurmurNow)"},
      {command::Report{{ReportKind::Idea, "hi", true, std::nullopt, {{"a.png", "a.png", 0}}}},
       "Report(Draft { kind: Idea, text: \"hi\", shot: true, log: None, files: [\"a.png\"] })"},
  };
  for (const auto& c : cases) EXPECT_EQ(command_text(c.command), c.text);
}

TEST(Command, StyleCarriesTheArtAndTheTenDials) {
  // A default-constructed style is printed, so changing a default fails here too. Whole numbers
  // lose their fraction, as in 3 and 12.
  EXPECT_EQ(command_text(command::Style{}),
            "Style(Style { art: true, liquid: [0.71, 1.6, 2.35, 3, 3], lens: [12, 1.9, 1, 0.04, false] })");
}

}  // namespace
}  // namespace kelvane

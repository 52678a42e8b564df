/*
 * Pins down the value type that names what a panel control does: its variant numbers, equality,
 * copying and text form, and the rules looked up from it. Most tests walk a table of cases, so a
 * new case is a new row rather than new code. The text form and the control id are checked side by
 * side, because both have to tell actions apart by variant and payload together. The last tests
 * cover how long a pointer must rest to press a control, what the toolkit is told of it, and the
 * trip through a `UiAction` and back.
 */
#include "menu/panel_action.h"

#include <iterator>
#include <string_view>

#include <gtest/gtest.h>

#include "menu/rest_press.h"

namespace kelvane {
namespace {

// The literals are spot checks spread over the list, from first to last, so inserting or moving a
// variant shifts every number after it and fails here. The payloads do not matter to the number:
// `Confirm` is 41 whatever the choice.
TEST(PanelAction, NumbersFollowTheFixedOrder) {
  EXPECT_EQ(PanelAction(act::HoverCog{}).index(), 0u);
  EXPECT_EQ(PanelAction(act::Switch{Switch::Remember}).index(), 3u);
  EXPECT_EQ(PanelAction(act::Confirm{ConfirmChoice::Yes}).index(), 41u);
  EXPECT_EQ(PanelAction(act::Panel{}).index(), 48u);
  EXPECT_EQ(PanelAction(act::Style{StyleChoice::Art}).index(), 55u);
  EXPECT_EQ(PanelAction(act::Run{command::Quit{}}).index(), 56u);
}

// Equality must look at the variant as well as the payload: `Row` and `Record` both holding
// "glass" differ, and so do `Each` and `Keep` with the same two values. The `Run` rows go one
// level deeper, where the command's own kind and fields decide.
TEST(PanelAction, EqualExactlyWhenVariantAndPayloadAgree) {
  struct Case {
    PanelAction a, b;
    bool equal;
  };
  // The third row builds "glass" from two pieces at run time, so the two texts have separate
  // storage and only a comparison of their characters can call them equal. The `Shelf` row differs
  // in its last number alone, which shows that number takes part.
  const Case cases[] = {
      {act::Run{command::Opacity{Step::Back}}, act::Run{command::Opacity{Step::Next}}, false},
      {act::Panel{}, act::Panel{}, true},
      {act::Row{"glass"}, act::Row{std::string("gl") + "ass"}, true},
      {act::Row{"glass"}, act::Record{"glass"}, false},
      {act::Picker{{PickerAction::Kind::Shelf, 1, 2}}, act::Picker{{PickerAction::Kind::Shelf, 1, 3}}, false},
      {act::Run{command::Each{7, Step::Next}}, act::Run{command::Keep{7, Step::Next}}, false},
      {act::Run{command::Tank{TankDial::Pace, Step::Back}}, act::Run{command::Tank{TankDial::Pace, Step::Back}}, true},
  };
  for (const Case& c : cases) {
    // The two indexes are printed because they tell which half went wrong: equal indexes point to
    // the payload comparison, different ones to the variant check.
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.index() << " " << c.b.index();
    // A control's id tells controls apart exactly as their actions do.
    EXPECT_EQ(control_id(c.a) == control_id(c.b), c.equal) << action_text(c.a) << " " << action_text(c.b);
  }
}

// `Help` is used because its payload is text, where a shallow copy would show. The original is
// changed after the copy is made; had the two shared the text, the copy would read "changed" too.
TEST(PanelAction, CloneCopiesTheText) {
  PanelAction original = act::Help{"Liquid"};
  PanelAction copy = original;
  // The write has to land in the stored payload itself. If `get_if` handed out a copy, the
  // original would stay as it was and the check below would prove nothing.
  original.get_if<act::Help>()->label = "changed";
  EXPECT_EQ(copy.get_if<act::Help>()->label, "Liquid");
}

// Every variant once, in order: the text form the recording's messages quote.
TEST(PanelAction, TextFormOfEveryVariant) {
  using PK = PickerAction::Kind;
  using SK = SchoolAction::Kind;
  using FK = FeedbackAction::Kind;
  // The expected text is a view of a string literal, which lives as long as the program, so a row
  // owns no text of its own.
  struct Case {
    PanelAction action;
    std::string_view text;
  };
  // The row's position is its expected variant number, so rows must stay in the variant's order.
  // Payloads are picked to show each way of writing them: a named choice, a plain number, two
  // values as in "Liquid(Bend, Next)", nested choices as in "Depth(Zone(4))", and quoted text
  // whose quotes, backslashes, tabs and newlines come out escaped.
  const Case cases[] = {
      {act::HoverCog{}, "HoverCog"},
      {act::Quick{QuickItem::Release}, "Quick(Release)"},
      {act::QuickZone{}, "QuickZone"},
      {act::Switch{Switch::AgentPill}, "Switch(AgentPill)"},
      {act::Help{"say \"hi\"\\\n"}, R"(Help("say \"hi\"\\\n"))"},
      {act::Search{}, "Search"},
      {act::Hotkey{}, "Hotkey"},
      {act::LockInKeys{}, "LockInKeys"},
      {act::Picker{{PK::Shelf, 2, 5}}, "Picker(Shelf(2, 5))"},
      {act::DiveSearch{}, "DiveSearch"},
      {act::Tier{Rarity::Legendary}, "Tier(Legendary)"},
      {act::AllTiers{}, "AllTiers"},
      {act::Depth{{DepthChoice::Kind::Zone, 4}}, "Depth(Zone(4))"},
      {act::Show{ShowKind::Patterns}, "Show(Patterns)"},
      {act::Pattern{Variant::Xanthic}, "Pattern(Xanthic)"},
      {act::Aquarium{Step::Back}, "Aquarium(Back)"},
      {act::Swim{0}, "Swim(0)"},
      {act::School{{SK::Many, 4, 1}}, "School(Many(4, 1))"},
      {act::Liquid{GlassDial::Bend, Step::Next}, "Liquid(Bend, Next)"},
      {act::GlassPreset{Step::Back}, "GlassPreset(Back)"},
      {act::Lens{LensDial::Frost, Step::Back}, "Lens(Frost, Back)"},
      {act::GlassReset{}, "GlassReset"},
      {act::GlassCopy{}, "GlassCopy"},
      {act::GlassPaste{}, "GlassPaste"},
      {act::AppearanceTab{AppearancePage::Advanced}, "AppearanceTab(Advanced)"},
      {act::AgentPill{}, "AgentPill"},
      {act::MenuTab{Place::Agents}, "MenuTab(Agents)"},
      {act::SubTab{{SubTabChoice::Kind::Settings, Category::Admin}}, "SubTab(Settings(Admin))"},
      {act::PageTurn{Step::Next}, "PageTurn(Next)"},
      {act::Scroll{Step::Back}, "Scroll(Back)"},
      {act::AskZazirav{}, "AskZazirav"},
      {act::Tile{41}, "Tile(41)"},
      {act::CardStep{Step::Next}, "CardStep(Next)"},
      {act::CardClose{}, "CardClose"},
      {act::MenuClose{}, "MenuClose"},
      {act::BaitKind{WormKind::Golden}, "BaitKind(Golden)"},
      {act::Focus{{FocusAction::Kind::Start, 1}}, "Focus(Start(Long))"},
      {act::Credits{}, "Credits"},
      {act::Prestige{}, "Prestige"},
      {act::PrestigeConfirm{}, "PrestigeConfirm"},
      {act::Reset{{ResetTarget::Kind::Page, Category::Murmurations}}, "Reset(Page(Murmurations))"},
      {act::Confirm{ConfirmChoice::Yes}, "Confirm(Yes)"},
      {act::Back{}, "Back"},
      {act::NavBack{}, "NavBack"},
      {act::Row{"glass"}, "Row(\"glass\")"},
      {act::Record{"2024-05-01.jsonl"}, "Record(\"2024-05-01.jsonl\")"},
      {act::Download{"\t"}, "Download(\"\\t\")"},
      {act::Zazirav{GuideButton::NeverAsk}, "Zazirav(NeverAsk)"},
      {act::Panel{}, "Panel"},
      {act::Glance{2}, "Glance(2)"},
      {act::CatchBubble{}, "CatchBubble"},
      {act::Lab{{LabAction::Kind::Tool, 3}}, "Lab(Tool(3))"},
      {act::Feedback{{FK::Kind, 1}}, "Feedback(Kind(Idea))"},
      {act::About{}, "About"},
      {act::Power{PowerAction::Restart}, "Power(Restart)"},
      {act::Style{StyleChoice::Art}, "Style(Art)"},
      {act::Run{command::Quit{}}, "Quit"},
  };
  // Adding a variant without a row here stops the build. The count alone would accept a duplicate;
  // together with the index check in the loop it proves that each variant appears once.
  static_assert(std::size(cases) == panel_action_count);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // With 57 rows and row i required to hold variant i, a swapped pair fails on both rows. The
    // expected text is printed, since a bare number would be hard to find in the table.
    EXPECT_EQ(cases[i].action.index(), i) << cases[i].text;
    EXPECT_EQ(action_text(cases[i].action), cases[i].text);
  }
}

// The payloads' other shapes: bare choices, choices with values, and the second kind of each.
// A control that only asks for a command keeps the text, and so the id and the recorded text, it had
// as an action of its own: one of each such command.
TEST(PanelAction, RunIsWrittenAsItsCommand) {
  struct Case {
    PanelAction action;
    std::string_view text;
  };
  // The wrapper leaves no trace in the text: `Run` holding `Pick{107}` reads "Pick(107)", not
  // "Run(Pick(107))". Wrapping another command must keep this, or its id and recorded text change
  // with it.
  const Case cases[] = {
      {act::Run{command::CogCorner{}}, "CogCorner"},
      {act::Run{command::LockIn{Step::Back}}, "LockIn(Back)"},
      {act::Run{command::Pick{107}}, "Pick(107)"},
      {act::Run{command::Group{{GroupKey::Kind::Tier, Rarity::Epic}}}, "Group(Tier(Epic))"},
      {act::Run{command::Tank{TankDial::Fish, Step::Next}}, "Tank(Fish, Next)"},
      {act::Run{command::Opacity{Step::Next}}, "Opacity(Next)"},
      {act::Run{command::Sort{Step::Back}}, "Sort(Back)"},
      {act::Run{command::Each{12, Step::Next}}, "Each(12, Next)"},
      {act::Run{command::Keep{3, Step::Back}}, "Keep(3, Back)"},
      {act::Run{command::CogOpacity{Step::Next}}, "CogOpacity(Next)"},
      {act::Run{command::Shows{ShowsKind::Murmurations, Step::Back}}, "Shows(Murmurations, Back)"},
      {act::Run{command::Perf{Dial::FrameRate, Step::Next}}, "Perf(FrameRate, Next)"},
      {act::Run{command::CatchLevel{Step::Next}}, "CatchLevel(Next)"},
      {act::Run{command::Palette{Step::Next}}, "Palette(Next)"},
      {act::Run{command::AquariumLook{Step::Back}}, "AquariumLook(Back)"},
      {act::Run{command::RingStyle{Step::Next}}, "RingStyle(Next)"},
      {act::Run{command::Font{Step::Back}}, "Font(Back)"},
      {act::Run{command::Outline{Step::Next}}, "Outline(Next)"},
      {act::Run{command::NewFishOutline{Step::Back}}, "NewFishOutline(Back)"},
      {act::Run{command::CatchOutline{Step::Next}}, "CatchOutline(Next)"},
      {act::Run{command::Link{Step::Back}}, "Link(Back)"},
      {act::Run{command::VisitorPace{Step::Next}}, "VisitorPace(Next)"},
      {act::Run{command::HideAdmin{}}, "HideAdmin"},
      {act::Run{command::ForgetAdmin{}}, "ForgetAdmin"},
      {act::Run{command::Release{}}, "Release"},
      {act::Run{command::Bait{{BaitAction::Kind::Use, false, WormKind::Plain}}},
       "Bait(Use { worm: Plain, plain: false })"},
      {act::Run{command::Caption{CaptionButton::Maximize}}, "Caption(Maximize)"},
      {act::Run{command::Quit{}}, "Quit"},
  };
  // The 28 is written by hand, unlike the count taken from `panel_action_count` above, so adding
  // or dropping a row means changing this number too. It guards against a row lost by accident.
  static_assert(std::size(cases) == 28);
  for (const Case& c : cases) {
    // The text alone cannot tell a wrapped command from an action of its own that reads the same,
    // so the variant is checked as well.
    EXPECT_TRUE(action_is<act::Run>(c.action)) << c.text;
    EXPECT_EQ(action_text(c.action), c.text);
  }
}

// Here the payload's kind decides which of its fields are written, and fields that the kind does
// not use stay out of the text.
TEST(PanelAction, TextFormOfNestedChoices) {
  struct Case {
    PanelAction action;
    std::string_view text;
  };
  // The collection row carries `Category::Window`, yet only "Themes" shows, because that kind
  // reads the tab. Some numbers are written as names: `Start` 0 is "Short" and `Open` 0 is "Bug",
  // while `Drop` 2 stays a number. For `Use` the text puts the worm before the flag, the reverse
  // of the order in the initializer.
  const Case cases[] = {
      {act::Run{command::Group{{GroupKey::Kind::Exotic}}}, "Group(Exotic)"},
      {act::Picker{{PickerAction::Kind::Clear}}, "Picker(Clear)"},
      {act::Picker{{PickerAction::Kind::Select, 9}}, "Picker(Select(9))"},
      {act::Depth{{DepthChoice::Kind::Sorted}}, "Depth(Sorted)"},
      {act::School{{SchoolAction::Kind::Apply}}, "School(Apply)"},
      {act::School{{SchoolAction::Kind::Edit, 2}}, "School(Edit(2))"},
      {act::SubTab{{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Themes}}, "SubTab(Collection(Themes))"},
      {act::Run{command::Bait{{BaitAction::Kind::Use, true, WormKind::Glow}}}, "Bait(Use { worm: Glow, plain: true })"},
      {act::Run{command::Bait{{BaitAction::Kind::Speed, false, WormKind::Plain, Step::Next}}}, "Bait(Speed(Next))"},
      {act::Run{command::Bait{{BaitAction::Kind::Grant}}}, "Bait(Grant)"},
      {act::Focus{{FocusAction::Kind::Start, 0}}, "Focus(Start(Short))"},
      {act::Focus{{FocusAction::Kind::Stop}}, "Focus(Stop)"},
      {act::Reset{{ResetTarget::Kind::All}}, "Reset(All)"},
      {act::Feedback{{FeedbackAction::Kind::Open, 0}}, "Feedback(Open(Bug))"},
      {act::Feedback{{FeedbackAction::Kind::Drop, 2}}, "Feedback(Drop(2))"},
      {act::Feedback{{FeedbackAction::Kind::Send}}, "Feedback(Send)"},
  };
  // Only the text is checked, so rows may stand in any order and repeat a variant, as the two
  // `Picker` rows do.
  for (const Case& c : cases) EXPECT_EQ(action_text(c.action), c.text);
}

// The expected pair says whether resting the pointer presses the control, and after how many
// seconds. A control that needs a real click has false and a time of zero, and both parts must
// match.
TEST(RestPress, TableOfExceptions) {
  struct Case {
    PanelAction action;
    RestPress want;
  };
  // The answer depends on the payload and not on the variant alone. `Power` takes 1.2 for `Fit`
  // but 0.4 for `Restart`, `Confirm` presses by rest for `No` but never for `Yes`, and a `Run`
  // answers by its command: `Font` presses, `Quit` and `Close` do not. A lookup keyed on the
  // variant number would fail these rows.
  const Case cases[] = {
      {act::Quick{QuickItem::Timer}, {true, 1.0f}},
      {act::Help{"x"}, {true, 0.4f}},
      {act::Power{PowerAction::Fit}, {true, 1.2f}},
      {act::Power{PowerAction::Restart}, {true, 0.4f}},
      {act::Picker{{PickerAction::Kind::Search}}, {false, 0.0f}},
      {act::Picker{{PickerAction::Kind::Clear}}, {true, 1.2f}},
      {act::School{{SchoolAction::Kind::Name}}, {false, 0.0f}},
      {act::Confirm{ConfirmChoice::No}, {true, 1.2f}},
      {act::Confirm{ConfirmChoice::Yes}, {false, 0.0f}},
      {act::Feedback{{FeedbackAction::Kind::Send}}, {false, 0.0f}},
      {act::Feedback{{FeedbackAction::Kind::Shot}}, {true, 1.2f}},
      {act::Run{command::Caption{CaptionButton::Close}}, {false, 0.0f}},
      {act::Panel{}, {false, 0.0f}},
      {act::Run{command::Quit{}}, {false, 0.0f}},
      {act::Run{command::Font{Step::Next}}, {true, 1.2f}},
      {act::Tile{3}, {true, 1.2f}},
  };
  // The message gives only the variant number, so both `Power` rows print 54; the values in the
  // failure tell them apart.
  for (const Case& c : cases) EXPECT_EQ(hover_presses(c.action), c.want) << c.action.index();
}

// Each flag is checked with a control that has it and one that has not, so a rule table that
// answered the same for every action could not pass.
TEST(ControlRules, WhatTheToolkitIsToldOfEachKind) {
  const ControlRules help = control_rules(act::Help{"glass"});
  // A help area lies over the control it explains, so it has to let clicks through to it while
  // still keeping the light for itself. `Panel` is the one shown here that lets the light pass.
  EXPECT_TRUE(help.click_passes);
  EXPECT_FALSE(help.light_passes);
  EXPECT_TRUE(control_rules(act::Panel{}).light_passes);
  EXPECT_FALSE(control_rules(act::Panel{}).rest_light);
  // Of the power buttons only Fit shows the rest light; a click-only control shows none.
  EXPECT_TRUE(control_rules(act::Power{PowerAction::Fit}).rest_light);
  // `Quit` is the counterpart of `Fit` above: same variant, other payload, other answer.
  EXPECT_FALSE(control_rules(act::Power{PowerAction::Quit}).rest_light);
  EXPECT_FALSE(control_rules(act::Search{}).rest_light);
  EXPECT_TRUE(control_rules(act::Tile{1}).rest_light);
  EXPECT_TRUE(control_rules(act::Confirm{ConfirmChoice::Yes}).accent_rim);
  EXPECT_FALSE(control_rules(act::Confirm{ConfirmChoice::No}).accent_rim);
  // These compare floats exactly, so the rules must hold the very same literals; a value worked
  // out at run time could differ in its last bit and fail.
  EXPECT_EQ(control_rules(act::Picker{{PickerAction::Kind::Clear}}).change_seconds, 0.98f);
  EXPECT_EQ(control_rules(act::Switch{Switch::Tips}).change_seconds, 0.22f);
  // A region hands back the action it was made with, under the action's id.
  const UiAction made = PanelAction{act::Tile{4}};
  // The id must be the one `control_id` gives, because keyboard focus is stored as such an id and
  // matched against the regions.
  EXPECT_EQ(made.id, control_id(act::Tile{4}));
  EXPECT_EQ(game_action(made), PanelAction{act::Tile{4}});
}

}  // namespace
}  // namespace kelvane

/*
 * Presses controls and clicks the tank through carry_out_action, then checks the two ways a press
 * can take effect: the command it returns and the change it leaves in the MenuState. A press
 * without an action is a click in the water, matched against the fish in the World. Some Lab
 * presses wait in menu.presses.queue instead and change a LabState when take_lab_presses empties
 * it. Presses within a test build on the state left by earlier ones, so their order matters.
 */
#include "menu/menu_actions.h"

#include <gtest/gtest.h>

#include "menu/menu_navigation.h"
#include "menu/settings_rows.h"
#include "school/fish_maker.h"
#include "species/species_table.h"
#include "visitors/lab_ideas.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

constexpr std::uint64_t koi = 34;

// The World is empty and the inputs are defaults unless given, so the result comes from the menu
// state, the action and what the test passes in.
MaybeCommand press(MenuState& menu, PanelAction action, PanelPoint at = {}, const PanelInputs& in = {}) {
  return carry_out_action(menu, std::move(action), at, World{}, in);
}

MaybeCommand click_tank(MenuState& menu, const World& world, PanelPoint at) {
  return carry_out_action(menu, std::nullopt, at, world, PanelInputs{});
}

World koi_and_visitor() {
  World w = new_world(800.0f, 600.0f, 3);
  test::add_fish(w, "koi/1", koi, {200.0f, 200.0f});
  // The hex escape ends at w, which is no hex digit, so the key starts with the single byte 0x1F.
  // Both fish are koi, so species cannot be what sets the visitor apart.
  test::add_fish(w, "\x1fwild/koi", koi, {600.0f, 400.0f});
  return w;
}

TEST(TankClick, SelectsAFishAndASecondClickOrEmptyWaterClearsIt) {
  const World w = koi_and_visitor();
  MenuState menu;
  EXPECT_FALSE(click_tank(menu, w, {200, 200}));
  EXPECT_EQ(menu.selected, "koi/1");
  EXPECT_FALSE(click_tank(menu, w, {200, 200}));
  EXPECT_FALSE(menu.selected);
  click_tank(menu, w, {200, 200});
  click_tank(menu, w, {50, 550});
  EXPECT_FALSE(menu.selected);
}

TEST(TankClick, AVisitorIsStruckWithItsWholeKeyAndTheSelectionStays) {
  const World w = koi_and_visitor();
  MenuState menu;
  menu.selected = "koi/1";
  EXPECT_EQ(click_tank(menu, w, {600, 400}), Command{command::Strike{"\x1fwild/koi"}});
  EXPECT_EQ(menu.selected, "koi/1");
}

TEST(TankClick, ZaziravIsNeverSelected) {
  World w = new_world(800.0f, 600.0f, 3);
  // The click lands exactly on this fish, so an empty selection cannot be put down to a miss.
  test::add_fish(w, "mascot/zazirav", zazirav_species, {300.0f, 300.0f});
  MenuState menu;
  EXPECT_FALSE(click_tank(menu, w, {300, 300}));
  EXPECT_FALSE(menu.selected);
}

TEST(MenuActions, StepperArrowsAndPlainButtonsGiveTheCommandOfTheirName) {
  // Each row runs on a fresh MenuState, so one action's effects cannot reach the next. A Run
  // action hands its command back unchanged, while the others are translated: Tool 2 becomes
  // LabTool::LegendNow, and AgentPill becomes LinkOff.
  const struct {
    PanelAction action;
    Command command;
  } cases[] = {
      {act::Run{command::Tank{TankDial::Fish, Step::Next}}, command::Tank{TankDial::Fish, Step::Next}},
      {act::Run{command::Font{Step::Back}}, command::Font{Step::Back}},
      {act::Run{command::Each{7, Step::Next}}, command::Each{7, Step::Next}},
      {act::Run{command::Perf{Dial::MostFish, Step::Back}}, command::Perf{Dial::MostFish, Step::Back}},
      {act::Switch{Switch::Tips}, command::Toggle{Switch::Tips}},
      {act::AgentPill{}, command::LinkOff{}},
      {act::Run{command::HideAdmin{}}, command::HideAdmin{}},
      {act::CatchBubble{}, command::PopBubble{}},
      {act::Record{"/tmp/r"}, command::OpenRecord{"/tmp/r"}},
      {act::Power{PowerAction::Restart}, command::Restart{}},
      {act::Lab{{LabAction::Kind::Tool, 2}}, command::Lab{LabTool::LegendNow}},
      {act::Run{command::Caption{CaptionButton::Close}}, command::Caption{CaptionButton::Close}},
  };
  for (const auto& c : cases) {
    MenuState menu;
    EXPECT_EQ(press(menu, c.action), std::optional{c.command}) << action_text(c.action);
  }
}

// The remember switch belongs to the passcode box: it reaches the run only while Admin is locked.
TEST(MenuActions, RememberReachesTheRunOnlyWhileAdminIsLocked) {
  for (const AdminKind kind : {AdminKind::Off, AdminKind::Locked, AdminKind::Unlocked}) {
    MenuState menu;
    SettingsRowsInput rows;
    rows.admin.kind = kind;
    PanelInputs in;
    in.settings_rows = &rows;
    const MaybeCommand asked = press(menu, act::Switch{Switch::Remember}, {}, in);
    if (kind == AdminKind::Locked)
      EXPECT_EQ(asked, MaybeCommand{command::Toggle{Switch::Remember}});
    else
      EXPECT_FALSE(asked);
  }
}

// The Lab rows' presses the menu queued, carried out on the lab as the scene takes them.
void take_lab_presses(MenuState& menu, LabState& lab) {
  // exchange empties the queue before the loop starts, so each press is taken once; presses that
  // are not a LabAction are dropped with it.
  for (const Press& press : std::exchange(menu.presses.queue, {}))
    if (const auto* a = std::get_if<LabAction>(&press)) apply_lab_press(lab, *a);
}

// The Lab page's rows change the lab the page reads once their presses are carried out on it.
TEST(MenuActions, LabRowsStepTheLabTheirPressIsCarriedOutOn) {
  using L = LabAction::Kind;
  MenuState menu;
  LabState lab;
  EXPECT_FALSE(press(menu, act::Lab{{L::LegendRing, 1}}));
  EXPECT_FALSE(press(menu, act::Lab{{L::Murmurs, 1}}));
  EXPECT_FALSE(press(menu, act::Lab{{L::Flip, 4}}));
  EXPECT_EQ(lab.level, 2);  // nothing changes before the presses are carried out
  take_lab_presses(menu, lab);
  EXPECT_EQ(lab.level, 3);
  EXPECT_EQ(lab.choice, 5);
  EXPECT_EQ(lab.ideas, 1u << 4);
  EXPECT_TRUE(menu.presses.queue.empty());
  take_lab_presses(menu, lab);
  EXPECT_EQ(lab.ideas, 1u << 4);  // each press once
}

TEST(MenuActions, HotkeyDuringALockInCaptureEndsItAndStartsNone) {
  MenuState menu;
  press(menu, act::LockInKeys{});
  EXPECT_EQ(menu.settings_draft.key_capture, HotkeySlot::LockInKeys);
  // A capture is under way, so this press is spent on ending it; the capture for BackKeys starts
  // with the next press.
  press(menu, act::Hotkey{});
  EXPECT_FALSE(menu.settings_draft.key_capture);
  press(menu, act::Hotkey{});
  EXPECT_EQ(menu.settings_draft.key_capture, HotkeySlot::BackKeys);
}

TEST(MenuActions, PatternTwiceShowsAllAgain) {
  MenuState menu;
  press(menu, act::Pattern{Variant::Albino});
  EXPECT_EQ(menu.pattern_filter, static_cast<std::uint8_t>(Variant::Albino));
  press(menu, act::Pattern{Variant::Albino});
  // 255 is the value that stands for no filter, so a second press of the same pattern undoes the
  // first.
  EXPECT_EQ(menu.pattern_filter, 255);
}

TEST(MenuActions, SwimAndTheAquariumArrowsChooseWhatSwims) {
  const AquariumKind caught{AquariumMember::Caught, 0}, theme2{AquariumMember::Theme, 2},
      theme5{AquariumMember::Theme, 5};
  MenuState menu;
  EXPECT_FALSE(press(menu, act::Aquarium{Step::Next}));  // no known choice yet
  EXPECT_FALSE(press(menu, act::Swim{2}));
  menu.school.aquarium_choice = theme2;
  // Theme 2 is already the choice, so pressing it again goes back to the caught fish; pressing a
  // theme that is not the choice, as with 5 below, switches to it.
  EXPECT_EQ(press(menu, act::Swim{2}), Command{command::Aquarium{caught}});
  EXPECT_EQ(menu.school.aquarium_choice, caught);
  menu.school.aquarium_choice = theme2;
  EXPECT_EQ(press(menu, act::Swim{5}), Command{command::Aquarium{theme5}});
  const std::vector<AquariumKind> choices{caught, theme2, theme5};
  PanelInputs in;
  in.aquarium_choices = &choices;
  // The arrow steps from the choice the last press left, theme5, the third of three, so Next goes
  // round to caught, and Back from there goes round to theme5 again.
  EXPECT_EQ(press(menu, act::Aquarium{Step::Next}, {}, in), Command{command::Aquarium{caught}});  // wraps
  EXPECT_EQ(press(menu, act::Aquarium{Step::Back}, {}, in), Command{command::Aquarium{theme5}});
}

TEST(MenuActions, GlassDialsGiveTheEditedStyle) {
  MenuState menu;
  const MaybeCommand wider = press(menu, act::Lens{LensDial::Width, Step::Next});
  // One step up leaves 14. The draft itself is edited, and the whole style goes out in the
  // command, not just the width.
  EXPECT_EQ(menu.settings_draft.glass.lens.width, 14.0f);
  EXPECT_EQ(wider, Command{command::Style{menu.settings_draft.glass}});
  press(menu, act::Style{StyleChoice::Art});
  EXPECT_EQ(menu.settings_draft.glass.art, FishArt::BlueInk);
  const MaybeCommand copied = press(menu, act::GlassCopy{});
  EXPECT_EQ(copied, Command{command::CopyGlass{glass_line_text(menu.settings_draft.glass.liquid, menu.settings_draft.glass.lens)}});
}

TEST(MenuActions, PagesOverTheBodyComeAndGo) {
  MenuState menu;
  // Both are set so that opening a page over the body can be seen to clear them.
  menu.settings_draft.search = "font";
  menu.page = 3;
  press(menu, act::Credits{});
  EXPECT_EQ(menu.settings_page, SettingsPage::Credits);
  EXPECT_TRUE(menu.settings_draft.search.empty());
  EXPECT_EQ(menu.page, 0u);
  // Back climbs one level at a time: Credits to About, then About to Settings. Prestige lies
  // directly under Settings, so one Back is enough there.
  press(menu, act::Back{});
  EXPECT_EQ(menu.settings_page, SettingsPage::About);
  press(menu, act::Back{});
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
  press(menu, act::Prestige{});
  press(menu, act::Back{});
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
}

}  // namespace
}  // namespace kelvane

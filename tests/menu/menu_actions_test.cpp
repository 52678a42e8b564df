#include "menu/menu_actions.h"

#include <gtest/gtest.h>

#include "menu/menu_navigation.h"
#include "menu/settings_rows.h"
#include "school/fish_maker.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

constexpr std::uint64_t koi = 34;

MaybeCommand press(MenuState& menu, PanelAction action, PanelPoint at = {}, const PanelInputs& in = {}) {
  return carry_out_action(menu, std::move(action), at, World{}, in);
}

MaybeCommand click_tank(MenuState& menu, const World& world, PanelPoint at) {
  return carry_out_action(menu, std::nullopt, at, world, PanelInputs{});
}

World koi_and_visitor() {
  World w = new_world(800.0f, 600.0f, 3);
  test::add_fish(w, "koi/1", koi, {200.0f, 200.0f});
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
  test::add_fish(w, "mascot/zazirav", zazirav_species, {300.0f, 300.0f});
  MenuState menu;
  EXPECT_FALSE(click_tank(menu, w, {300, 300}));
  EXPECT_FALSE(menu.selected);
}

TEST(MenuActions, StepperArrowsAndPlainButtonsGiveTheCommandOfTheirName) {
  const struct {
    PanelAction action;
    Command command;
  } cases[] = {
      {act::Tank{TankDial::Fish, Step::Next}, command::Tank{TankDial::Fish, Step::Next}},
      {act::Font{Step::Back}, command::Font{Step::Back}},
      {act::Each{7, Step::Next}, command::Each{7, Step::Next}},
      {act::Perf{Dial::MostFish, Step::Back}, command::Perf{Dial::MostFish, Step::Back}},
      {act::Switch{Switch::Tips}, command::Toggle{Switch::Tips}},
      {act::AgentPill{}, command::LinkOff{}},
      {act::HideAdmin{}, command::HideAdmin{}},
      {act::CatchBubble{}, command::PopBubble{}},
      {act::Record{"/tmp/r"}, command::OpenRecord{"/tmp/r"}},
      {act::Power{PowerAction::Restart}, command::Restart{}},
      {act::Lab{{LabAction::Kind::Tool, 2}}, command::Lab{LabTool::LegendNow}},
      {act::Caption{CaptionButton::Close}, command::Caption{CaptionButton::Close}},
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

// The Lab page's rows change the lab the page reads once their presses are carried out on it.
TEST(MenuActions, LabRowsStepTheLabTheirPressIsCarriedOutOn) {
  using L = LabAction::Kind;
  MenuState menu;
  LabState lab;
  EXPECT_FALSE(press(menu, act::Lab{{L::LegendRing, 1}}));
  EXPECT_FALSE(press(menu, act::Lab{{L::Murmurs, 1}}));
  EXPECT_FALSE(press(menu, act::Lab{{L::Flip, 4}}));
  EXPECT_EQ(lab.level, 2);  // nothing changes before the presses are carried out
  apply_lab_presses(menu, lab);
  EXPECT_EQ(lab.level, 3);
  EXPECT_EQ(lab.choice, 5);
  EXPECT_EQ(lab.ideas, 1u << 4);
  EXPECT_TRUE(menu.lab_presses.empty());
  apply_lab_presses(menu, lab);
  EXPECT_EQ(lab.ideas, 1u << 4);  // each press once
}

TEST(MenuActions, HotkeyDuringALockInCaptureEndsItAndStartsNone) {
  MenuState menu;
  press(menu, act::LockInKeys{});
  EXPECT_EQ(menu.key_capture, HotkeySlot::LockInKeys);
  press(menu, act::Hotkey{});
  EXPECT_FALSE(menu.key_capture);
  press(menu, act::Hotkey{});
  EXPECT_EQ(menu.key_capture, HotkeySlot::BackKeys);
}

TEST(MenuActions, PatternTwiceShowsAllAgain) {
  MenuState menu;
  press(menu, act::Pattern{Variant::Albino});
  EXPECT_EQ(menu.pattern_filter, static_cast<std::uint8_t>(Variant::Albino));
  press(menu, act::Pattern{Variant::Albino});
  EXPECT_EQ(menu.pattern_filter, 255);
}

TEST(MenuActions, SwimAndTheAquariumArrowsChooseWhatSwims) {
  const AquariumKind caught{AquariumMember::Caught, 0}, theme2{AquariumMember::Theme, 2},
      theme5{AquariumMember::Theme, 5};
  MenuState menu;
  EXPECT_FALSE(press(menu, act::Aquarium{Step::Next}));  // no known choice yet
  EXPECT_FALSE(press(menu, act::Swim{2}));
  menu.aquarium_choice = theme2;
  EXPECT_EQ(press(menu, act::Swim{2}), Command{command::Aquarium{caught}});
  EXPECT_EQ(menu.aquarium_choice, caught);
  menu.aquarium_choice = theme2;
  EXPECT_EQ(press(menu, act::Swim{5}), Command{command::Aquarium{theme5}});
  const std::vector<AquariumKind> choices{caught, theme2, theme5};
  PanelInputs in;
  in.aquarium_choices = &choices;
  EXPECT_EQ(press(menu, act::Aquarium{Step::Next}, {}, in), Command{command::Aquarium{caught}});  // wraps
  EXPECT_EQ(press(menu, act::Aquarium{Step::Back}, {}, in), Command{command::Aquarium{theme5}});
}

TEST(MenuActions, GlassDialsGiveTheEditedStyle) {
  MenuState menu;
  const MaybeCommand wider = press(menu, act::Lens{LensDial::Width, Step::Next});
  EXPECT_EQ(menu.glass.lens.width, 14.0f);
  EXPECT_EQ(wider, Command{command::Style{menu.glass}});
  press(menu, act::Style{StyleChoice::Art});
  EXPECT_EQ(menu.glass.art, FishArt::BlueInk);
  const MaybeCommand copied = press(menu, act::GlassCopy{});
  EXPECT_EQ(copied, Command{command::CopyGlass{glass_line_text(menu.glass.liquid, menu.glass.lens)}});
}

TEST(MenuActions, PagesOverTheBodyComeAndGo) {
  MenuState menu;
  menu.search_text = "font";
  menu.page = 3;
  press(menu, act::Credits{});
  EXPECT_EQ(menu.settings_page, SettingsPage::Credits);
  EXPECT_TRUE(menu.search_text.empty());
  EXPECT_EQ(menu.page, 0u);
  press(menu, act::Back{});
  EXPECT_EQ(menu.settings_page, SettingsPage::About);
  press(menu, act::Back{});
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
  press(menu, act::Prestige{});
  press(menu, act::Back{});
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
}

TEST(Confirmations, DangerousPressesAskAndOnlyYesCarriesThemOut) {
  MenuState menu;
  EXPECT_FALSE(press(menu, act::Reset{{ResetTarget::Kind::Page, Category::Appearance}}, {10, 20}));
  ASSERT_TRUE(menu.pending);
  EXPECT_EQ(menu.pending->kind, Confirmation::Kind::Reset);
  EXPECT_EQ(menu.pending->anchor, (PanelPoint{10, 20}));
  EXPECT_FALSE(menu.pending->from_keyboard);
  const Command reset = command::Reset{{ResetTarget::Kind::Page, Category::Appearance}};
  EXPECT_EQ(press(menu, act::Confirm{ConfirmChoice::Yes}), reset);
  EXPECT_FALSE(menu.pending);
  EXPECT_FALSE(press(menu, act::Confirm{ConfirmChoice::Yes}));  // nothing waits

  for (const ConfirmChoice dismiss : {ConfirmChoice::No, ConfirmChoice::Zone}) {
    press(menu, act::GlassReset{});
    EXPECT_TRUE(menu.pending);
    EXPECT_FALSE(press(menu, act::Confirm{dismiss}));
    EXPECT_FALSE(menu.pending);
  }
  press(menu, act::GlassReset{});
  press(menu, act::Font{Step::Next});  // any other press dismisses it too
  EXPECT_FALSE(menu.pending);
}

TEST(Confirmations, YesOnTheGlassPutsItsDialsBackAndKeepsTheArt) {
  MenuState menu;
  menu.glass.art = FishArt::BlueInk;
  menu.glass.liquid.rim = 3.5f;
  menu.glass.lens = {20.0f, 0.5f, 4.0f, 0.2f, true};
  press(menu, act::GlassReset{});
  const MaybeCommand yes = press(menu, act::Confirm{ConfirmChoice::Yes});
  EXPECT_EQ(menu.glass, (Style{FishArt::BlueInk, LiquidGlass{}, Lens{}}));
  EXPECT_EQ(menu.glass.lens.width, 12.0f);
  EXPECT_EQ(yes, Command{command::Style{menu.glass}});
}

// The link comes from the network: only an https:// link is opened.
TEST(Confirmations, ADownloadOpensOnlyAnHttpsLink) {
  const struct {
    const char* link;
    bool opened;
  } cases[] = {{"https://kelvane.example/download?v=2", true}, {"http://x", false}, {"file:///etc/passwd", false},
               {"javascript:alert(1)", false}, {"", false}};
  for (const auto& c : cases) {
    MenuState menu;
    EXPECT_FALSE(press(menu, act::Download{c.link}));
    ASSERT_TRUE(menu.pending);
    EXPECT_EQ(menu.pending->kind, Confirmation::Kind::OpenDownloadPage);
    const MaybeCommand yes = press(menu, act::Confirm{ConfirmChoice::Yes});
    EXPECT_EQ(yes.has_value(), c.opened) << c.link;
    if (c.opened) {
      EXPECT_EQ(yes, Command{command::OpenLink{c.link}});
    }
  }
}

TEST(Confirmations, AClickCarriesOutWhatOnlyARestAsksFor) {
  const PanelAction rested_only[] = {act::HideAdmin{}, act::ForgetAdmin{}, act::PrestigeConfirm{},
                                     act::Record{"/r"}, act::School{{SchoolAction::Kind::Delete, 1}}};
  for (const PanelAction& a : rested_only) {
    EXPECT_FALSE(confirmation_for(a, {}, false)) << action_text(a);
    EXPECT_TRUE(confirmation_for(a, {}, true)) << action_text(a);
  }
  EXPECT_TRUE(confirmation_for(act::Picker{{PickerAction::Kind::Shown, 1}}, {}, false));
  EXPECT_FALSE(confirmation_for(act::Picker{{PickerAction::Kind::Shown, 0}}, {}, false));
  EXPECT_TRUE(confirmation_for(act::Picker{{PickerAction::Kind::Shelf, 2, 1}}, {}, false));
  EXPECT_TRUE(confirmation_for(act::School{{SchoolAction::Kind::Many, 0, 1}}, {}, false));
  EXPECT_FALSE(confirmation_for(act::Font{Step::Next}, {}, true));
}

TEST(QuickFan, ItemsOpenTheirPlaceTheTimerShowsItsChoicesAndReleaseCloses) {
  MenuState menu;
  menu.quick_open = true;
  EXPECT_FALSE(quick_item(menu, QuickItem::Timer));
  EXPECT_TRUE(menu.quick_timers);
  EXPECT_EQ(quick_item(menu, QuickItem::Release), Command{command::Release{}});
  EXPECT_FALSE(menu.quick_open);
  EXPECT_EQ(quick_item(menu, QuickItem::Collection), Command{command::MenuTab{Place::Collection}});
  EXPECT_TRUE(menu.open);
  EXPECT_EQ(menu.place, Place::Collection);
}

TEST(ToggleMenu, EitherWayLeavesACleanSlate) {
  MenuState menu;
  menu.key_capture = HotkeySlot::BackKeys;
  menu.history.push_back({});
  menu.search_text = "x";
  menu.settings_page = SettingsPage::About;
  menu.report_open = true;
  menu.page = 2;
  menu.place_tab = PlaceTab::Dive;
  menu.scroll = 40.0f;
  menu.focus = control_id(act::MenuClose{});
  toggle_menu(menu);
  EXPECT_TRUE(menu.open);
  EXPECT_FALSE(menu.key_capture);
  EXPECT_TRUE(menu.history.empty());
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
  EXPECT_FALSE(menu.report_open);
  EXPECT_EQ(menu.page, 0u);
  EXPECT_EQ(menu.scroll, 0.0f);
  EXPECT_FALSE(menu.focus);
  toggle_menu(menu);
  EXPECT_FALSE(menu.open);
}

// The panel's picker presses change the menu's own picker state, which the next frame draws.
TEST(PickerPress, ChipAndSelectLandInTheMenuState) {
  MenuState menu;
  press(menu, act::Picker{{PickerAction::Kind::Chip, 2u << 8 | 3u, 0}});
  press(menu, act::Picker{{PickerAction::Kind::Select, koi, 0}});
  ASSERT_EQ(menu.picker.chips.size(), 1u);
  EXPECT_EQ(chip_kind(menu.picker.chips[0]), ChipKind::Rarity);
  EXPECT_EQ(chip_value(menu.picker.chips[0]), 3u);
  EXPECT_EQ(menu.picker.selected, koi);
  press(menu, act::Picker{{PickerAction::Kind::Chip, 2u << 8 | 3u, 0}});
  EXPECT_TRUE(menu.picker.chips.empty());
}

}  // namespace
}  // namespace kelvane

// The menu's presses that ask first (the confirmations), the quick fan, opening and closing the menu
// and the picker's presses: apart from menu_actions_test.cpp, whose one unit was among the build's
// slowest.

#include "menu/menu_actions.h"
#include "menu/panel_action.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr std::uint64_t koi = 34;

// The point matters for presses that ask first: it is kept as the anchor of the question they
// raise.
MaybeCommand press(MenuState& menu, PanelAction action, PanelPoint at = {}, const PanelInputs& in = {}) {
  return carry_out_action(menu, std::move(action), at, World{}, in);
}

// The first press returns nothing and is parked in menu.pending with its point as the anchor. Yes
// then returns the parked press's command and empties pending, so a second Yes has nothing to
// carry out.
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
    // Asked anew on each pass, as the answer before it cleared the question.
    press(menu, act::GlassReset{});
    EXPECT_TRUE(menu.pending);
    EXPECT_FALSE(press(menu, act::Confirm{dismiss}));
    EXPECT_FALSE(menu.pending);
  }
  press(menu, act::GlassReset{});
  press(menu, act::Run{command::Font{Step::Next}});  // any other press dismisses it too
  EXPECT_FALSE(menu.pending);
}

TEST(Confirmations, YesOnTheGlassPutsItsDialsBackAndKeepsTheArt) {
  MenuState menu;
  // Art is moved off its default too: were it reset along with the dials, BlueInk would be gone
  // after Yes.
  menu.settings_draft.glass.art = FishArt::BlueInk;
  menu.settings_draft.glass.liquid.rim = 3.5f;
  menu.settings_draft.glass.lens = {20.0f, 0.5f, 4.0f, 0.2f, true};
  press(menu, act::GlassReset{});
  const MaybeCommand yes = press(menu, act::Confirm{ConfirmChoice::Yes});
  EXPECT_EQ(menu.settings_draft.glass, (Style{FishArt::BlueInk, LiquidGlass{}, Lens{}}));
  // Pins the number itself, since comparing with Lens{} alone would follow any change to the
  // default.
  EXPECT_EQ(menu.settings_draft.glass.lens.width, 12.0f);
  EXPECT_EQ(yes, Command{command::Style{menu.settings_draft.glass}});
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
    // Each of these links gets the question, whatever it holds; the difference shows at Yes, where
    // a refused link gives no command.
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
  const PanelAction rested_only[] = {act::Run{command::HideAdmin{}}, act::Run{command::ForgetAdmin{}},
                                     act::PrestigeConfirm{}, act::Record{"/r"},
                                     act::School{{SchoolAction::Kind::Delete, 1}}};
  // The last argument tells a rest on the control from a click: with true these actions get a
  // question, with false they have none and are carried straight out.
  for (const PanelAction& a : rested_only) {
    EXPECT_FALSE(confirmation_for(a, {}, false)) << action_text(a);
    EXPECT_TRUE(confirmation_for(a, {}, true)) << action_text(a);
  }
  // Some presses ask on a click too, and the value can decide it: Shown with 1 asks, Shown with 0
  // does not. A plain stepper such as Font has no question even on a rest.
  EXPECT_TRUE(confirmation_for(act::Picker{{PickerAction::Kind::Shown, 1}}, {}, false));
  EXPECT_FALSE(confirmation_for(act::Picker{{PickerAction::Kind::Shown, 0}}, {}, false));
  EXPECT_TRUE(confirmation_for(act::Picker{{PickerAction::Kind::Shelf, 2, 1}}, {}, false));
  EXPECT_TRUE(confirmation_for(act::School{{SchoolAction::Kind::Many, 0, 1}}, {}, false));
  EXPECT_FALSE(confirmation_for(act::Run{command::Font{Step::Next}}, {}, true));
}

TEST(QuickFan, ItemsOpenTheirPlaceTheTimerShowsItsChoicesAndReleaseCloses) {
  MenuState menu;
  menu.button.quick_open = true;
  // Timer gives no command, just its choices in the fan; Release gives a command and closes the
  // fan; Collection opens the menu at that place.
  EXPECT_FALSE(quick_item(menu, QuickItem::Timer));
  EXPECT_TRUE(menu.button.quick_timers);
  EXPECT_EQ(quick_item(menu, QuickItem::Release), Command{command::Release{}});
  EXPECT_FALSE(menu.button.quick_open);
  EXPECT_EQ(quick_item(menu, QuickItem::Collection), Command{command::MenuTab{Place::Collection}});
  EXPECT_TRUE(menu.open);
  EXPECT_EQ(menu.place, Place::Collection);
}

TEST(ToggleMenu, EitherWayLeavesACleanSlate) {
  MenuState menu;
  // The menu is dirtied first, since a fresh one would pass the clearing checks below without
  // anything having been cleared.
  menu.settings_draft.key_capture = HotkeySlot::BackKeys;
  menu.history.push_back({});
  menu.settings_draft.search = "x";
  menu.settings_page = SettingsPage::About;
  menu.report.open = true;
  menu.page = 2;
  menu.place_tab = PlaceTab::Dive;
  menu.scroll.at = 40.0f;
  menu.controls.focus = control_id(act::MenuClose{});
  toggle_menu(menu);
  EXPECT_TRUE(menu.open);
  EXPECT_FALSE(menu.settings_draft.key_capture);
  EXPECT_TRUE(menu.history.empty());
  EXPECT_EQ(menu.settings_page, SettingsPage::Settings);
  EXPECT_FALSE(menu.report.open);
  EXPECT_EQ(menu.page, 0u);
  EXPECT_EQ(menu.scroll.at, 0.0f);
  EXPECT_FALSE(menu.controls.focus);
  toggle_menu(menu);
  EXPECT_FALSE(menu.open);
}

// The panel's picker presses change the menu's own picker state, which the next frame draws.
TEST(PickerPress, ChipAndSelectLandInTheMenuState) {
  MenuState menu;
  // A chip packs its kind above the low byte and its value in it: 2u << 8 | 3u is 515, read back
  // as kind Rarity and value 3. The shift binds tighter than the bar, so no brackets are needed.
  press(menu, act::Picker{{PickerAction::Kind::Chip, 2u << 8 | 3u, 0}});
  press(menu, act::Picker{{PickerAction::Kind::Select, koi, 0}});
  ASSERT_EQ(menu.school.picker.chips.size(), 1u);
  EXPECT_EQ(chip_kind(menu.school.picker.chips[0]), ChipKind::Rarity);
  EXPECT_EQ(chip_value(menu.school.picker.chips[0]), 3u);
  EXPECT_EQ(menu.school.picker.selected, koi);
  // Pressing a chip that is already set takes it out instead of adding it a second time.
  press(menu, act::Picker{{PickerAction::Kind::Chip, 2u << 8 | 3u, 0}});
  EXPECT_TRUE(menu.school.picker.chips.empty());
}

}  // namespace
}  // namespace kelvane

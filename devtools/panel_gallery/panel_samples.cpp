/*
 * Builds fixed menu states paired with the inputs they are drawn with, each returned by value.
 * Most are made by layering: the open panel is the base, the About page is that base without its
 * focus, and the other settings, Lab and narrow samples start from the About page and change what
 * differs. A change to a base therefore reaches every sample built on it. The quick fan alone
 * starts from a default sample, as its panel is closed.
 */
#include "panel_samples.h"

#include <vector>

#include "visitors/focus_clock.h"
#include "visitors/wild_state.h"
#include "visitors/lab_ideas.h"
#include "menu/panel_action.h"

namespace kelvane {

PanelSample open_panel_sample() {
  PanelSample s;
  s.inputs.width = 800;
  s.inputs.height = 720;
  s.menu.open = true;
  s.menu.place = Place::Settings;
  s.menu.category = Category::Appearance;
  // One default entry is enough to give the back button somewhere to go.
  s.menu.history.push_back({});
  s.menu.controls.focus = control_id(act::Power{PowerAction::Quit});
  s.inputs.caption_fade = 1.0f;
  return s;
}

PanelSample reset_card_sample() {
  PanelSample s = open_panel_sample();
  s.menu.controls.focus.reset();
  Confirmation reset;
  reset.category = Category::Appearance;
  reset.anchor = {700, 150};
  s.menu.pending = reset;
  return s;
}

PanelSample about_page_sample() {
  PanelSample s = open_panel_sample();
  s.menu.controls.focus.reset();
  s.menu.settings_page = SettingsPage::About;
  return s;
}

PanelSample appearance_advanced_sample() {
  PanelSample s = about_page_sample();
  // Undoes the About page of the base, which was taken only for its cleared focus.
  s.menu.settings_page = SettingsPage::Settings;
  s.menu.settings_draft.appearance_pane = AppearancePage::Advanced;
  return s;
}

PanelSample settings_search_sample() {
  PanelSample s = about_page_sample();
  s.menu.settings_page = SettingsPage::Settings;
  s.menu.settings_draft.search = "glass";
  return s;
}

PanelSample prestige_page_sample() {
  PanelSample s = about_page_sample();
  s.menu.settings_page = SettingsPage::Prestige;
  // The count the sample's inputs point at, kept for the program's life.
  static const std::optional<std::uint32_t> count = 2;
  // The inputs hold a pointer, so a plain local would dangle once the sample is returned.
  s.inputs.prestige = &count;
  return s;
}

PanelSample lab_page_sample() {
  PanelSample s = about_page_sample();
  s.menu.settings_page = SettingsPage::Settings;
  s.menu.place = Place::Lab;
  // The lab the sample's inputs point at, kept for the program's life.
  static const LabState lab{true, 0x841, 0.0f, 2, 6};
  s.inputs.lab = &lab;
  // Pages count from 0, so 1 is the second page.
  s.menu.page = 1;
  return s;
}

PanelSample narrow_panel_sample() {
  PanelSample s = about_page_sample();
  // Replaces the base's 800 x 720, which would leave room for the side list.
  s.inputs.width = 560;
  s.inputs.height = 480;
  s.menu.settings_page = SettingsPage::Settings;
  s.menu.place = Place::Aquarium;
  s.menu.place_tab = PlaceTab::Compose;
  return s;
}

PanelSample quick_fan_sample() {
  PanelSample s;
  s.inputs.width = 480;
  s.inputs.height = 360;
  s.menu.button.quick_open = true;
  s.menu.button.quick_timers = true;
  // The timer and the bank the sample's inputs point at, kept for the program's life.
  static const FocusClock focus{125.0f, FocusLength::Short, FocusPhase::Focus};
  // Filled by a lambda on the first call, so the state can be const and still get its bank of
  // three default entries; later calls share it.
  static const WildState visitors = [] {
    WildState wild;
    wild.bank = std::vector<VisitorEntry>(3);
    return wild;
  }();
  s.inputs.focus = &focus;
  s.inputs.visitors = &visitors;
  s.inputs.cog_opacity = 100;
  s.inputs.tries = {4, 1};
  s.menu.messages.toast = Toast{"a new fish!", 200, 200, 1.0f};
  return s;
}

}  // namespace kelvane

#pragma once
// Two fixed menu states for looking at the panel frame as a whole: the open panel on the settings
// place beside its side list and corner buttons, and the closed panel's quick fan with its focus
// option, timer pill, bank badge, tries pill and a toast. The golden images keep both and the
// panel bench builds the first.

#include "menu/menu_state.h"

namespace kelvane {

struct PanelSample {
  MenuState menu;
  PanelInputs inputs;
};

// 800 x 720: the panel at (424, 100, 360, 604), the side list at (240, 100, 176, 604), the
// Appearance category open, the back button live and the quit button focused.
PanelSample open_panel_sample();

// The open panel's size with the About page over the settings; the Prestige page with a count of 2;
// the Lab page's second page (the default preset, murmurs at "20 s").
PanelSample about_page_sample();
PanelSample prestige_page_sample();
PanelSample lab_page_sample();

// The open panel's size on Appearance's advanced (glass) tab; and searching the settings for "glass".
PanelSample appearance_advanced_sample();
PanelSample settings_search_sample();

// 560 x 480: no side list, the Aquarium's tab rows under the menu tabs, Compose lighting
// "Custom schools".
PanelSample narrow_panel_sample();

// The open panel with Appearance's reset asking first: its card beside the reset button's spot.
PanelSample reset_card_sample();

// 480 x 360: the fan of five around the bottom-right button, the timer running.
PanelSample quick_fan_sample();

}  // namespace kelvane

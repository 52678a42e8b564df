#pragma once
// The Settings place's page: one category (its title with the reset button, its headline, the
// search field and its rows) or, while the search holds text, every matching row under its
// category's name. Also the drawing of the settings row kinds inside a page.

#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/page_items.h"
#include "menu/settings_rows.h"

namespace kelvane {

// The page's items after its head, at the content width; their actions go into `actions`. A
// compact head (under the menu's tabs, where rows are scarce) puts the search field in the title's row.
std::vector<PageItem> settings_page_items(PageActions& actions, const Canvas& canvas, const SettingsRowsInput& app,
                                          const MenuState& menu, const PanelInputs& in, float width,
                                          bool compact_head = false);

// Whether the kind is one the settings page draws here.
bool is_settings_kind(PageItemKind kind);

// Draws a settings row kind laid out at `top`, `height` high, on the page area `panel`; its regions
// take their actions out of `actions`.
void draw_settings_item(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu,
                        const PanelRect& panel, float top, float height);

}  // namespace kelvane

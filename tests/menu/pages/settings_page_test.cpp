/*
 * Checks which items the settings page lists for a category, a search or a given width, then how
 * those items are drawn. Most tests build the items from plain state and compare their labels,
 * while two also read the texts and hit regions left in a frame. An item holds only a handle to
 * its action, so the item and the PageActions it was built with have to be used together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/menu_page.h"
#include "menu/settings_help.h"
#include "menu/pages/settings_page.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using K = PageItemKind;

// Flattens items to strings, using the row label if there is one, then the text of headings, notes
// and titles, and "<keys>" for unlabelled key rows. Other items leave nothing behind, so a
// position in the result is not a position in items.
std::vector<std::string> labels_of(const PageActions& actions, const std::vector<PageItem>& items) {
  std::vector<std::string> out;
  for (const PageItem& item : items) {
    if (const std::optional<std::string_view> label = row_label(actions, item)) out.emplace_back(*label);
    else if (item.kind == K::Heading || item.kind == K::Note || item.kind == K::CategoryTitle) out.push_back(item.text);
    else if (item.kind == K::Keys) out.push_back("<keys>");
  }
  return out;
}

// Matches whole strings only: "Admin" is not found inside a longer label.
bool has(const std::vector<std::string>& list, std::string_view word) {
  return std::ranges::find(list, word) != list.end();
}

// The canvas is made from frame while the members initialise, so frame must stay declared above
// it. The public state is meant to be changed between builds, and repeated builds all pass the
// same actions list.
struct Page {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  MenuState menu;
  SettingsRowsInput app;
  PageActions actions;
  std::vector<PageItem> build(float width = 512.0f) { return settings_page_items(actions, canvas, app, menu, PanelInputs{}, width); }
  std::vector<std::string> labels() {
    const std::vector<PageItem> items = build();
    return labels_of(actions, items);
  }
};

TEST(SettingsPage, CategoryPageHasTitleHeadlineSearchAndRows) {
  Page p;
  p.menu.category = Category::Window;
  const std::vector<PageItem> items = p.build();
  // Stops the test here if the list is short, because items 0 to 3 are read by index below.
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[0].kind, K::CategoryTitle);
  EXPECT_EQ(items[0].text, "Window");
  // The lookup can yield nothing, so it is asserted before the next line dereferences it.
  ASSERT_TRUE(find_action(p.actions, items[0].action));
  EXPECT_EQ(*find_action(p.actions, items[0].action),
            PanelAction{(act::Reset{{ResetTarget::Kind::Page, Category::Window}})});
  EXPECT_EQ(items[1].text, "Your desktop, and the way back.");
  EXPECT_EQ(items[2].kind, K::SearchField);
  EXPECT_EQ(items[3].text, "on the desktop");

  // Narrow: the reset button moves under the headline.
  const std::vector<PageItem> narrow = p.build(120.0f);
  EXPECT_EQ(narrow[0].action, no_action);
  const auto pair = std::ranges::find_if(narrow, [](const PageItem& i) { return i.kind == K::ButtonPair; });
  ASSERT_NE(pair, narrow.end());
  EXPECT_EQ(pair->tabs.at(0).label, "reset");

  // Advanced has nothing to reset; Admin without the unlock shows Window.
  p.menu.category = Category::Advanced;
  EXPECT_EQ(p.build()[0].action, no_action);
  // Relies on the admin state that Page starts with, which no line here sets.
  p.menu.category = Category::Admin;
  EXPECT_EQ(p.build()[0].text, "Window");
}

// The query is compared with more than the label: neither "see-through tank" nor "ring style"
// contains "clear", yet both must turn up, along with the titles of their pages.
TEST(SettingsPage, SearchFindsRowsByLabelOrHelp) {
  Page p;
  p.menu.settings_draft.search = "clear";
  std::vector<std::string> found = p.labels();
  EXPECT_EQ(found.at(0), "Settings");
  EXPECT_TRUE(has(found, "see-through tank"));
  EXPECT_TRUE(has(found, "ring style"));
  EXPECT_TRUE(has(found, "Window"));
  EXPECT_TRUE(has(found, "Appearance"));
  EXPECT_FALSE(has(found, "float on top"));

  // Two words in mixed case. "float on top" has no "tank" in its label, so the words cannot be
  // needed there as one phrase, and case must not matter.
  p.menu.settings_draft.search = "TANK float";
  found = p.labels();
  EXPECT_TRUE(has(found, "float on top"));

  // Another row whose label lacks the searched word.
  p.menu.settings_draft.search = "hints";
  EXPECT_TRUE(has(p.labels(), "Zazirav's tips"));

  p.menu.settings_draft.search = "liquid";  // no help: found by its label
  EXPECT_TRUE(has(p.labels(), "liquid"));
}

// The key row has no label to match, so it can only appear by being carried along with the switch
// above it.
TEST(SettingsPage, TheHotkeyRowFollowsClicksPassThrough) {
  Page p;
  p.menu.settings_draft.search = "pass";
  std::vector<std::string> found = p.labels();
  const auto through = std::ranges::find(found, "clicks pass through");
  ASSERT_NE(through, found.end());
  // Guards the read of the following entry, which would run past the end if the switch came last.
  ASSERT_NE(through + 1, found.end());
  EXPECT_EQ(*(through + 1), "<keys>");

  p.menu.settings_draft.search = "cog";  // the back keys' own words find nothing: they have no label
  EXPECT_FALSE(has(p.labels(), "<keys>"));
}

TEST(SettingsPage, NothingMatchesAndAdminStaysHidden) {
  Page p;
  // An empty result still keeps the page title, followed by a single note.
  p.menu.settings_draft.search = "qqqq";
  EXPECT_EQ(p.labels(), (std::vector<std::string>{"Settings", "no setting matches"}));

  p.app.admin.kind = AdminKind::Locked;
  p.menu.settings_draft.search = "agent link";
  EXPECT_FALSE(has(p.labels(), "Admin"));
  // Only the admin kind changes between the two checks, so the same query must go from hiding the
  // Admin title to showing it.
  p.app.admin.kind = AdminKind::Unlocked;
  EXPECT_TRUE(has(p.labels(), "Admin"));
}

// The page marks a label only where the help table has its text, and the bubble shows that text.
TEST(SettingsPage, HelpMarkersFollowTheHelpTable) {
  MenuState menu;
  menu.place = Place::Settings;
  menu.category = Category::Window;
  const PanelRect panel{0, 0, 560, 1400};
  PanelInputs in;
  in.width = 800;
  in.height = 1400;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  build_menu_page(canvas, panel, menu, in, true);
  std::vector<std::string> helped;
  for (const HitRegion& hit : frame.hits)
    if (const auto* help = game_action(hit.action).get_if<act::Help>()) helped.push_back(help->label);
  // Also keeps the loop below from passing on an empty list.
  EXPECT_TRUE(has(helped, "float on top"));
  for (const std::string& label : helped) EXPECT_TRUE(help_text_for(label)) << label;

  // The hover is written straight into the menu state instead of being played out over time, so
  // the next build has to show the bubble at once.
  menu.controls.help.hovered = act::Help{"float on top"};
  menu.controls.help.hovering = true;
  menu.controls.help.timer = 1.0f;
  PanelFrame shown;
  Canvas c2 = canvas_on(shown);
  build_menu_page(c2, panel, menu, in, true);
  ASSERT_TRUE(shown.help_shown);
  EXPECT_EQ(shown.help_shown->action, PanelAction{act::Help{"float on top"}});
  // Comparing the first word alone keeps the check independent of where the bubble breaks its
  // lines. A help text without a space would be used whole, as find then returns npos.
  const std::string first_word(help_text_for("float on top")->substr(0, help_text_for("float on top")->find(' ')));
  EXPECT_TRUE(std::ranges::any_of(commands_of<cmd::Text>(shown), [&](const cmd::Text& t) {
    return t.text.starts_with(first_word);
  }));
}

std::vector<std::string> drawn_texts(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

// Draws the same two rows at 512 and at 230 wide. The wide one must show the "edges only" hint and
// a separate "Ctrl" cap, the narrow one neither, with the keys joined by plus signs instead.
TEST(SettingsPage, NarrowRowsDropTheHintAndJoinTheKeys) {
  PageItem focus;
  focus.kind = K::SwitchRow;
  PageItem keys;
  keys.kind = K::Keys;
  keys.text = "lock-in keys";
  keys.keys = std::vector<std::string>{"Ctrl", "Alt", "L"};
  struct Case {
    float width;
    bool hint, caps;
  };
  for (const Case& c : {Case{512.0f, true, true}, Case{230.0f, false, false}}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    const MenuState menu;
    const PanelRect panel{0, 0, c.width, 700};
    PageActions actions;
    // Handles belong to the PageActions of this pass, so both items are given new ones each time
    // round.
    focus.action = add_action(actions, act::Switch{Switch::ClearCentre});
    keys.action = add_action(actions, act::LockInKeys{});
    draw_settings_item(canvas, focus, actions, menu, panel, 100.0f, 48.0f);
    draw_settings_item(canvas, keys, actions, menu, panel, 148.0f, 48.0f);
    const std::vector<std::string> texts = drawn_texts(frame);
    EXPECT_TRUE(has(texts, "focus"));
    EXPECT_EQ(has(texts, "edges only"), c.hint) << c.width;
    // Too narrow for caps: one text, cut to the room left.
    const bool joined = std::ranges::any_of(texts, [](const std::string& t) { return t.starts_with("Ctrl+"); });
    EXPECT_EQ(joined, !c.caps) << c.width;
    EXPECT_EQ(has(texts, "Ctrl"), c.caps) << c.width;
    // Losing the hint or the caps must not cost a row its click: one hit for each item at both
    // widths, the key row's last because it is drawn second.
    EXPECT_EQ(frame.hits.size(), 2u);
    EXPECT_EQ(frame.hits.back().action, PanelAction{act::LockInKeys{}});
  }
}

}  // namespace
}  // namespace kelvane

/*
 * Checks the menu's side list from its entries to its pixels. side_list_items decides which places
 * and categories are offered, the height functions and side_list_spacing fit them to the sheet,
 * and side_list_open_item picks the entry to highlight. draw_side_list then takes the entries and
 * the open one, so both should come from the same menu state and inputs.
 */
#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "menu/settings_rows.h"
#include "menu/side_list.h"
#include "visitors/lab_ideas.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using Kind = SideListEntry::Kind;

TEST(SideList, EntriesFollowWhatIsOffered) {
  MenuState menu;
  std::vector<SideListEntry> entries = side_list_items(menu, {});
  ASSERT_EQ(entries.size(), 13u);  // 3 places, the heading, 9 categories
  EXPECT_EQ(entries[3].kind, Kind::Heading);
  EXPECT_EQ(entries[3].text, "SETTINGS");
  EXPECT_EQ(entries.back(), (SideListEntry{Kind::Category, std::uint8_t(Category::Advanced), {}}));

  LabState lab;
  lab.on = true;
  SettingsRowsInput rows;
  rows.admin.kind = AdminKind::Locked;  // a locked Admin is offered too, for its passcode box
  // The lab comes in as a place while this offer is off, so there are still three places: 3 + 1
  // heading + 10 categories = 14.
  const BaitOffer no_bait{false, {}};
  PanelInputs in;
  in.settings_rows = &rows;
  in.bait = &no_bait;
  in.lab = &lab;
  entries = side_list_items(menu, in);
  ASSERT_EQ(entries.size(), 14u);
  EXPECT_EQ(entries[1], (SideListEntry{Kind::Place, std::uint8_t(Place::Collection), {}}));
  EXPECT_EQ(entries[2], (SideListEntry{Kind::Place, std::uint8_t(Place::Lab), {}}));
  EXPECT_EQ(entries.back(), (SideListEntry{Kind::Category, std::uint8_t(Category::Admin), {}}));
}

TEST(SideList, HeightsAndSpacing) {
  const std::vector<SideListEntry> entries = side_list_items(MenuState{}, {});
  // The margin counts once: 20 + 12 rows * 44 + 48 for the heading = 596. Compact is 8 + 12 * 40 +
  // 40 = 528, and an empty list is its margin alone.
  EXPECT_EQ(side_list_roomy_height(entries), 596);
  EXPECT_EQ(side_list_compact_height(entries), 528);
  EXPECT_EQ(side_list_roomy_height({}), 20);
  EXPECT_EQ(side_list_compact_height({}), 8);
  struct Case {
    float height;
    SideListSpacing spacing;
  };
  // Between the two heights all three values slide together: 562 is halfway from 528 to 596, which
  // gives 14, 42 and 44, and 14 + 12 * 42 + 44 is 562 again. Below 528 they stay compact and the
  // list no longer fits.
  for (const Case& c : {Case{596, {20, 44, 48}}, Case{562, {14, 42, 44}}, Case{528, {8, 40, 40}},
                        Case{400, {8, 40, 40}}}) {
    SCOPED_TRACE(c.height);
    const SideListSpacing s = side_list_spacing(entries, c.height);
    EXPECT_FLOAT_EQ(s.margin, c.spacing.margin);
    EXPECT_FLOAT_EQ(s.row_pitch, c.spacing.row_pitch);
    EXPECT_FLOAT_EQ(s.heading_pitch, c.spacing.heading_pitch);
  }
  EXPECT_TRUE(side_list_fits(entries, 528));
  EXPECT_FALSE(side_list_fits(entries, 527));
}

TEST(SideList, OpenItemShowsWhatTheMenuShows) {
  MenuState menu;
  menu.place = Place::Lab;  // the lab is off: the Aquarium
  EXPECT_EQ(side_list_open_item(menu, {}), (SideListEntry{Kind::Place, std::uint8_t(Place::Aquarium), {}}));
  menu.place = Place::Settings;
  menu.category = Category::Admin;  // no unlock: Window
  EXPECT_EQ(side_list_open_item(menu, {}), (SideListEntry{Kind::Category, std::uint8_t(Category::Window), {}}));
  // A search, an open report and the credits page each leave no entry open. Each is undone before
  // the next, so that it is tested alone.
  menu.settings_draft.search = "fish";
  EXPECT_EQ(side_list_open_item(menu, {}).kind, Kind::None);
  menu.settings_draft.search.clear();
  menu.report.open = true;
  EXPECT_EQ(side_list_open_item(menu, {}).kind, Kind::None);
  menu.report.open = false;
  menu.settings_page = SettingsPage::Credits;
  EXPECT_EQ(side_list_open_item(menu, {}).kind, Kind::None);
}

TEST(SideList, RowsCoverTheirPitchAndTheHighlightSitsOnTheOpenRow) {
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  MenuState menu;
  menu.place = Place::Settings;
  menu.category = Category::School;
  const std::vector<SideListEntry> entries = side_list_items(menu, {});
  draw_side_list(canvas, {240, 100, 176, 604}, entries, side_list_open_item(menu, {}));
  // The sheet's region, then one per row: 12 rows.
  ASSERT_EQ(frame.hits.size(), 13u);
  EXPECT_TRUE(action_is<act::Panel>(frame.hits[0].action));
  // A row's region is its full pitch of 44, so no dead gap lies between rows. It starts 8 in from
  // the sheet's edge and 20 down.
  EXPECT_EQ(frame.hits[1].rect, (PanelRect{248, 120, 160, 44}));
  EXPECT_TRUE((frame.hits[1].action == act::MenuTab{Place::Aquarium}));
  // Window's row comes after the heading's 48 points.
  EXPECT_EQ(frame.hits[4].rect, (PanelRect{248, 120 + 3 * 44 + 48, 160, 44}));
  ASSERT_EQ(frame.places.size(), 1u);
  // School is two rows below Window. The highlight is 40 high, 4 less than the region it sits on.
  EXPECT_EQ(frame.places[0].rect, (PanelRect{248, 120 + 3 * 44 + 48 + 2 * 44, 160, 40}));
  // The id is the same whichever row is open, here the Aquarium's although School is lit.
  EXPECT_EQ(frame.places[0].id, control_id(act::MenuTab{Place::Aquarium}));
}

TEST(SideList, PlacesTakeTheirIconsInPlaceOrder) {
  // Compares addresses: place_icon must hand out the shared icon itself, not a copy or a
  // lookalike.
  EXPECT_EQ(&place_icon(Place::Aquarium), &icon::aquarium);
  EXPECT_EQ(&place_icon(Place::Collection), &icon::collection);
  EXPECT_EQ(&place_icon(Place::Items), &icon::items);
  EXPECT_EQ(&place_icon(Place::Agents), &icon::agents);
  EXPECT_EQ(&place_icon(Place::Settings), &icon::settings);
  EXPECT_EQ(&place_icon(Place::Lab), &icon::lab);
}

}  // namespace
}  // namespace kelvane

// A page's help dots and bubble, its fish card and its side pane, drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/menu_page.h"
#include "menu/page_draw.h"
#include "ui/readable_colour.h"
#include "species/species_tables.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using K = PageItemKind;

const PanelRect panel{0, 100, 560, 600};  // content column 24 to 536

PageItem item_of(K kind, std::string text = {}) {
  PageItem item;
  item.kind = kind;
  item.text = std::move(text);
  return item;
}

// Draws one button per label, stacked from the given top, and returns the finished frame. The
// buttons share the same action, so tests tell their help apart by label. The menu passed in
// decides whether a bubble opens.
PanelFrame draw_with_help(const std::vector<std::string>& labels, const MenuState& menu, float top = 200) {
  PageActions actions;
  std::vector<PageItem> items;
  for (const std::string& label : labels) items.push_back(button_item(actions, label, "ask", act::AskZazirav{}));
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  std::vector<PlacedItem> placed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    placed.push_back({i, top});
    // The row's height is added but not its gap, so with the default top the second button stands
    // at exactly 200 + 48 = 248.
    top += page_item_gap_and_height(items[i], i > 0 ? &items[i - 1] : nullptr).height;
  }
  PageLayout layout;
  layout.view = {0, 100, 560, 600};
  // An empty answer means the label has no help. The views point at string literals, which outlive
  // the frame.
  const HelpLookup help = [](std::string_view label) -> std::string_view {
    return label == "the guide" ? "Zazirav swims over and shows you around." : "";
  };
  draw_page_items(canvas, menu, items, actions, placed, layout, panel, {800, 720}, help);
  return frame;
}

std::vector<HitRegion> helps(const PanelFrame& frame) {
  std::vector<HitRegion> out;
  for (const HitRegion& hit : frame.hits)
    if (action_is<act::Help>(hit.action)) out.push_back(hit);
  return out;
}

TEST(PageDraw, OnlyALabelWithHelpGetsDotsAndAHelpRegionOverItsRow) {
  const PanelFrame frame = draw_with_help({"the guide", "quit"}, MenuState{});
  const std::vector<HitRegion> regions = helps(frame);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].action, PanelAction(act::Help{"the guide"}));
  EXPECT_EQ(regions[0].rect.x, 24);
  EXPECT_EQ(regions[0].rect.y, 200);
  EXPECT_EQ(regions[0].rect.h, 48);
  // The first row gives its own region and its help region, the second row at least its own. The
  // order matters, because where regions overlap the later one wins.
  ASSERT_GE(frame.hits.size(), 3u);
  EXPECT_EQ(frame.hits[0].action, PanelAction(act::AskZazirav{}));
  EXPECT_EQ(frame.hits[1].action, PanelAction(act::Help{"the guide"})) << "after the row's own: over the label it wins";
  const float end = regions[0].rect.x + regions[0].rect.w;
  std::vector<cmd::GlassRect> dots;
  // Dots are told from other glass by their size, 2 wide and 1 high.
  for (const cmd::GlassRect& rect : commands_of<cmd::GlassRect>(frame))
    if (rect.rect.w == 2 && rect.rect.h == 1) dots.push_back(rect);
  ASSERT_FALSE(dots.empty());
  EXPECT_EQ(dots[0].rect.x, 24);
  // The 24-point text line is centred in the 48-point row, so it starts at 200 + 12 = 212; the
  // dots lie 22 points below that.
  EXPECT_EQ(dots[0].rect.y, 212 + 22);
  EXPECT_LE(dots.back().rect.x + 2, end);
  // With a dot every 4 points, the next one would end 6 points after the last one's left edge,
  // which is past the label. For a label from 24 to 85 the last dot starts at 80 and ends at 82;
  // another would end at 86.
  EXPECT_GT(dots.back().rect.x + 6, end) << "the dots run to the label's end";
  EXPECT_FALSE(frame.help_shown);
}

TEST(PageDraw, ALabelNarrowerThanTwoPointsGetsNoDots) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // The marker is called directly, without its button, so any glass in the frame could have come
  // from the dots alone.
  draw_help_marker(canvas, item_of(K::Button), "", 0, 48, 24, 536);
  EXPECT_TRUE(commands_of<cmd::GlassRect>(frame).empty());
}

std::optional<cmd::Card> bubble(const PanelFrame& frame) {
  const auto cards = commands_of<cmd::Card>(frame);
  if (cards.empty()) return std::nullopt;
  // The last card is taken because the bubble is drawn late, over the page's items.
  return cards.back();
}

TEST(PageDraw, TheHelpBubbleOpensUnderTheRestedLabelAndAboveItNearTheBottom) {
  MenuState menu;
  menu.controls.help.hovered = act::Help{"the guide"};
  menu.controls.help.hovering = true;
  // Past 0.9, where the growth ends, so the bubble has its full size and the positions below are
  // exact.
  menu.controls.help.timer = 1.0f;
  const PanelFrame under = draw_with_help({"the guide"}, menu);
  const auto card = bubble(under);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->rect.w, 296);
  // A 32-point box centred in the row starts at 208, and the bubble opens 38 points under that
  // line, at 246.
  EXPECT_EQ(card->rect.y, std::round(200 + (48 - 32) / 2.0f) + 38);
  EXPECT_EQ(card->rect.x, 12);  // max(24 - 12, 8)
  ASSERT_TRUE(under.help_shown);
  EXPECT_EQ(under.help_shown->action, PanelAction(act::Help{"the guide"}));

  // The row's anchor line is now 680 + 8 = 688. Opening below would start the bubble at 726, past
  // the window's height of 720, so it has to flip above.
  const PanelFrame over = draw_with_help({"the guide"}, menu, 680);
  const auto high = bubble(over);
  ASSERT_TRUE(high);
  EXPECT_EQ(high->rect.y + high->rect.h, 688.0f - 6.0f);  // 6 above the anchor line
  EXPECT_GE(high->rect.y, 8.0f);
  // The label is drawn again over the bubble.
  EXPECT_TRUE(std::holds_alternative<cmd::Text>(over.draw.back()));
}

TEST(PageDraw, TheBubbleGrowsFromThirtyPercentAndRestsByPointNine) {
  MenuState menu;
  menu.controls.help.hovered = act::Help{"the guide"};
  menu.controls.help.hovering = true;
  menu.controls.help.timer = 0.0f;
  const auto small = bubble(draw_with_help({"the guide"}, menu));
  ASSERT_TRUE(small);
  const float s = 0.3f, k = -0.3f;
  // The scaled width is 0.3 * 296 = 88.8, and the tanh term takes off nearly its limit of 10
  // points: 88.8 - 9.9 gives about 78.9. The limit keeps the squash small however wide the bubble
  // is.
  EXPECT_NEAR(small->rect.w, s * 296 + 10 * std::tanh(k * s * 296 / 10), 0.01);
  menu.controls.help.timer = 0.9f;
  const auto full = bubble(draw_with_help({"the guide"}, menu));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->rect.w, 296);
  // The text is wrapped here at 272, the bubble's 296 less 12 points of padding on each side, so
  // the expected height follows the test fonts. Two lines would give 24 * 2 + 24 = 72.
  const std::size_t lines =
      wrap_text(test::test_fonts(), LookState{}, "Zazirav swims over and shows you around.", BODY, 272, no_line_limit)
          .size();
  EXPECT_EQ(full->rect.h, 24.0f * static_cast<float>(lines) + 24.0f);
}

TEST(PageDraw, AKeyboardFocusOnTheRowShowsItsHelpUnlessItIsPutAway) {
  MenuState menu;
  // Focus is held as the id of the button's own action, not of its help, so the draw has to lead
  // from the focused row to that row's label.
  menu.controls.focus = control_id(act::AskZazirav{});
  const PanelFrame focused = draw_with_help({"the guide"}, menu);
  ASSERT_TRUE(bubble(focused));
  EXPECT_EQ(focused.help_shown->rect.y, 200);

  // The focus stays where it was; the matching put-away entry alone has to keep the bubble closed.
  menu.controls.help.put_away = act::Help{"the guide"};
  EXPECT_FALSE(bubble(draw_with_help({"the guide"}, menu)));
}

TEST(PageDraw, AFishCardStandsOnOneBackingSheetWithItsOwnGroup) {
  std::vector<PageItem> items{item_of(K::Line, "above"), item_of(K::FishCard), item_of(K::FishCard)};
  items[1].height = 120;
  items[2].height = 80;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  PageLayout layout;
  layout.view = {0, 100, 560, 600};
  // The second card starts where the first ends, 144 + 120 = 264. The two touch, so one sheet
  // covers both: 120 + 80 = 200 high, and 560 - 2 * 24 = 512 wide.
  const std::vector<PlacedItem> placed{{0, 120}, {1, 144}, {2, 264}};
  PageActions actions;
  draw_page_items(canvas, MenuState{}, items, actions, placed, layout, panel, {800, 720});
  ASSERT_EQ(frame.draw.size(), 2u);  // the line, then the sheet
  const auto* sheet = std::get_if<cmd::GlassRect>(&frame.draw[1]);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->rect, (PanelRect{24, 144, 512, 200}));
  EXPECT_EQ(sheet->radius, 24);
  EXPECT_EQ(sheet->rim_width, 1);
  ASSERT_EQ(frame.groups.size(), 1u);
  EXPECT_EQ(frame.groups[0].kind, 1);
  EXPECT_FALSE(frame.groups[0].action);
  // The range ends before index 2, so the group holds the sheet alone and leaves out the line
  // drawn at index 0.
  EXPECT_EQ(frame.groups[0].range, (DrawRange{1, 2}));
}

TEST(PageDraw, TheSidePaneTakesItsColumnAndItsOwnClip) {
  EXPECT_EQ(side_pane_reserve(PlaceTab::Dive, 640), 272);
  EXPECT_EQ(side_pane_reserve(PlaceTab::School, 700), 240);
  EXPECT_EQ(side_pane_reserve(PlaceTab::Compose, 640), 240);
  EXPECT_EQ(side_pane_reserve(PlaceTab::Grid, 900), 0);
  // Together with the 640 case above, this fixes the narrowest panel in which the Dive tab gets
  // its pane.
  EXPECT_EQ(side_pane_reserve(PlaceTab::Dive, 639), 0);

  MenuState menu;
  // Far beyond the end on purpose: 800 points of content in a 400-point view allow 400 at most,
  // and the pane's callback must receive the limited offset.
  menu.scroll.side = 999.4f;
  // Starts at a value no valid offset can have, so a callback that is never run fails the check.
  float offset_seen = -1;
  SidePane pane{256, 800, [&](Canvas& c, const PanelRect& rect, float offset) {
                  offset_seen = offset;
                  push_text(c, "depth", rect.x, rect.y, role_colour(c, theme_role::ink));
                  // Reaches from 150 to 250, across the view's top at 200, so the upper half must
                  // be cut off and 50 points remain.
                  c.frame.hits.push_back({{rect.x, rect.y - 50, 40, 100}, PanelAction{act::Back{}}});
                  // Starts at 24 + 400 = 424, to the right of the pane's edge at 24 + 256 = 280,
                  // so the whole region must be dropped.
                  c.frame.hits.push_back({{rect.x + 400, rect.y, 40, 40}, PanelAction{act::NavBack{}}});
                }};
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // The record is put in place before the draw, which then notes the pane's view and scroll range
  // in it.
  frame.scroll = ScrollRecord{};
  PageLayout layout;
  layout.view = {0, 200, 900, 400};
  layout.clip = true;
  layout.scroll = scroll_figures(0, 400, 0);
  PageActions actions;
  // The item list is empty, so the one hit region left in the frame comes from the pane's
  // callback.
  draw_page_items(canvas, menu, {}, actions, {}, layout, {0, 100, 900, 600}, {1000, 720}, {}, &pane);
  EXPECT_EQ(offset_seen, 400);  // 800 of content in a 400-point view
  ASSERT_TRUE(frame.side_clip);
  // The clip is 6 points wider than the pane on each side: 24 - 6 = 18, and 256 + 12 = 268.
  EXPECT_EQ(frame.side_clip->rect, (PanelRect{18, 200, 268, 400}));
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect, (PanelRect{24, 200, 40, 50}));
  EXPECT_EQ(frame.scroll->side_view, (PanelRect{24, 200, 256, 400}));
  EXPECT_EQ(frame.scroll->side_largest, 400);
}

}  // namespace
}  // namespace kelvane

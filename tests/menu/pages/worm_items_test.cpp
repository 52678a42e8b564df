/*
 * Follows the worm bait from the counts held to the drawn page: which kinds can be picked, which
 * buttons they offer, the rows and detail lines built from them, and the choice between a picker
 * and plain rows. A BaitView feeds each of these steps, and three parts of it decide most results:
 * the count for each kind, whether bait is usable yet, and the kind in use. Buttons and rows refer
 * to entries in a PageActions, so the drawing tests hand over the same list that the items were
 * built with.
 */
#include "menu/pages/worm_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/pages/worm_draw.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// Builds a view with no worm in use. Kinds left out keep their starting count, and a kind given
// twice keeps the later number. The usable flag is independent of the counts, so worms can be held
// before they may be used.
BaitView held(std::initializer_list<std::pair<WormKind, std::uint32_t>> counts, bool usable = true) {
  BaitView bait;
  for (const auto& [kind, n] : counts) bait.held[static_cast<std::size_t>(kind)] = n;
  bait.usable = usable;
  return bait;
}

std::vector<std::string> labels_of(const std::vector<WormButton>& buttons) {
  std::vector<std::string> out;
  for (const WormButton& b : buttons) out.push_back(b.label);
  return out;
}

// Joins an item's text and word with "=", as in "lasts=10 visits"; an item with no word gives its
// text alone.
std::vector<std::string> texts_of(const std::vector<PageItem>& items) {
  std::vector<std::string> out;
  for (const PageItem& item : items) out.push_back(item.text + (item.word.empty() ? "" : "=" + item.word));
  return out;
}

// Glow and Reef are held and Ocean is only in use, yet the result is Reef, Ocean, Glow: the order
// of the kinds decides, not the order given. With nothing held or in use the list is still not
// empty but holds Plain.
TEST(UsableWormKinds, HeldOrInUseInKindOrderElsePlainAlone) {
  using W = WormKind;
  EXPECT_EQ(usable_worm_kinds(BaitView{}), std::vector<W>{W::Plain});
  BaitView bait = held({{W::Glow, 1}, {W::Reef, 2}});
  bait.session_kind = W::Ocean;
  EXPECT_EQ(usable_worm_kinds(bait), (std::vector<W>{W::Reef, W::Ocean, W::Glow}));
  BaitView plain_in_use;
  plain_in_use.session_kind = W::Plain;
  EXPECT_EQ(usable_worm_kinds(plain_in_use), std::vector<W>{W::Plain});
}

// A wish for Golden, which is not held, gives River, the first usable kind. With an empty view the
// same wish ends at Plain, so callers get a kind in either case.
TEST(ChosenWormKind, FallsBackToTheFirstUsableKind) {
  const BaitView bait = held({{WormKind::River, 1}, {WormKind::Coast, 1}});
  EXPECT_EQ(chosen_worm_kind(bait, WormKind::Coast), WormKind::Coast);
  EXPECT_EQ(chosen_worm_kind(bait, WormKind::Golden), WormKind::River);
  EXPECT_EQ(chosen_worm_kind(BaitView{}, WormKind::Golden), WormKind::Plain);
}

TEST(WormButtons, OnlyOnceVisitorsCameWithTheKindHeldAndNoWormInUse) {
  struct Case {
    BaitView bait;
    WormKind kind;
    std::vector<std::string> labels;
  };
  BaitView in_use = held({{WormKind::Reef, 3}});
  in_use.session_kind = WormKind::Plain;
  // The first two cases offer buttons, with "use as plain" only for a kind other than Plain. Each
  // of the other three breaks one condition: bait not usable yet, River not held, and a Plain worm
  // already in use.
  const std::vector<Case> cases{
      {held({{WormKind::Plain, 2}}), WormKind::Plain, {"use"}},
      {held({{WormKind::Reef, 2}}), WormKind::Reef, {"use", "use as plain"}},
      {held({{WormKind::Reef, 2}}, false), WormKind::Reef, {}},
      {held({{WormKind::Reef, 2}}), WormKind::River, {}},
      {in_use, WormKind::Reef, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(labels_of(worm_buttons(c.bait, c.kind)), c.labels);
  const std::vector<WormButton> buttons = worm_buttons(held({{WormKind::Glow, 1}}), WormKind::Glow);
  ASSERT_EQ(buttons.size(), 2u);
  // Both buttons run the same command and keep the kind Glow; only the flag tells "use" from "use
  // as plain".
  EXPECT_EQ(buttons[0].action, PanelAction(act::Run{command::Bait{{BaitAction::Kind::Use, false, WormKind::Glow}}}));
  EXPECT_EQ(buttons[1].action, PanelAction(act::Run{command::Bait{{BaitAction::Kind::Use, true, WormKind::Glow}}}));
}

TEST(WormRows, LabelTextButtonsAndKind) {
  BaitView bait = held({{WormKind::Reef, 3}});
  bait.session_kind = WormKind::Ocean;
  const std::vector<WormKind> kinds{WormKind::Reef, WormKind::Ocean};
  PageActions actions;
  const std::vector<PageItem> rows = worm_rows(actions, bait, kinds);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, PageItemKind::WormRow);
  EXPECT_EQ(rows[0].text, "Reef worm");
  EXPECT_EQ(rows[0].word, "3 held, luring fish of the reef");
  // A kind can be listed with none left, as Ocean is here while in use.
  EXPECT_EQ(rows[1].word, "0 held, luring fish of the open sea");
  // The row carries its kind as a number in variant, so it can be told without reading the text.
  EXPECT_EQ(rows[1].variant, static_cast<std::uint8_t>(WormKind::Ocean));
  // A worm in use: no kind offers buttons.
  EXPECT_TRUE(rows[0].tabs.empty());
  EXPECT_TRUE(rows[1].tabs.empty());
}

TEST(WormRows, NoButtonsBeforeTheFirstVisitors) {
  const BaitView bait = held({{WormKind::Plain, 1}, {WormKind::Golden, 4}}, false);
  PageActions actions;
  for (const PageItem& row : worm_rows(actions, bait, usable_worm_kinds(bait)))
    EXPECT_TRUE(row.tabs.empty()) << row.text;
  // Rows without buttons must not leave unused actions in the list either.
  EXPECT_TRUE(actions.list.empty());
}

TEST(WormStatusRows, LastsAndTheWormInUse) {
  EXPECT_EQ(texts_of(worm_status_rows(BaitView{}, false)), (std::vector<std::string>{"lasts=10 visits", "in use=none"}));
  BaitView bait;
  bait.session_kind = WormKind::Glow;
  bait.visits_left = 7;
  bait.session_clock = 1000;
  // The second row is the one in use. The time falls from a full minute as the clock rises: 0
  // reads 1:00 and 1000 reads 0:59. With false as the second argument the same view reads
  // "paused".
  EXPECT_EQ(worm_status_rows(bait, true)[1].word, "Glow, 7 left · 0:59");
  bait.session_clock = 0;
  EXPECT_EQ(worm_status_rows(bait, true)[1].word, "Glow, 7 left · 1:00");
  EXPECT_EQ(worm_status_rows(bait, false)[1].word, "Glow, 7 left · paused");
}

// Plain has no rule line, so its list goes straight from "luring" to "lasts"; Golden gets its odds
// and, while bait is not usable, a line saying when it will be.
TEST(WormDetailItems, RuleLineAndNotesByKind) {
  const BaitView none;
  PageActions actions;
  EXPECT_EQ(texts_of(worm_detail_items(actions, none, WormKind::Plain, false)),
            (std::vector<std::string>{"luring=any fish", "lasts=10 visits", "in use=none", "held 0",
                                      "More from chests and finished sets."}));
  const BaitView early = held({{WormKind::Golden, 1}}, false);
  EXPECT_EQ(texts_of(worm_detail_items(actions, early, WormKind::Golden, false)),
            (std::vector<std::string>{"luring=rarer fish", "Rare 3, epic 6 and legendary 10 times as likely.",
                                      "lasts=10 visits", "in use=none", "held 1",
                                      "yours once your first visitors have come",
                                      "More from chests and finished sets."}));
  const std::vector<PageItem> reef = worm_detail_items(actions, held({{WormKind::Reef, 2}}), WormKind::Reef, false);
  EXPECT_EQ(reef[1].text, "Rarity as ever; a rarity none of them has brings any fish.");
  // Index 4 follows the luring line, the rule line and the two status rows, the place where Golden
  // above has "held 1".
  EXPECT_EQ(reef[4].kind, PageItemKind::ButtonPair);
  ASSERT_EQ(reef[4].tabs.size(), 2u);
  // The three calls share one actions list, and the handle must still lead to the right command
  // after the earlier calls.
  const PanelAction* use = find_action(actions, reef[4].tabs[1].action);
  EXPECT_TRUE(use && action_runs<command::Bait>(*use));
}

TEST(ItemsPage, PickerWhenWideAndTallEnoughElseOneRowAKind) {
  MenuState menu;
  BaitOffer bait{true, held({{WormKind::Reef, 2}, {WormKind::Glow, 1}})};
  PanelInputs in;
  // The inputs keep a pointer to bait, so bait must outlive them, and the later change to offered
  // is seen without setting it again.
  in.bait = &bait;
  PageActions actions;
  const std::vector<PageItem> picker = items_page_items(actions, menu, in, 600.0f, 1000.0f);
  ASSERT_EQ(picker.size(), 1u);
  EXPECT_EQ(picker[0].kind, PageItemKind::BaitPicker);
  EXPECT_EQ(picker[0].variant, static_cast<std::uint8_t>(WormKind::Reef));
  // Two kinds at 52 each make 104, the least height that lists them both.
  EXPECT_GE(picker[0].height, 104.0f);
  EXPECT_FALSE(picker[0].detail.empty());

  // One point under 600 is enough to switch to rows. These list only the two held kinds, then the
  // status rows and the closing note.
  const std::vector<PageItem> narrow = items_page_items(actions, menu, in, 599.0f, 1000.0f);
  EXPECT_EQ(texts_of(narrow), (std::vector<std::string>{"Reef worm=2 held, luring fish of the reef",
                                                        "Glow worm=1 held, luring fish of the deep",
                                                        "lasts=10 visits", "in use=none",
                                                        "More from chests and finished sets."}));
  // Wide enough, but one point shorter than the picker needs, so height alone forces the rows.
  const std::vector<PageItem> short_view = items_page_items(actions, menu, in, 800.0f, picker[0].height - 1.0f);
  EXPECT_EQ(short_view.front().kind, PageItemKind::WormRow);
  bait.offered = false;
  EXPECT_TRUE(items_page_items(actions, menu, in, 800.0f, 1000.0f).empty());
}

TEST(ItemsPage, PickerHeightCoversEveryKind) {
  PageActions actions;
  const std::vector<PageItem> detail = worm_detail_items(actions, BaitView{}, WormKind::Plain, false);
  EXPECT_GE(bait_picker_height(detail, 7), 7.0f * 52.0f);
  // With no detail and a single kind the picker still keeps 64, more than the 52 that one entry
  // asks for.
  EXPECT_GE(bait_picker_height({}, 1), 64.0f);
}

// 300 over 7 is about 42.9 and gives 42, so the share is rounded down and the entries cannot
// outgrow the block. 600 over 7 is about 85.7 and is capped at 64.
TEST(WormEntryHeight, SharesTheBlockUpTo64) {
  EXPECT_EQ(worm_entry_height(300.0f, 7), 42.0f);
  EXPECT_EQ(worm_entry_height(600.0f, 7), 64.0f);
}

// Compares whole texts, so "in use" must be drawn as a text of its own.
bool shows(const PanelFrame& frame, std::string_view text) {
  const auto texts = commands_of<cmd::Text>(frame);
  return std::ranges::any_of(texts, [&](const cmd::Text& t) { return t.text == text; });
}

TEST(BaitPickerDraw, ListsKindsMarksInUseAndSelectsWithHits) {
  MenuState menu;
  BaitOffer bait{true, held({{WormKind::Reef, 2}, {WormKind::Glow, 1}})};
  bait.view.session_kind = WormKind::Glow;
  // Picks Glow, the second usable kind, so the selection checked at the end cannot come from the
  // fallback to the first.
  menu.bait_kind = WormKind::Glow;
  PanelInputs in;
  in.bait = &bait;
  PageActions actions;
  const std::vector<PageItem> items = items_page_items(actions, menu, in, 700.0f, 1000.0f);
  ASSERT_EQ(items.size(), 1u);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_bait_picker(canvas, items[0], actions, menu, 24.0f, 724.0f, 100.0f);
  for (std::string_view text : {"Reef worm", "Glow worm", "in use", "2 held", "1 held", "luring"})
    EXPECT_TRUE(shows(frame, text)) << text;
  const auto kinds = std::ranges::count_if(frame.hits, [](const auto& hit) {
    return action_is<act::BaitKind>(hit.action);
  });
  // One hit for each listed kind, the selected one included.
  EXPECT_EQ(kinds, 2);
  ASSERT_FALSE(frame.groups.empty());
  EXPECT_EQ(frame.groups.back().kind, 11);
  EXPECT_EQ(frame.groups.back().index, static_cast<std::uint8_t>(WormKind::Glow));
}

// Coast is held, usable and not Plain, so the row must place two bait hits, one for "use" and one
// for "use as plain", beside its label and text.
TEST(WormRowDraw, LabelButtonsAndText) {
  const BaitView bait = held({{WormKind::Coast, 5}});
  const std::vector<WormKind> kinds{WormKind::Coast};
  PageActions actions;
  const std::vector<PageItem> rows = worm_rows(actions, bait, kinds);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_worm_row(canvas, rows[0], actions, 24.0f, 560.0f, 0.0f, 88.0f);
  EXPECT_TRUE(shows(frame, "Coast worm"));
  EXPECT_TRUE(shows(frame, "5 held, luring fish of the coast"));
  const auto bait_hits = std::ranges::count_if(frame.hits, [](const auto& hit) {
    return action_runs<command::Bait>(hit.action);
  });
  EXPECT_EQ(bait_hits, 2);
}

}  // namespace
}  // namespace kelvane

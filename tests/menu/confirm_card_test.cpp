/*
 * Tests the card that asks before something is reset, deleted or opened. One group of tests checks
 * the title and the wrapped lines made for each kind of question, another where the card lands and
 * how wide it is. Drawing joins the two: a pending confirmation in the menu state becomes a card,
 * its texts and the hit regions for the answers.
 */
#include "menu/confirm_card.h"

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "menu/panel_inputs_fixture.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::test_fonts;

Confirmation asking(Confirmation::Kind kind, PanelPoint anchor = {150, 300}) {
  Confirmation c;
  c.kind = kind;
  c.anchor = anchor;
  return c;
}

// The list holds a single school in a local array, which is gone after the return, so the result
// has to own its strings.
ConfirmText texts(const Confirmation& c, float wrap) {
  const std::string schools[] = {"Reef run"};
  return confirm_texts(test_fonts(), LookState{}, PanelInputs{}, schools, c, wrap);
}

TEST(ConfirmCard, ThreeHundredPointsWideGivesA284CardWrappingAt244) {
  // The card leaves 16 points of the window's width free, 300 − 16 = 284, and stops growing at
  // 360. With 20 points of padding on each side, the text wraps at 284 − 40 = 244.
  EXPECT_EQ(confirm_card_width(300.0f), 284.0f);
  EXPECT_EQ(confirm_card_width(1200.0f), 360.0f);
  MenuState menu;
  menu.pending = asking(Confirmation::Kind::ResetGlass);
  PanelFrame frame;
  Canvas canvas = test::canvas_on(frame);
  draw_confirm_card(canvas, menu, {}, test::window(300, 600));
  const auto cards = test::commands_of<cmd::Card>(frame);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].rect.w, 284.0f);
  // One point of slack is allowed over the wrap width for each text.
  for (const cmd::Text& t : test::commands_of<cmd::Text>(frame))
    EXPECT_LE(text_width(test_fonts(), LookState{}, t.text, BODY) - 1.0f, 244.0f) << t.text;
  // The area, then "no" and "yes", each 44 high over its 32-point button.
  ASSERT_EQ(frame.hits.size(), 3u);
  // Hit 0 is the card's area, so the answers start at index 1, with "no" before "yes".
  EXPECT_EQ(frame.hits[1].action, PanelAction{act::Confirm{ConfirmChoice::No}});
  EXPECT_EQ(frame.hits[2].action, PanelAction{act::Confirm{ConfirmChoice::Yes}});
  EXPECT_EQ(frame.hits[2].rect.h, 44.0f);
  // The "yes" region ends exactly at the padding, 20 points inside the card's right edge.
  EXPECT_EQ(frame.hits[2].rect.x + frame.hits[2].rect.w, cards[0].rect.x + 284.0f - 20.0f);
}

TEST(ConfirmCard, ResetTitlesAndSentences) {
  Confirmation c = asking(Confirmation::Kind::Reset);
  c.category = Category::Appearance;
  const ConfirmText appearance = texts(c, 1000.0f);
  EXPECT_EQ(appearance.title, "Reset Appearance?");
  EXPECT_EQ(appearance.lines, std::vector<std::string>{
                                  "Both looks, glass, ring style, font, fish opacity and outlines go back to default. "
                                  "Your fish stay."});
  // With no category the question covers all settings.
  c.category.reset();
  EXPECT_EQ(texts(c, 1000.0f).title, "Reset all settings?");
  c.category = Category::Focus;
  EXPECT_EQ(texts(c, 1000.0f).lines[0], "Lock-in keys, lock-in length and focus go back to default. Your fish stay.");
  // School names only the rows it shows: no school files are offered.
  c.category = Category::School;
  EXPECT_EQ(texts(c, 1000.0f).lines[0], "Sizes go back to default. Your fish stay.");
}

TEST(ConfirmCard, ASentenceOfFiveLinesOrMoreGivesThePageSentence) {
  Confirmation c = asking(Confirmation::Kind::Reset);
  c.category = Category::Window;
  const ConfirmText narrow = texts(c, 150.0f);
  std::string body;
  // Joining the lines with single spaces undoes the wrapping, so the comparison doesn't depend on
  // where the font breaks the sentence.
  for (const std::string& line : narrow.lines) body += (body.empty() ? "" : " ") + line;
  EXPECT_EQ(body, "This page goes back to default. Your fish stay.");
  EXPECT_LT(narrow.lines.size(), 5u);
  EXPECT_GE(texts(c, 244.0f).lines.size(), 2u);
}

TEST(ConfirmCard, TheDownloadCardShowsAnHttpsHostAndCutsAnyOtherLink) {
  Confirmation c = asking(Confirmation::Kind::OpenDownloadPage);
  c.text = "https://kelvane.example/releases/2?from=app#top";
  // Of an https link the host alone remains: the scheme, path, query and fragment are dropped.
  EXPECT_EQ(texts(c, 244.0f).lines, std::vector<std::string>{"kelvane.example"});
  // A link that isn't https keeps its scheme in view and is cut to one line when too wide. The
  // short one further down fits and appears whole.
  c.text = "http://" + std::string(200, 'a') + ".example/";
  const ConfirmText cut = texts(c, 244.0f);
  ASSERT_EQ(cut.lines.size(), 1u);
  EXPECT_LT(cut.lines[0].size(), c.text.size());
  EXPECT_LE(text_width(test_fonts(), LookState{}, cut.lines[0], BODY) - 1.0f, 244.0f);
  c.text = "http://x";
  EXPECT_EQ(texts(c, 244.0f).lines, std::vector<std::string>{"http://x"});
}

TEST(ConfirmCard, DeleteNamesTheSchoolOrThisSchool) {
  Confirmation c = asking(Confirmation::Kind::DeleteSchool);
  EXPECT_EQ(texts(c, 244.0f).title, "Delete Reef run?");
  // Index 4 is past the end of the one-school list, so the title falls back to words without a
  // name.
  c.index = 4;
  EXPECT_EQ(texts(c, 244.0f).title, "Delete this school?");
}

TEST(ConfirmCard, NeverLiesUnderTheAnchorAndKeepsBelowTheTopRow) {
  const struct {
    PanelInputs in;
    PanelPoint anchor;
  } cases[] = {{test::window(800, 600), {400, 300}}, {test::window(800, 600), {790, 50}},
               {test::window(800, 600), {10, 590}}, {test::window(420, 300), {210, 150}}};
  // The anchors lie in the middle, near the top right, near the bottom left and in a small window,
  // so the card has to give way in different directions. In each the 44 points of the top row stay
  // free.
  for (const auto& c : cases) {
    const CardPlace place = place_confirm_card(c.in, c.anchor, 2);
    EXPECT_FALSE(place.rect.holds(c.anchor)) << c.anchor.x << "," << c.anchor.y;
    EXPECT_GE(place.rect.y, 44.0f);
  }
  PanelInputs short_bar = test::window(800, 600);
  short_bar.caption = CaptionLook::ShortBar;
  // The short bar is lower, so the card may start from 32. The anchor at 33 lies just beneath it.
  EXPECT_GE(place_confirm_card(short_bar, {790, 33}, 1).rect.y, 32.0f);
}

TEST(ConfirmCard, ASmallWindowGetsTheCompactCard) {
  // A window 200 high is too low for the full card, so this one is compact and 100 high.
  const CardPlace place = place_confirm_card(test::window(320, 200), {160, 120}, 2);
  EXPECT_TRUE(place.compact);
  EXPECT_EQ(place.rect.h, 100.0f);
}

}  // namespace
}  // namespace kelvane

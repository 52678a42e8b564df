/*
 * Checks the scroll arithmetic of a menu page with plain numbers: offsets and steps, the pinned
 * item, the tier spans, the thumb, and the cut of a drawn body to its view. Most tests call one
 * pure function on hand-made sizes. The last one builds a PanelFrame of texts and hit areas, and
 * clip_body then edits that frame in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menu/page_scroll.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

TEST(PageScroll, FiguresOfAPageThatFitsAndOneThatScrolls) {
  const ScrollFigures fits = scroll_figures(300, 400, 50);
  EXPECT_EQ(fits.largest, 0);
  EXPECT_EQ(fits.offset, 0);
  EXPECT_EQ(fits.steps, 1u);
  EXPECT_EQ(fits.current, 1u);
  EXPECT_FALSE(fits.more_below);
  EXPECT_TRUE(fits.fits);

  // The range is 1000 - 400 = 600, and the offset 360.4 is rounded to 360. An offset past the end,
  // such as the 900 below, still gives the last step.
  const ScrollFigures scrolls = scroll_figures(1000, 400, 360.4f);
  EXPECT_EQ(scrolls.step, 352);
  EXPECT_EQ(scrolls.largest, 600);
  EXPECT_EQ(scrolls.offset, 360);
  EXPECT_EQ(scrolls.steps, 3u);  // ceil(600 / 352) + 1
  EXPECT_EQ(scrolls.current, 2u);
  EXPECT_TRUE(scrolls.more_below);
  EXPECT_TRUE(scrolls.above);
  EXPECT_EQ(scroll_figures(1000, 400, 900).current, 3u);  // at the end
}

TEST(PageScroll, AViewUnder192PinsNothing) {
  std::vector<PageItem> items(3);
  for (PageItem& item : items) {
    item.kind = PageItemKind::Showcase;
    item.height = 60;
  }
  items[0].tier_head = true;
  items[2].tier_head = true;
  EXPECT_EQ(pinned_item(items, 0, 191), std::nullopt);
  // The items are 60 high, so the third starts at 120. At offset 119 the first tier head is still
  // pinned, and at 130 the third has taken over.
  EXPECT_EQ(pinned_item(items, 0, 192), 0u);
  EXPECT_EQ(pinned_item(items, 130, 192), 2u);
  EXPECT_EQ(pinned_item(items, 119, 192), 0u);
}

TEST(PageScroll, RaritySpansEndAboveTheNextTier) {
  std::vector<PageItem> items(4);
  items[0].kind = PageItemKind::TierHeader;
  items[0].tier = 1;
  items[1].kind = PageItemKind::GridRow;
  items[2].kind = PageItemKind::TierHeader;
  items[2].tier = 4;
  items[3].kind = PageItemKind::GridRow;
  const std::vector<float> tops = {0, 48, 200, 248};
  // The first span stops 12 above the next header, 200 - 12 = 188. The last has no header after it
  // and runs to the full height of 400.
  EXPECT_EQ(rarity_spans(items, tops, 400), (std::vector<RaritySpan>{{0, 1, 188}, {200, 4, 400}}));
}

TEST(PageScroll, TheThumbStaysBetween32AndTheView) {
  // The length is view squared over content: 400 * 400 / 100400 is under 2, so the minimum of 32
  // applies. With a range of 1 it is 160000 / 401, about 399.
  EXPECT_EQ(scroll_thumb(100, 400, 100000, 0).length, 32);
  EXPECT_EQ(scroll_thumb(100, 400, 1, 0).length, 399);
  EXPECT_EQ(scroll_thumb(100, 400, 400, 400).top, 300);  // length 200 at the bottom
}

PanelFrame with_texts(std::vector<float> tops) {
  PanelFrame frame;
  for (float top : tops) {
    cmd::Text text;
    text.text = "t";
    text.top = top;
    frame.draw.push_back(text);
  }
  return frame;
}

TEST(PageScroll, ATextTwoPointsPastTheViewStaysThreeGoes) {
  const PanelRect view{0, 100, 300, 200};
  // Line height 24: the bottom edge is 300.
  PanelFrame frame = with_texts({98, 97, 150, 278, 279});
  frame.hits.push_back({{0, 0, 300, 50}, PanelAction{act::Back{}}});      // before the body: kept as it is
  frame.hits.push_back({{0, 50, 300, 40}, PanelAction{act::Credits{}}});  // outside the view: dropped
  frame.hits.push_back({{0, 90, 300, 40}, PanelAction{act::Search{}}});   // cut to the view
  // The range covers all five texts, and the 1 is the index of the first hit that belongs to the
  // body. Tops 97 and 279 are three points out (279 + 24 = 303), so they go and the range shrinks
  // to three.
  clip_body(frame, {0, frame.draw.size()}, 1, view);
  std::vector<float> tops;
  for (const DrawCommand& c : frame.draw) tops.push_back(std::get<cmd::Text>(c).top);
  EXPECT_EQ(tops, (std::vector<float>{98, 150, 278}));
  ASSERT_TRUE(frame.body_clip);
  EXPECT_EQ(frame.body_clip->range, (DrawRange{0, 3}));
  ASSERT_EQ(frame.hits.size(), 2u);
  EXPECT_EQ(frame.hits[1].rect, (PanelRect{0, 100, 300, 30}));
}

}  // namespace
}  // namespace kelvane

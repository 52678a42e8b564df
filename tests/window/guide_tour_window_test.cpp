// Zazirav's tour in the real window, played with clicks on its own buttons: About's "ask Zazirav"
// opens the tour's card beside him, where it stays while he swims on; its turner's › shows the next
// page and ‹ the one before, and its × closes it. The card is found on the screen: the one place
// of its size that the tour changed.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

// The 1100 x 700 window of the About walk: Advanced's "about Kelvane", then About's "ask Zazirav".
constexpr int rest_x = 1070;
constexpr int rest_y = 110;
// Once the tour may show, the pointer rests on the caption bar's empty middle, where no card of his
// opens: resting on one of the card's buttons would press it.
constexpr int caption_x = 500;
constexpr int caption_y = 20;
constexpr int about_x = 800;
constexpr int about_y = 432;
constexpr int ask_x = 995;
constexpr int ask_y = 328;
constexpr Box head{748, 128, 312, 36};
// The tour's card at this size: 440 wide, roomy, its turner 44 high 20 above its foot.
constexpr int card_w = 440;
constexpr int card_h = 388;

// The top left of the card-sized box that holds the most pixels changed between two pictures, with
// the share of its pixels changed.
struct Found {
  int x = 0;
  int y = 0;
  double share = 0.0;
};

Found changed_box(const Picture& before, const Picture& after) {
  const int w = int(after.width), h = int(after.height);
  // Summed changes: sums[(y * (w + 1)) + x] counts the changed pixels above and left of (x, y).
  std::vector<int> sums(std::size_t(w + 1) * (h + 1), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (std::size_t(y) * w + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(after.rgba[i + c]) - int(before.rgba[i + c]));
      const std::size_t at = std::size_t(y + 1) * (w + 1) + (x + 1);
      sums[at] = (d > 12 ? 1 : 0) + sums[at - 1] + sums[at - (w + 1)] - sums[at - (w + 1) - 1];
    }
  Found best;
  for (int y = 0; y + card_h <= h; y += 2)
    for (int x = 0; x + card_w <= w; x += 2) {
      const auto sum = [&](int cx, int cy) { return sums[std::size_t(cy) * (w + 1) + cx]; };
      const int n = sum(x + card_w, y + card_h) - sum(x, y + card_h) - sum(x + card_w, y) + sum(x, y);
      const double share = double(n) / (card_w * card_h);
      if (share > best.share) best = {x, y, share};
    }
  return best;
}

TEST(GuideTourWindow, AskZaziravOpensHisTourWhoseButtonsTurnItsPagesAndCloseIt) {
  Settings s;
  s.tips = Tips::Off;
  s.menu_tab = Place::Settings;
  s.settings_tab = Category::Advanced;
  PageWalk walk(s, 1100, 700);
  ASSERT_TRUE(walk.ready());
  const std::optional<Picture> advanced =
      walk.shot_when([](const Picture& p) { return box_lit(p, {748, 120, 312, 120}) > 300; }, "tour-0-advanced");
  ASSERT_TRUE(advanced);
  ASSERT_TRUE(walk.click(about_x, about_y, rest_x, rest_y));
  const std::optional<Picture> about = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, *advanced, head) > 4.0; }, "tour-1-about");
  ASSERT_TRUE(about) << "\"about Kelvane\" did not open About";

  ASSERT_TRUE(walk.click(ask_x, ask_y, caption_x, caption_y));
  Found card;
  const std::optional<Picture> first = walk.shot_when(
      [&](const Picture& p) {
        card = changed_box(*about, p);
        return card.share > 0.12;
      },
      "tour-2-page-1");
  ASSERT_TRUE(first) << "\"ask Zazirav\" brought no tour (the most changed card-sized box: " << card.share << ")";
  // The card's body, its turner's arrows and its ×.
  const Box body{card.x + 24, card.y + 70, card_w - 48, 240};
  const int turner_y = card.y + card_h - 42;
  const int next_x = card.x + card_w - 46;
  const int back_x = card.x + card_w - 138;
  const int close_x = card.x + card_w - 40;
  const int close_y = card.y + 40;

  ASSERT_TRUE(walk.click(next_x, turner_y, caption_x, caption_y));
  const std::optional<Picture> second = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, *first, body) > 2.0; }, "tour-3-page-2");
  ASSERT_TRUE(second) << "the tour's › showed no second page";
  ASSERT_TRUE(walk.click(back_x, turner_y, caption_x, caption_y));
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_difference(p, *first, body) < 1.0; }, "tour-4-page-1"))
      << "the tour's ‹ did not go back to the first page";

  ASSERT_TRUE(walk.click(close_x, close_y, caption_x, caption_y));
  EXPECT_TRUE(walk.shot_when(
      [&](const Picture& p) { return changed_box(*about, p).share < 0.05; }, "tour-5-closed"))
      << "the tour's × did not close it";
}

}  // namespace
}  // namespace kelvane::test

// Zazirav notices an arriving visitor in the real window: a returning player (past the first
// visitors, the first visitor's hint given, his tips on) has a visitor of a species not caught yet
// waiting in the bank; it swims in at the start, and Zazirav swims over and says "Someone new!" in
// a short card with no buttons, which goes again after its six seconds.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

// The tank below the caption and left of the menu button, where Zazirav and the visitor swim.
constexpr Box tank{0, 44, 1000, 600};

TEST(VisitorNoticeWindow, ZaziravSaysSomeoneNewOfAVisitorNotCaughtYet) {
  Settings settings;
  settings.tips = Tips::On;
  settings.visitor_hint = true;
  settings.visitors = 3;
  settings.banked = {"clownfish"};
  PageWalk walk(settings, 1100, 700, {}, {});
  ASSERT_TRUE(walk.ready());
  // The pointer off the window: its ring would light pixels of its own.
  walk.display.tool({"xdotool", "mousemove", "1270", "1090"});
  // The card's words, in the Depth palette's text colour, which no fish here wears.
  const auto words = [](const Picture& p) { return pixels_near(p, tank, {216, 243, 240}, 40); };
  const std::optional<Picture> said =
      walk.shot_when([&](const Picture& p) { return words(p) > 60; }, "notice-0-said", false);
  ASSERT_TRUE(said) << "Zazirav said nothing of the visitor\n" << walk.game->err();
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return words(p) < 10; }, "notice-1-gone", false))
      << "the remark stayed past its hold";
}

}  // namespace
}  // namespace kelvane::test

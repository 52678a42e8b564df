// The glass settings line in the real window under Xvfb: the Appearance page's "advanced" pane shows
// the glass dials; "copy" puts the glass as one line on the desktop's clipboard, where another
// program reads it; a line that another program copied (after a chat message) is pasted with its
// values held in range and saved; a line from a newer Kelvane is refused with its message and
// changes nothing; and the default glass comes back once its question is answered "yes".
#include <string>

#include <gtest/gtest.h>

#include "window/menu_walk.h"
#include "window/x_clipboard.h"

namespace kelvane::test {
namespace {

// Window points of the 800 x 1000 tank's Appearance page: the "advanced" pane's button, and on
// that pane the rim's Next arrow, "copy", "paste", the default glass's "reset" and the "yes" of
// the question it asks; open water.
constexpr int advanced_x = 573, advanced_y = 259;
constexpr int rim_next_x = 737, rim_next_y = 396;
constexpr int copy_x = 642, copy_y = 865;
constexpr int paste_x = 721, paste_y = 865;
constexpr int reset_x = 696, reset_y = 912;
constexpr int water_x = 100, water_y = 900;
constexpr int yes_dx = -83, yes_dy = 42;  // the question's "yes" from where it was asked

TEST(GlassLineWindow, CopyAndPasteCarryTheGlassThroughTheClipboardAndAResetAsksFirst) {
  MenuWalk run("menu_tab=settings\nsettings_tab=appearance\ntips=off\nzazirav_away=true\n",
               {"--demo", "0", "--panel"});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  run.move(water_x, water_y);
  const ScreenRect page = run.rect(440, 290, 330, 680);
  const Screen look = run.settled(page);

  // The advanced pane takes the place of the look rows.
  ASSERT_TRUE(run.click_then_rest(advanced_x, advanced_y, water_x, water_y));
  ASSERT_TRUE(run.changes_from(look, page, 0.02)) << "the advanced pane did not open";
  run.settled(page);

  ASSERT_TRUE(run.click_then_rest(rim_next_x, rim_next_y, water_x, water_y));
  ASSERT_TRUE(run.saved("liquid_rim=1.75")) << run.settings_text();

  ASSERT_TRUE(run.click_then_rest(copy_x, copy_y, water_x, water_y));
  ASSERT_TRUE(err_comes(*run.game, "Glass settings copied")) << run.err();
  EXPECT_EQ(clipboard_text(run.display),
            "kelvane-glass v1 liquid=0.71 rim=1.75 glow=2.35 depth=3 bend=3 lens=off lens_width=12 lens_bend=1.9 "
            "lens_frost=1 lens_split=0.04");

  {
    ClipboardText shared(run.display, "look at my glass:\r\nkelvane-glass v1 rim=9 lens=on colour=blue lens_split=1\n");
    ASSERT_TRUE(shared.ok());
    ASSERT_TRUE(run.click_then_rest(paste_x, paste_y, water_x, water_y));
    ASSERT_TRUE(err_comes(*run.game, "Glass settings pasted")) << run.err();
    EXPECT_TRUE(run.saved("liquid_rim=4")) << run.settings_text();
    EXPECT_TRUE(run.saved("lens=on"));
    EXPECT_TRUE(run.saved("lens_split=0.3"));
    EXPECT_TRUE(run.saved("liquid=0.71"));
  }
  {
    ClipboardText newer(run.display, "kelvane-glass v2 rim=1");
    ASSERT_TRUE(newer.ok());
    ASSERT_TRUE(run.click_then_rest(paste_x, paste_y, water_x, water_y));
    EXPECT_TRUE(err_comes(*run.game, "That line is from a newer Kelvane (v2); this one reads v1.")) << run.err();
    EXPECT_TRUE(run.saved("liquid_rim=4", std::chrono::seconds(1))) << run.settings_text();
  }

  // The default glass asks first, at the pointer; "yes" brings it back.
  const Screen asked_before = run.settled(page);
  ASSERT_TRUE(run.click_then_rest(reset_x, reset_y, reset_x, reset_y));
  ASSERT_TRUE(run.changes_from(asked_before, run.rect(300, 700, 480, 290), 0.01)) << "the reset asked nothing";
  EXPECT_TRUE(run.saved("liquid_rim=4", std::chrono::seconds(1)));
  run.click(reset_x + yes_dx, reset_y + yes_dy);
  EXPECT_TRUE(run.saved("liquid_rim=1.6")) << run.settings_text();
  EXPECT_TRUE(run.saved("lens=off"));
  EXPECT_TRUE(run.saved("lens_split=0.04"));
  EXPECT_EQ(run.game->finish(), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test

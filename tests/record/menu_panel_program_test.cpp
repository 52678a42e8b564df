// The glass menu in a recording: where the open panel, its side list and the corner buttons, and
// the closed panel's quick fan, are drawn in frame 0. Each case records twice, with and without the
// option that shows them, and reads which pixels the option changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The last of `frames` recorded frames.
Picture record_frame(const TempFolder& home, const std::string& name, std::vector<std::string> args,
                     int frames = 1) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--dpr", "1", "--frames", std::to_string(frames),
                               "--warmup", "0"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  char file[32];
  std::snprintf(file, sizeof file, "frame_%05d.png", frames - 1);
  std::ifstream in(dir / file, std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto picture =
      decode_desktop("frame_00000.png", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value());
  return picture ? std::move(*picture) : Picture{};
}

struct Spot {
  int x;
  int y;
  bool changed;
};

int change_at(const Picture& a, const Picture& b, int x, int y) {
  const std::size_t i = (std::size_t(y) * a.width + std::size_t(x)) * 4;
  int d = 0;
  for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
  return d;
}

// Whether the option changed the picture at each spot: somewhere within 2 pixels of a spot it
// drew at (an icon has holes), and at all at a spot it left alone. The glass's soft edge reaches
// a few pixels out, so the spots left alone stand clear of it or halfway between two panes.
void expect_changes(const Picture& with, const Picture& without, const std::vector<Spot>& spots) {
  ASSERT_EQ(with.width, without.width);
  ASSERT_EQ(with.height, without.height);
  for (const Spot& s : spots) {
    int d = change_at(with, without, s.x, s.y);
    if (s.changed) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) d = std::max(d, change_at(with, without, s.x + dx, s.y + dy));
    }
    EXPECT_EQ(d > 16, s.changed) << "at " << s.x << "," << s.y << " the change is " << d;
  }
}

// Panel (424, 100, 360, 604), side list (240, 100, 176, 604), corner buttons 48 wide, 8 apart on
// the top row (44) from x 736 leftward.
TEST(MenuPanelProgram, OpenPanelSideListAndCornerButtonsStandWhereTheLayoutPutsThem) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x720", "--demo", "0"};
  std::vector<std::string> open = base;
  open.insert(open.end(), {"--panel", "--tab", "settings"});
  const Picture with = record_frame(home, "open", open);
  const Picture without = record_frame(home, "closed", base);
  expect_changes(with, without,
                 {// the panel's edges, and the gap between it and the side list
                  {427, 400, true}, {420, 400, false}, {781, 400, true}, {790, 400, false},
                  {600, 105, true}, {600, 701, true}, {600, 710, false},
                  // the side list's
                  {243, 400, true}, {233, 400, false}, {413, 400, true},
                  // the buttons' middles, close first, and past both ends of the row
                  {760, 68, true}, {704, 68, true}, {592, 68, true}, {424, 68, true},
                  {791, 68, false}, {393, 68, false}});
}

// Too short for the side list, the window heads the page with the place and category tabs: Settings
// then takes the wide panel (16, 100, 768, 484) like every place, so the tabs stand where they stood.
TEST(MenuPanelProgram, ShortWindowHasNoSideListAndTopLeftMirrorsAll) {
  TempFolder home;
  const Picture short_open = record_frame(home, "short", {"--size", "800x600", "--demo", "0", "--panel", "--tab", "settings"});
  const Picture short_closed = record_frame(home, "short-closed", {"--size", "800x600", "--demo", "0"});
  expect_changes(short_open, short_closed,
                 {{19, 300, true}, {10, 300, false}, {781, 300, true}, {790, 300, false}});

  const std::vector<std::string> base{"--size", "800x720", "--demo", "0", "--cog", "top-left"};
  std::vector<std::string> open = base;
  open.insert(open.end(), {"--panel", "--tab", "settings"});
  const Picture with = record_frame(home, "left", open);
  const Picture without = record_frame(home, "left-closed", base);
  // Panel (16, 100, 360, 604), side list (384, 100, 176, 604), buttons from x 16 rightward.
  expect_changes(with, without,
                 {{19, 400, true}, {373, 400, true}, {380, 400, false}, {387, 400, true}, {557, 400, true},
                  {566, 400, false}, {40, 68, true}, {376, 68, true}, {407, 68, false}});
}

// Four fan buttons (bank off) at 30 degrees on a radius of 104 around the menu button's middle.
TEST(MenuPanelProgram, QuickStackDrawsFourFanButtonsAroundTheMenuButton) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x600", "--demo", "0"};
  std::vector<std::string> fan = base;
  fan.insert(fan.end(), {"--quick", "stack"});
  const Picture with = record_frame(home, "fan", fan);
  const Picture without = record_frame(home, "no-fan", base);
  expect_changes(with, without,
                 {{656, 560, true}, {670, 508, true}, {708, 470, true}, {760, 456, true}, {700, 540, false},
                  {600, 560, false}, {760, 405, false}});
}

// Each option against the same recording without it: where it shows.
TEST(MenuPanelProgram, MenuOptionsShowInTheFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> base;
    std::vector<std::string> added;
    int frames;
    std::vector<Spot> spots;
  };
  const std::vector<std::string> open{"--size", "800x720", "--demo", "0", "--panel", "--tab", "settings"};
  const std::vector<std::string> closed{"--size", "800x600", "--demo", "0"};
  const std::vector<std::string> hidden_cog{"--size", "800x600", "--demo", "0", "--cog-opacity", "0"};
  const std::vector<std::string> fan{"--size", "800x600", "--demo", "0", "--quick", "stack"};
  const Case cases[] = {
      // The bug button stands out, filled in its warm colour.
      {"crashed", open, {"--crashed"}, 1, {{704, 56, true}, {648, 56, false}}},
      // The caption strip with its close button lit; passing clicks through hides it.
      {"caption", closed, {"--caption", "close"}, 1, {{776, 20, true}, {400, 20, true}, {400, 60, false}}},
      {"passing", closed, {"--caption", "close", "--passing"}, 1, {{776, 20, false}, {400, 20, false}}},
      // The hotkey shows the hidden menu button as it fades in over a second.
      {"hotkey", hidden_cog, {"--hotkey-pressed"}, 60, {{752, 552, true}, {768, 568, true}, {700, 560, false}}},
      // The focus timer's choices beside the fan's clock.
      {"timer", fan, {"--quick", "timer"}, 1, {{640, 470, true}, {400, 300, false}}},
  };
  TempFolder home;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> with = c.base;
    with.insert(with.end(), c.added.begin(), c.added.end());
    const Picture shown = record_frame(home, std::string(c.name) + "-with", with, c.frames);
    const Picture plain = record_frame(home, std::string(c.name) + "-without", c.base, c.frames);
    expect_changes(shown, plain, c.spots);
  }
}

bool same(const Picture& a, const Picture& b) { return a.width == b.width && a.height == b.height && a.rgba == b.rgba; }

// --about and --prestige-ask put their page over the settings; --page turns the page, held at the
// last: the About page is one page, so page 3 is page 1.
TEST(MenuPanelProgram, AboutAndPrestigePagesOpenOverTheSettings) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x720", "--demo", "0", "--panel", "--tab", "settings"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const Picture settings = record_frame(home, "settings", base);
  const Picture about = record_frame(home, "about", with({"--about"}));
  const Picture about3 = record_frame(home, "about-3", with({"--about", "--page", "3"}));
  const Picture prestige = record_frame(home, "prestige", with({"--prestige-ask"}));
  const Picture prestige9 = record_frame(home, "prestige-9", with({"--prestige-ask", "--prestige", "9"}));
  EXPECT_FALSE(same(about, settings));
  EXPECT_TRUE(same(about, about3));
  EXPECT_FALSE(same(prestige, about));
  EXPECT_FALSE(same(prestige, prestige9));  // its heading reads PRESTIGE 10, not 1
}

// The catch lab offers the Lab place; its page is cut into pages, an index past the end showing
// the last.
TEST(MenuPanelProgram, TheLabPageTurns) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x720", "--demo",      "0",   "--panel", "--catch-lab",
                                      "--lab",  "shipped", "--tab", "lab"};
  auto page = [&](int n) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--page", std::to_string(n)});
    return record_frame(home, "lab-" + std::to_string(n), args);
  };
  const Picture first = page(1);
  const Picture second = page(2);
  const Picture past = page(99);
  const Picture past2 = page(98);
  EXPECT_FALSE(same(first, second));
  EXPECT_FALSE(same(past, first));
  EXPECT_TRUE(same(past, past2));
}

// The Settings place draws each category's own rows; Admin without the unlock is Window's page; a
// search lists what it finds; --advanced opens Appearance's glass tab.
TEST(MenuPanelProgram, SettingsPagesShowTheirCategoriesSearchesAndTabs) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x720", "--demo", "0", "--panel"};
  auto record = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return record_frame(home, name, args);
  };
  const std::vector<std::string> categories{"window", "appearance", "school", "murmurations", "catching",
                                            "focus", "zazirav", "performance", "advanced"};
  std::vector<Picture> pages;
  for (const std::string& c : categories) pages.push_back(record(c, {"--tab", "settings/" + c}));
  for (std::size_t i = 0; i < pages.size(); ++i)
    for (std::size_t j = i + 1; j < pages.size(); ++j)
      EXPECT_FALSE(same(pages[i], pages[j])) << categories[i] << " draws as " << categories[j];
  EXPECT_TRUE(same(record("admin", {"--tab", "settings/admin"}), pages[0]));
  EXPECT_FALSE(same(record("clear", {"--tab", "settings", "--search", "clear"}),
                    record("qqqq", {"--tab", "settings", "--search", "qqqq"})));
  EXPECT_FALSE(same(record("look-advanced", {"--tab", "settings/appearance", "--advanced"}), pages[1]));
}

// --tab opens the menu on its place as the help says, with or without --panel: a sub-place too.
TEST(MenuPanelProgram, TabAloneOpensTheMenuOnItsPlace) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x720", "--demo", "0"};
  auto record = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return record_frame(home, name, args);
  };
  const Picture closed = record("closed", {});
  int n = 0;
  for (const std::string tab : {"settings/window", "settings", "collection"}) {
    const std::string name = std::to_string(n++);
    const Picture alone = record("alone" + name, {"--tab", tab});
    EXPECT_FALSE(same(alone, closed)) << tab;
    EXPECT_TRUE(same(alone, record("panel" + name, {"--panel", "--tab", tab}))) << tab;
  }
}

// A passcode typed into the locked Admin box is drawn masked, one star a character, and never lands
// in the settings search: two passcodes of one length draw alike.
TEST(MenuPanelProgram, APasscodeTypedIntoTheAdminBoxStaysMasked) {
  TempFolder home;
  const std::vector<std::string> base{"--size", "800x720", "--demo", "0", "--panel", "--admin", "--tab",
                                      "settings/admin"};
  auto record = [&](const std::string& name, std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return record_frame(home, name, args);
  };
  const Picture empty = record("empty", {});
  const Picture clear = record("clear", {"--search", "clear"});
  EXPECT_FALSE(same(clear, empty));
  EXPECT_TRUE(same(clear, record("qqqqq", {"--search", "qqqqq"})));
}

}  // namespace
}  // namespace kelvane

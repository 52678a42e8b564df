// The player's pointer in the real window under Xvfb (moved by the test, clicked by xdotool):
// resting presses what it rests on, hover glows and the quick fan, the first run's tour offer
// answered with a click or a rest, the confirmation card's pointer rule, help bubbles, and
// Zazirav's collection note.
#include <signal.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"

#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game on a display of its own, its data in a playtest folder the test fills first.
struct PointerGame {
  XDisplay display;
  Viewer viewer{display};
  int screen_width = 0, screen_height = 0;
  TempFolder home, state;
  std::optional<GameRun> game;
  std::optional<std::string> id;  // the game's window, once it shows
  Geometry place;

  PointerGame(bool compositor, int width, int height, std::vector<std::string> args,
              const std::function<void(const fs::path&)>& prepare)
      : display(compositor, std::to_string(width) + "x" + std::to_string(height) + "x24"),
        screen_width(width),
        screen_height(height) {
    if (!display.ok()) return;
    prepare(state.path());
    game.emplace(display, args, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = window();
    if (id) place = geometry_of(display, *id);
  }

  // The window once it shows; its title gains words (a visitor) as the game runs.
  std::optional<std::string> window() const {
    const auto end = Clock::now() + 60s;
    while (Clock::now() < end) {
      const std::string ids = display.tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane"});
      if (const auto at = ids.find('\n'); at != std::string::npos && at > 0) return ids.substr(0, at);
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  bool ready() const { return display.ok() && id.has_value(); }
  void move(int x, int y) const { viewer.move(*id, x, y); }
  void click(int x, int y) const {
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(x), std::to_string(y), "click", "1"});
  }
  Screen shot() const { return viewer.screen(screen_width, screen_height); }
  // A rectangle of the window, on the screen.
  ScreenRect rect(int x, int y, int width, int height) const { return {place.x + x, place.y + y, width, height}; }

  Settings saved() const { return read_settings(state.path() / "settings"); }
  // Whether the saved settings come to satisfy `done` within the limit.
  bool saved_when(const std::function<bool(const Settings&)>& done, std::chrono::seconds limit = 15s) const {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (fs::exists(state.path() / "settings") && done(saved())) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // The largest share of `r` that differs from `before` in the pictures taken within the limit;
  // stops early once it passes `enough`.
  double most_change(const Screen& before, ScreenRect r, std::chrono::milliseconds limit, double enough = 2.0,
                     int by = 24) const {
    double most = 0.0;
    const auto end = Clock::now() + limit;
    while (Clock::now() < end && most < enough) most = std::max(most, changed_share(before, shot(), r, by));
    return most;
  }
  // A picture once `r` stays the same over two pictures in a row (the pointer's last move drawn);
  // with `drawn`, once the panel shows in it too (a window not yet drawn is as still as one settled).
  // A loaded machine can take half a minute to draw the first frame.
  Screen settled(ScreenRect r, bool drawn = true) const {
    Screen last = shot();
    const auto end = Clock::now() + 60s;
    while (Clock::now() < end) {
      std::this_thread::sleep_for(300ms);
      Screen next = shot();
      if (changed_share(last, next, r, 2) == 0.0 && (!drawn || !plain(next, r))) return next;
      last = std::move(next);
    }
    return last;
  }
  // Whether `r` is one colour.
  static bool plain(const Screen& screen, ScreenRect r) {
    if (!screen.whole()) return true;
    const auto first = screen.at(r.x, r.y);
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (screen.at(x, y) != first) return false;
    return true;
  }
};

// The settings a playtest starts from: the defaults, the menu open on Settings at `category`.
std::function<void(const fs::path&)> settings_on(Category category, const std::function<void(Settings&)>& more = {}) {
  return [=](const fs::path& folder) {
    Settings settings;
    settings.menu_tab = Place::Settings;
    settings.settings_tab = category;
    settings.tips = Tips::Off;
    if (more) more(settings);
    write_file_bytes(folder / "settings", settings_text(settings));
  };
}

// A playtest on an 800 x 1000 tank of Zazirav alone (the glass over still water stays still) with
// the menu open.
std::vector<std::string> tall_panel() { return {"--size", "800x1000", "--demo", "0", "--panel"}; }

// The top edge of a primary button of Zazirav's bubble (its accent rim, 32 points high) whose middle
// is near x, in the window's points; none when no such rim shows.
std::optional<int> primary_button_top(const PointerGame& run, const Screen& screen, int x) {
  if (!screen.whole()) return std::nullopt;
  constexpr std::array<unsigned char, 3> accent{135, 229, 209};
  for (int dx = -8; dx <= 8; ++dx) {
    const int sx = run.place.x + x + dx;
    for (int y = 0; y + 31 < run.place.height; ++y) {
      const int sy = run.place.y + y;
      if (screen.at(sx, sy) == accent && screen.at(sx, sy + 31) == accent) return y;
    }
  }
  return std::nullopt;
}

// Where the buttons of the tour offer stand on a 320 x 240 tank: the bubble takes the tank's
// width less 8 on each side, so only its height moves with Zazirav.
constexpr int no_thanks_x = 130;
constexpr int show_me_x = 242;
constexpr int bubble_side_x = 24;  // the bubble left of its buttons

std::optional<int> offer_buttons_top(const PointerGame& run) {
  const auto end = Clock::now() + 30s;
  while (Clock::now() < end) {
    if (std::optional<int> top = primary_button_top(run, run.shot(), show_me_x)) return top;
    std::this_thread::sleep_for(200ms);
  }
  return std::nullopt;
}

std::vector<std::string> small_tank() { return {"--size", "320x240", "--demo", "20"}; }
void fresh(const fs::path&) {}

// Resting the pointer on the Appearance pill of the side list opens that category, saved.
TEST(PointerWindow, RestingOnACategoryPillOpensIt) {
  PointerGame run(false, 1280, 1100, tall_panel(), settings_on(Category::Window));
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  run.move(600, 800);
  run.settled(run.rect(248, 344, 160, 40));
  run.move(296, 364);
  run.move(300, 364);
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.settings_tab == Category::Appearance; }))
      << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
}

// The hovered Appearance pill glows: its glass differs from the unhovered frame's, away from the
// pointer's ring, in a frame drawn before the rest opens its page (the page is still Window's).
TEST(PointerWindow, AHoveredPillGlows) {
  PointerGame run(false, 1280, 1100, tall_panel(), settings_on(Category::Window));
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  const ScreenRect pill_end = run.rect(330, 348, 70, 32);
  const ScreenRect page_head = run.rect(440, 110, 320, 110);  // the open page's title, line and search field
  run.move(600, 800);
  const Screen unhovered = run.settled(pill_end);
  ASSERT_FALSE(PointerGame::plain(unhovered, pill_end)) << "the menu never drew";
  run.move(262, 364);
  // A rest presses the pill after at least five frames, so a loaded game still draws glowing ones first.
  const bool glowed = comes_within(
      [&] {
        const Screen now = run.shot();
        return changed_share(unhovered, now, pill_end, 3) > 0.3 && changed_share(unhovered, now, page_head) == 0.0;
      },
      30s, 0ms);
  run.move(600, 800);
  EXPECT_TRUE(glowed) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
}

// With the menu closed the cog's quick fan opens on hover (its Settings button drawn where there was
// nothing), and resting on that button opens the menu on Settings, remembered. The menu opens once,
// on Settings: the cog's own rest (which opens the first page) never came first.
TEST(PointerWindow, TheCogsQuickFanOpensOnHoverAndARestPressesItsButton) {
  PointerGame run(true, 1280, 720, {"--size", "800x600", "--demo", "0"}, [](const fs::path& folder) {
    Settings settings;
    settings.tips = Tips::Off;
    write_file_bytes(folder / "settings", settings_text(settings));
  });
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  // The quick fan's fourth button (Settings) stands 104 points above the bottom-right cog's middle.
  const ScreenRect settings_button = run.rect(742, 438, 36, 36);
  run.move(400, 300);
  const Screen closed = run.settled(run.rect(742, 542, 36, 36));  // the cog drawn, the fan not
  ASSERT_FALSE(PointerGame::plain(closed, run.rect(742, 542, 36, 36))) << "the window never drew";
  run.move(760, 560);
  // The fan opens on the first hovered frame; the cog's rest takes at least five.
  EXPECT_TRUE(comes_within([&] { return changed_share(closed, run.shot(), settings_button) > 0.2; }, 30s, 0ms))
      << "the fan never opened";
  run.move(760, 456);
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.menu_tab == Place::Settings; }, 60s))
      << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  int opened = 0;
  for (const auto& line : record_lines(run.state.path())) {
    if (!line.is_object() || line.value("k", "") != "panel" || !line.value("open", false)) continue;
    EXPECT_EQ(line.value("tab", ""), "settings") << line.dump();
    ++opened;
  }
  EXPECT_EQ(opened, 1);
}

// A first run with the defaults (see-through, on top, clicks passing through) and the menu closed:
// a click on "No thanks" stays on the window and answers the offer, saved and recorded.
TEST(PointerWindow, AFirstRunsClickOnNoThanksAnswersTheOffer) {
  PointerGame run(true, 1280, 720, small_tank(), fresh);
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  const std::optional<int> top = offer_buttons_top(run);
  ASSERT_TRUE(top) << "no tour offer shows";
  // The window takes the clicks once the pointer is over the bubble: a click before that passes
  // through. Over the bubble beside the buttons, where no rest presses anything, until it takes
  // them; then onto "No thanks" and its click, sent while the game is held stopped: a loaded
  // machine can keep xdotool between its move and its click for longer than a rest on the button
  // takes, and the rest would answer first. Let go, the game reads the move, the press and the
  // release together, as a quick player's.
  run.move(bubble_side_x, *top + 16);
  ASSERT_TRUE(comes_within([&] { return run.viewer.takes_clicks(*run.id); }, 30s, 0ms))
      << "the window never took the clicks over the bubble\n"
      << run.game->err();
  ::kill(run.game->pid(), SIGSTOP);
  run.click(no_thanks_x, *top + 16);
  ::kill(run.game->pid(), SIGCONT);
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.tips == Tips::Off; })) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  bool clicked = false;
  for (const auto& line : record_lines(run.state.path()))
    clicked = clicked || (line.is_object() && line.value("k", "") == "click");
  EXPECT_TRUE(clicked) << "the click is the game's";
}

// Resting on "Show me" starts the tour: the tips are on, saved.
TEST(PointerWindow, AFirstRunsRestOnShowMeStartsTheTour) {
  PointerGame run(true, 1280, 720, small_tank(), fresh);
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  const std::optional<int> top = offer_buttons_top(run);
  ASSERT_TRUE(top) << "no tour offer shows";
  run.move(show_me_x - 4, *top + 16);
  run.move(show_me_x, *top + 16);
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.tips == Tips::On; })) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
}

// The reset of the Window page asks first. A card the pointer opened is dropped once the pointer
// leaves it, and a rest on its "no" closes it: either way a click where its "yes" stood then resets
// nothing (it lands on the search field).
TEST(PointerWindow, APointerOpenedConfirmationGoesWhenLeftOrRestedOnNo) {
  PointerGame run(false, 1280, 1100, tall_panel(),
                  settings_on(Category::Window, [](Settings& s) { s.cog_opacity = 50; }));
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  const ScreenRect card = run.rect(340, 50, 340, 180);
  using Leave = std::function<void()>;
  const std::vector<std::pair<const char*, Leave>> ways{
      {"the pointer leaves", [&] { run.move(100, 900); }},
      {"a rest on no", [&] {
         run.move(570, 208);
         run.move(573, 208);
       }},
  };
  for (const auto& [way, leave] : ways) {
    run.move(600, 800);
    const Screen without = run.settled(card);
    run.click(724, 140);  // reset
    EXPECT_GT(run.most_change(without, card, 10000ms, 0.1), 0.1) << way << ": no card";
    leave();
    // Gone: the picture comes back to the one without the card, but for what swims behind it.
    const auto end = Clock::now() + 15s;
    double left = 1.0;
    while (Clock::now() < end && left > 0.05) left = changed_share(without, run.shot(), card);
    EXPECT_LE(left, 0.05) << way << ": the card stays";
    run.click(641, 208);  // where "yes" stood
    run.move(600, 800);
    run.settled(card);
    EXPECT_EQ(run.saved().cog_opacity, 50) << way;
  }
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
}

// Resting on the dotted label "float on top" opens its help bubble below it.
TEST(PointerWindow, RestingOnADottedLabelShowsItsHelp) {
  PointerGame run(false, 1280, 1100, tall_panel(), settings_on(Category::Window));
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  const ScreenRect below = run.rect(450, 430, 260, 50);
  run.move(600, 800);
  const Screen plain = run.settled(below);
  run.move(466, 348);
  run.move(470, 348);
  EXPECT_GT(run.most_change(plain, below, 10000ms, 0.1, 6), 0.1) << run.game->err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
}

// A collection file the start-up cannot read is set aside, and Zazirav says so: his hint bubble
// (its "got it" rim) shows though the tips are off.
TEST(PointerWindow, ADamagedCollectionMakesZaziravSayItWasSetAside) {
  PointerGame run(true, 1280, 720, small_tank(), [](const fs::path& folder) {
    Settings settings;
    settings.tips = Tips::Off;
    write_file_bytes(folder / "settings", settings_text(settings));
    write_file_bytes(folder / "collection", "this is not a collection\n");
  });
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "");
  std::optional<int> top;
  const auto end = Clock::now() + 30s;
  while (!top && Clock::now() < end) {
    const Screen screen = run.shot();
    for (int x = 40; x < 300 && !top; x += 16) top = primary_button_top(run, screen, x);
  }
  EXPECT_TRUE(top) << "Zazirav says nothing";
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  EXPECT_NE(run.game->err().find("set aside"), std::string::npos) << run.game->err();
}

}  // namespace
}  // namespace kelvane::test

// The menu's keys in the real window, driven by xdotool on the test's own X display: the "a" that
// opens the menu on Settings is not typed into its search, Escape that closes only Zazirav's bubble
// keeps the settings page where it was scrolled, and capturing
// the lock-in keys shows its hints, refusals, the new keys and the note of keys another program holds.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "temp_folder.h"
#include "window/x_display.h"

// Xlib's macros would clash with the game's names: it comes last.
#include <X11/Xlib.h>

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the 800 x 600 tank's menu draws, in window points: Settings takes the wide panel (16, 100,
// 768, 484), its page scrolling below the category pills, the title and the search box; the Focus
// category's lock-in keys row (a page down, at the page's end) with its key caps, the row's notes
// below it and the last key cap.
struct Area {
  int x, y, w, h;
};
constexpr Area page_area{30, 340, 740, 170};
constexpr Area keys_row{30, 436, 740, 32};
constexpr Area below_keys{30, 466, 740, 92};
constexpr Area last_cap{232, 438, 34, 28};
constexpr int keys_x = 210, keys_y = 452;
// The panel's bare corner beside the first row of category pills, off every control and every fish:
// over the page's foot the pointer would edge-scroll the page as the capture's note lengthens it,
// leaving the rows below the keys where they were.
constexpr int water_x = 730, water_y = 140;

// The window's picture as 8-bit RGB rows.
struct Shot {
  std::string rgb;
};

Shot window_shot(const XDisplay& display, const std::string& id, const fs::path& folder) {
  const fs::path file = folder / "shot.rgb";
  std::error_code ignored;
  fs::remove(file, ignored);
  display.tool({"import", "-window", id, "-depth", "8", "rgb:" + file.string()});
  return {file_bytes(file)};
}

// The pixels of the area whose colour moved by more than 40 in a channel; the whole area when a
// picture is not the tank's size.
int changed(const Shot& a, const Shot& b, Area r) {
  constexpr std::size_t size = 800u * 600u * 3u;
  if (a.rgb.size() != size || b.rgb.size() != size) return r.w * r.h;
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const std::size_t i = (std::size_t(y) * 800u + std::size_t(x)) * 3u;
      for (int c = 0; c < 3; ++c) {
        if (std::abs(int(static_cast<unsigned char>(a.rgb[i + c])) - int(static_cast<unsigned char>(b.rgb[i + c]))) >
            40) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

// Whether `done` comes to hold within the limit, asked every 100 ms.
bool comes(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

// The real game on an 800 x 600 tank of 20 made-up fish, with the given settings in the data folder
// of its own home, the keyboard on its window and the pointer resting on open water.
struct MenuGame {
  XDisplay display{false};
  TempFolder home;
  TempFolder shots;
  fs::path data = home.path() / ".local/share/kelvane";
  std::optional<GameRun> game;
  std::optional<std::string> id;

  explicit MenuGame(const std::string& settings) {
    if (!display.ok()) return;
    fs::create_directories(data);
    write_file_bytes(data / "settings", settings);
  }
  void start() {
    game.emplace(display, std::vector<std::string>{"--size", "800x600", "--demo", "20"}, home.path());
    id = display.wait_for_window();
    if (!id) return;
    rest_on_water();
    display.tool({"xdotool", "windowfocus", "--sync", *id});
  }
  void rest_on_water() {
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(water_x), std::to_string(water_y)});
  }
  void key(const std::string& keys) { display.tool({"xdotool", "key", keys}); }
  void click(int x, int y) {
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(x), std::to_string(y)});
    display.tool({"xdotool", "click", "1"});
    rest_on_water();
  }
  Shot shot() { return window_shot(display, *id, shots.path()); }
  // A picture once the area has stayed the same for over a second (an animation ended, however
  // slowly a loaded machine draws), or the last one taken.
  Shot settled(Area area) {
    Shot last = shot();
    int still = 0;
    for (int i = 0; i < 100 && still < 5; ++i) {
      std::this_thread::sleep_for(250ms);
      Shot next = shot();
      still = changed(last, next, area) == 0 ? still + 1 : 0;
      last = std::move(next);
    }
    return last;
  }
  // PageDown `times` times, each waited for; the last page's picture, or none when one did not turn.
  std::optional<Shot> page_down(const Shot& from, int times) {
    std::optional<Shot> now = from;
    for (int i = 0; i < times && now; ++i) {
      key("Next");
      now = change_from(*now, page_area, 200);
    }
    return now;
  }
  // The first picture within the limit whose area differs from `from` (by more than `at_least`
  // pixels), settled; none when none does.
  std::optional<Shot> change_from(const Shot& from, Area area, int at_least) {
    std::optional<Shot> found;
    comes([&] {
      Shot now = shot();
      if (changed(from, now, area) <= at_least) return false;
      found = std::move(now);
      return true;
    });
    if (!found) return std::nullopt;
    return settled(area);
  }
  // Whether the session record comes to hold a "panel" line with that open state.
  bool panel_becomes(bool open, int times = 1) {
    return comes([&] {
      int n = 0;
      for (const auto& line : record_lines(data))
        if (line.is_object() && line.value("k", "") == "panel" && line.value("open", !open) == open) ++n;
      return n >= times;
    });
  }
};

// Menu left on Settings: the "a" that opens the menu is the menu's key, not a letter of the search
// (SDL hands the key and its text over apart), so the second "a" closes the menu again, and the
// third opens it once more.
TEST(MenuKeysWindow, TheMenuKeyOnSettingsOpensWithAnEmptySearchAndClosesAgain) {
  MenuGame run("menu_tab=settings\ntips=off\n");
  ASSERT_TRUE(run.display.ok());
  run.start();
  ASSERT_TRUE(run.id) << run.game->err();
  run.key("a");
  ASSERT_TRUE(run.panel_becomes(true)) << run.game->err();
  run.key("a");
  EXPECT_TRUE(run.panel_becomes(false)) << "the second a was typed into the search";
  run.key("a");
  EXPECT_TRUE(run.panel_becomes(true, 2));
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  int presses = 0;
  for (const auto& line : record_lines(run.data))
    if (line.is_object() && line.value("k", "") == "key" && line.value("key", "") == "panel") ++presses;
  EXPECT_EQ(presses, 3);
}

// Zazirav's first-run offer is up over the Settings page, scrolled a view down: Escape closes
// the bubble only, and the page stays where it was.
TEST(MenuKeysWindow, EscapeThatClosesOnlyZaziravsBubbleKeepsTheSettingsPage) {
  MenuGame run("menu_tab=settings\nsettings_tab=appearance\n");
  ASSERT_TRUE(run.display.ok());
  run.start();
  ASSERT_TRUE(run.id) << run.game->err();
  run.key("a");
  ASSERT_TRUE(run.panel_becomes(true)) << run.game->err();
  const std::optional<Shot> second = run.page_down(run.settled(page_area), 1);
  ASSERT_TRUE(second) << "PageDown scrolled nothing";

  // Escape closes the offer's bubble only; the page stays where it was scrolled.
  run.key("Escape");
  EXPECT_TRUE(comes([&] { return changed(*second, run.shot(), page_area) < 40; })) << "Escape turned the page back";
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  const auto lines = record_lines(run.data);
  EXPECT_FALSE(has_event(lines, "panel", "open", false)) << "Escape closed the menu: no bubble was up";
}

int refused = 0;
int note_refusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) ++refused;
  return 0;
}

constexpr int letter_l = 46;

// Another program holds Ctrl+Alt+L: the lock-in keys row says so. Clicking its keys starts a
// capture that says how to cancel it, a chord that needs another modifier is refused with its
// reason, Escape cancels; a free chord is saved, shown on the row, and the note goes.
TEST(MenuKeysWindow, CapturingTheLockInKeysShowsItsHintsRefusalsAndTheNewKeys) {
  MenuGame run("menu_tab=settings\nsettings_tab=focus\ntips=off\n");
  ASSERT_TRUE(run.display.ok());
  Display* other = XOpenDisplay(run.display.name().c_str());
  ASSERT_NE(other, nullptr);
  XSetErrorHandler(note_refusal);
  XGrabKey(other, letter_l, ControlMask | Mod1Mask, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
  XSync(other, False);
  ASSERT_EQ(refused, 0);
  run.start();
  ASSERT_TRUE(run.id) << run.game->err();
  run.key("a");
  ASSERT_TRUE(run.panel_becomes(true)) << run.game->err();
  // The lock-in keys are on the Focus category's second and last page.
  const std::optional<Shot> taken = run.page_down(run.settled(page_area), 1);
  ASSERT_TRUE(taken) << "PageDown turned no page";
  ASSERT_NE(run.game->err().find("the lock-in keys Ctrl+Alt+L could not be registered"), std::string::npos)
      << run.game->err();

  // The hint and the refusals take the place of the first note under the row.
  run.click(keys_x, keys_y);
  const std::optional<Shot> waiting = run.change_from(*taken, below_keys, 150);
  ASSERT_TRUE(waiting) << "the row shows no capture hint";
  run.key("ctrl+a");
  const std::optional<Shot> refused_chord = run.change_from(*waiting, below_keys, 150);
  ASSERT_TRUE(refused_chord) << "the refusal is not shown";
  run.key("Escape");
  const std::optional<Shot> cancelled = run.change_from(*refused_chord, below_keys, 150);
  ASSERT_TRUE(cancelled) << "Escape did not end the capture";
  // The first frame that changed can still be fading the notes back in: wait for them to settle.
  EXPECT_TRUE(comes([&] { return changed(*taken, run.shot(), keys_row) < 40; })) << "the keys did not come back";
  EXPECT_TRUE(comes([&] { return changed(*taken, run.shot(), below_keys) < 40; })) << "the notes did not come back";

  run.click(keys_x, keys_y);
  ASSERT_TRUE(run.change_from(*cancelled, below_keys, 150)) << "the row shows no capture hint";
  run.key("ctrl+alt+k");
  EXPECT_TRUE(comes([&] { return file_bytes(run.data / "settings").find("lock_in_keys=ctrl+alt+k\n") != std::string::npos; }))
      << file_bytes(run.data / "settings");
  // The row shows the new keys, which are free, so the note goes.
  (void)comes([&] {
    const Shot now = run.shot();
    return changed(*taken, now, last_cap) > 20 && changed(*taken, now, below_keys) > 150;
  });
  const Shot chosen = run.settled(page_area);
  EXPECT_GT(changed(*taken, chosen, last_cap), 20) << "the row still shows L";
  EXPECT_GT(changed(*taken, chosen, below_keys), 150) << "no note of the taken keys went";
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  XCloseDisplay(other);
}

}  // namespace
}  // namespace kelvane::test

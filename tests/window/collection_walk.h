#pragma once
// The collection's pages walked in the real window: the game on a display of its own over a data
// folder that holds the given settings and collection, the menu open where the settings left it.
// Clicks go in through xdotool and wait until the session record has them, with what the game
// made of each ("did"); the window is read back from the screen through a display connection of
// the test's own, and what the game saved from its files.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "collection/collection_file.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace kelvane::test {

// How many pixels of a screen rectangle are of a strong colour (a caught fish's picture), which a
// dimmed or unknown one and the glass never are: a measure the pictures' swimming leaves alone.
inline int vivid_pixels(const Screen& s, ScreenRect r) {
  return pixels_where(s, r, [](const std::array<unsigned char, 3>& p) {
    const int top = std::max({int(p[0]), int(p[1]), int(p[2])});
    const int low = std::min({int(p[0]), int(p[1]), int(p[2])});
    return top > 150 && top - low > 100;
  });
}

// How many pixels of a screen rectangle are of the glass's chosen rim, green-blue and bright.
inline int rim_pixels(const Screen& s, ScreenRect r) {
  return pixels_where(s, r, [](const std::array<unsigned char, 3>& p) { return p[1] > 150 && p[2] > 150 && p[0] < 140; });
}

struct CollectionWalk {
  static constexpr int screen_width = 1280;
  static constexpr int screen_height = 800;
  XDisplay display{false, "1280x800x24"};
  Viewer viewer{display};
  TempFolder home, state;
  std::optional<GameRun> game;
  std::optional<std::string> id;
  Geometry place;

  // The game in a 1100 x 700 window over the settings and collection, the menu open.
  CollectionWalk(const Settings& settings, const Collection& collection) {
    if (!display.ok()) return;
    // The tank's fish drawn at a quarter: the panel's glass shows them blurred, and at full strength
    // their passing reads on the screen as the page changing.
    Settings faint = settings;
    faint.opacity = FishOpacity::P25;
    write_file_bytes(state.path() / "settings", settings_text(faint));
    write_file_bytes(state.path() / std::string(collection_file_name), collection_text(collection));
    game.emplace(display, std::vector<std::string>{"--size", "1100x700", "--panel"}, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
    if (!id) return;
    place = geometry_of(display, *id);
    // The first frame with the menu open is in the record: from then on it takes clicks.
    if (!record_comes(state.path(), "panel", "open", true)) id.reset();
  }

  bool ready() const { return id.has_value() && place.width > 0; }
  std::string err() const { return game ? game->err() : std::string(); }
  Settings saved() const { return read_settings(state.path() / "settings"); }

  Screen shot() const { return viewer.screen(screen_width, screen_height); }
  // A rectangle of the window's points, on the screen.
  ScreenRect rect(int x, int y, int width, int height) const { return {place.x + x, place.y + y, width, height}; }

  // Kept as a PNG under KELVANE_SHOTS (a folder) when that is set.
  void keep(const std::string& name) const {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      display.tool({"import", "-window", "root", (std::filesystem::path(folder) / (name + ".png")).string()});
  }

  // The "did" of every click the record holds at (x, y) of the window.
  std::vector<std::string> clicks_at(int x, int y) const { return clicks_did_at(state.path(), x, y); }

  // A click at (x, y) of the window, held there until the session record has it; then the pointer
  // rests on the panel's own glass, which presses nothing. What the game made of the click ("pick",
  // "other", "nothing", ...); empty when it never reached the game.
  std::string click(int x, int y) {
    const std::size_t before = clicks_at(x, y).size();
    display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    std::vector<std::string> did;
    comes_within([&] { return (did = clicks_at(x, y)).size() > before; }, std::chrono::seconds(60),
                 std::chrono::milliseconds(100));
    display.tool({"xdotool", "mousemove", "--window", *id, "1070", "110"});
    if (did.size() > before) return did.back();
    // What the game did note, for whoever reads why a click went unanswered.
    std::fprintf(stderr, "no click at %d, %d in the record; its last events:\n", x, y);
    const auto lines = record_lines(state.path());
    for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
      std::fprintf(stderr, "  %s\n", lines[i].dump().c_str());
    return std::string();
  }

  // The screen once `done` holds of two pictures in a row (a loaded machine draws a change over
  // several slow frames), within the limit; none when it never did.
  std::optional<Screen> shot_when(const std::function<bool(const Screen&)>& done,
                                  std::chrono::seconds limit = std::chrono::seconds(90)) const {
    std::optional<Screen> seen;
    int row = 0;
    comes_within(
        [&] {
          Screen now = shot();
          row = now.whole() && done(now) ? row + 1 : 0;
          if (row >= 2) seen = std::move(now);
          return seen.has_value();
        },
        limit, std::chrono::milliseconds(150));
    return seen;
  }

  // The screen once what a rectangle says has stood still over three pictures in a row, within the
  // limit: its lit points, which the blurred fish behind the glass leave alone, compared with a
  // reach of two pixels, so the fish pictures' swimming in place does not count (a fast machine
  // shows them in a new pose at every look, which kept a lit-point-exact wait from ever ending).
  std::optional<Screen> settled(ScreenRect r, std::chrono::seconds limit = std::chrono::seconds(90)) const {
    std::optional<Screen> last, seen;
    int row = 0;
    comes_within(
        [&] {
          Screen now = shot();
          const double moved = last ? lit_moved(now, *last, r) : -1.0;
          row = moved >= 0.0 && moved < 0.003 ? row + 1 : 0;
          last = std::move(now);
          if (row >= 3) seen = last;
          return seen.has_value();
        },
        limit, std::chrono::milliseconds(400));
    return seen;
  }

  // The screen once the rectangle has changed from `before` by more than `share` and then stood
  // still, still changed: what a press shows once the game has drawn all of it; none otherwise.
  std::optional<Screen> changed_from(const Screen& before, ScreenRect r, double share,
                                     std::chrono::seconds limit = std::chrono::seconds(90)) const {
    if (!shot_when([&](const Screen& s) { return changed_share(s, before, r) > share; }, limit)) return std::nullopt;
    std::optional<Screen> still = settled(r, limit);
    if (!still || changed_share(*still, before, r) <= share) return std::nullopt;
    return still;
  }

  // Whether the saved settings come to satisfy `done` within the limit.
  bool saved_when(const std::function<bool(const Settings&)>& done,
                  std::chrono::seconds limit = std::chrono::seconds(60)) const {
    return comes_within([&] { return done(saved()); }, limit, std::chrono::milliseconds(100));
  }
};

}  // namespace kelvane::test

// What the tank tells in the real window, played with keys sent by xdotool: a note over the middle
// of the tank shows and goes again by itself.
#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "render/png_frame.h"
#include "temp_folder.h"
#include "x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// How many pixels of a box are lit like the panel's ink on the dark water: pale and nearly grey,
// which a fish's colours are not.
int lit(const Picture& p, Box box) {
  int n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::size_t i = (std::size_t(y) * p.width + std::size_t(x)) * 4;
      if (i + 2 >= p.rgba.size()) continue;
      const int r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2];
      if (std::min({r, g, b}) > 170 && std::max({r, g, b}) - std::min({r, g, b}) < 48) ++n;
    }
  return n;
}

// Whether the picture is black all over: no frame in it.
bool dark(const Picture& p) {
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 97)
    if (p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 60) return false;
  return true;
}

// The game in a 640 x 400 window on a display of its own, test mode over a data folder of the
// test's own: an empty tank (no school, Zazirav away, his tips answered) unless `args` asks more.
struct TankRun {
  static constexpr std::uint32_t width = 640;
  static constexpr std::uint32_t height = 400;
  XDisplay display{false};
  TempFolder home;
  TempFolder state;
  std::optional<GameRun> game;
  std::optional<std::string> id;

  explicit TankRun(std::vector<std::string> args) {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", "zazirav_away=true\ntips=off\n");
    std::vector<std::string> argv{"--size", "640x400"};
    argv.insert(argv.end(), args.begin(), args.end());
    game.emplace(display, argv, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
  }

  bool ready() const { return display.ok() && id.has_value(); }

  // The window as it shows now, as raw 8-bit RGBA; none when the display gave no whole picture.
  std::optional<Picture> shot() const {
    const fs::path file = home.path() / "shot.rgba";
    fs::remove(file);
    display.tool({"import", "-window", *id, "-depth", "8", "RGBA:" + file.string()});
    const std::string bytes = file_bytes(file);
    if (bytes.size() != std::size_t(width) * height * 4) return std::nullopt;
    return Picture{width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
  }

  // How many pixels of the box are lit in the window now; none without a whole picture of the
  // water (a loaded display may hand back a blank one).
  std::optional<int> lit_now(Box box) const {
    const std::optional<Picture> p = shot();
    if (!p || dark(*p)) return std::nullopt;
    return lit(*p, box);
  }

  // The pointer on the window (the keyboard follows it without a window manager) and the focus there.
  void point_at(int x, int y) const {
    display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y)});
  }
};

// The note's pill over the middle of the tank: 32 points high, its text in ink.
constexpr Box note_box{120, 176, 400, 48};

// "m" turns slow motion off and says so over the middle of the tank; the note goes again by itself.
TEST(TankNotesWindow, ANoteOverTheTankGoesAgain) {
  TankRun run({"--demo", "0"});
  ASSERT_TRUE(run.ready()) << (run.game ? run.game->err() : "no display");
  run.point_at(40, 360);
  run.display.tool({"xdotool", "windowfocus", "--sync", *run.id});
  ASSERT_TRUE(record_comes(run.state.path(), "focus", "on", true)) << run.game->err();
  ASSERT_TRUE(comes_within([&] { return run.lit_now(note_box) == 0; })) << "the middle of the tank holds no note yet";
  run.display.tool({"xdotool", "key", "m"});
  ASSERT_TRUE(err_comes(*run.game, "kelvane: slow motion off · m to start")) << run.game->err();
  EXPECT_TRUE(comes_within([&] { return run.lit_now(note_box) > 40; }, 60s, 20ms)) << "the note never showed";
  EXPECT_TRUE(comes_within([&] { return run.lit_now(note_box) == 0; })) << "the note never went";
}

}  // namespace
}  // namespace kelvane::test

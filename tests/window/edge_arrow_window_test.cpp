// The catch lab's edge arrow in the real window, played as a player plays it: KELVANE_LAB offers the
// Lab place; its switch "g2b edge arrow pointing in" turns the idea on; at the catch lab's bench "p"
// pauses the lab's fish and "1" brings a fresh one, which comes from beyond an edge of the tank and
// waits there, and while it is there a small glass disc with an arrowhead pointing into the window
// stands on that edge beside it. Where the fish waits the game's agent link says; the arrowhead on
// the disc is read from the screen, square by square.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "window/ridden_settings.h"
#include "window/riding_game.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int width = 1100;
constexpr int height = 700;

// Where the Lab page's controls stand in the 1100 x 700 window, whose menu shows its places as tabs
// (the Admin tab makes the side list too long), and where the pointer rests between clicks: on the
// panel's glass, where nothing presses.
constexpr int lab_tab_x = 514, lab_tab_y = 140;
constexpr int turn_next_x = 1037, turn_y = 636;
constexpr int g2b_x = 1033, g2b_y = 524;
constexpr int rest_x = 700, rest_y = 610;

// Whether a rectangle of the screen comes to differ from `before`: the game has drawn what a click
// changed.
bool shown_after(const RidingGame& run, const Screen& before, ScreenRect r) {
  return comes_within([&] { return changed_share(run.shot(), before, r) > 0.02; }, 90s, 150ms);
}

void keep_shot(const RidingGame& run, const std::string& name) {
  if (const char* folder = std::getenv("KELVANE_SHOTS"))
    run.display.tool({"import", "-window", "root", (fs::path(folder) / (name + ".png")).string()});
}

// A click at a point of the window, held until the session record has it; then the pointer rests.
bool click(RidingGame& run, int x, int y) {
  const int before = int(clicks_did_at(run.state.path(), x, y).size());
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, "--sync", std::to_string(x), std::to_string(y),
                    "click", "1"});
  const bool taken =
      comes_within([&] { return int(clicks_did_at(run.state.path(), x, y).size()) > before; }, 90s, 100ms);
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, std::to_string(rest_x), std::to_string(rest_y)});
  return taken;
}

// The accent colour of the Depth look, which the arrowhead wears at full strength.
bool accent(const std::array<unsigned char, 3>& p) {
  return std::abs(int(p[0]) - 135) + std::abs(int(p[1]) - 229) + std::abs(int(p[2]) - 209) < 60;
}

struct Point {
  int x = 0, y = 0;
};

// The edge a visitor at (x, y) is nearest (0 left, 1 right, 2 top, 3 bottom; a tie keeps the
// first) and its distance from it.
std::pair<int, float> nearest_edge(float x, float y) {
  const std::array<float, 4> d{x, float(width) - x, y, float(height) - y};
  int edge = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[edge]) edge = i;
  return {edge, d[edge]};
}

// How many pixels of the arrowhead centred on `c` pointing along `u` (five 2 x 2 squares in a
// chevron whose tip is 2 points inward of the centre) wear the accent colour; and how many of the
// square where a chevron pointing out of the window would have its tip.
std::pair<int, int> chevron_at(const RidingGame& run, const Screen& s, Point c, Point u) {
  const Point n{u.y, -u.x};
  const std::array<Point, 5> points{{{c.x - 2 * u.x + 4 * n.x, c.y - 2 * u.y + 4 * n.y},
                                     {c.x + 2 * n.x, c.y + 2 * n.y},
                                     {c.x + 2 * u.x, c.y + 2 * u.y},
                                     {c.x - 2 * n.x, c.y - 2 * n.y},
                                     {c.x - 2 * u.x - 4 * n.x, c.y - 2 * u.y - 4 * n.y}}};
  const auto square = [&](Point p) { return pixels_where(s, run.rect(p.x - 1, p.y - 1, 2, 2), accent); };
  int on = 0;
  for (const Point& p : points) on += square(p);
  return {on, square({c.x - 2 * u.x, c.y - 2 * u.y})};
}

// The disc's centre where the screen shows the arrowhead for a visitor at (x, y) on its nearest
// edge: on the edge's line 16 points in (56 below the window's top for the top edge, under the
// caption), beside the visitor along the edge, searched within `along` points of where the visitor
// was seen.
std::optional<Point> arrowhead_for(const RidingGame& run, const Screen& s, float x, float y, int along) {
  const int edge = nearest_edge(x, y).first;
  const auto hold = [](float v, int lo, int hi) { return std::max(std::min(int(std::lround(v)), hi), lo); };
  const std::array<Point, 4> inward{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  const Point u = inward[std::size_t(edge)];
  const Point expected = edge == 0   ? Point{16, hold(y, 68, height - 24)}
                         : edge == 1 ? Point{width - 16, hold(y, 68, height - 24)}
                         : edge == 2 ? Point{hold(x, 24, width - 24), 56}
                                     : Point{hold(x, 24, width - 24), height - 16};
  for (int k = 0; k <= along; ++k)
    for (const int sign : {1, -1}) {
      const Point c{expected.x + (u.x == 0 ? sign * k : 0), expected.y + (u.y == 0 ? sign * k : 0)};
      const auto [on, mirrored] = chevron_at(run, s, c, u);
      if (on >= 16 && mirrored <= 1) return c;
    }
  return std::nullopt;
}

// Whether the arrow for a visitor held at (x, y) stands where the tank leaves it free: on a side
// edge, clear of the menu button low on the right; not under the lab's hints on the bottom edge,
// nor under the fish's own label, which the lab stands in the top rows over a fish above the tank.
bool in_the_clear(float x, float y) {
  const int edge = nearest_edge(x, y).first;
  return edge <= 1 && y < float(height - 80);
}

// The keys of the visitors swimming now, once the link answers.
std::optional<std::vector<std::string>> visitor_keys(RidingGame& run) {
  std::optional<std::vector<std::string>> keys;
  comes_within([&] {
    const std::optional<std::vector<SeenFish>> all = run.eyes->fish();
    if (!all) return false;
    keys.emplace();
    for (const SeenFish& f : *all)
      if (f.kind == "visitor") keys->push_back(f.key);
    return true;
  }, 90s, 50ms);
  return keys;
}

// A player at the catch lab's bench (which offers the Lab place) runs its shipped ideas, which
// leave the edge arrow off. On the Lab page the switch "g2b edge arrow pointing in" turns it on.
// With the menu closed, "p" pauses the lab's fish and "1" brings a fresh one, which comes to the
// tank from beyond an edge and, paused, stays there: the screen shows the arrowhead pointing into
// the window on the glass disc at that edge, beside it. One held where something else of the tank
// could cover the arrow is followed by another.
TEST(EdgeArrowWindow, TheEdgeArrowStandsOnTheEdgeWhereAPausedLabFishWaits) {
  RidingGame run(
      [](const fs::path& data) {
        Settings s = ridden_settings();
        s.visitors = 10;  // past the first visitors: none swims in unasked
        write_file_bytes(data / "settings", settings_text(s));
      },
      {"--size", std::to_string(width) + "x" + std::to_string(height), "--panel", "--catch-lab"}, {"KELVANE_LAB=1"});
  ASSERT_TRUE(run.ready()) << run.err();
  const fs::path data = run.state.path();
  const ScreenRect page_body = run.rect(170, 230, 900, 370);
  ASSERT_TRUE(record_comes(data, "panel", "open", true, 1, 90s)) << run.err();
  ASSERT_TRUE(click(run, lab_tab_x, lab_tab_y)) << run.err();
  ASSERT_TRUE(record_comes(data, "panel", "tab", "lab", 1, 90s)) << "the menu offers no Lab place";
  keep_shot(run, "edge-arrow-0-lab");

  // The idea switches run over further pages: "g2b edge arrow pointing in" is on the third.
  for (int turn = 2; turn <= 3; ++turn) {
    const Screen before = run.shot();
    ASSERT_TRUE(click(run, turn_next_x, turn_y));
    ASSERT_TRUE(shown_after(run, before, page_body)) << "the turner showed no page " << turn;
  }
  const Screen off = run.shot();
  ASSERT_TRUE(click(run, g2b_x, g2b_y));
  ASSERT_TRUE(shown_after(run, off, run.rect(g2b_x - 26, g2b_y - 14, 52, 28))) << "the edge arrow's switch did not turn";
  keep_shot(run, "edge-arrow-1-switched");
  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(data, "panel", "open", false, 1, 90s)) << "the menu did not close";
  run.display.tool({"xdotool", "key", "p"});

  int brought = 0;
  std::optional<SeenFish> held;
  std::optional<Point> disc;
  std::string tried;  // where each fresh fish waited
  while (!disc && brought < 16) {
    const std::optional<std::vector<std::string>> before = visitor_keys(run);
    ASSERT_TRUE(before) << "the link never said which visitors swim\n" << run.err();
    run.display.tool({"xdotool", "key", "1"});
    ++brought;
    // The fresh fish, once the link sees it; paused, it stays where it came.
    held.reset();
    ASSERT_TRUE(comes_within(
        [&] {
          for (const SeenFish& f : run.eyes->fish().value_or(std::vector<SeenFish>{}))
            if (f.kind == "visitor" && std::ranges::find(*before, f.key) == before->end()) held = f;
          return held.has_value();
        },
        90s, 50ms))
        << "\"1\" brought no fresh lab fish\n" << run.err();
    tried += " (" + std::to_string(held->x) + ", " + std::to_string(held->y) + ")";
    ASSERT_LE(nearest_edge(held->x, held->y).second, 0.0f)
        << "the paused lab fish " << held->key << " was seen in the tank at (" << held->x << ", " << held->y << ")";
    if (!in_the_clear(held->x, held->y)) continue;
    comes_within([&] { return (disc = arrowhead_for(run, run.shot(), held->x, held->y, 2)).has_value(); }, 45s, 100ms);
  }
  keep_shot(run, "edge-arrow-2-arrow");
  ASSERT_TRUE(held) << run.err();
  EXPECT_TRUE(disc) << "no arrowhead pointing in stood on the edge beside a paused fish; they waited at" << tried
                    << "\n" << run.err();
}

}  // namespace
}  // namespace kelvane::test

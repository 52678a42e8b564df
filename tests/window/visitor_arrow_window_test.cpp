// The visitor cue "edge arrow pointing in" in the real window: with the lab's idea g2b in force, a
// wild visitor that swims within 24 points of the window's edge shows a small glass disc at that
// edge with an arrowhead pointing into the tank, beside the fish. An assistant on the link brings
// the visitors (the visitor clock) and says where each swims; what the game draws is read from the
// screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "window/riding_game.h"
#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int tank_width = 720;
constexpr int tank_height = 480;

// The arrowhead's accent (the dark look's (135, 229, 209)) at any strength over the glass disc:
// a green-cyan well above the water's dark teal.
bool accent_pixel(const std::array<unsigned char, 3>& p) {
  return int(p[1]) >= 110 && int(p[1]) - int(p[0]) >= 50 && int(p[2]) - int(p[0]) >= 40;
}

// The window's own pixels, read straight from the display: quick enough to catch an arrow that
// shows for the half second a visitor takes to swim in.
Screen window_pixels(const RidingGame& run) {
  Screen shot{tank_width, tank_height, {}};
  if (!run.viewer.x) return shot;
  XImage* image = XGetImage(run.viewer.x, DefaultRootWindow(run.viewer.x), run.place.x, run.place.y,
                            unsigned(tank_width), unsigned(tank_height), AllPlanes, ZPixmap);
  if (!image) return shot;
  shot.rgb.resize(std::size_t(tank_width) * tank_height * 3);
  std::size_t i = 0;
  for (int y = 0; y < tank_height; ++y)
    for (int x = 0; x < tank_width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      shot.rgb[i++] = char((p & image->red_mask) >> 16);
      shot.rgb[i++] = char((p & image->green_mask) >> 8);
      shot.rgb[i++] = char(p & image->blue_mask);
    }
  XDestroyImage(image);
  return shot;
}

// The edges, in the order the nearest one is chosen on ties, with their inward directions.
enum Edge { Left, Right, Top, Bottom };

// Where the arrow for a fish at (x, y) stands: at its nearest edge, following the fish along it,
// held clear of the top row and the corners; and how far the fish is from that edge.
struct ArrowPlace {
  Edge edge;
  float distance;
  float x, y;
};

ArrowPlace arrow_place(float x, float y) {
  const float w = tank_width, h = tank_height;
  const std::array<float, 4> d{x, w - x, y, h - y};
  const auto edge = Edge(std::ranges::min_element(d) - d.begin());
  const auto hold = [](float v, float lo, float hi) { return std::max(std::min(v, hi), lo); };
  switch (edge) {
    case Left: return {edge, d[0], 16.0f, hold(y, 68.0f, h - 24.0f)};
    case Right: return {edge, d[1], w - 16.0f, hold(y, 68.0f, h - 24.0f)};
    case Top: return {edge, d[2], hold(x, 24.0f, w - 24.0f), 56.0f};
    default: return {edge, d[3], hold(x, 24.0f, w - 24.0f), h - 16.0f};
  }
}

// An arrow seen on the window: its edge, the middle of its accent pixels, how many there were,
// and whether the chevron's point faces into the window (its inmost column is narrow, its
// outmost wide: one square at the tip, two at the back).
struct SeenArrow {
  Edge edge;
  float x, y;
  int pixels;
  bool inward;
};

// The window's four edge bands (less the bottom right corner, where the menu button shows) and
// the inward direction of each.
struct Band {
  Edge edge;
  ScreenRect rect;
  int ux, uy;
};
constexpr std::array<Band, 4> bands{{{Left, {0, 40, 32, tank_height - 40}, 1, 0},
                                     {Right, {tank_width - 32, 40, 32, tank_height - 120}, -1, 0},
                                     {Top, {0, 40, tank_width, 32}, 0, 1},
                                     {Bottom, {0, tank_height - 32, tank_width - 80, 32}, 0, -1}}};

std::vector<SeenArrow> arrows_in(const Screen& s) {
  std::vector<SeenArrow> found;
  for (const Band& band : bands) {
    long sx = 0, sy = 0, n = 0;
    each_pixel(s.width, s.height, band.rect, [&](int x, int y) {
      if (accent_pixel(s.at(x, y))) sx += x, sy += y, ++n;
    });
    if (n == 0) continue;
    SeenArrow a{band.edge, float(sx) / float(n), float(sy) / float(n), int(n), false};
    // Along the inward direction u, the accent pixels' spread across it at the inmost and the
    // outmost step.
    int in_at = -100000, out_at = 100000;
    each_pixel(s.width, s.height, band.rect, [&](int x, int y) {
      if (!accent_pixel(s.at(x, y))) return;
      const int along = band.ux * x + band.uy * y;
      in_at = std::max(in_at, along), out_at = std::min(out_at, along);
    });
    int in_lo = 100000, in_hi = -100000, out_lo = 100000, out_hi = -100000;
    each_pixel(s.width, s.height, band.rect, [&](int x, int y) {
      if (!accent_pixel(s.at(x, y))) return;
      const int along = band.ux * x + band.uy * y;
      const int across = band.uy * x - band.ux * y;
      if (along == in_at) in_lo = std::min(in_lo, across), in_hi = std::max(in_hi, across);
      if (along == out_at) out_lo = std::min(out_lo, across), out_hi = std::max(out_hi, across);
    });
    a.inward = out_hi - out_lo > in_hi - in_lo;
    found.push_back(a);
  }
  return found;
}

// The visitor that swims in, as the link says: one that was cleared swims out through an edge as
// it leaves, and a leaving visitor shows no arrow.
std::optional<SeenFish> staying_visitor(RidingGame& run) {
  const std::optional<nlohmann::json> listed = run.eyes->ask("list_fish", {{"kind", "visitor"}});
  if (!listed) return std::nullopt;
  for (const nlohmann::json& row : (*listed)["fish"])
    if (!row.value("leaving", true))
      return SeenFish{row.value("key", ""), row.value("species", ""), "visitor", row.value("x", 0.0f),
                      row.value("y", 0.0f)};
  return std::nullopt;
}

// A tank of one visitor at a time and no school, Zazirav away and no tips: an arrow can only be
// the visitor's. Through the link an assistant lets a visitor in every 5 seconds; each one swims
// in from beyond an edge, and is cleared a while later for the next. Each turn the window is read
// first, then the link: an arrow at an edge stands beside the visitor, which is within reach of
// that edge, and points in; while the visitor swims far from every edge no edge shows one.
TEST(VisitorArrowWindow, AVisitorNearAnEdgeShowsTheArrowPointingIn) {
  RidingGame run(
      [](const fs::path& data) {
        Settings s = parse_settings(link_settings);
        s.agent_link = LinkLevel::Admin;
        s.tips = Tips::Off;
        s.zazirav_away = true;
        s.visitors = 3;
        write_file_bytes(data / "settings", settings_text(s));
      },
      {"--size", "720x480", "--demo", "0"}, {"KELVANE_LAB=g2b"});
  ASSERT_TRUE(run.ready()) << run.err();
  run.leave();
  const auto keep = [&](const std::string& name) {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      run.display.tool({"import", "-window", "root", (fs::path(folder) / ("arrow-" + name + ".png")).string()});
  };

  // No visitor yet: no edge shows an arrow.
  ASSERT_TRUE(run.eyes->ask("clear_visitors")) << run.err();
  ASSERT_TRUE(comes_within([&] {
    const auto fish = run.eyes->fish();
    return fish && std::ranges::none_of(*fish, [](const SeenFish& f) { return f.kind == "visitor"; });
  }));
  EXPECT_TRUE(arrows_in(window_pixels(run)).empty()) << "an arrow with no visitor";
  keep("0-empty");

  ASSERT_TRUE(run.eyes->ask("visitor_clock", {{"every", 5}})) << run.err();
  int beside = 0, astray = 0, outward = 0, far_shown = 0, arrivals = 0;
  std::string key;
  auto arrived = std::chrono::steady_clock::now();
  comes_within([&] {
    const Screen s = window_pixels(run);
    const std::optional<SeenFish> visitor = staying_visitor(run);
    if (!visitor) return false;
    if (visitor->key != key) {
      key = visitor->key;
      arrived = std::chrono::steady_clock::now();
      ++arrivals;
    }
    const ArrowPlace at = arrow_place(visitor->x, visitor->y);
    const std::vector<SeenArrow> arrows = arrows_in(s);
    if (at.distance > 80.0f && !arrows.empty()) ++far_shown;
    for (const SeenArrow& a : arrows) {
      // The fish swims on a little between the picture and the link's word.
      const bool near = a.edge == at.edge && at.distance < 40.0f && std::abs(a.x - at.x) < 40.0f &&
                        std::abs(a.y - at.y) < 40.0f;
      if (!near) {
        ++astray;
        continue;
      }
      if (a.pixels < 16) continue;  // a faint arrow's chevron is partly lost in the disc
      if (!a.inward) {
        ++outward;
        continue;
      }
      if (++beside == 1) keep("1-arrow");
    }
    if (beside < 3 && std::chrono::steady_clock::now() - arrived > 6s) {
      (void)run.eyes->ask("clear_visitors");
      arrived = std::chrono::steady_clock::now();
    }
    return beside >= 3;
  }, 240s, 10ms);
  EXPECT_GE(beside, 3) << "no arrow pointing in showed beside a visitor at the edge (" << arrivals << " visitors, "
                       << astray << " arrows elsewhere, " << outward << " pointing out)\n" << run.err();
  EXPECT_EQ(far_shown, 0) << "an arrow showed while the visitor swam far from every edge";
}

}  // namespace
}  // namespace kelvane::test

// A school fish selected in the real window, as a player selects one: the pointer rides a swimming
// fish of the school until slow-motion focus slows it, and a click on it selects it. The fish then
// wears the selection ring and its card stands beside it (its species, whether it leads or swims
// in its school, and which school); a second click on it lets it go, and ring and card go with it.
// Where the fish swims the game's agent link says; what the game shows is read from the screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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

bool near_colour(const std::array<unsigned char, 3>& p, int r, int g, int b, int by) {
  return std::abs(int(p[0]) - r) <= by && std::abs(int(p[1]) - g) <= by && std::abs(int(p[2]) - b) <= by;
}

// The ring's colour in the dark look (0xA8F2E2), and the card's strong text (0xD8F3F0).
bool ring_pixel(const std::array<unsigned char, 3>& p) { return near_colour(p, 0xA8, 0xF2, 0xE2, 12); }
bool card_text_pixel(const std::array<unsigned char, 3>& p) { return near_colour(p, 0xD8, 0xF3, 0xF0, 12); }

// What the screen shows of a selection around a fish: ring-coloured pixels on a 22-point ring (of
// its size) around it, and the card's text in the bands beside it where the card stands.
struct Marks {
  int ring = 0;
  int card = 0;
};

Marks marks_around(const RidingGame& run, const Screen& s, const SeenFish& f) {
  Marks m;
  const float r = 22.0f * f.scale;
  const ScreenRect box = run.around(f.x, f.y, int(2 * r) + 24, int(2 * r) + 24);
  each_pixel(s.width, s.height, box, [&](int x, int y) {
    const float dx = float(x - run.place.x) - f.x, dy = float(y - run.place.y) - f.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (std::abs(d - r) <= 6.0f && ring_pixel(s.at(x, y))) ++m.ring;
  });
  const int reach = int(std::lround(26.0f * f.scale));
  for (const ScreenRect band : {run.rect(int(f.x) + reach - 8, int(f.y) - 80, 360, 160),
                                run.rect(int(f.x) - reach - 352, int(f.y) - 80, 360, 160)})
    m.card = std::max(m.card, pixels_where(s, band, card_text_pixel));
  return m;
}

// The school's fish is clicked where the link last saw it; a held fish barely moves.
void click_on(RidingGame& run, const SeenFish& f) {
  run.viewer.move(*run.id, int(std::lround(f.x)), int(std::lround(f.y)));
  run.display.tool({"xdotool", "click", "1"});
}

// The demo aquarium's school, nothing caught (so no glance card opens), Zazirav away and no
// tips. A school fish ridden until the game has slowed for it is clicked: its ring and card show
// frame after frame while the pointer stays on it. Clicked again, both go.
TEST(SelectedFishWindow, AClickedSchoolFishWearsItsRingAndCardUntilClickedAgain) {
  RidingGame run(
      [](const fs::path& data) {
        Settings s = ridden_settings();
        s.aquarium = AquariumKind{AquariumMember::Demo};
        write_file_bytes(data / "settings", settings_text(s));
      },
      {"--size", "900x600"});
  ASSERT_TRUE(run.ready()) << run.err();
  const fs::path data = run.state.path();
  const auto keep = [&](const std::string& name) {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      run.display.tool({"import", "-window", "root", (fs::path(folder) / ("selected-" + name + ".png")).string()});
  };
  run.leave();
  const auto is_school = [](const SeenFish& f) { return f.kind == "school"; };

  // Ridden, not yet selected: how much of the marks' colours the water round it holds anyway.
  Marks before;
  int turns = 0;
  std::optional<SeenFish> held = run.ride(is_school, [&](const SeenFish& f) {
    const std::optional<SeenFish> one = run.eyes->one(f.key);
    if (!one) return false;
    const Marks m = marks_around(run, run.shot(), *one);
    before.ring = std::max(before.ring, m.ring);
    before.card = std::max(before.card, m.card);
    return ++turns >= 30;
  });
  ASSERT_TRUE(held) << "no school fish to ride\n" << run.err();
  keep("0-ridden");

  // Selected: ring and card follow it while the pointer rides on.
  const auto ride_marks = [&](const std::string& key, const std::function<bool(const Marks&)>& done) {
    int row = 0;
    return run.ride([&](const SeenFish& f) { return f.key == key; },
                    [&](const SeenFish& f) {
                      const std::optional<SeenFish> one = run.eyes->one(f.key);
                      if (!one) return false;
                      row = done(marks_around(run, run.shot(), *one)) ? row + 1 : 0;
                      return row >= 3;
                    },
                    60s);
  };
  const auto selected = [&](const Marks& m) { return m.ring >= before.ring + 20 && m.card >= before.card + 60; };
  const auto plain = [&](const Marks& m) { return m.ring <= before.ring + 4 && m.card <= before.card + 10; };
  // A click that lands beside the fish selects nothing: the record says "nothing", and the
  // pointer tries again; "other" is a click that chose a fish.
  const auto clicks = [&] {
    std::vector<std::string> did;
    for (const auto& line : record_lines(data))
      if (line.is_object() && line.value("k", "") == "click") did.push_back(line.value("did", ""));
    return did;
  };
  bool chose = false;
  for (int attempt = 0; attempt < 5 && !chose; ++attempt) {
    const std::optional<SeenFish> now = run.eyes->one(held->key);
    ASSERT_TRUE(now) << "the ridden fish left\n" << run.err();
    const std::size_t seen = clicks().size();
    click_on(run, *now);
    ASSERT_TRUE(comes_within([&] { return clicks().size() > seen; })) << "the click never reached the game";
    chose = clicks().back() == "other";
  }
  ASSERT_TRUE(chose) << "no click landed on the ridden fish\n" << run.err();
  const bool shows = ride_marks(held->key, selected).has_value();
  keep("1-selected");
  EXPECT_TRUE(shows) << "the clicked fish wore no ring and card (before: ring " << before.ring << ", card "
                     << before.card << ")\n" << run.err();

  // Clicked again: ring and card go.
  const std::optional<SeenFish> now = run.eyes->one(held->key);
  ASSERT_TRUE(now) << "the selected fish left\n" << run.err();
  click_on(run, *now);
  EXPECT_TRUE(ride_marks(held->key, plain).has_value()) << "the second click left the ring and card\n" << run.err();
  keep("2-let-go");
}

}  // namespace
}  // namespace kelvane::test

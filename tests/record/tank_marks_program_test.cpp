// The marks over the tank in a recording: the catch overlay's pips round a chased visitor follow
// the ring style, and the catch lab's key hints, rings and labels follow --lab-paused and
// --lab-rings. Each case records twice and reads which pixels the option changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "json_fields.h"
#include "picture_changes.h"
#include "program_runner.h"
#include "render/png_frame.h"
#include "tuning/tune.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

struct Recorded {
  Picture picture;
  std::string fish;  // fish.jsonl
};

// The last of `frames` recorded frames of a 640 × 400 tank.
Recorded record(const TempFolder& home, const std::string& name, std::vector<std::string> args, int frames,
                const std::vector<std::string>& env = {}) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--size", "640x400", "--dpr", "1", "--frames",
                               std::to_string(frames), "--warmup", "0"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path(), env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  Recorded out;
  std::ifstream in(dir / frame_file_name(std::uint64_t(frames - 1)), std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto picture = decode_desktop("frame", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value());
  if (picture) out.picture = std::move(*picture);
  std::ifstream lines(dir / "fish.jsonl");
  out.fish = std::string{std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>()};
  return out;
}

struct Changed {
  int x;
  int y;
};

std::vector<Changed> changes(const Picture& a, const Picture& b) {
  std::vector<Changed> out;
  for_each_changed_pixel(a, b, [&](int x, int y) { out.push_back({x, y}); });
  return out;
}

test::JsonFields json_line(const std::string& text) {
  test::JsonFields line(text);
  EXPECT_TRUE(line.at("")) << "not JSON: " << text;
  return line;
}

test::JsonFields last_line(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return json_line(text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1)));
}

// Calls `visit(key, x, y)` for each fish of the line, in order.
template <class Visit>
void for_each_fish(const test::JsonFields& line, Visit&& visit) {
  for (std::size_t i = 0; i < line.size("/fish"); ++i) {
    const std::string fish = "/fish/" + std::to_string(i);
    visit(line.text(fish + "/key").value(), line.number(fish + "/x").value(), line.number(fish + "/y").value());
  }
}

// At frame 239 the tracking hand has the kingfish half-frozen: the two ring styles differ only in
// the pips, about `ring_size` from the fish.
TEST(TankMarksProgram, TheRingStyleChangesOnlyThePipsRoundTheChasedFish) {
  TempFolder home;
  const std::vector<std::string> chase{"--visit", "kingfish", "--track", "visitor"};
  std::vector<std::string> clear = chase, dark = chase;
  clear.insert(clear.end(), {"--ring-style", "clear"});
  dark.insert(dark.end(), {"--ring-style", "dark"});
  const Recorded a = record(home, "clear", clear, 240);
  const Recorded b = record(home, "dark", dark, 240);
  ASSERT_EQ(a.fish, b.fish);
  const test::JsonFields line = last_line(a.fish);
  ASSERT_TRUE(line.at("/chase"));
  ASSERT_GT(line.number("/chase/ice").value(), 0.0);
  double fx = -1.0, fy = -1.0;
  for_each_fish(line, [&](const std::string& key, double x, double y) {
    if (key.starts_with("\x1fwild/")) fx = x, fy = y;
  });
  ASSERT_GE(fx, 0.0);
  const std::vector<Changed> changed = changes(a.picture, b.picture);
  EXPECT_GT(changed.size(), 40u);
  const double ring = shipped_tune().ring_size;
  for (const Changed& c : changed) {
    const double d = std::hypot(c.x - fx, c.y - fy);
    EXPECT_GT(d, ring - 14.0) << c.x << "," << c.y;
    EXPECT_LT(d, ring + 14.0) << c.x << "," << c.y;
  }
}

// The hints stand at the bottom: --lab-paused changes only their first line (the upper of two);
// --lab-rings adds the rings line below and each lab fish's three rings.
TEST(TankMarksProgram, TheLabHintsFollowPausedAndRings) {
  TempFolder home;
  const std::vector<std::string> playtest{"KELVANE_PLAYTEST=1"};
  const Recorded plain = record(home, "plain", {"--catch-lab"}, 3, playtest);
  const Recorded paused = record(home, "paused", {"--catch-lab", "--lab-paused"}, 3, playtest);
  const Recorded rings = record(home, "rings", {"--catch-lab", "--lab-rings"}, 3, playtest);
  const int h = 400;
  // The hints' first line (top h − 68) says the lab is paused.
  const std::vector<Changed> pause_changes = changes(plain.picture, paused.picture);
  EXPECT_TRUE(std::ranges::any_of(pause_changes, [&](const Changed& c) { return c.y >= h - 68 && c.y < h - 68 + 24; }));

  // Paused, the lab's fish hold still; running, they swim.
  const auto lab_places = [](const std::string& fish) {
    std::vector<std::map<std::string, std::pair<double, double>>> frames;
    std::istringstream lines(fish);
    for (std::string line; std::getline(lines, line);) {
      auto& places = frames.emplace_back();
      for_each_fish(json_line(line), [&](const std::string& key, double x, double y) {
        if (key.find("wild/") != std::string::npos) places[key] = {x, y};
      });
    }
    return frames;
  };
  const auto still = lab_places(paused.fish);
  ASSERT_EQ(still.size(), 3u);
  ASSERT_EQ(still.front().size(), 5u);  // one lab fish of each rarity
  EXPECT_EQ(still.front(), still.back());
  const auto swimming = lab_places(plain.fish);
  ASSERT_EQ(swimming.size(), 3u);
  EXPECT_NE(swimming.front(), swimming.back());

  const std::vector<Changed> ring_changes = changes(plain.picture, rings.picture);
  EXPECT_TRUE(std::ranges::any_of(ring_changes, [&](const Changed& c) { return c.y >= h - 40 && c.y < h - 16; }));
  EXPECT_TRUE(std::ranges::any_of(ring_changes, [&](const Changed& c) { return c.y < h - 100; }));  // the rings
}

// --select on a fish of the school draws its ring and its card beside it; on Zazirav, who belongs
// to no school, nothing.
TEST(TankMarksProgram, SelectDrawsACastFishsRingAndCard) {
  TempFolder home;
  const std::vector<std::string> demo{"--demo", "6", "--warmup", "0.5"};
  std::vector<std::string> member = demo, guide = demo;
  member.insert(member.end(), {"--select", "reef/demo-0"});
  guide.insert(guide.end(), {"--select", "mascot/Zazirav"});
  const Recorded none = record(home, "none", demo, 1);
  const Recorded selected = record(home, "member", member, 1);
  const Recorded zazirav = record(home, "guide", guide, 1);
  EXPECT_TRUE(changes(none.picture, zazirav.picture).empty());
  double fx = -1.0, fy = -1.0;
  for_each_fish(last_line(selected.fish), [&](const std::string& key, double x, double y) {
    if (key == "reef/demo-0") fx = x, fy = y;
  });
  ASSERT_GE(fx, 0.0);
  const std::vector<Changed> changed = changes(none.picture, selected.picture);
  // The ring, 22 points round the fish, and the card, more than a hundred points wide beside it.
  EXPECT_TRUE(std::ranges::any_of(changed, [&](const Changed& c) {
    return std::abs(std::hypot(c.x - fx, c.y - fy) - 22.0) < 2.0;
  }));
  EXPECT_TRUE(std::ranges::any_of(changed, [&](const Changed& c) { return std::abs(c.x - fx) > 120.0; }));
}

// The boxes of the frame's light glass: runs of light grey pixels (the "new" tags' bright rims and
// the text on them) joined to their neighbours, at least 40 points wide. A tag alone makes one box of
// its own size; a tag with another tag or a label laid over it makes a box of another size.
struct Box {
  int left, top, right, bottom;
};
std::vector<Box> light_boxes(const Picture& p) {
  const int w = int(p.width), h = int(p.height);
  const auto at = [&](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
  const auto light = [&](int x, int y) {
    const std::uint8_t* c = &p.rgba[at(x, y) * 4];
    const int lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
    return lo > 90 && hi - lo < 48;
  };
  std::vector<char> seen(std::size_t(w) * std::size_t(h), 0);
  std::vector<Box> boxes;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[at(x, y)] || !light(x, y)) continue;
      Box b{x, y, x, y};
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[at(x, y)] = 1;
      while (!todo.empty()) {
        const auto [cx, cy] = todo.back();
        todo.pop_back();
        b = {std::min(b.left, cx), std::min(b.top, cy), std::max(b.right, cx), std::max(b.bottom, cy)};
        for (int k = 0; k < 9; ++k) {
          const int nx = cx + k % 3 - 1, ny = cy + k / 3 - 1;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[at(nx, ny)] || !light(nx, ny)) continue;
          seen[at(nx, ny)] = 1;
          todo.push_back({nx, ny});
        }
      }
      if (b.right - b.left + 1 >= 40) boxes.push_back(b);
    }
  return boxes;
}

// Five lab fish of species not caught yet, each with its label and its "new" tag: every tag stands
// apart, with no other tag and no label laid over it.
TEST(TankMarksProgram, TheNewTagsAndTheLabLabelsStandApart) {
  TempFolder home;
  const Recorded marks =
      record(home, "marks", {"--catch-lab", "--lab", "shipped", "--mark-new", "--demo", "0"}, 45, {"KELVANE_PLAYTEST=1"});
  const std::vector<Box> boxes = light_boxes(marks.picture);
  ASSERT_EQ(boxes.size(), 5u);
  for (const Box& b : boxes)
    EXPECT_TRUE(b.right - b.left == boxes.front().right - boxes.front().left && b.bottom - b.top <= 26)
        << "a tag with something over it at " << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
}

}  // namespace
}  // namespace kelvane

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "json_fields.h"
#include "picture_changes.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Each line of the text, which must be JSON.
std::vector<test::JsonFields> json_lines(const std::string& text) {
  std::vector<test::JsonFields> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.emplace_back(text.substr(at, end - at));
    EXPECT_TRUE(lines.back().at("")) << "not JSON: " << text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The line's frame, for a failure's message.
std::string frame_of(const test::JsonFields& line) { return line.at("/f").value_or("?"); }

// Whether the fish at the pointer is a visitor (its key wild).
bool is_wild(const test::JsonFields& line, const std::string& fish) {
  return line.text(fish + "/key").value().starts_with("\x1fwild/");
}

const std::vector<std::string> tracked{"--visit", "kingfish", "--track", "visitor", "--frames", "900", "--no-png"};

// The hand rides the kingfish into slow-motion focus and the chase freezes it: `chase` is written
// while the hand is on the fish, and its ice passes 0.4. The same flags write the same lines.
TEST(CatchProgram, TheTrackingHandFreezesTheVisitor) {
  TempFolder home;
  std::vector<std::string> bytes;
  for (const char* name : {"a", "b"}) {
    std::vector<std::string> args{"--record", (home.path() / name).string()};
    args.insert(args.end(), tracked.begin(), tracked.end());
    const ProgramRun run = run_kelvane(args, home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    bytes.push_back(file_bytes(home.path() / name / "fish.jsonl"));
  }
  EXPECT_EQ(bytes[0], bytes[1]);

  double highest = 0.0;
  std::size_t chased = 0;
  for (const test::JsonFields& line : json_lines(bytes[0])) {
    if (!line.at("/chase")) continue;
    ++chased;
    highest = std::max(highest, line.number("/chase/ice").value());
    for (const char* member : {"ice", "escapes", "phase", "struggling", "run", "spent", "rattle"})
      EXPECT_TRUE(line.at(std::string("/chase/") + member)) << member;
    // The hand is on the visitor it freezes.
    ASSERT_TRUE(line.at("/cursor")) << frame_of(line);
    const double cx = line.number("/cursor/0").value(), cy = line.number("/cursor/1").value();
    bool near = false;
    for (std::size_t i = 0; i < line.size("/fish"); ++i) {
      const std::string fish = "/fish/" + std::to_string(i);
      if (is_wild(line, fish)) {
        near = near || std::hypot(line.number(fish + "/x").value() - cx, line.number(fish + "/y").value() - cy) < 40.0;
      }
    }
    EXPECT_TRUE(near) << frame_of(line);
  }
  EXPECT_GT(chased, 0u);
  EXPECT_GT(highest, 0.4);
  RecordProperty("highest_ice", std::to_string(highest));
}

// --catch lands the visitor at once: after 5 s no fish that swims on keeps its wild key (the landed
// kingfish joins the school), and no chase is ever written.
TEST(CatchProgram, CatchLandsTheVisitAtOnce) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane({"--record", dir.string(), "--size", "640x400", "--dpr", "1", "--no-png",
                                      "--frames", "180", "--visit", "kingfish", "--catch"},
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<test::JsonFields> lines = json_lines(file_bytes(dir / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 180u);
  for (const test::JsonFields& line : lines) {
    EXPECT_FALSE(line.at("/chase")) << frame_of(line);
    if (line.number("/t").value() < 5.0) continue;
    for (std::size_t i = 0; i < line.size("/fish"); ++i) {
      const std::string fish = "/fish/" + std::to_string(i);
      EXPECT_FALSE(is_wild(line, fish) && !line.flag(fish + "/leaving").value()) << frame_of(line);
    }
  }
}

// With no warm-up the visitor is not yet swimming when --catch lands it; the landing's rings still
// stand round the fish, not round the tank's corner. Against the same scene with no visitor: the
// corner's water is unchanged, and round the landed trout the rings light the water.
TEST(CatchProgram, WithoutAWarmUpTheLandingRingsStandAtTheFish) {
  TempFolder home;
  const auto record = [&](const std::string& name, std::vector<std::string> flags) {
    const fs::path dir = home.path() / name;
    std::vector<std::string> args{"--record", dir.string(), "--size", "480x300", "--dpr", "1", "--warmup", "0",
                                  "--frames", "6"};
    args.insert(args.end(), flags.begin(), flags.end());
    const ProgramRun run = run_kelvane(args, home.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return dir;
  };
  const fs::path caught = record("caught", {"--visit", "trout", "--catch"});
  const fs::path plain = record("plain", {});
  const auto picture = [](const fs::path& dir) {
    const std::string png = file_bytes(dir / "frame_00005.png");
    auto decoded = decode_desktop("frame", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_TRUE(decoded.has_value());
    return decoded ? std::move(*decoded) : Picture{};
  };
  const std::vector<test::JsonFields> lines = json_lines(file_bytes(caught / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 6u);
  const test::JsonFields& last = lines.back();
  std::optional<double> x, y;
  for (std::size_t i = 0; i < last.size("/fish"); ++i) {
    const std::string fish = "/fish/" + std::to_string(i);
    if (!last.text(fish + "/key").value_or("").starts_with("trout/")) continue;
    x = last.number(fish + "/x");
    y = last.number(fish + "/y");
  }
  ASSERT_TRUE(x && y) << "the landed trout swims in no line";
  int in_corner = 0, round_fish = 0;
  for_each_changed_pixel(picture(plain), picture(caught), [&](int px, int py) {
    if (px < 64 && py < 64) ++in_corner;
    const double d = std::hypot(px - *x, py - *y);
    if (d >= 24 && d <= 48) ++round_fish;
  });
  EXPECT_EQ(in_corner, 0) << "the landing drew round the corner";
  EXPECT_GT(round_fish, 100) << "no rings round the trout at " << *x << "," << *y;
}

// Two recordings of a catch with the tile fill idea, the menu open on `tab`: the species' first catch,
// and one of a species caught before.
struct FirstAndAgain {
  TempFolder home;
  fs::path first, again;

  FirstAndAgain(const std::string& tab, const std::string& visitor, const std::string& size) {
    const auto frames = [&](const std::string& name, bool again) {
      const fs::path dir = home.path() / name;
      std::vector<std::string> args{"--record", dir.string(), "--size", size, "--dpr", "1", "--warmup", "0",
                                    "--frames", "46", "--panel", "--tab", tab, "--visit", visitor,
                                    "--catch", "--lab", "c10"};
      if (again) args.push_back("--again");
      const ProgramRun run = run_kelvane(args, home.path());
      EXPECT_EQ(run.exit_code, 0) << run.err;
      return dir;
    };
    first = frames("first", false);
    again = frames("again", true);
  }

  // The pixels of the frame that differ between the two inside the rectangle.
  int changed(int frame, int left, int top, int width, int height) const {
    const auto picture = [&](const fs::path& dir) {
      const std::string png = file_bytes(dir / fmt::format("frame_{:05}.png", frame));
      auto decoded = decode_desktop("frame", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
      EXPECT_TRUE(decoded.has_value());
      return decoded ? std::move(*decoded) : Picture{};
    };
    int count = 0;
    for_each_changed_pixel(picture(first), picture(again), [&](int x, int y) {
      if (x >= left && x < left + width && y >= top && y < top + height) ++count;
    });
    return count;
  }
};

// On My fish, the first catch's species is singled out: its picture takes the focus rim while the
// fill runs, and after its 1.2 s looks as after a catch of a species caught before.
TEST(CatchProgram, AFirstCatchSinglesItsSpeciesOutOnTheSchoolPageWhileItsTileFills) {
  const FirstAndAgain run("aquarium/school", "lionfish", "800x600");
  // The school list's one tile at this size: the lionfish's picture and its "new" tag.
  EXPECT_GT(run.changed(20, 280, 430, 92, 115), 100) << "the new species' picture was not singled out";
  EXPECT_EQ(run.changed(45, 280, 430, 92, 115), 0) << "the highlight outlasted its 1.2 s";
}

// On the Collection's grid, the second tab, the first catch's tile fills in: a silhouette whose
// colours rise from its belly over 1.2 s, then the tile as a species caught before shows it.
TEST(CatchProgram, AFirstCatchsTileFillsInOnTheCollectionsGrid) {
  const FirstAndAgain run("collection/grid", "kingfish", "800x1600");
  // The grid's first tile at this size, the kingfish's.
  const int early = run.changed(5, 300, 330, 110, 110), later = run.changed(20, 300, 330, 110, 110);
  EXPECT_GT(early, 400) << "the new species' tile did not start as a silhouette";
  EXPECT_LT(later, early) << "its colours did not rise";
  EXPECT_EQ(run.changed(45, 300, 330, 110, 110), 0) << "the fill outlasted its 1.2 s";
}

}  // namespace
}  // namespace kelvane

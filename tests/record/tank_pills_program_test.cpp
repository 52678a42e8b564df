// What --link, --client and --behind change in a recording: --client stands for an agent connected at
// --link's level (the agent pill over the tank names it), and --behind lights the see-through glass. Each case records twice and reads which pixels differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture_changes.h"
#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

struct Recorded {
  Picture picture;
  std::string err;
};

// Frame `frame` of a recording of `frames` frames of a 640 × 400 tank with nothing but what the
// options bring (Zazirav alone and away).
Recorded record(const TempFolder& home, const std::string& name, std::vector<std::string> args, int frames,
                int frame, const std::vector<std::string>& env = {}) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--size", "640x400", "--dpr", "1", "--frames",
                               std::to_string(frames), "--warmup", "0", "--demo", "0", "--zazirav-away"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path(), env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  Recorded out;
  out.err = run.err;
  std::ifstream in(dir / frame_file_name(std::uint64_t(frame)), std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto picture = decode_desktop("frame", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value()) << name;
  if (picture) out.picture = std::move(*picture);
  return out;
}

struct Box {
  int x, y, w, h;
  bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The pixels that differ between two frames, inside and outside a box.
struct Changes {
  int inside = 0;
  int outside = 0;
};

Changes changes(const Picture& a, const Picture& b, const Box& box) {
  Changes out;
  for_each_changed_pixel(a, b, [&](int x, int y) { (box.holds(x, y) ? out.inside : out.outside) += 1; });
  return out;
}

// The agent pill stands at the top row in the middle.
constexpr Box agent_pill{120, 44, 400, 32};

// --client NAME at --link watch: the agent pill over the tank says "NAME is watching"; nothing else
// changes, and no option says it does nothing.
TEST(TankPillsProgram, AClientShowsOnTheTank) {
  TempFolder home;
  const Recorded alone = record(home, "alone", {"--link", "watch"}, 2, 1);
  const Recorded watched = record(home, "watched", {"--link", "watch", "--client", "claude"}, 2, 1);
  const Changes pill = changes(alone.picture, watched.picture, agent_pill);
  EXPECT_GT(pill.inside, 100);
  EXPECT_EQ(pill.outside, 0);
  for (const Recorded* r : {&alone, &watched}) EXPECT_EQ(r->err.find("nothing in this build"), std::string::npos) << r->err;
}

// --behind lights the see-through light glass for the desktop's brightness: black and white
// behind give other glass.
TEST(TankPillsProgram, BehindChangesTheSeeThroughGlass) {
  TempFolder home;
  const std::vector<std::string> glass{"--transparent", "--palette", "light", "--panel"};
  std::vector<std::string> black = glass, white = glass;
  black.insert(black.end(), {"--behind", "0"});
  white.insert(white.end(), {"--behind", "1"});
  const Recorded on_black = record(home, "black", black, 2, 1);
  const Recorded on_white = record(home, "white", white, 2, 1);
  const Changes glass_changes = changes(on_black.picture, on_white.picture, Box{0, 0, 0, 0});
  EXPECT_GT(glass_changes.outside, 1000);
  EXPECT_EQ(on_black.err.find("nothing in this build"), std::string::npos) << on_black.err;
}

}  // namespace
}  // namespace kelvane

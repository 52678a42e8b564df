// What the recording's menu state shows from its options: the fish --select picks, which must be
// swimming as the recording starts, and the note --say puts over the middle of the tank.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> run_args(const fs::path& dir, std::vector<std::string> more) {
  std::vector<std::string> args{"--record", dir.string(), "--size", "320x240", "--dpr", "1", "--fps", "10",
                                "--frames", "40", "--warmup", "0.5"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

Picture frame_of(const fs::path& dir, int f) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%05d.png", f);
  const std::string png = file_bytes(dir / name);
  auto picture = decode_desktop(name, std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value()) << name;
  return picture ? std::move(*picture) : Picture{};
}

struct Changed {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Changed changed_pixels(const Picture& a, const Picture& b) {
  Changed c;
  for (std::uint32_t y = 0; y < a.height; ++y) {
    for (std::uint32_t x = 0; x < a.width; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + x) * 4;
      if (a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] && a.rgba[i + 2] == b.rgba[i + 2]) continue;
      ++c.count;
      c.left = std::min(c.left, int(x));
      c.right = std::max(c.right, int(x));
      c.top = std::min(c.top, int(y));
      c.bottom = std::max(c.bottom, int(y));
    }
  }
  return c;
}

TEST(SceneNoteProgram, SelectNamesAFishThatIsNotSwimming) {
  TempFolder home;
  const ProgramRun run = run_kelvane(run_args(home.path() / "rec", {"--select", "nobody/fish-0"}), home.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("kelvane: --select nobody/fish-0: no such fish is swimming when the recording starts "
                         "(fish.jsonl of a run without it lists the keys)\n"),
            std::string::npos)
      << run.err;
  const ProgramRun swimming =
      run_kelvane(run_args(home.path() / "zazirav", {"--frames", "2", "--select", "mascot/Zazirav"}), home.path());
  EXPECT_EQ(swimming.exit_code, 0) << swimming.err;
  EXPECT_EQ(swimming.err.find("--select"), std::string::npos) << swimming.err;
}

// At 10 frames a second the note comes at 1 s (frame 10) and goes when it is 2.5 s old: it is drawn
// on frames 10 to 33, round the middle of the tank, and every other frame is the one without it.
TEST(SceneNoteProgram, SayChangesOnlyTheFramesOfItsNoteRoundTheMiddle) {
  TempFolder home;
  const fs::path with = home.path() / "with", without = home.path() / "without";
  const ProgramRun said = run_kelvane(run_args(with, {"--say", "Hello there@1"}), home.path());
  ASSERT_EQ(said.exit_code, 0) << said.err;
  EXPECT_EQ(said.err.find("--say"), std::string::npos) << said.err;
  const ProgramRun plain = run_kelvane(run_args(without, {}), home.path());
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  for (int f = 0; f < 40; ++f) {
    const Changed c = changed_pixels(frame_of(with, f), frame_of(without, f));
    if (f < 10 || f > 33) {
      EXPECT_EQ(c.count, 0) << "frame " << f;
      continue;
    }
    EXPECT_GT(c.count, 0) << "frame " << f;
    // The pill's 32 points and its glass's soft edge, centred on (160, 120).
    EXPECT_GE(c.left, 40) << "frame " << f;
    EXPECT_LE(c.right, 280) << "frame " << f;
    EXPECT_GE(c.top, 90) << "frame " << f;
    EXPECT_LE(c.bottom, 150) << "frame " << f;
    EXPECT_NEAR((c.left + c.right) / 2.0, 160.0, 3.0) << "frame " << f;
  }
}

}  // namespace
}  // namespace kelvane

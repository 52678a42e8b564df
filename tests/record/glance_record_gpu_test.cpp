// Two recorded frames of the glance cards against their goldens: a landed kingfish's card riding its
// bubble, and the glance card of a caught trout that the tracking hand rests on. Each runs the built
// kelvane (surfaceless EGL on llvmpipe) and reads back the one frame.
//
// Goldens live in tests/record/glance_golden/. To write them afresh after a deliberate change, run
// this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before keeping them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "golden_image.h"
#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

// Frame `frame` of a recording `frames` long (the tracking hand's sweep spans the whole recording).
void expect_recorded_golden(const std::vector<std::string>& flags, std::uint32_t frames, std::uint32_t frame,
                            const std::string& name) {
  SCOPED_TRACE(name);
  TempFolder home;
  const std::filesystem::path dir = home.path() / "rec";
  std::vector<std::string> args{"--record", dir.string(), "--size", "480x300", "--dpr", "1",
                                "--frames", std::to_string(frames)};
  args.insert(args.end(), flags.begin(), flags.end());
  const ProgramRun run = run_kelvane(args, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  char file[32];
  std::snprintf(file, sizeof file, "frame_%05u.png", frame);
  const std::string bytes = file_bytes(dir / file);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  auto picture = decode_desktop(file, data);
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  test::expect_golden(std::string(kelvane::test::source_dir()) + "/tests/record/glance_golden/" + name, picture->width,
                      picture->height, picture->rgba);
}

TEST(GlanceRecordGpu, TheCatchCardRidingItsBubbleMatchesItsGolden) {
  expect_recorded_golden({"--visit", "kingfish", "--catch"}, 46, 45, "catch_card.png");
}

TEST(GlanceRecordGpu, TheTroutsGlanceCardMatchesItsGolden) {
  expect_recorded_golden({"--caught", "trout", "--track", "trout/fish-0"}, 141, 125, "trout_glance.png");
}

}  // namespace
}  // namespace kelvane

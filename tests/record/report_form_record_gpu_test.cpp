// The report form recorded in both looks against its goldens: a bug report with two lines of text,
// the made-up screenshot and a file. Each runs the built kelvane (surfaceless EGL on llvmpipe) and
// reads back the one frame.
//
// Goldens live in tests/record/report_form_golden/. To write them afresh after a deliberate change,
// run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before keeping them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "golden_image.h"
#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

void expect_form_golden(const std::vector<std::string>& flags, const std::string& name) {
  SCOPED_TRACE(name);
  TempFolder home;
  const std::filesystem::path dir = home.path() / "rec";
  std::vector<std::string> args{"--record", dir.string(), "--size", "520x560", "--dpr", "1", "--frames", "1",
                                "--warmup", "0", "--demo", "0", "--feedback", "Fish stuck\\nbehind the cog",
                                "--attach", "shot,notes.txt:2048"};
  args.insert(args.end(), flags.begin(), flags.end());
  const ProgramRun run = run_kelvane(args, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string bytes = file_bytes(dir / "frame_00000.png");
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  auto picture = decode_desktop("frame_00000.png", data);
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  test::expect_golden(std::string(kelvane::test::source_dir()) + "/tests/record/report_form_golden/" + name, picture->width,
                      picture->height, picture->rgba);
}

TEST(ReportFormRecordGpu, TheFormInTheDarkLookMatchesItsGolden) { expect_form_golden({}, "dark.png"); }

TEST(ReportFormRecordGpu, TheFormInTheLightLookMatchesItsGolden) {
  expect_form_golden({"--palette", "light"}, "light.png");
}

}  // namespace
}  // namespace kelvane

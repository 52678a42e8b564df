// record_panel's --png of the dive page drawn alone, held to golden frames: the made-up stock and a
// search that finds nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_image.h"
#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

void expect_dive_golden(const std::string& name, std::vector<std::string> more) {
  TempFolder home;
  const fs::path png = home.path() / "dive.png";
  std::vector<std::string> args{"--frame", "2", "--collection-page", "dive", "--size", "800x720", "--dpr", "1",
                                "--warmup", "0", "--frames", "3", "--png", png.string()};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramRun run = run_kelvane(args, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto picture = load_desktop(png);
  ASSERT_TRUE(picture.has_value());
  test::expect_golden(std::string(GOLDEN_DIR) + name, picture->width, picture->height, picture->rgba);
}

TEST(RecordPanelGpu, DivePageOfTheStock) { expect_dive_golden("dive_stock.png", {"--stock"}); }

TEST(RecordPanelGpu, DivePageWithNoMatch) { expect_dive_golden("dive_no_match.png", {"--dive-search", "zzzz"}); }

}  // namespace
}  // namespace kelvane

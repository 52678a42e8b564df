// record_panel's --png of the collection pages drawn alone, held to golden frames: the dive page of the
// made-up stock and of a search that finds nothing, the wide fish card, the stacked one, the sets
// page, the fish picker (of the Aquarium and of a school being edited) and the custom schools, each through the tool as a developer runs it;
// and the whole panel on the Aquarium's My fish, Compose and (short) Custom schools tabs, on the
// Collection's Dive and Grid tabs and on the Items page.
//
// Goldens live in devtools/record_panel/golden/. To write them afresh after a deliberate change,
// run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before keeping them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_paths.h"
#include "golden_image.h"
#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

void expect_page_golden(std::vector<std::string> args, const std::string& name) {
  TempFolder home;
  const std::filesystem::path png = home.path() / name;
  args.insert(args.end(), {"--frame", "2", "--dpr", "1", "--png", png.string()});
  const ProgramRun run = run_kelvane(args, home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto picture = load_desktop(png);
  ASSERT_TRUE(picture.has_value());
  test::expect_golden(std::string(kelvane::test::source_dir()) + "/devtools/record_panel/golden/" + name,
                      picture->width, picture->height, picture->rgba);
}

std::vector<std::string> dive_page(std::vector<std::string> more) {
  std::vector<std::string> args{"--collection-page", "dive", "--size", "800x720", "--warmup", "0", "--frames", "3"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(RecordPanelGpu, DivePageOfTheStock) { expect_page_golden(dive_page({"--stock"}), "dive_stock.png"); }

TEST(RecordPanelGpu, DivePageWithNoMatch) {
  expect_page_golden(dive_page({"--dive-search", "zzzz"}), "dive_no_match.png");
}

TEST(RecordPanelGpu, WideFishCard) {
  expect_page_golden({"--collection-page", "card", "--caught", "clownfish", "--card", "clownfish", "--variant",
                      "albino", "--pattern", "albino", "--size", "1280x800"},
                     "card_wide.png");
}

TEST(RecordPanelGpu, StackedFishCard) {
  expect_page_golden({"--collection-page", "card", "--caught", "clownfish", "--card", "clownfish", "--size", "480x800"},
                     "card_stacked.png");
}

TEST(RecordPanelGpu, SetsPage) {
  expect_page_golden({"--collection-page", "sets", "--caught", "clownfish,lionfish,koi", "--size", "1100x700"},
                     "sets.png");
}

TEST(RecordPanelGpu, PickerPage) {
  expect_page_golden({"--collection-page", "picker", "--caught", "clownfish,lionfish,koi,trout", "--hidden", "koi",
                      "--pick-filter", "rare,common", "--size", "600x900"},
                     "picker.png");
}

TEST(RecordPanelGpu, PickerPageEditingASchool) {
  expect_page_golden({"--collection-page", "picker", "--caught", "clownfish,trout", "--saved", "Reef|clownfish:3,tuna:2",
                      "--edit", "1", "--size", "600x1000"},
                     "picker_school.png");
}

TEST(RecordPanelGpu, SchoolsPage) {
  expect_page_golden({"--collection-page", "schools", "--caught", "clownfish,blue-tang", "--saved",
                      "Reef|clownfish:3,blue-tang:2", "--saved", "Mixed|clownfish:1,trout:2", "--size", "1100x500"},
                     "schools.png");
}

// The whole panel on the Aquarium's tabs: My fish beside its picker pane, the school editor over the
// school's fish list, and the custom schools as compact rows on a short panel.
TEST(RecordPanelGpu, MyFishTab) {
  expect_page_golden({"--panel", "--tab", "aquarium", "--stock", "--size", "1400x900", "--warmup", "0", "--frames", "3"},
                     "my_fish.png");
}

TEST(RecordPanelGpu, ComposeTab) {
  expect_page_golden({"--panel", "--tab", "aquarium", "--stock", "--saved", "Reef|clownfish:3", "--edit", "1",
                      "--save-name", " Two", "--size", "1400x900", "--warmup", "0", "--frames", "3"},
                     "compose.png");
}

TEST(RecordPanelGpu, CustomSchoolRowsOnAShortPanel) {
  expect_page_golden({"--panel", "--tab", "aquarium/tank", "--caught", "clownfish,blue-tang", "--saved",
                      "Reef|clownfish:3,blue-tang:2", "--saved", "Mixed|trout:2", "--aquarium", "saved:1", "--size",
                      "900x470", "--warmup", "0", "--frames", "3"},
                     "custom_school_rows.png");
}

// The whole panel on the Collection's tabs over the made-up stock: the Dive chart beside its filter
// sheet, and the Grid's tier blocks; and the Items page's worm picker with two kinds held.
TEST(RecordPanelGpu, DiveTab) {
  expect_page_golden({"--panel", "--tab", "collection", "--stock", "--size", "1400x900", "--warmup", "0", "--frames", "3"},
                     "dive_tab.png");
}

TEST(RecordPanelGpu, GridTab) {
  expect_page_golden({"--panel", "--tab", "collection/grid", "--stock", "--size", "1400x900", "--warmup", "0",
                      "--frames", "3"},
                     "grid_tab.png");
}

TEST(RecordPanelGpu, ItemsPage) {
  expect_page_golden({"--panel", "--tab", "items", "--bait-held", "reef:2,glow:1", "--size", "1400x900", "--warmup",
                      "0", "--frames", "3"},
                     "items.png");
}

}  // namespace
}  // namespace kelvane

// The Items place in a recording: the worms held (--bait-held) show on the page, and a run without
// bait has no Items place.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_runner.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

Picture record_page(const TempFolder& home, const std::string& name, std::vector<std::string> more) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> args{"--record", dir.string(), "--dpr",  "1",       "--frames", "1",
                                "--warmup", "0",          "--size", "800x720", "--demo",   "0", "--panel"};
  args.insert(args.end(), more.begin(), more.end());
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::ifstream in(dir / "frame_00000.png", std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto picture =
      decode_desktop("frame_00000.png", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value());
  return picture ? std::move(*picture) : Picture{};
}

Picture record_items(const TempFolder& home, const std::string& name, const std::string& held) {
  return record_page(home, name, {"--tab", "items", "--bait-held", held});
}

TEST(ItemsPageProgram, TheWormsHeldShowOnThePage) {
  TempFolder home;
  const Picture kinds = record_items(home, "kinds", "reef:2,glow:1");
  const Picture plain = record_items(home, "plain", "1");
  const Picture again = record_items(home, "again", "1");
  ASSERT_EQ(kinds.width, plain.width);
  EXPECT_NE(kinds.rgba, plain.rgba);
  EXPECT_EQ(plain.rgba, again.rgba);
}

// Without a bait record the run has no Items place: asked for, the menu shows the Aquarium instead.
TEST(ItemsPageProgram, WithoutBaitTheItemsPlaceIsNotOffered) {
  TempFolder home;
  const Picture items = record_page(home, "items", {"--tab", "items"});
  const Picture aquarium = record_page(home, "aquarium", {"--tab", "aquarium"});
  ASSERT_EQ(items.width, aquarium.width);
  EXPECT_EQ(items.rgba, aquarium.rgba);
  EXPECT_NE(record_items(home, "held", "1").rgba, items.rgba);
}

}  // namespace
}  // namespace kelvane

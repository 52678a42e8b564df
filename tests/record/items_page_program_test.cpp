// The Items place in a recording: the worms held (--bait-held) show on the page.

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

Picture record_items(const TempFolder& home, const std::string& name, const std::string& held) {
  const fs::path dir = home.path() / name;
  const std::vector<std::string> args{"--record", dir.string(), "--dpr",  "1",     "--frames", "1",
                                      "--warmup", "0",          "--size", "800x720", "--demo", "0",
                                      "--panel",  "--tab",      "items",  "--bait-held", held};
  const ProgramRun run = run_kelvane(args, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::ifstream in(dir / "frame_00000.png", std::ios::binary);
  const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto picture =
      decode_desktop("frame_00000.png", std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
  EXPECT_TRUE(picture.has_value());
  return picture ? std::move(*picture) : Picture{};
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

}  // namespace
}  // namespace kelvane

// The catch lab in the real window: the pointer rides one of the lab's practice fish until slow-motion
// focus takes it; the lab notes how long the fish took to be spotted, and the note replaces
// lab-spot.txt in the data folder. Where the fish swims the game's agent link says.

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "text_match.h"
#include "window/riding_game.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;

TEST(CatchLabWindow, FocusOnALabFishWritesItsSpotToTheLabSpotFile) {
  RidingGame run(
      [](const fs::path& data) {
        Settings s = parse_settings(link_settings);
        s.tips = Tips::Off;
        s.zazirav_away = true;
        s.pace = Pace::Calm;
        write_file_bytes(data / "settings", settings_text(s));
      },
      {"--size", "720x480", "--demo", "0", "--catch-lab"});
  ASSERT_TRUE(run.ready()) << run.err();
  const fs::path spot = run.state.path() / "lab-spot.txt";
  EXPECT_FALSE(fs::exists(spot));
  run.leave();
  const std::optional<SeenFish> spotted = run.ride([](const SeenFish& f) { return f.kind == "visitor"; },
                                                   [&](const SeenFish&) { return fs::exists(spot); });
  ASSERT_TRUE(spotted) << "riding a lab fish wrote no lab-spot.txt\n" << run.err();
  // One line: the time, then the lab's note naming the ridden fish's species.
  std::string line;
  ASSERT_TRUE(comes_within([&] {
    line = file_bytes(spot);
    return line.ends_with("\n");
  }));
  EXPECT_TRUE(text_matches(line, "[1-9][0-9]* spot [0-9]+\\.[0-9]s preset [a-z]+ ideas [a-z0-9,]+ species " +
                                       spotted->species + "\n"))
      << line;
  EXPECT_NE(run.err().find("kelvane lab: spot "), std::string::npos) << run.err();
}

}  // namespace
}  // namespace kelvane::test

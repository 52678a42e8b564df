// "real fish only" in the real window: a player whose settings file turns it on finds the made-up
// colours left out of the collection the game shows (here as its agent link reads it), the real
// ones kept; with it off the same file shows both.
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "window/ridden_settings.h"
#include "window/riding_game.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;

// The collection the game shows over its link, for a caught clownfish in its own colours, albino
// (a real morph) and shiny (a made-up colour).
std::string shown_collection(bool real_only, std::string& err) {
  RidingGame run(
      [&](const fs::path& data) {
        Settings s = ridden_settings();
        s.real_fish_only = real_only;
        write_file_bytes(data / "settings", settings_text(s));
        write_file_bytes(data / "collection", "quorl collection 2\ncaught clownfish 3 1700000000\n"
                                              "caught clownfish--alb 1 1700000000\ncaught clownfish--shn 2 1700000000\n");
      },
      {"--size", "640x400"});
  if (!run.ready()) {
    err = run.err();
    return {};
  }
  const std::optional<std::string> answer = run.eyes->collection();
  err = run.err();
  return answer.value_or(std::string());
}

TEST(RealOnlyWindow, RealFishOnlyLeavesTheMadeUpColoursOutOfTheCollection) {
  std::string err;
  const std::string all = shown_collection(false, err);
  ASSERT_FALSE(all.empty()) << err;
  EXPECT_NE(all.find("\"shiny\":2"), std::string::npos) << all;
  EXPECT_NE(all.find("\"albino\":1"), std::string::npos) << all;
  EXPECT_NE(all.find("\"catches\":6"), std::string::npos) << all;
  const std::string real = shown_collection(true, err);
  ASSERT_FALSE(real.empty()) << err;
  EXPECT_EQ(real.find("shiny"), std::string::npos) << real;
  EXPECT_NE(real.find("\"albino\":1"), std::string::npos) << real;
  EXPECT_NE(real.find("\"catches\":4"), std::string::npos) << real;
}

}  // namespace
}  // namespace kelvane::test

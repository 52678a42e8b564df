// A wild visitor in the real window, from its arrival to its catch: the game names it on its
// standard error and in the window's title, notes it as seen, and once the pointer has held it in
// slow-motion focus until it is caught, keeps it in the collection and the catch log and lets the
// species swim in the caught aquarium. Where the visitor swims the game's agent link says.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "species/species_table.h"
#include "window/ridden_settings.h"
#include "window/riding_game.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;

std::string title_of(const RidingGame& run) { return run.display.tool({"xdotool", "getwindowname", *run.id}); }

// Whether some line of the text starts with `start`.
bool has_line(const std::string& text, const std::string& start) {
  return text.starts_with(start) || text.find("\n" + start) != std::string::npos;
}

TEST(VisitorCatchWindow, AVisitorIsNamedSeenCaughtKeptAndSwimsInTheCaughtAquarium) {
  RidingGame run(
      [&](const fs::path& data) {
        // Nothing caught yet and Zazirav away: the caught aquarium swims empty until the catch.
        Settings s = ridden_settings();
        s.catch_level = CatchLevel::Easy;
        write_file_bytes(data / "settings", settings_text(s));
      },
      {"--size", "1100x700"});
  ASSERT_TRUE(run.ready()) << run.err();
  const fs::path& data = run.state.path();

  // The visitor clock brings one in: recorded, named on standard error with its tier, seen in the
  // collection, and the title says a visitor is in.
  std::string slug, tier;
  int turn = 0;
  ASSERT_TRUE(comes_within([&] {
    // A player's hand on the mouse: an idle player's tank holds its visitors back.
    ++turn;
    run.viewer.move(*run.id, 200 + (turn % 2) * 40, 600);
    for (const auto& line : record_lines(data))
      if (line.is_object() && line.value("k", "") == "spawn") {
        slug = line.value("sp", "");
        tier = line.value("tier", "");
        return true;
      }
    return false;
  }, std::chrono::seconds(180))) << "no visitor came\n" << run.err();
  // The arrival line names the species by its slug, so a script can split the line on its spaces.
  EXPECT_TRUE(err_comes(*run.game, " " + tier + " " + slug + "\n")) << run.err();
  EXPECT_TRUE(has_line(run.err(), "kelvane: visitor ")) << run.err();
  EXPECT_TRUE(comes_within([&] { return has_line(file_bytes(data / "collection"), "seen " + slug); }))
      << file_bytes(data / "collection");
  EXPECT_TRUE(comes_within([&] { return title_of(run) == "Kelvane · a visitor\n"; })) << title_of(run);

  // Held by the pointer until it is caught.
  bool caught = false;
  const auto is_visitor = [&](const SeenFish& f) { return f.kind == "visitor" && f.species == slug; };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (!caught && std::chrono::steady_clock::now() < end) {
    run.ride(is_visitor, [](const SeenFish& f) { return f.frozen > 0.98f; }, std::chrono::seconds(10));
    caught = has_event(record_lines(data), "caught", "sp", slug);
  }
  ASSERT_TRUE(caught) << "the visitor was never caught\n" << run.err();
  bool first = false;
  for (const auto& line : record_lines(data))
    if (line.is_object() && line.value("k", "") == "caught" && line.value("sp", "") == slug)
      first = line.value("new", false) && !line.value("brought", true);
  EXPECT_TRUE(first) << "the first catch of a species is new, and not brought";

  // Kept: the collection and the catch log beside it, and the species swims in the caught aquarium.
  EXPECT_TRUE(comes_within([&] { return has_line(file_bytes(data / "collection"), "caught " + slug); }))
      << file_bytes(data / "collection");
  EXPECT_TRUE(comes_within([&] { return file_bytes(data / "catches").find(slug) != std::string::npos; }))
      << file_bytes(data / "catches");
  EXPECT_TRUE(comes_within([&] {
    const auto all = run.eyes->fish();
    return all && std::ranges::any_of(*all, [&](const SeenFish& f) { return f.species == slug && f.kind != "visitor"; });
  })) << "the caught species does not swim in the caught aquarium\n" << run.err();
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test

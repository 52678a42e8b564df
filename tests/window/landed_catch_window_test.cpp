// A catch landed in the real window, as a player lands one: a common visitor not caught yet swims
// in, the pointer rides it until slow-motion focus has frozen it through its fight, and it lands.
// Over the tank the catch shows its marks while it is held and its card while it lands, and the
// card goes again; the catch is saved in the collection and the catch log and noted in the session
// record; and the collection's page shows it from then on. With the lab's cog dot idea, the catch
// lights the menu button until the Collection is opened. Where the visitor swims the game's agent
// link says; what the game shows is read from the screen.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "collection/collection_file.h"
#include "settings/settings.h"
#include "species/species_table.h"
#include "settings_file.h"
#include "window/ridden_settings.h"
#include "window/riding_game.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The common wild species by slug.
std::vector<std::string> common_slugs() {
  std::vector<std::string> out;
  for (const WildSpecies& wild : builtin_wild_pool())
    if (wild.rarity == Rarity::Common) out.emplace_back(species(wild.species).slug);
  std::ranges::sort(out);
  return out;
}

// The screen once a rectangle of it has stood still over three pictures in a row.
std::optional<Screen> settled_shot(const RidingGame& run, ScreenRect r) {
  std::optional<Screen> last, seen;
  int row = 0;
  comes_within(
      [&] {
        Screen now = run.shot();
        const double moved = last ? changed_share(now, *last, r) : -1.0;
        row = moved >= 0.0 && moved < 0.005 ? row + 1 : 0;
        last = std::move(now);
        if (row >= 3) seen = last;
        return seen.has_value();
      },
      90s, 400ms);
  return seen;
}

void keep_shot(const RidingGame& run, const std::string& name) {
  if (const char* folder = std::getenv("KELVANE_SHOTS"))
    run.display.tool({"import", "-window", "root", (fs::path(folder) / (name + ".png")).string()});
}

// A returning player's data folder: one species caught, a visitor of another banked (it swims in at
// once), the menu left on the Collection's dive view.
void returning_player(const fs::path& data, const std::string& owned, const std::string& visitor) {
  Settings s = ridden_settings();
  s.visitors = 3;
  s.banked = {visitor};
  s.catch_level = CatchLevel::Easy;
  s.menu_tab = Place::Collection;
  s.collection_tab = PlaceTab::Dive;
  write_file_bytes(data / "settings", settings_text(s));
  Collection c;
  c.caught.push_back({owned, 1'700'000'000, 2});
  write_file_bytes(data / std::string(collection_file_name), collection_text(c));
}

// Whether the session record holds a "caught" line of the species with its "new" flag.
bool caught_line(const fs::path& data, const std::string& slug, bool is_new) {
  for (const auto& line : record_lines(data))
    if (line.is_object() && line.value("k", "") == "caught" && line.value("sp", "") == slug &&
        line.value("new", !is_new) == is_new && !line.value("brought", true))
      return true;
  return false;
}

// A returning player who has caught one common species has a visitor of another waiting: it
// swims in at once. The pointer rides it until it lands: the catch's marks show around the held
// fish, the landing card shows over the tank and goes again, the collection file gains the catch
// with its time, the catch log its length, and the session record a "caught" line that says it is
// new. Opened on the Collection's dive view, the NEW FISH strip then shows the species. Before
// the catch, the game has drawn each program once with every set of states it draws it with.
TEST(LandedCatchWindow, ARiddenVisitorLandsShowsItsCardAndIsSavedAndCollected) {
  const std::vector<std::string> commons = common_slugs();
  ASSERT_GE(commons.size(), 2u);
  const std::string owned = commons[0];
  const std::string visitor = commons[1];
  RidingGame run([&](const fs::path& data) { returning_player(data, owned, visitor); },
                 {"--size", "1100x700", "--demo", "0"});
  ASSERT_TRUE(run.ready()) << run.err();
  const fs::path data = run.state.path();
  const auto is_visitor = [&](const SeenFish& f) { return f.kind == "visitor" && f.species == visitor; };

  // The menu on the dive view: its NEW FISH strip shows the one species caught so far; a second
  // would stand beside it.
  const ScreenRect strip = run.rect(640, 240, 64, 48);
  run.leave();
  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(data, "panel", "open", true));
  const std::optional<Screen> strip_before = settled_shot(run, strip);
  keep_shot(run, "landed-0-strip-before");
  ASSERT_TRUE(strip_before);
  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(data, "panel", "open", false));
  // Before any catch, every program has been drawn once with each set of states the frames use,
  // between frames: the catch's card and kept glass find theirs compiled.
  EXPECT_TRUE(err_comes(*run.game, "programs warm: ")) << run.err();

  // The free visitor, before the pointer comes: how lit the water round it is.
  int free_lit = 0;
  comes_within([&] {
    for (const SeenFish& f : run.eyes->fish().value_or(std::vector<SeenFish>{}))
      if (is_visitor(f)) {
        free_lit = std::max(free_lit, lit_pixels(run.shot(), run.around(f.x, f.y, 160, 160)));
        return true;
      }
    return false;
  });

  // Held: the frost climbs, and the catch's marks (pip ring and crosshair) light the water round it.
  int marks = 0;
  const std::optional<SeenFish> held = run.ride(is_visitor, [&](const SeenFish& f) {
    if (f.frozen > 0.3f) marks = std::max(marks, lit_pixels(run.shot(), run.around(f.x, f.y, 160, 160)));
    return f.frozen > 0.5f;
  });
  keep_shot(run, "landed-1-held");
  ASSERT_TRUE(held) << "the visitor was never held\n" << run.err();
  EXPECT_GT(marks, free_lit + 40) << "no catch marks round the held visitor";

  // Ridden on until it lands: the record says it is new, and its card shows over the tank.
  SeenFish last = *held;
  int card_lit = 0;
  const bool landed = comes_within(
      [&] {
        run.ride(is_visitor, [&](const SeenFish& f) {
          last = f;
          return true;
        }, 2s);
        return caught_line(data, visitor, true);
      },
      300s, 10ms);
  ASSERT_TRUE(landed) << "the ridden visitor never landed\n" << run.err();
  const ScreenRect landing = run.around(last.x, last.y, 420, 320);
  comes_within([&] {
    card_lit = std::max(card_lit, lit_pixels(run.shot(), landing));
    return card_lit > 400;
  }, 20s);
  keep_shot(run, "landed-2-card");
  EXPECT_GT(card_lit, 400) << "no card showed where the catch landed";
  run.leave();
  EXPECT_TRUE(comes_within([&] { return lit_pixels(run.shot(), landing) < 100; }, 60s))
      << "the landing card never went";
  keep_shot(run, "landed-3-gone");

  // Saved: the collection holds the catch with its time, the catch log its length.
  const std::string collection = file_bytes(data / std::string(collection_file_name));
  EXPECT_NE(collection.find("caught " + visitor + " 1 "), std::string::npos) << collection;
  EXPECT_NE(file_bytes(data / "catches").find(visitor), std::string::npos) << file_bytes(data / "catches");

  // The collection's page shows it: the NEW FISH strip has a second species.
  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(data, "panel", "open", true, 2));
  // Waited for until it shows, rather than for a strip that stands still first.
  EXPECT_TRUE(comes_within([&] { return changed_share(run.shot(), *strip_before, strip) > 0.1; }, 90s))
      << "the dive view's NEW FISH strip kept to one species";
  keep_shot(run, "landed-4-strip-after");
}

// With the catch lab's "c8 cog dot" beside the shipped ideas, a landed catch lights a warm dot on
// the menu button's corner, where no dot stood before; opening the menu on the Collection puts it
// out.
TEST(LandedCatchWindow, WithTheCogDotIdeaACatchLightsTheMenuButtonUntilTheCollectionIsOpened) {
  const std::vector<std::string> commons = common_slugs();
  ASSERT_GE(commons.size(), 2u);
  const std::string visitor = commons[1];
  RidingGame run([&](const fs::path& data) { returning_player(data, commons[0], visitor); },
                 {"--size", "1100x700", "--demo", "0"},
      {"KELVANE_LAB=a1,a1b,a1n,a1r,a3,a4,a5,g1,g2,g3,g4,g5,f2,c3,c6,c7,c9,c10,c11,c8"});
  ASSERT_TRUE(run.ready()) << run.err();
  const fs::path data = run.state.path();
  const auto is_visitor = [&](const SeenFish& f) { return f.kind == "visitor" && f.species == visitor; };
  // The menu button's square stands 48 points from (W - 64, H - 64) in the bottom right corner;
  // the dot 38 in and 2 down from its top left, on a glass bed 4 wider each side.
  const ScreenRect dot = run.rect(1100 - 64 + 38 - 4, 700 - 64 + 2 - 4, 16, 16);
  const auto warm = [&](const Screen& s) {
    return pixels_where(s, dot, [](const std::array<unsigned char, 3>& p) {
      return std::abs(p[0] - 255) < 24 && std::abs(p[1] - 179) < 24 && std::abs(p[2] - 107) < 24;
    });
  };
  EXPECT_LT(warm(run.shot()), 4) << "a warm dot before any catch";

  // Followed closely until focus holds it, then ridden on until it lands.
  ASSERT_TRUE(run.ride(is_visitor, [](const SeenFish& f) { return f.frozen > 0.5f; })) << "the visitor was never held\n"
                                                                                         << run.err();
  const bool landed = comes_within(
      [&] {
        run.ride(is_visitor, [](const SeenFish&) { return true; }, 2s);
        return caught_line(data, visitor, true);
      },
      300s, 10ms);
  ASSERT_TRUE(landed) << "the ridden visitor never landed\n" << run.err();
  run.leave();
  EXPECT_TRUE(comes_within([&] { return warm(run.shot()) >= 30; }, 60s)) << "the catch lit no dot on the menu button";
  keep_shot(run, "cog-dot-1-lit");

  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(data, "panel", "open", true));
  EXPECT_TRUE(comes_within([&] { return warm(run.shot()) < 4; }, 60s)) << "the Collection opened and the dot stayed";
  keep_shot(run, "cog-dot-2-out");
}

}  // namespace
}  // namespace kelvane::test

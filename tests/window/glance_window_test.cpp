// The fish glance in the real window: the pointer rides a swimming fish of a caught species until
// slow-motion focus holds it and its glance card pops out beside it; a click on the card opens that
// species' fish card in the collection. Where the fish swims the game's agent link says; what the
// game shows is read from the screen, what it opened from its session record.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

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

// The first common wild species by slug.
std::uint64_t first_common() {
  std::vector<std::uint64_t> commons;
  for (const WildSpecies& wild : builtin_wild_pool())
    if (wild.rarity == Rarity::Common) commons.push_back(wild.species);
  std::ranges::sort(commons, [](std::uint64_t a, std::uint64_t b) { return species(a).slug < species(b).slug; });
  return commons.front();
}

// The band beside a fish where its glance card stands, right or left of it.
ScreenRect card_band(const RidingGame& run, const SeenFish& f, bool right) {
  return run.rect(int(f.x) + (right ? 24 : -264), int(f.y) - 64, 240, 128);
}

// Whether a screen pixel lies on the window's chrome, lit like the card's text but never part of it:
// the caption bar along the top (shown while the pointer is over the window; its buttons are lit)
// and the menu's cog in the bottom right corner. A fish swims up under the bar too, and the band
// beside it then holds the bar's buttons.
bool on_chrome(const RidingGame& run, int x, int y) {
  const int wx = x - run.place.x;
  const int wy = y - run.place.y;
  return wy < 40 || (wx >= run.place.width - 80 && wy >= run.place.height - 80);
}

// The lit pixels of a band that are not the window's chrome: the card's text.
int card_lit(const RidingGame& run, const Screen& s, ScreenRect r) {
  int n = 0;
  each_pixel(s.width, s.height, r, [&](int x, int y) { n += lit_pixel(s.at(x, y)) && !on_chrome(run, x, y); });
  return n;
}

// The middle of the card's lit pixels in a band: a point on its text.
std::pair<int, int> lit_middle(const RidingGame& run, const Screen& s, ScreenRect r) {
  long sx = 0, sy = 0, n = 0;
  each_pixel(s.width, s.height, r, [&](int x, int y) {
    if (lit_pixel(s.at(x, y)) && !on_chrome(run, x, y)) sx += x, sy += y, ++n;
  });
  return n ? std::pair{int(sx / n), int(sy / n)} : std::pair{-1, -1};
}

// The point to click on a held fish's glance card, if a shot shows one: the middle of the card's text
// in the band beside the fish that holds the more of it (the fish's ring reaches into the other).
std::optional<std::pair<int, int>> card_text_in(const RidingGame& run, const Screen& s, const SeenFish& f) {
  const ScreenRect right = card_band(run, f, true);
  const ScreenRect left = card_band(run, f, false);
  const int lit_right = card_lit(run, s, right);
  const int lit_left = card_lit(run, s, left);
  if (std::max(lit_right, lit_left) <= 200) return std::nullopt;
  return lit_middle(run, s, lit_right >= lit_left ? right : left);
}

// A school of one caught common species swims alone, calmly; the pointer rides one of its fish.
// Once the fish is held its glance card shows beside it, and a click on the card opens the
// collection on that species' fish card.
TEST(GlanceWindow, RidingACaughtFishShowsItsGlanceAndItsCardOpensTheFishCard) {
  const std::uint64_t caught = first_common();
  const std::string slug(species(caught).slug);
  RidingGame run(
      [&](const fs::path& data) {
        Settings s = ridden_settings();
        write_file_bytes(data / "settings", settings_text(s));
        Collection c;
        c.caught.push_back({slug, 1'700'000'000, 2});
        write_file_bytes(data / std::string(collection_file_name), collection_text(c));
      },
      {"--size", "720x480"});
  ASSERT_TRUE(run.ready()) << run.err();
  run.leave();

  // The card: lit text in the band beside the held fish, on the side that holds the more of it
  // (the fish's ring reaches into the other band). It takes clicks only once it has stood open a
  // while (a click before that lets the glance go), so the pointer keeps riding the fish until the
  // card has been seen for a second and a half and the game has stepped 40 frames since (two
  // thirds of a second of its clock at Xvfb's 60 a second): a starved game's clock may not have
  // moved the card's few tenths of a second on in the wall's second and a half. The click goes to the middle of its text as the last shot showed it, at once: the card
  // moves with its fish, which swims on as soon as the pointer leaves it, and a shot taken later
  // may no longer show the card in that band.
  std::optional<std::pair<int, int>> card_text;
  std::optional<SeenFish> last_seen;
  std::optional<std::chrono::steady_clock::time_point> first_seen;
  std::optional<std::uint64_t> first_frame;
  const std::optional<SeenFish> held = run.ride([&](const SeenFish& f) { return f.kind == "school" && f.species == slug; },
                                                [&](const SeenFish& f) {
                                                  last_seen = f;
                                                  card_text = card_text_in(run, run.shot(), f);
                                                  if (!card_text) {
                                                    first_seen.reset();
                                                    first_frame.reset();
                                                    return false;
                                                  }
                                                  const auto now = std::chrono::steady_clock::now();
                                                  const std::optional<std::uint64_t> frame = run.eyes->frame();
                                                  if (!first_seen) first_seen = now;
                                                  if (!first_frame) first_frame = frame;
                                                  return now - *first_seen >= 1500ms && first_frame && frame &&
                                                         *frame >= *first_frame + 40;
                                                });
  if (const char* keep = std::getenv("KELVANE_SHOTS"))
    run.display.tool({"import", "-window", "root", (fs::path(keep) / "glance-0-card.png").string()});
  ASSERT_TRUE(held && card_text) << "no glance card came beside a ridden " << slug << "\n" << run.err();

  // The click is aimed and sent while the game is held stopped: let go, the fish swims on with its
  // card, and a loaded machine can keep xdotool between its move and its click for frames enough to
  // carry the card from under the pointer. Stopped, the screen shows where the card stands, and
  // the game reads the move, the press and the release together, as a quick player's.
  ::kill(run.game->pid(), SIGSTOP);
  if (const auto now = card_text_in(run, run.shot(), *last_seen)) card_text = now;
  const auto [x, y] = *card_text;
  run.display.tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  ::kill(run.game->pid(), SIGCONT);
  const bool opened = comes_within([&] {
    for (const auto& line : record_lines(run.state.path()))
      if (line.is_object() && line.value("k", "") == "panel" && line.value("open", false) &&
          line.value("tab", "") == "collection")
        return true;
    return false;
  });
  if (const char* keep = std::getenv("KELVANE_SHOTS"))
    run.display.tool({"import", "-window", "root", (fs::path(keep) / "glance-1-fish-card.png").string()});
  EXPECT_TRUE(opened) << "the glance card's click opened no fish card in the collection\n" << run.err();
}

}  // namespace
}  // namespace kelvane::test

/*
 * Drives update_glance in steps of 0.1 s over a small world and checks when a glance opens, runs,
 * closes and ends. Tank holds what carries over between steps: the world with its fish, focus
 * tracker and look, the menu state with the glance and its cooldown, and the caught list. Tests
 * move the look, the pointer or the fish between steps, and close_away counts frames until the
 * glance is gone. glance_pop and glance_look are checked directly at chosen times, and
 * release_fish on a world of its own.
 */
#include "menu/cards/glance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "menu/menu_state.h"
#include "school/fish_scale.h"
#include "school/pick_tables.h"
#include "school/world.h"
#include "species/species_table.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

const std::uint64_t trout = *find_species("trout");
const std::uint64_t clownfish = *find_species("clownfish");
// At 0.1 s a step, frame counts read as tenths of a second: ten steps with the pointer away make
// the 1 s that closes a glance.
constexpr float dt = 0.1f;

// A tank of school fish, some of them in full focus, with trout and clownfish caught.
struct Tank {
  World world = new_world(800.0f, 600.0f, 1);
  MenuState menu;
  // Given in ascending id order, whichever of the two numbers is smaller.
  std::vector<std::uint64_t> caught{std::min(trout, clownfish), std::max(trout, clownfish)};
  float splash_for = 0.5f;

  // The returned reference points into world.fish, so a later add may move the fish and leave it
  // dangling; keep one only from the last add.
  Fish& add(std::string key, std::uint64_t species, Vec2 pos, float level = 1.0f) {
    Fish fish;
    fish.key = std::move(key);
    fish.species = species;
    fish.id = static_cast<std::uint32_t>(world.fish.size() + 1);
    fish.pos = pos;
    fish.presence = 1.0f;
    FocusEntry entry;
    entry.id = fish.id;
    entry.level = level;
    // The index has to be stored before the push, while the entry count is still the position that
    // the new entry will get.
    world.tracker.index[fish.id] = world.tracker.entries.size();
    world.tracker.entries.push_back(entry);
    world.tracker.active = true;
    world.fish.push_back(fish);
    return world.fish.back();
  }
  void look_at(const std::string& key) {
    world.look_key = key;
    world.look_blend = 1.0f;
  }
  void step(std::optional<Vec2> pointer, std::span<const HitRegion> hits = {}) {
    update_glance(menu, dt, pointer, hits, world, {caught, splash_for});
  }
  // Opens a glance on a focused trout at (400, 300) with the look on it and the pointer resting.
  static Tank open_on_trout() {
    // The look is in place before the opening step, so that step already runs the clock, and the
    // tank is returned with 0.1 s on it.
    Tank tank;
    tank.add("trout/fish-0", trout, {400.0f, 300.0f});
    tank.look_at("trout/fish-0");
    tank.step(Vec2{400.0f, 300.0f});
    return tank;
  }
};

constexpr Vec2 far_away{20.0f, 20.0f};

// The pop is how long a closing card takes to shrink. It is 0 for a glance open up to 0.3 s, when
// no card has grown yet, and reaches its full 0.3 s at 1.2 s, when the card has finished growing.
TEST(Glance, PopTimes) {
  EXPECT_EQ(glance_pop(0.0f), 0.0f);
  EXPECT_EQ(glance_pop(0.3f), 0.0f);
  EXPECT_EQ(glance_pop(1.2f), 0.3f);
  EXPECT_EQ(glance_pop(5.0f), 0.3f);
  EXPECT_GT(glance_pop(0.6f), 0.0f);
  EXPECT_LE(glance_pop(0.6f), 0.3f);
}

TEST(Glance, OpensOnTheFirstFullyFocusedCandidateAndItsClockWaitsForTheLook) {
  Tank tank;
  // This fish comes first in the list, but at 0.9 it is not in full focus, so the search goes on
  // to the next one.
  tank.add("trout/fish-0", trout, {100.0f, 100.0f}, 0.9f);
  const Fish& fish = tank.add("trout/fish-1", trout, {400.0f, 300.0f});
  tank.step(Vec2{400.0f, 300.0f});
  ASSERT_TRUE(tank.menu.glance.card);
  const GlanceState& glance = *tank.menu.glance.card;
  EXPECT_EQ(glance.key, "trout/fish-1");
  EXPECT_EQ(glance.species, trout);
  EXPECT_EQ(glance.phase, glance_open);
  EXPECT_EQ(glance.clock, 0.0f);
  // The radius is the species' reach at the larger of the two scales, times 1.4, plus a margin of
  // 4.
  const float scale = std::max(fish_display_scale(tank.world, fish), size_scale(tank.world, fish));
  EXPECT_FLOAT_EQ(glance.radius, species_reaches()[trout] * scale * 1.4f + 4.0f);
  EXPECT_EQ(tank.world.glance_key, "trout/fish-1");
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_EQ(tank.menu.glance.card->clock, 0.0f);  // the look is elsewhere
  tank.world.look_key = "trout/fish-1";
  tank.world.look_blend = 0.9f;
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_EQ(tank.menu.glance.card->clock, 0.0f);  // not yet complete
  tank.world.look_blend = 1.0f;
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_EQ(tank.menu.glance.card->clock, dt);
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_FLOAT_EQ(tank.menu.glance.card->clock, 2 * dt);
}

TEST(Glance, OnlyCandidatesAreGlanced) {
  struct Case {
    const char* name;
    std::string key;
    std::uint64_t species;
    bool leaving;
    bool selected;
  };
  const std::uint64_t tuna = *find_species("tuna");  // caught below, but never wild
  const std::uint64_t koi = *find_species("koi");    // wild, never caught
  const Case cases[] = {
      {"Zazirav", "mascot/Zazirav", zazirav_species, false, false},
      {"leaving", "trout/fish-0", trout, true, false},
      {"visitor", "\x1fwild/trout-1", trout, false, false},
      {"selected", "trout/fish-0", trout, false, true},
      {"not caught", "koi/fish-0", koi, false, false},
      {"not wild", "tuna/fish-0", tuna, false, false},
  };
  for (const Case& c : cases) {
    Tank tank;
    // Tuna is on the caught list so that its case turns on not being wild, and not on being
    // uncaught.
    tank.caught = {std::min(tuna, trout), std::max(tuna, trout)};
    tank.add(c.key, c.species, {300.0f, 300.0f}).leaving = c.leaving;
    if (c.selected) tank.menu.selected = c.key;
    EXPECT_FALSE(is_glance_candidate(tank.world.fish[0], tank.menu, tank.caught)) << c.name;
    tank.step(Vec2{300.0f, 300.0f});
    EXPECT_FALSE(tank.menu.glance.card) << c.name;
    EXPECT_FALSE(tank.world.glance_key) << c.name;
  }
  Tank tank;
  tank.add("trout/fish-0", trout, {300.0f, 300.0f});
  EXPECT_EQ(is_glance_candidate(tank.world.fish[0], tank.menu, tank.caught), trout);
}

TEST(Glance, AFishOnCooldownIsSkippedAndTheSearchStopsThere) {
  Tank tank;
  tank.add("trout/fish-0", trout, {100.0f, 100.0f});
  tank.add("clownfish/fish-0", clownfish, {400.0f, 300.0f});
  tank.menu.glance.cooldown_key = "trout/fish-0";
  // Steps of 0.1 s leave 0.15, then 0.05, then nothing, so the third step both clears the cooldown
  // and opens the glance. The trout gets it although the pointer is on the clownfish, because list
  // order decides.
  tank.menu.glance.cooldown = 0.25f;
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_FALSE(tank.menu.glance.card);  // the clownfish behind it waits
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_FALSE(tank.menu.glance.card);
  tank.step(Vec2{400.0f, 300.0f});  // 0.3 s: the cooldown is over
  EXPECT_FALSE(tank.menu.glance.cooldown_key);
  ASSERT_TRUE(tank.menu.glance.card);
  EXPECT_EQ(tank.menu.glance.card->key, "trout/fish-0");
}

TEST(Glance, ALandingLabelStopsNewGlancesButNotAnOpenOne) {
  Tank tank;
  tank.add("trout/fish-0", trout, {400.0f, 300.0f});
  tank.menu.catch_card = SizeLabel{};
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_FALSE(tank.menu.glance.card);
  tank.menu.catch_card.reset();
  tank.step(Vec2{400.0f, 300.0f});
  ASSERT_TRUE(tank.menu.glance.card);
  tank.menu.catch_card = SizeLabel{};
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_TRUE(tank.menu.glance.card);
  EXPECT_EQ(tank.world.glance_key, "trout/fish-0");
}

// Steps with the pointer away until the glance is gone; answers the frames in which its fish was
// released and its glance_key went.
struct Close {
  // −1 means that it did not happen. Frames count from 0, so the tenth step is frame 9.
  int released_at = -1;
  int key_gone_at = -1;
  int ended_at = -1;
  float largest_size = 0.0f;
};
Close close_away(Tank& tank) {
  Close close;
  // The limit of 100 frames ends the loop even if the glance stays; ended_at is then still −1. The
  // glanced fish must be world.fish[0], because its burst is read as the sign of release.
  for (int frame = 0; frame < 100 && tank.menu.glance.card; ++frame) {
    tank.step(far_away);
    if (tank.menu.glance.card) close.largest_size = std::max(close.largest_size, glance_look(*tank.menu.glance.card, false).size);
    if (close.released_at < 0 && tank.world.fish[0].burst == 1.0f) close.released_at = frame;
    if (close.key_gone_at < 0 && !tank.world.glance_key) close.key_gone_at = frame;
    if (!tank.menu.glance.card) close.ended_at = frame;
  }
  return close;
}

TEST(Glance, ACardOpenLongClosesInExactlyThreeTenthsOfASecond) {
  Tank tank = Tank::open_on_trout();
  for (int i = 0; i < 14; ++i) tank.step(Vec2{400.0f, 300.0f});  // open 1.5 s
  ASSERT_EQ(tank.menu.glance.card->phase, glance_open);
  EXPECT_EQ(glance_look(*tank.menu.glance.card, false).size, 1.0f);
  // 10 frames away, the close starts on the 10th (away reaches 1 s); 3 frames later it is done.
  const Close close = close_away(tank);
  // The close starts in frame 9, and 1.5 s open gives the full pop of 0.3 s, so the shrink ends at
  // 9 + 3 = 12. The fish is held until then.
  EXPECT_EQ(close.released_at, 12);
  EXPECT_EQ(close.key_gone_at, 12);
  EXPECT_FALSE(tank.world.look_key);
  EXPECT_EQ(tank.world.fish[0].phase, swimming_free);
  EXPECT_EQ(close.ended_at, 17);  // and the burst plays for splash_for, 0.5 s
}

TEST(Glance, AShortGlanceReleasesItsFishAsItClosesAndNeverShowsItsCard) {
  // The pointer is away while the glance waits for the look; once the look is on the fish, the
  // close begins after 0.3 s of open time.
  Tank tank;
  tank.add("trout/fish-0", trout, {400.0f, 300.0f});
  // Seven steps stay short of the 1 s away that closes a glance whose clock stands still, so it is
  // open when the look arrives.
  for (int i = 0; i < 7; ++i) tank.step(far_away);
  ASSERT_EQ(tank.menu.glance.card->clock, 0.0f);
  tank.look_at("trout/fish-0");
  const Close close = close_away(tank);
  // Three steps bring the clock to 0.3 s, where the pop is still 0. With no shrink to wait for,
  // the release falls in the frame of the close, and five more frames of burst end at 7.
  EXPECT_EQ(close.released_at, 2);  // the frame the close began
  EXPECT_EQ(close.key_gone_at, 2);
  EXPECT_EQ(close.largest_size, 0.0f);
  EXPECT_EQ(close.ended_at, 7);
}

TEST(Glance, AGlanceWhoseClockNeverStartedEndsAsItClosesAndKeepsItsFish) {
  Tank tank;
  tank.add("trout/fish-0", trout, {400.0f, 300.0f});
  tank.step(Vec2{400.0f, 300.0f});
  ASSERT_TRUE(tank.menu.glance.card);
  const Close close = close_away(tank);
  // The tenth step away ends it outright, with no shrink, no burst and no release.
  EXPECT_EQ(close.ended_at, 9);
  EXPECT_EQ(close.released_at, -1);
  EXPECT_EQ(tank.world.fish[0].burst, 0.0f);
}

TEST(Glance, ThePointerOnTheCardKeepsTheGlanceOpenHoweverFarTheFishSwims) {
  Tank tank = Tank::open_on_trout();
  // The region carries the trout's own action, and the glance goes by that match, not by the
  // distance from the pointer to the fish.
  const std::vector<HitRegion> hits{{{600.0f, 40.0f, 100.0f, 80.0f}, PanelAction{act::Glance{trout}}}};
  for (int i = 0; i < 30; ++i) {
    tank.world.fish[0].pos.x -= 10.0f;
    tank.step(Vec2{650.0f, 60.0f}, hits);
  }
  EXPECT_EQ(tank.menu.glance.card->phase, glance_open);
  EXPECT_EQ(tank.menu.glance.card->away, 0.0f);
  // The glance follows its fish: 30 steps of 10 from 400 lead to 100.
  EXPECT_EQ(tank.menu.glance.card->pos.x, 100.0f);
  // Another species' card there does not count, nor does any other control over the pointer.
  const std::vector<HitRegion> other{{{600.0f, 40.0f, 100.0f, 80.0f}, PanelAction{act::Glance{clownfish}}}};
  tank.step(Vec2{650.0f, 60.0f}, other);
  EXPECT_FLOAT_EQ(tank.menu.glance.card->away, dt);
  tank.step(std::nullopt);  // off the tank counts as away
  EXPECT_FLOAT_EQ(tank.menu.glance.card->away, 2.0f * dt);
  // On a control, the pointer is on the panel, not near the fish: away as well.
  const std::vector<HitRegion> cog{{{580.0f, 40.0f, 20.0f, 20.0f}, PanelAction{act::HoverCog{}}}};
  tank.step(Vec2{100.0f, 300.0f}, cog);
  EXPECT_EQ(tank.menu.glance.card->away, 0.0f);
  tank.step(Vec2{590.0f, 50.0f}, cog);
  EXPECT_FLOAT_EQ(tank.menu.glance.card->away, dt);
  // A fish that swims under a control has left open water: its glance lets go.
  const std::vector<HitRegion> button{{{90.0f, 290.0f, 20.0f, 20.0f}, PanelAction{act::HoverCog{}}}};
  tank.step(Vec2{100.0f, 300.0f}, button);
  // One step is enough here: the glance closes without a second of time away, although the pointer
  // is right on the fish.
  EXPECT_EQ(tank.menu.glance.card->phase, glance_closing);
}

TEST(Glance, AFishThatStopsBeingACandidateClosesWithoutRelease) {
  Tank tank = Tank::open_on_trout();
  // With the opening step these make the 0.6 s recorded as open_time. The step that sees leaving
  // restarts the clock for the close and runs it once, hence dt.
  for (int i = 0; i < 5; ++i) tank.step(Vec2{400.0f, 300.0f});
  tank.world.fish[0].leaving = true;
  tank.step(Vec2{400.0f, 300.0f});
  ASSERT_TRUE(tank.menu.glance.card);
  EXPECT_EQ(tank.menu.glance.card->phase, glance_closing);
  EXPECT_FLOAT_EQ(tank.menu.glance.card->open_time, 0.6f);
  EXPECT_EQ(tank.menu.glance.card->clock, dt);
  EXPECT_FALSE(tank.world.glance_key);
  // 2 s is more than the pop, at most 0.3 s, and the 0.5 s burst together, so the glance has to be
  // gone by then.
  for (int i = 0; i < 20; ++i) tank.step(Vec2{400.0f, 300.0f});
  EXPECT_FALSE(tank.menu.glance.card);
  EXPECT_EQ(tank.world.fish[0].burst, 0.0f);
}

TEST(Glance, AGlanceWhoseFishIsGoneOrPickedIsDropped) {
  Tank tank = Tank::open_on_trout();
  // No closing phase follows, here or for the picked fish below: a single step removes the glance.
  tank.world.fish.clear();
  tank.step(Vec2{400.0f, 300.0f});
  EXPECT_FALSE(tank.menu.glance.card);
  EXPECT_FALSE(tank.world.glance_key);
  Tank picked = Tank::open_on_trout();
  picked.menu.selected = "trout/fish-0";
  picked.step(Vec2{400.0f, 300.0f});
  EXPECT_FALSE(picked.menu.glance.card);
}

TEST(Glance, ReleaseLetsTheFishDartOffAndAVisitorLeave) {
  World world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = "\x1fwild/trout-1";
  fish.phase = first_leg;
  world.fish.push_back(fish);
  world.look_key = fish.key;
  release_fish(world, fish.key);
  EXPECT_FALSE(world.look_key);
  EXPECT_EQ(world.fish[0].phase, swimming_free);
  EXPECT_EQ(world.fish[0].burst, 1.0f);
  EXPECT_TRUE(world.fish[0].leaving);
  world.look_key = "other";
  // A key that no fish has changes nothing, so a look that rests on another key stays.
  release_fish(world, "nobody");
  EXPECT_EQ(world.look_key, "other");
}

TEST(Glance, LookCurves) {
  GlanceState glance;
  glance.clock = 0.1f;
  GlanceLook look = glance_look(glance, false);
  EXPECT_FLOAT_EQ(look.appear, 0.4f);
  EXPECT_EQ(look.size, 0.0f);
  EXPECT_EQ(look.settle, 0.0f);
  glance.clock = 0.3f;  // u = 0: the squash starts at −0.3
  look = glance_look(glance, false);
  EXPECT_EQ(look.size, 0.0f);
  EXPECT_FLOAT_EQ(look.wobble, -0.3f);
  EXPECT_EQ(look.settle, 1.0f);
  EXPECT_EQ(look.stretch, 1.0f);
  EXPECT_EQ(look.spare, 0.0f);
  // The growth runs for 0.9 s from 0.3 s and ends at 1.2 s, the moment at which glance_pop reaches
  // its maximum.
  glance.clock = 0.3f + 0.9f;
  look = glance_look(glance, false);
  EXPECT_EQ(look.size, 1.0f);
  EXPECT_EQ(look.wobble, 0.0f);
  // The spring overshoots on its way.
  float most = 0.0f;
  for (float c = 0.3f; c < 1.2f; c += 0.01f) {
    glance.clock = c;
    look = glance_look(glance, false);
    most = std::max(most, look.size);
    EXPECT_GE(look.stretch, 1.0f);
  }
  EXPECT_GT(most, 1.0f);
  // Reduce motion: full size at once, fading in over 0.15 s.
  glance.clock = 0.375f;
  look = glance_look(glance, true);
  EXPECT_EQ(look.size, 1.0f);
  EXPECT_FLOAT_EQ(look.settle, 0.5f);
  EXPECT_EQ(look.wobble, 0.0f);
  // Closing: shrinks from its size at the close to 0 over pop(open_time), then done.
  glance.phase = glance_closing;
  // After 2 s open the pop is 0.3 s. Half of it gives size 0.5, and at 0.4 s the shrink has been
  // over for 0.1 s, which is what after holds.
  glance.open_time = 2.0f;
  glance.clock = 0.0f;
  EXPECT_EQ(glance_look(glance, false).size, 1.0f);
  glance.clock = 0.15f;
  EXPECT_FLOAT_EQ(glance_look(glance, false).size, 0.5f);
  EXPECT_FALSE(glance_look(glance, false).done);
  glance.clock = 0.4f;
  look = glance_look(glance, false);
  EXPECT_TRUE(look.done);
  EXPECT_FLOAT_EQ(look.after, 0.1f);
  EXPECT_EQ(look.size, 0.0f);
}

}  // namespace
}  // namespace kelvane

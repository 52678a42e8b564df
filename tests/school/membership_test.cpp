/*
 * Tests how a list of cast entries becomes the fish of a world and how the two are kept in step.
 * apply_cast matches entries to fish by key, adds those that are new and marks those no longer
 * listed as leaving; drop_gone_fish later removes the leaving ones once they are out of sight.
 * Whether a world has been filled before decides how new fish arrive, so several tests set
 * filled_once by hand. Further tests cover the size cap, shared groups, herders, floor walkers,
 * and wild visitors that turn into school fish while keeping their place.
 */
#include "school/membership.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catch/wild_pool.h"
#include "fish_maker.h"
#include "school/walkers.h"
#include "school/world.h"
#include "world_bits.h"

namespace kelvane {
namespace {

using test::cast_entry;

constexpr float w = 800.0f;
constexpr float h = 600.0f;

std::vector<CastFish> numbered(std::size_t n, std::uint64_t species = 5) {
  std::vector<CastFish> cast;
  // With no group named, cast_entry files the fish under "g", which is why the tests expect keys
  // such as "g/fish-0".
  for (std::size_t i = 0; i < n; ++i) cast.push_back(cast_entry("fish-" + std::to_string(i), species));
  return cast;
}

bool scattered(const Fish& f) {
  // For this tank the band runs from 96 to 704 across and from 72 to 528 down.
  return 0.12f * w <= f.pos.x && f.pos.x <= 0.88f * w && 0.12f * h <= f.pos.y && f.pos.y <= 0.88f * h;
}

bool on_an_edge(const Fish& f) {
  // The offset of 24 is compared exactly, since a fish entering from a side has precisely that
  // coordinate; the other coordinate may lie anywhere along the edge.
  const bool side = (f.pos.x == -24.0f || f.pos.x == w + 24.0f) && 0.0f <= f.pos.y && f.pos.y <= h;
  const bool top_or_bottom = (f.pos.y == -24.0f || f.pos.y == h + 24.0f) && 0.0f <= f.pos.x && f.pos.x <= w;
  return side || top_or_bottom;
}

float angle_between(float a, float b) {
  // std::remainder brings the difference into -pi to pi, so angles on either side of the wrap
  // compare as close: 0.1 and 6.2 are about 0.18 apart, not 6.1. This matters because headings run
  // from 0 to 2 pi while atan2 also gives negative angles.
  const float d = std::remainder(a - b, 2.0f * std::numbers::pi_v<float>);
  return std::fabs(d);
}

std::vector<std::string> keys_of(const World& world) {
  std::vector<std::string> keys;
  for (const Fish& f : world.fish) keys.push_back(f.key);
  return keys;
}

TEST(Membership, FirstFillScattersThenNewFishSwimInFromAnEdge) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    World world = new_world(w, h, seed);
    std::vector<CastFish> cast = numbered(20);
    apply_cast(world, cast);
    ASSERT_EQ(world.fish.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
      const Fish& f = world.fish[i];
      EXPECT_TRUE(scattered(f)) << f.pos.x << "," << f.pos.y;
      EXPECT_EQ(f.id, i + 1);
      EXPECT_EQ(f.presence, 0.0f);
      EXPECT_FALSE(f.leaving);
    }
    // Applying an unchanged cast must be a no-op, so the whole state is compared, not just the
    // number of fish.
    const std::string before = test::world_bits(world);
    apply_cast(world, cast);
    EXPECT_EQ(test::world_bits(world), before);

    // An unfixed newcomer swims in from 24 points outside, heading for the middle give or take
    // half a radian; a fixed one fades in where it is.
    World fixed_world = world;
    cast.push_back(cast_entry("fish-20", 5));
    apply_cast(world, cast);
    ASSERT_EQ(world.fish.size(), 21u);
    const Fish& in = world.fish.back();
    EXPECT_TRUE(on_an_edge(in)) << in.pos.x << "," << in.pos.y;
    const float toward_centre = std::atan2(h / 2 - in.pos.y, w / 2 - in.pos.x);
    EXPECT_LE(angle_between(in.heading, toward_centre), 0.5f);
    EXPECT_GE(in.heading, 0.0f);
    EXPECT_LT(in.heading, 2.0f * std::numbers::pi_v<float>);

    cast.back().fixed = true;
    apply_cast(fixed_world, cast);
    EXPECT_TRUE(scattered(fixed_world.fish.back()));
    EXPECT_TRUE(fixed_world.fish.back().staying);
  }
}

TEST(Membership, LeavingAndReturning) {
  World world = new_world(w, h, 3);
  const std::vector<CastFish> cast = numbered(3);
  apply_cast(world, cast);
  const std::vector<CastFish> two(cast.begin(), cast.begin() + 2);
  // Dropping an entry only marks its fish as leaving. The fish stays in the list, and keeps its
  // index, until drop_gone_fish finds it gone.
  apply_cast(world, two);
  ASSERT_EQ(world.fish.size(), 3u);
  EXPECT_TRUE(world.fish[2].leaving);
  EXPECT_FALSE(world.fish[0].leaving);

  // Still fading in the tank: kept, and its key coming back makes it a member again.
  world.fish[2].presence = 0.4f;
  drop_gone_fish(world.fish, 120.0f, w, h);
  ASSERT_EQ(world.fish.size(), 3u);
  apply_cast(world, cast);
  EXPECT_EQ(world.fish.size(), 3u);
  EXPECT_FALSE(world.fish[2].leaving);

  // Gone: faded out, or 120 points outside.
  const std::pair<Vec2, float> gone_cases[] = {
      {{400.0f, 300.0f}, 0.0f}, {{-120.0f, 300.0f}, 1.0f}, {{400.0f, h + 120.0f}, 1.0f}};
  for (const auto& [pos, presence] : gone_cases) {
    // Each case works on its own copy. The copy's third fish is a member again by now, so it has
    // to be marked as leaving once more before its position and presence are set.
    World leaving = world;
    apply_cast(leaving, two);
    leaving.fish[2].pos = pos;
    leaving.fish[2].presence = presence;
    drop_gone_fish(leaving.fish, 120.0f, w, h);
    EXPECT_EQ(keys_of(leaving), (std::vector<std::string>{"g/fish-0", "g/fish-1"}));
  }
  World near = world;
  apply_cast(near, two);
  // One point short of the 120 limit and fully visible, so neither reason to drop it applies.
  near.fish[2].pos = {-119.0f, 300.0f};
  near.fish[2].presence = 1.0f;
  drop_gone_fish(near.fish, 120.0f, w, h);
  EXPECT_EQ(near.fish.size(), 3u);

  // A fish on its release swim does not leave until the swim is over.
  world.fish[1].phase = second_leg;
  apply_cast(world, std::vector<CastFish>{cast[0]});
  EXPECT_FALSE(world.fish[1].leaving);
  EXPECT_TRUE(world.fish[2].leaving);
}

TEST(Membership, CapKeepsZaziravAndVisitors) {
  World world = new_world(w, h, 5);
  world.most_fish = 10;
  std::vector<CastFish> cast = numbered(15);
  CastFish zazirav = cast_entry("Zazirav", zazirav_species, true, "mascot");
  // Zazirav stands in the middle of the list, so if it took up one of the ten places, fish-9 would
  // be missing from the result.
  cast.insert(cast.begin() + 7, zazirav);
  cast.push_back(cast_entry("koi-1", 30, true, "\x1fwild"));
  cast.push_back(cast_entry("koi-2", 30, true, "\x1fwild"));
  cap_school_size(world, cast);
  std::vector<std::string> want;
  for (int i = 0; i < 7; ++i) want.push_back("g/fish-" + std::to_string(i));
  want.push_back("mascot/Zazirav");
  for (int i = 7; i < 10; ++i) want.push_back("g/fish-" + std::to_string(i));
  want.push_back("\x1fwild/koi-1");
  want.push_back("\x1fwild/koi-2");
  EXPECT_EQ(keys_of(world), want);

  // At the cap nothing is cut.
  World at_cap = new_world(w, h, 5);
  at_cap.most_fish = 15;
  cap_school_size(at_cap, cast);
  // The 15 plain fish fit the cap exactly, and Zazirav and the two visitors come on top: 15 + 3 =
  // 18.
  EXPECT_EQ(at_cap.fish.size(), 18u);
}

TEST(Membership, ShowExtrasStayWhileTheShowRuns) {
  World world = new_world(w, h, 5);
  // The literal is split because a hex escape takes in every hex digit that follows it, and the f
  // of "figure" would be read as part of the number.
  world.show_extras.push_back(cast_entry("3", 5, false, "\x1d" "figure"));
  apply_cast(world, world.show_extras);
  // The new cast does not list the extra. Only its entry in show_extras keeps it from being marked
  // as leaving.
  cap_school_size(world, numbered(2));
  EXPECT_FALSE(find_fish(world, "\x1d" "figure/3")->leaving);
  EXPECT_EQ(world.fish.size(), 3u);
}

TEST(Membership, GroupsAreSharedByName) {
  World world = new_world(w, h, 9);
  const std::vector<CastFish> cast{cast_entry("a", 5, false, "reef"), cast_entry("b", 6, false, "deep"),
                                   cast_entry("c", 7, false, "reef")};
  apply_cast(world, cast);
  // Groups are listed in order of first appearance, group_moves runs parallel to them, and a fish
  // stores its group as an index into both.
  EXPECT_EQ(world.groups, (std::vector<std::string>{"reef", "deep"}));
  ASSERT_EQ(world.group_moves.size(), 2u);
  EXPECT_EQ(world.fish[0].group, 0u);
  EXPECT_EQ(world.fish[1].group, 1u);
  EXPECT_EQ(world.fish[2].group, 0u);
  for (const GroupMove& move : world.group_moves) {
    EXPECT_FALSE(move.on);
    EXPECT_GE(move.next, 4.0);
    EXPECT_LT(move.next, 20.0);
  }
}

TEST(Membership, HerderIsSmallerAndLast) {
  std::vector<CastFish> cast = numbered(4);
  World plain = new_world(w, h, 11);
  apply_cast(plain, cast);
  cast[1].herder = true;
  // The same seed and the same list give fish-1 the same size in both worlds before the herder's
  // factor, so the 0.97 can be checked as a plain ratio. The herder stands second in the cast but
  // ends up last in the world.
  World herded = new_world(w, h, 11);
  apply_cast(herded, cast);
  EXPECT_EQ(keys_of(herded), (std::vector<std::string>{"g/fish-0", "g/fish-2", "g/fish-3", "g/fish-1"}));
  EXPECT_FLOAT_EQ(herded.fish.back().size, plain.fish[1].size * 0.97f);
  EXPECT_TRUE(herded.fish.back().herder);
}

TEST(Membership, WalkerAtTheFirstFillIsScattered) {
  World world = new_world(w, h, 2);
  apply_cast(world, std::vector<CastFish>{cast_entry("lobster", floor_walker_species)});
  EXPECT_TRUE(scattered(world.fish[0]));
  EXPECT_TRUE(world.fish[0].motion.still);
}

TEST(Membership, LaterWalkerComesInOnTheFloor) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    World world = new_world(w, h, seed);
    // Marking the world as filled skips the scatter of the first fill, which would otherwise place
    // the walker inside the tank.
    world.filled_once = true;
    World blocked = world;
    const std::vector<CastFish> cast{cast_entry("lobster", floor_walker_species)};
    apply_cast(world, cast);
    const Fish& f = world.fish[0];
    const FloorLine line = walker_floor(world, f);
    // The walker starts its own length plus 8 points beyond a side wall and faces inwards: heading
    // 0 from the left, pi from the right.
    const float m = line.length + 8.0f;
    EXPECT_EQ(f.pos.y, line.y);
    EXPECT_TRUE(f.pos.x == -m || f.pos.x == w + m) << f.pos.x;
    EXPECT_EQ(f.heading, f.pos.x < 0.0f ? 0.0f : std::numbers::pi_v<float>);
    // No room on the floor: it keeps its edge place.
    blocked.floor_spans.push_back({-1000.0f, 2000.0f});
    apply_cast(blocked, cast);
    EXPECT_TRUE(on_an_edge(blocked.fish[0]));
  }
}

TEST(Membership, NoMoreThan800Fish) {
  World world = new_world(w, h, 2);
  // The 800 limit holds in apply_cast itself, without cap_school_size being called.
  apply_cast(world, numbered(805));
  EXPECT_EQ(world.fish.size(), 800u);
}

TEST(Membership, CaughtVisitorJoinsTheSchool) {
  const std::uint64_t lion = *find_species("lionfish");
  World world = new_world(w, h, 4);
  world.filled_once = true;
  const std::string visitor = "\x1fwild/lionfish-1";
  test::add_fish(world, visitor, lion, {100.0f, 100.0f});
  world.joining_key = visitor;
  world.joining_species = lion;
  world.guide_target = GuideTarget{visitor, {}};
  CastFish herder = cast_entry("@herder", lion, false, "deep");
  // The herder entry has the visitor's species and comes first, so a plain first match by species
  // would pick it.
  herder.herder = true;
  const std::vector<CastFish> cast{herder, cast_entry("fish-0", lion, false, "deep")};
  apply_cast(world, cast);
  // The later plain entry is preferred over the herder; the herder is a new fish.
  EXPECT_EQ(keys_of(world), (std::vector<std::string>{"deep/fish-0", "deep/@herder"}));
  // The visitor's fish is kept and renamed: its position survives, while group and jitter follow
  // the new key, the guide target is moved to that key and the pending join is cleared.
  const Fish& joined = world.fish[0];
  EXPECT_EQ(joined.pos, (Vec2{100.0f, 100.0f}));
  EXPECT_EQ(world.groups[joined.group], "deep");
  EXPECT_FALSE(joined.leaving);
  EXPECT_EQ(joined.jitter, key_jitter("deep/fish-0"));
  EXPECT_FALSE(world.joining_key);
  EXPECT_EQ(world.guide_target->key, "deep/fish-0");
  ASSERT_TRUE(world.newcomer);
  EXPECT_EQ(world.newcomer->key, "deep/fish-0");
  EXPECT_GT(world.newcomer->scale, 0.0f);
}

TEST(Membership, LandedVisitorTakesAFixedEntryOfItsSpecies) {
  const std::uint64_t lion = *find_species("lionfish");
  World world = new_world(w, h, 4);
  world.filled_once = true;
  Fish& landed = test::add_fish(world, "\x1fwild/lionfish-2", lion, {200.0f, 200.0f});
  landed.phase = first_leg;
  // The reference is last used here, before apply_cast changes the fish list; afterwards the fish
  // is looked up again by index.
  world.guide_target = GuideTarget{landed.key, {}};
  // Entry a has the right species and comes first, but the landed visitor must take the fixed
  // entry b, and a becomes a new fish.
  const std::vector<CastFish> cast{cast_entry("a", lion), cast_entry("b", lion, true, "lionfish")};
  apply_cast(world, cast);
  EXPECT_EQ(keys_of(world), (std::vector<std::string>{"lionfish/b", "g/a"}));
  const Fish& fish = world.fish[0];
  EXPECT_TRUE(fish.staying);
  EXPECT_EQ(fish.phase, first_leg);
  // Its circle grows to fit the fish; with no style flags the guide keeps the old key.
  EXPECT_GT(fish.path.outer_radius, 4.0f);
  EXPECT_GT(fish.path.circle_radius, 0.0f);
  EXPECT_EQ(world.guide_target->key, "\x1fwild/lionfish-2");
  EXPECT_FALSE(world.newcomer);
}

TEST(Membership, RareVisitors) {
  World world = new_world(w, h, 1);
  const auto visitor = [](std::string name, Variant variant, std::optional<Rarity> rarity, bool marked) {
    SchoolVisitor v;
    v.fish = cast_entry(std::move(name), 30, true, "\x1fwild");
    v.fish.variant = variant;
    v.rarity = rarity;
    v.marked = marked;
    v.fight.grace = 12.0f;
    return v;
  };
  const std::vector<SchoolVisitor> visitors{visitor("a", Variant::Normal, Rarity::Epic, true),
                                            visitor("b", Variant::Normal, Rarity::Legendary, false),
                                            visitor("c", Variant::Albino, std::nullopt, true)};
  // Epic is not rare enough to set off a reaction, so the first visitor is passed over. The second
  // is Legendary and wins over the third, an albino, because it comes earlier.
  const auto reaction = set_school_visitors(world, visitors);
  ASSERT_TRUE(reaction);
  EXPECT_EQ(reaction->key, "\x1fwild/b");
  EXPECT_EQ(reaction->rarity, Rarity::Legendary);
  EXPECT_EQ(world.murmur_visitor, "\x1fwild/b");
  EXPECT_EQ(world.marked_keys, (std::vector<std::string>{"\x1fwild/a", "\x1fwild/c"}));
  ASSERT_EQ(world.visitor_reach.size(), 3u);
  EXPECT_EQ(world.visitor_reach[2].key, "\x1fwild/c");
  EXPECT_EQ(world.visitor_reach[2].fight.grace, 12.0f);

  // The same rare visitor again starts nothing new; a new first one does.
  EXPECT_FALSE(set_school_visitors(world, visitors));
  // Reversed, the list starts with the albino, which counts as rare through its variant although
  // it has no rarity.
  const std::vector<SchoolVisitor> albino_first(visitors.rbegin(), visitors.rend());
  EXPECT_EQ(set_school_visitors(world, albino_first)->key, "\x1fwild/c");
  // With only the Epic visitor left nothing reacts, and the remembered visitor is cleared along
  // with the old reach and mark entries.
  EXPECT_FALSE(set_school_visitors(world, std::vector<SchoolVisitor>{visitors[0]}));
  EXPECT_FALSE(world.murmur_visitor);
  EXPECT_TRUE(world.visitor_reach.size() == 1 && world.marked_keys.size() == 1);
}

TEST(Membership, KeepCappedEntries) {
  std::vector<CastFish> cast = numbered(3);
  cast.insert(cast.begin(), cast_entry("Zazirav", zazirav_species, true, "mascot"));
  // The limit of 1 counts plain fish only: Zazirav is kept in addition, and of the three others
  // just the first remains.
  const auto kept = keep_capped_entries(cast, 1);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].key, "mascot/Zazirav");
  EXPECT_EQ(kept[1].key, "g/fish-0");
}

}  // namespace
}  // namespace kelvane

/*
 * Tests how the pointer picks out a fish, how focus on it builds and fades, and which fish count
 * as focus targets. Each update advances the world's tracker: it follows the fish on show, chooses
 * one near the pointer, adds to its hold time and then raises its level, which slows that fish
 * through focus_time_scale. The tracker carries state between calls, so the order and length of
 * the updates matter in nearly every test. The later tests combine that state with an optional key
 * from the chase to decide which visitors are targets.
 */
#include "school/focus.h"

#include <gtest/gtest.h>

#include <limits>

#include "fish_maker.h"
#include "school/world.h"

namespace kelvane {
namespace {

using test::add_fish;

constexpr std::uint64_t koi = 34;  // a normal body: reach 15 points at scale 1

void update(World& w, float dt, std::optional<Vec2> pointer) {
  update_focus_tracker(w.tracker, dt, pointer, w.fish, w);
}

TEST(Focus, FollowingAFishFocusesIt) {
  World w = new_world(800.0f, 600.0f, 1);
  const std::uint32_t id = add_fish(w, "koi/a", koi, {100.0f, 100.0f}).id;
  add_fish(w, "koi/b", koi, {400.0f, 100.0f});
  // Held for the window (0.25 s), then 1.2 s to full focus.
  for (int i = 0; i < 2; ++i) update(w, 0.125f, Vec2{100.0f, 100.0f});
  ASSERT_NE(focus_entry(w.tracker, id), nullptr);
  EXPECT_EQ(focus_entry(w.tracker, id)->hold, 0.25f);
  // The level starts to rise in the very update that completes the 0.25 s hold, so one step of
  // 0.125 s has counted by now. Steps of 0.125 are exact in binary, which is why hold and level
  // can be compared with EXPECT_EQ.
  EXPECT_EQ(focus_entry(w.tracker, id)->level, 0.125f / 1.2f);
  EXPECT_TRUE(w.tracker.has_focus);
  EXPECT_EQ(w.tracker.focus_id, id);
  // Nine more steps make 10 * 0.125 = 1.25 s of rise, just over the 1.2 s needed, so the level
  // must stop at exactly 1.
  for (int i = 0; i < 9; ++i) update(w, 0.125f, Vec2{100.0f, 100.0f});
  EXPECT_EQ(focus_entry(w.tracker, id)->level, 1.0f);
  EXPECT_FLOAT_EQ(focus_time_scale(w.tracker, id), w.tracker.floor);
  EXPECT_EQ(focus_time_scale(w.tracker, w.fish[1].id), 1.0f);

  // Without a pointer nothing is chosen and the focus falls away in 0.7 s.
  update(w, 0.35f, std::nullopt);
  EXPECT_FALSE(w.tracker.has_focus);
  EXPECT_EQ(w.tracker.pointer_velocity, Vec2{});
  EXPECT_EQ(focus_entry(w.tracker, id)->hold, 0.0f);
  EXPECT_FLOAT_EQ(focus_entry(w.tracker, id)->level, 0.5f);
  update(w, 0.35f, std::nullopt);
  EXPECT_FALSE(w.tracker.active);
  EXPECT_EQ(focus_entry(w.tracker, id), nullptr);
}

// The held fish is the one the tracker focuses, from its first held moment until the pointer
// lets it go.
TEST(Focus, TheHeldFishIsTheFocusedOne) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "koi/a", koi, {100.0f, 100.0f});
  add_fish(w, "koi/b", koi, {400.0f, 100.0f});
  EXPECT_FALSE(held_fish_key(w));
  // One step of 0.1 s is shorter than the 0.25 s hold window, so the fish counts as held before
  // its focus level has begun to rise.
  update(w, 0.1f, Vec2{400.0f, 100.0f});
  EXPECT_EQ(held_fish_key(w), "koi/b");
  update(w, 0.1f, std::nullopt);
  EXPECT_FALSE(held_fish_key(w));
  update(w, 0.1f, Vec2{100.0f, 100.0f});
  EXPECT_EQ(held_fish_key(w), "koi/a");
  update(w, 0.1f, std::nullopt);
  update(w, 0.1f, Vec2{250.0f, 400.0f});  // over no fish
  EXPECT_FALSE(held_fish_key(w));
}

TEST(Focus, AnUpdateThatIsNotForwardChangesNothing) {
  World w = new_world(800.0f, 600.0f, 1);
  const std::uint32_t id = add_fish(w, "koi/a", koi, {100.0f, 100.0f}).id;
  for (int i = 0; i < 4; ++i) update(w, 0.1f, Vec2{100.0f, 100.0f});
  // This is a copy, because the entry itself would show any change made by the updates below and
  // the comparison would prove nothing.
  const FocusEntry before = *focus_entry(w.tracker, id);
  // NaN is listed because it fails every ordered comparison: a guard written as dt <= 0 would let
  // it through and spoil the tracker's times.
  for (float dt : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
    // Both the fish and the pointer are moved, so an update that was wrongly carried out would
    // show in the position, the level or the pointer.
    w.fish[0].pos = {140.0f, 100.0f};
    update(w, dt, Vec2{300.0f, 300.0f});
    ASSERT_NE(focus_entry(w.tracker, id), nullptr);
    EXPECT_EQ(focus_entry(w.tracker, id)->pos, before.pos) << dt;
    EXPECT_EQ(focus_entry(w.tracker, id)->level, before.level) << dt;
    EXPECT_EQ(w.tracker.pointer, (Vec2{100.0f, 100.0f})) << dt;
    EXPECT_TRUE(w.tracker.has_focus);
  }
}

TEST(Focus, NoEntryWhileNothingIsHeld) {
  World w = new_world(800.0f, 600.0f, 1);
  const std::uint32_t id = add_fish(w, "koi/a", koi, {100.0f, 100.0f}).id;
  update(w, 0.1f, Vec2{500.0f, 500.0f});
  EXPECT_EQ(w.tracker.entries.size(), 1u);  // tracked, but with no hold and no level
  EXPECT_EQ(focus_entry(w.tracker, id), nullptr);
  EXPECT_EQ(focus_time_scale(w.tracker, id), 1.0f);
}

TEST(Focus, TimeScaleAtHalfFocus) {
  World w = new_world(800.0f, 600.0f, 1);
  const std::uint32_t id = add_fish(w, "koi/a", koi, {100.0f, 100.0f}).id;
  // The update creates the entry; level and active are then written by hand, which reaches half
  // focus without running through the hold and rise times. The result is 1 - 0.65 * 0.5 = 0.675.
  update(w, 0.1f, std::nullopt);
  w.tracker.entries[0].level = 0.5f;
  w.tracker.active = true;
  EXPECT_FLOAT_EQ(focus_time_scale(w.tracker, id), 1.0f - (1.0f - 0.35f) * 0.5f);
}

TEST(Focus, FishOffShowAreNotTracked) {
  World w = new_world(800.0f, 600.0f, 1);
  // Both fish lie exactly under the pointer, so only their low presence or their leaving flag can
  // keep them out.
  add_fish(w, "koi/a", koi, {100.0f, 100.0f}).presence = 0.3f;
  add_fish(w, "koi/b", koi, {100.0f, 100.0f}).leaving = true;
  update(w, 0.1f, Vec2{100.0f, 100.0f});
  EXPECT_TRUE(w.tracker.entries.empty());
  EXPECT_FALSE(w.tracker.has_focus);
}

// At exactly reach + radius and exactly the speed slack a fish is still taken.
TEST(Focus, EdgeOfReachAndSpeed) {
  // The body's reach of 15 leaves 16 for the pointer's radius, 31 in all. A gap of 31 is still
  // inside and 31.01 is just outside.
  for (const float gap : {31.0f, 31.01f}) {
    World w = new_world(800.0f, 600.0f, 1);
    add_fish(w, "koi/a", koi, {103.75f + gap, 50.0f});
    update(w, 0.125f, std::nullopt);  // tracked, standing still
    // Pointer and velocity are set by hand to match the next step: 3.75 points in 0.125 s is 30
    // points per second. Any smoothing of the velocity then has nothing to change, and the fish,
    // which stands still, sees a relative speed of exactly 30.
    w.tracker.pointer = Vec2{100.0f, 50.0f};
    w.tracker.pointer_velocity = {30.0f, 0.0f};
    update(w, 0.125f, Vec2{103.75f, 50.0f});  // keeps moving at 30 points per second
    EXPECT_EQ(w.tracker.pointer_velocity, (Vec2{30.0f, 0.0f}));
    EXPECT_EQ(w.tracker.has_focus, gap == 31.0f) << gap;
  }
}

TEST(Focus, EqualScoresGoToTheFishTrackedFirst) {
  // Both fish are 10 points from the pointer. Swapping the sides shows that the order in the list
  // decides the tie, not the position.
  for (const bool left_first : {true, false}) {
    World w = new_world(800.0f, 600.0f, 1);
    const Vec2 left{90.0f, 100.0f}, right{110.0f, 100.0f};
    const std::uint32_t first = add_fish(w, "koi/a", koi, left_first ? left : right).id;
    add_fish(w, "koi/b", koi, left_first ? right : left);
    update(w, 0.1f, Vec2{100.0f, 100.0f});
    EXPECT_EQ(w.tracker.focus_id, first);
  }
}

// A pointer that has rested for 0.5 s keeps what it holds but takes up no new fish.
TEST(Focus, ARestingPointerTakesNoNewFish) {
  for (const bool rested : {true, false}) {
    World w = new_world(800.0f, 600.0f, 1);
    // This fish is far out of reach, so nothing is held while the pointer rests; a held fish would
    // be kept and hide the rule under test.
    add_fish(w, "koi/far", koi, {600.0f, 500.0f});
    // The moving pointer advances one point per 0.1 s step, enough to keep its rest time from
    // reaching the limit.
    for (int i = 0; i < 7; ++i) update(w, 0.1f, Vec2{rested ? 100.0f : 100.0f + i, 100.0f});
    EXPECT_EQ(w.tracker.rest_time >= w.tracker.rest_limit, rested);
    const Vec2 under = w.tracker.pointer.value();
    const std::uint32_t id = add_fish(w, "koi/new", koi, under).id;
    update(w, 0.1f, under);
    EXPECT_EQ(w.tracker.has_focus && w.tracker.focus_id == id, !rested) << rested;
  }

  // The fish it already holds stays held.
  World w = new_world(800.0f, 600.0f, 1);
  const std::uint32_t id = add_fish(w, "koi/a", koi, {100.0f, 100.0f}).id;
  for (int i = 0; i < 20; ++i) update(w, 0.1f, Vec2{100.0f, 100.0f});
  EXPECT_GT(w.tracker.rest_time, w.tracker.rest_limit);
  EXPECT_TRUE(w.tracker.has_focus);
  EXPECT_EQ(w.tracker.focus_id, id);
}

TEST(Focus, DroppingAFishKeepsTheOthersInOrder) {
  World w = new_world(800.0f, 600.0f, 1);
  for (int i = 0; i < 5; ++i) add_fish(w, "koi/" + std::to_string(i), koi, {100.0f * i, 100.0f});
  update(w, 0.1f, Vec2{300.0f, 100.0f});  // the fourth fish gets a hold
  // Erasing the second fish shifts the held one from index 3 to index 2, so entries matched by
  // position instead of by id would hand the hold to the wrong fish.
  w.fish.erase(w.fish.begin() + 1);
  update(w, 0.1f, Vec2{300.0f, 100.0f});
  ASSERT_EQ(w.tracker.entries.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(w.tracker.entries[i].id, w.fish[i].id);
    // Only one fish is near the pointer, yet all four have an entry here: while the tracker is
    // active, focus_entry also returns fish without a hold.
    ASSERT_NE(focus_entry(w.tracker, w.fish[i].id), nullptr);
    EXPECT_EQ(focus_entry(w.tracker, w.fish[i].id)->pos, w.fish[i].pos);
  }
  EXPECT_EQ(focus_entry(w.tracker, 2), nullptr);
  EXPECT_EQ(w.tracker.focus_id, w.fish[2].id);
}

TEST(Focus, FocusTargets) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "\x1fwild/koi", koi, {100.0f, 100.0f});
  const Fish school = add_fish(w, "koi/a", koi, {300.0f, 100.0f});
  // Copied before the updates, so it shows the visitor as it was before any focus; the copy named
  // focused is taken after them.
  const Fish quiet = w.fish[0];
  for (int i = 0; i < 4; ++i) update(w, 0.1f, Vec2{100.0f, 100.0f});
  const Fish focused = w.fish[0];
  // Each copy differs from the focused fish in one field, so a refusal can only come from that
  // field.
  Fish leaving = focused, on_leg = focused;
  leaving.leaving = true;
  on_leg.phase = first_leg;

  const FocusTargetContext none{w.tracker, std::nullopt};
  const FocusTargetContext named{w.tracker, std::string_view("\x1fwild/koi")};
  EXPECT_TRUE(is_focus_target(none, focused));
  EXPECT_FALSE(is_focus_target(none, leaving));
  EXPECT_FALSE(is_focus_target(none, on_leg));
  EXPECT_FALSE(is_focus_target(none, school));  // not a visitor

  World calm = new_world(800.0f, 600.0f, 1);
  const FocusTargetContext calm_none{calm.tracker, std::nullopt};
  // A named key is enough on its own: this tracker has never been updated and focuses nothing.
  const FocusTargetContext calm_named{calm.tracker, std::string_view("\x1fwild/koi")};
  EXPECT_FALSE(is_focus_target(calm_none, quiet));
  EXPECT_TRUE(is_focus_target(calm_named, quiet));
  EXPECT_TRUE(is_focus_target(named, focused));
}

// Over the world's list: the focused visitor, the chase's fish by its key, never a school fish.
TEST(Focus, CollectedFocusTargets) {
  World w = new_world(800.0f, 600.0f, 1);
  add_fish(w, "\x1fwild/koi", koi, {100.0f, 100.0f});
  add_fish(w, "koi/a", koi, {110.0f, 100.0f});
  // The carp is far from the pointer and can enter the list only through the key passed in.
  add_fish(w, "\x1fwild/carp", koi, {600.0f, 400.0f});
  EXPECT_TRUE(collect_focus_targets(w.fish, w, std::nullopt).empty());
  for (int i = 0; i < 4; ++i) update(w, 0.1f, Vec2{100.0f, 100.0f});
  EXPECT_EQ(collect_focus_targets(w.fish, w, std::nullopt), std::vector<std::string>{"\x1fwild/koi"});
  EXPECT_EQ(collect_focus_targets(w.fish, w, std::string_view("\x1fwild/carp")),
            (std::vector<std::string>{"\x1fwild/koi", "\x1fwild/carp"}));
}

// The chase's fish counts once frost is on it or the fight has moved past its plain chase.
TEST(Focus, ChaseFocusKey) {
  struct Case {
    PhaseCode code;
    float frost;
    bool taken;
  };
  const Case cases[] = {
      {PhaseCode::Chase, 0.0f, false}, {PhaseCode::Chase, 0.2f, true}, {PhaseCode::Dart, 0.0f, true},
      {PhaseCode::Brace, 0.0f, true},  {PhaseCode::FinalRun, 0.0f, true},
  };
  World w = new_world(800.0f, 600.0f, 1);
  EXPECT_EQ(chase_focus_key(w), std::nullopt);
  add_fish(w, "\x1fwild/carp", koi, {600.0f, 400.0f});
  for (const Case& c : cases) {
    Catch chase;
    chase.key = "\x1fwild/carp";
    chase.phase.code = c.code;
    chase.frost = c.frost;
    w.catch_ = chase;
    // The key is a view that owns no characters, so it is used up within this pass, before the
    // next one replaces the catch.
    const std::optional<std::string_view> key = chase_focus_key(w);
    EXPECT_EQ(key.has_value(), c.taken) << static_cast<int>(c.code) << " " << c.frost;
    if (!key) continue;
    EXPECT_EQ(collect_focus_targets(w.fish, w, key), std::vector<std::string>{"\x1fwild/carp"});
  }
}

}  // namespace
}  // namespace kelvane

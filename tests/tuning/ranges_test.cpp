/*
 * Checks `clamp_tune()`, which takes a `Tune` and returns one with its numbers held inside their
 * ranges. Nearly all tests follow one path: copy the shipped tuning, change a few numbers, clamp
 * the copy and compare the result. A table of cases covers the rules where one number depends on
 * another, and lists of lowest and highest values cover the plain ranges. Two further tests walk
 * the bounds table itself, so that it stays complete and is obeyed. Numbers a test leaves alone
 * keep their shipped values, so several expected results depend on the shipped tuning.
 */
#include "tuning/ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "tuning/members.h"
#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

// Being declared in this namespace, the name is found before the C library function `nan`.
// Not-a-number is unequal even to itself, so the tests compare the value that replaces it.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

TEST(ClampTune, LeavesTheShippedTuningAlone) {
  // The other tests rest on this one: if the shipped tuning already lay outside a range, a
  // difference after clamping could not be put down to the number a case changed.
  EXPECT_TRUE(compare_tunes(clamp_tune(shipped_tune()), shipped_tune()));
}

// One row of the range table: a change to the shipped tuning and what must come out.
struct RangeCase {
  std::string name;
  std::function<void(Tune&)> change;
  // Sees only the clamped result, so a check such as `last` equal to `first` compares two held
  // values, not the ones that were put in.
  std::function<void(const Tune&)> check;
};

std::vector<RangeCase> range_cases() {
  return {
      {"zone low", [](Tune& t) { t.zone = 2; }, [](const Tune& t) { EXPECT_EQ(t.zone, 4.0f); }},
      {"zone high", [](Tune& t) { t.zone = 500; }, [](const Tune& t) { EXPECT_EQ(t.zone, 80.0f); }},
      {"zone at top", [](Tune& t) { t.zone = 80; }, [](const Tune& t) { EXPECT_EQ(t.zone, 80.0f); }},
      {"ring_size follows zone", [](Tune& t) { t.zone = 100; t.ring_size = 50; },
       [](const Tune& t) {
         // The zone is held first, from 100 down to 80, and the held value then becomes the lowest
         // `ring_size` allowed. So 50 rises to 80, not to the 100 that was asked for.
         EXPECT_EQ(t.zone, 80.0f);
         EXPECT_EQ(t.ring_size, 80.0f);
       }},
      {"shed lifts first", [](Tune& t) { t.easy.shed = 0.5f; t.easy.first = 0.1f; },
       [](const Tune& t) {
         // `shed` drops from 0.5 to 0.3 before `first` is worked out from it. `first` must stay
         // 0.02 above the held `shed`, so 0.1 rises to about 0.32; the raw `shed` would have given
         // 0.52.
         EXPECT_EQ(t.easy.shed, 0.3f);
         // The sum is written out because the comparison is exact, and a literal 0.32f may differ
         // from it in the last bit.
         EXPECT_EQ(t.easy.first, 0.3f + 0.02f);
       }},
      {"last under first", [](Tune& t) { t.medium.last = 0.1f; },
       [](const Tune& t) { EXPECT_EQ(t.medium.last, t.medium.first); }},
      {"first and last at one", [](Tune& t) { t.hard.first = 1; t.hard.last = 1; },
       [](const Tune& t) {
         // The two have different tops, 0.95 and 0.97, so there is still a gap between them when
         // both are pushed to the limit.
         EXPECT_EQ(t.hard.first, 0.95f);
         EXPECT_EQ(t.hard.last, 0.97f);
       }},
      {"tug_for under tug_every", [](Tune& t) { t.epic.tug_every = 0.1f; t.epic.tug_for = 0.4f; },
       [](const Tune& t) {
         // `tug_every` rises from 0.1 to 0.2, and that held value is the most `tug_for` may be, so
         // 0.4 comes down to 0.2.
         EXPECT_EQ(t.epic.tug_every, 0.2f);
         EXPECT_EQ(t.epic.tug_for, 0.2f);
       }},
      {"extra_every negative", [](Tune& t) { t.easy.extra_every = -3; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 0.0f); }},
      {"extra_every zero", [](Tune& t) { t.easy.extra_every = 0; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 0.0f); }},
      {"extra_every small", [](Tune& t) { t.easy.extra_every = 0.5f; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 1.0f); }},
      {"extra_every big", [](Tune& t) { t.easy.extra_every = 500; },
       [](const Tune& t) { EXPECT_EQ(t.easy.extra_every, 120.0f); }},
      {"run_for", [](Tune& t) { t.beginner.run_for = -1; t.easy.run_for = 0.5f; t.medium.run_for = 9; },
       [](const Tune& t) {
         // Zero or less means off and gives exactly 0. A positive value is held inside 1 to 4, so
         // 0.5 rises to 1 instead of switching off. `extra_every` above works the same way with 1
         // to 120.
         EXPECT_EQ(t.beginner.run_for, 0.0f);
         EXPECT_EQ(t.easy.run_for, 1.0f);
         EXPECT_EQ(t.medium.run_for, 4.0f);
       }},
      {"run_at under last", [](Tune& t) { t.fierce.run_at = 0.95f; t.epic.run_at = 0.05f; },
       [](const Tune& t) {
         // The top of this range is the fight's own `last` less 0.1, and the shipped `last` for
         // fierce is 0.9. At the other end, 0.05 rises to the fixed bottom of 0.1.
         EXPECT_EQ(t.fierce.run_at, 0.9f - 0.1f);
         EXPECT_EQ(t.epic.run_at, 0.1f);
       }},
      {"run_at with a low last",
       [](Tune& t) {
         // `shed` and `first` are lowered too, because `last` may not lie under `first` and would
         // otherwise be lifted back up.
         t.beginner.shed = 0; t.beginner.first = 0.1f; t.beginner.last = 0.15f; t.beginner.run_at = 0.5f;
         t.easy.shed = 0; t.easy.first = 0.1f; t.easy.last = 0.2f; t.easy.run_at = 0.5f;
       },
       [](const Tune& t) {
         // With `last` at 0.15 the top would be 0.05, under the bottom of 0.1, so no value fits
         // and the key goes to 0. With `last` at 0.2 the range shrinks to the single point 0.1,
         // which still counts.
         EXPECT_EQ(t.beginner.run_at, 0.0f);
         EXPECT_EQ(t.easy.run_at, 0.1f);
       }},
      {"counts", [](Tune& t) {
         t.hard.darts = 40; t.effects.bubbles = 0; t.effects.shards = 30; t.effects.rattles = 9; t.profiles = 5;
         t.profiles_calm_trial = 2;
       },
       [](const Tune& t) {
         // Twelve also limits `darts` and `phase2_darts` taken together, as two cases further down
         // show for fierce: with 10 darts only 2 of the 5 asked for remain, and with 12 darts none
         // do.
         EXPECT_EQ(t.hard.darts, 12u);
         EXPECT_EQ(t.effects.bubbles, 4u);
         EXPECT_EQ(t.effects.shards, 24u);
         EXPECT_EQ(t.effects.rattles, 6u);
         EXPECT_EQ(t.profiles, 1u);
         EXPECT_EQ(t.profiles_calm_trial, 1u);
       }},
      {"bubbles high", [](Tune& t) { t.effects.bubbles = 100; },
       [](const Tune& t) { EXPECT_EQ(t.effects.bubbles, 32u); }},
      {"phases only in fierce", [](Tune& t) { t.fierce.phases = 3; t.easy.phases = 3; t.easy.phase_at = 7; },
       [](const Tune& t) {
         // `phases` is held to at most 1 in fierce alone. In the other fights the phase numbers
         // pass through as long as they are finite, even a `phase_at` of 7, which is far over the
         // top of 0.9 used for fierce.
         EXPECT_EQ(t.fierce.phases, 1u);
         EXPECT_EQ(t.easy.phases, 3u);
         EXPECT_EQ(t.easy.phase_at, 7.0f);
       }},
      {"phase2_darts with twelve darts", [](Tune& t) { t.fierce.darts = 12; t.fierce.phase2_darts = 5; },
       [](const Tune& t) { EXPECT_EQ(t.fierce.phase2_darts, 0u); }},
      {"phase2_darts with ten darts", [](Tune& t) { t.fierce.darts = 10; t.fierce.phase2_darts = 5; },
       [](const Tune& t) { EXPECT_EQ(t.fierce.phase2_darts, 2u); }},
      {"hold_for after the card",
       [](Tune& t) { t.landing.form_for = 1.5f; t.landing.pop_delay = 2; t.landing.pop_for = 1; t.landing.hold_for = 3; },
       [](const Tune& t) { EXPECT_EQ(t.landing.hold_for, 4.5f); }},
      {"rearm above the biggest shed", [](Tune& t) { t.rearm = 0.1f; },
       [](const Tune& t) { EXPECT_EQ(t.rearm, 0.25f + 0.01f); }},
      {"rearm high", [](Tune& t) { t.rearm = 0.99f; }, [](const Tune& t) { EXPECT_EQ(t.rearm, 0.95f); }},
      {"rearm above phase 2 shed even with phases off",
       [](Tune& t) { t.fierce.phase2_shed = 0.3f; t.fierce.phases = 0; t.rearm = 0.1f; },
       [](const Tune& t) { EXPECT_EQ(t.rearm, 0.3f + 0.01f); }},
      {"infinities go to their side", [](Tune& t) { t.easy.first = inf; t.easy.extra_every = -inf; t.zone = inf; },
       [](const Tune& t) {
         // An infinity is treated like a very large or very small number and ends at the limit on
         // its side. For `extra_every`, minus infinity is below zero and so means off.
         EXPECT_EQ(t.easy.first, 0.95f);
         EXPECT_EQ(t.easy.extra_every, 0.0f);
         EXPECT_EQ(t.zone, 80.0f);
       }},
      {"last -inf takes first", [](Tune& t) { t.hard.last = -inf; },
       [](const Tune& t) { EXPECT_EQ(t.hard.last, t.hard.first); }},
      {"not-a-number last takes first", [](Tune& t) { t.hard.last = nan; },
       [](const Tune& t) { EXPECT_EQ(t.hard.last, t.hard.first); }},
      {"not-a-number first takes shed + 0.02", [](Tune& t) { t.hard.first = nan; },
       [](const Tune& t) { EXPECT_EQ(t.hard.first, 0.25f + 0.02f); }},
      {"not-a-number ring_size takes zone", [](Tune& t) { t.ring_size = nan; },
       [](const Tune& t) { EXPECT_EQ(t.ring_size, 24.0f); }},
      {"not-a-number shed does not lift rearm", [](Tune& t) { t.hard.shed = nan; t.rearm = 0.1f; },
       [](const Tune& t) {
         // `rearm` must stay 0.01 above the biggest `shed`, taken after the sheds are held. Hard
         // ships with the biggest, 0.25; once its not-a-number has become 0, the next biggest is
         // 0.2, so `rearm` rises only to 0.21.
         EXPECT_EQ(t.hard.shed, 0.0f);
         EXPECT_EQ(t.rearm, 0.2f + 0.01f);
       }},
      // Values that are not numbers are held at their range's lowest, so none reaches the catch.
      {"not-a-number plain ranges", [](Tune& t) { t.near = nan; t.fill = nan; t.focus.ramp = nan; t.far.long_ = nan; },
       [](const Tune& t) {
         EXPECT_EQ(t.near, 0.0f);
         EXPECT_EQ(t.fill, 0.2f);
         EXPECT_EQ(t.focus.ramp, 0.1f);
         EXPECT_EQ(t.far.long_, 1.0f);
       }},
      {"not-a-number off keys are off", [](Tune& t) { t.easy.extra_every = nan; t.easy.run_for = nan; t.fierce.run_at = nan; },
       [](const Tune& t) {
         // These keys can be off, so not-a-number gives 0 here and not the bottom of their range,
         // which would be 1 for the first two and 0.1 for `run_at`.
         EXPECT_EQ(t.easy.extra_every, 0.0f);
         EXPECT_EQ(t.easy.run_for, 0.0f);
         EXPECT_EQ(t.fierce.run_at, 0.0f);
       }},
      {"not-a-number bounds of tug_for and hold_for",
       [](Tune& t) { t.easy.tug_every = nan; t.easy.tug_for = 3; t.landing.form_for = nan; t.landing.hold_for = nan; },
       [](const Tune& t) {
         // A broken bound is mended before it is used. `tug_every` becomes 0.2, and only then is
         // `tug_for` cut from 3 to that value.
         EXPECT_EQ(t.easy.tug_every, 0.2f);
         EXPECT_EQ(t.easy.tug_for, 0.2f);
         EXPECT_EQ(t.landing.form_for, 0.1f);
         // `hold_for` may not be shorter than `form_for`, `pop_delay` and `pop_for` added up.
         // `form_for` has just become 0.1, and the other two terms are the shipped values.
         EXPECT_EQ(t.landing.hold_for, 0.1f + 0.1f + 0.25f);
       }},
      {"not-a-number zone and rearm", [](Tune& t) { t.zone = nan; t.rearm = nan; },
       [](const Tune& t) {
         EXPECT_EQ(t.zone, 4.0f);
         // The shipped `ring_size` of 38 is already above the mended zone of 4, so it stays as it
         // was.
         EXPECT_EQ(t.ring_size, 38.0f);
         // Not-a-number falls to the lowest `rearm` allowed, which is worked out from the shipped
         // sheds: the biggest, 0.25, plus 0.01.
         EXPECT_EQ(t.rearm, 0.25f + 0.01f);
       }},
      {"non-finite phases outside fierce become zero",
       [](Tune& t) { t.easy.phase_at = nan; t.hard.burst = inf; t.epic.phase2_cool = -inf; },
       [](const Tune& t) {
         // Outside fierce a phase number is not held to a range, but it still has to be finite.
         // The replacement is plain 0, not the bottom that fierce would use, such as 20 for
         // `burst`.
         EXPECT_EQ(t.easy.phase_at, 0.0f);
         EXPECT_EQ(t.hard.burst, 0.0f);
         EXPECT_EQ(t.epic.phase2_cool, 0.0f);
       }},
  };
}

TEST(ClampTune, HoldsEachNumberByItsRule) {
  for (const RangeCase& c : range_cases()) {
    // Adds the case's name to a failure, since the checks sit in lambdas and their own output
    // would not tell which row was running.
    SCOPED_TRACE(c.name);
    // A fresh copy for each row, so no case sees what an earlier one changed.
    Tune tune = shipped_tune();
    c.change(tune);
    c.check(clamp_tune(tune));
  }
}

// One plain range of the table: a value far under it comes out at the lowest, far over it at the
// highest. The bounds worked out from other keys, the off-or-range keys and the counts have their own
// cases above.
template <class R>
struct Bound {
  std::string_view key;
  // A pointer to a member, so one entry serves any object of type `R`: the same list of fight
  // bounds is run on all six fights.
  float R::*field;
  float lowest;
  float highest;
};

// `R` has to be named by the caller, because it can't be deduced from a braced list. `pick` must
// return a reference into the `Tune` it is given: it is used once to write the value before
// clamping and once to read it from the result.
template <class R, class Pick>
void expect_bounds(std::string_view table, Pick pick, std::initializer_list<Bound<R>> bounds) {
  for (const Bound<R>& b : bounds) {
    // One million lies far outside the listed ranges, whose largest end is 400, so the result has
    // to be one of the two ends.
    for (auto [value, want] : {std::pair{-1e6f, b.lowest}, std::pair{1e6f, b.highest}}) {
      Tune tune = shipped_tune();
      pick(tune).*b.field = value;
      Tune held = clamp_tune(tune);
      EXPECT_EQ(pick(held).*b.field, want) << table << "." << b.key << " = " << value;
    }
  }
}

TEST(ClampTune, EveryPlainRangeOfTheTableHoldsBothEnds) {
  // The written return type matters here and in the calls below. Without it the lambda would
  // return a copy, and the new value would not reach the tuning being clamped.
  expect_bounds<Tune>("top", [](Tune& t) -> Tune& { return t; },
                      {{"zone", &Tune::zone, 4, 80},
                       {"ring", &Tune::ring, 0, 1},
                       {"near", &Tune::near, 0, 1},
                       {"fill", &Tune::fill, 0.2f, 20},
                       {"attempt", &Tune::attempt, 0, 0.9f},
                       {"albino", &Tune::albino, 0.1f, 1}});
  const std::pair<std::string_view, Fight Tune::*> fights[] = {
      {"beginner", &Tune::beginner}, {"easy", &Tune::easy}, {"medium", &Tune::medium},
      {"hard", &Tune::hard},         {"epic", &Tune::epic}, {"fierce", &Tune::fierce}};
  for (auto [name, fight] : fights) {
    expect_bounds<Fight>(name, [fight](Tune& t) -> Fight& { return t.*fight; },
                         {{"tire", &Fight::tire, 1, 2},
                          {"last_shed", &Fight::last_shed, 0, 0.3f},
                          {"last_after", &Fight::last_after, 0, 2},
                          {"top", &Fight::top, 1, 20},
                          {"surge", &Fight::surge, 1, 3},
                          {"shed", &Fight::shed, 0, 0.3f},
                          {"cool", &Fight::cool, 0, 3},
                          {"fill", &Fight::fill, 0.2f, 20},
                          {"drain", &Fight::drain, 0.2f, 60},
                          {"grace", &Fight::grace, 0, 400},
                          {"close", &Fight::close, 0.3f, 1},
                          {"struggle_at", &Fight::struggle_at, 0.5f, 0.98f},
                          {"struggle_pace", &Fight::struggle_pace, 0, 1.5f},
                          {"struggle_burst", &Fight::struggle_burst, 0.05f, 1},
                          {"struggle_gap", &Fight::struggle_gap, 0.05f, 2},
                          {"struggle_turn", &Fight::struggle_turn, 0, 1.5f},
                          {"open_pace", &Fight::open_pace, 0, 1},
                          {"open_for", &Fight::open_for, 0.05f, 1},
                          {"tug", &Fight::tug, 0, 1},
                          {"tug_every", &Fight::tug_every, 0.2f, 5},
                          {"tell", &Fight::tell, 0, 2},
                          {"rise_from", &Fight::rise_from, 0.2f, 1},
                          {"run_tell", &Fight::run_tell, 0, 3},
                          {"run_top", &Fight::run_top, 1, 4},
                          {"spent_pace", &Fight::spent_pace, 0, 1},
                          {"spent_fill", &Fight::spent_fill, 1, 4},
                          {"linger", &Fight::linger, 0, 5}});
  }
  // Only fierce has its phase numbers held to ranges, so these six are kept out of the list shared
  // by all fights.
  expect_bounds<Fight>("fierce", [](Tune& t) -> Fight& { return t.fierce; },
                       {{"phase_at", &Fight::phase_at, 0.2f, 0.9f},
                        {"phase2_speed", &Fight::phase2_speed, 1, 3},
                        {"phase2_cool", &Fight::phase2_cool, 0, 3},
                        {"phase2_shed", &Fight::phase2_shed, 0, 0.3f},
                        {"burst", &Fight::burst, 20, 400},
                        {"burst_for", &Fight::burst_for, 0.2f, 3}});
  // Some members end in an underscore because their plain names are C++ keywords, such as
  // `double`; the text beside them is only a label for failures.
  const std::pair<std::string_view, Moves Tune::*> patterns[] = {
      {"dart", &Tune::dart},   {"double", &Tune::double_}, {"zigzag", &Tune::zigzag},    {"dive", &Tune::dive},
      {"glide", &Tune::glide}, {"reverse", &Tune::reverse}, {"tailflip", &Tune::tailflip}};
  for (auto [name, moves] : patterns) {
    expect_bounds<Moves>(name, [moves](Tune& t) -> Moves& { return t.*moves; },
                         {{"keep", &Moves::keep, 0, 0.9f}, {"top", &Moves::top, 0.3f, 3}, {"drain", &Moves::drain, 0.25f, 4}});
  }
  // `hold_for` is not listed because its lowest value is a sum of other landing numbers. The table
  // of cases above covers it.
  expect_bounds<Landing>("landing", [](Tune& t) -> Landing& { return t.landing; },
                         {{"splash_for", &Landing::splash_for, 0.1f, 2},
                          {"splash", &Landing::splash, 0, 200},
                          {"form_for", &Landing::form_for, 0.1f, 1.5f},
                          {"pop_delay", &Landing::pop_delay, 0, 2},
                          {"pop_for", &Landing::pop_for, 0.05f, 1},
                          {"break_for", &Landing::break_for, 0.2f, 2},
                          {"fade_for", &Landing::fade_for, 0.1f, 2}});
  expect_bounds<Far>("far", [](Tune& t) -> Far& { return t.far; },
                     {{"tell", &Far::tell, 0, 2},
                      {"long", &Far::long_, 1, 4},
                      {"shed", &Far::shed, 0, 1},
                      {"drain", &Far::drain, 0.25f, 4},
                      {"grace", &Far::grace, 0.25f, 4},
                      {"linger", &Far::linger, 0, 5}});
  expect_bounds<Focus>("focus", [](Tune& t) -> Focus& { return t.focus; },
                       {{"window", &Focus::window, 0, 3},
                        {"ramp", &Focus::ramp, 0.1f, 8},
                        {"floor", &Focus::floor, 0.05f, 1},
                        {"frost_from", &Focus::frost_from, 0.05f, 1}});
  expect_bounds<Effects>("effects", [](Tune& t) -> Effects& { return t.effects; },
                         {{"shard_fly", &Effects::shard_fly, 4, 120},
                          {"shards_for", &Effects::shards_for, 0.1f, 2},
                          {"flash_for", &Effects::flash_for, 0.1f, 1.5f},
                          {"flash_strength", &Effects::flash_strength, 0, 1.4f},
                          {"rattle_from", &Effects::rattle_from, 0.5f, 0.98f},
                          {"rattle_every", &Effects::rattle_every, 0.1f, 2},
                          {"rattle_shake", &Effects::rattle_shake, 0.1f, 0.9f},
                          {"rattle_swing", &Effects::rattle_swing, 0, 12}});
  // The phase numbers of the other five fights are not held.
  Tune tune = shipped_tune();
  // Both values are finite and far outside what fierce allows, 20 to 400 for `burst` and 1 to 3
  // for `phase2_speed`, so coming back unchanged shows that no range was applied.
  tune.hard.burst = 1e6f;
  tune.beginner.phase2_speed = -1e6f;
  Tune held = clamp_tune(tune);
  EXPECT_EQ(held.hard.burst, 1e6f);
  EXPECT_EQ(held.beginner.phase2_speed, -1e6f);
}

// Every number of every record has exactly one row in its record's bounds table, so a key added
// to a record without a bound fails here.
template <class R>
void expect_every_number_bound(std::string_view record) {
  const auto bounds = bounds_of<R>();
  for (const auto& member : tuning_detail::Record<R>::members) {
    // Each member holds one of several kinds of member pointer, and the visit finds the type it
    // points to. The expression inside `decltype` is never run; it only gives that type. Nested
    // records, such as a `Fight` inside `Tune`, are not arithmetic and so count as no number.
    const bool number = std::visit(
        [](auto field) { return std::is_arithmetic_v<std::remove_cvref_t<decltype(R{}.*field)>>; }, member.field);
    // The `kelvane::` prefix is needed because the `Bound` template declared in this test hides
    // the real one.
    const auto rows = std::ranges::count(bounds, member.key, [](const kelvane::Bound<R>& b) { return b.key; });
    // A count of 0 for a number means its bound was forgotten, and 2 means it was entered twice. A
    // member that is not a number must have no row at all.
    EXPECT_EQ(rows, number ? 1 : 0) << record << "." << member.key;
  }
}

TEST(ClampTune, EveryNumberOfEveryRecordHasOneBound) {
  // The records are listed by hand, so a new record type is covered only once it has a line here.
  expect_every_number_bound<Tune>("Tune");
  expect_every_number_bound<Fight>("Fight");
  expect_every_number_bound<Moves>("Moves");
  expect_every_number_bound<Landing>("Landing");
  expect_every_number_bound<Focus>("Focus");
  expect_every_number_bound<Effects>("Effects");
  expect_every_number_bound<Far>("Far");
}

// The table's plain ranges, read from the table itself: every fight's number below its range comes
// up to the bottom, above it down to the top, and a number that is not one goes to the bottom.
TEST(ClampTune, EveryFightKeepsItsTablesPlainRanges) {
  for (const kelvane::Bound<Fight>& b : bounds_of<Fight>()) {
    // Rows with another kind of hold, or with an end taken from other keys, are passed over,
    // because `lo` and `hi` alone do not tell what should come out of them.
    if (b.hold != Hold::Range || b.lo_of || b.hi_of) continue;
    const auto& members = tuning_detail::Record<Fight>::members;
    const auto member = std::ranges::find(members, b.key, [](const auto& m) { return m.key; });
    // The bounds and the members are matched by key text, and this stops the test before a missing
    // member would be dereferenced below.
    ASSERT_NE(member, members.end()) << b.key;
    // One step past each end is enough. For `grace`, with its range of 0 to 400, the three cases
    // are -1 to 0, 401 to 400 and not-a-number to 0.
    const std::pair<float, float> cases[] = {{b.lo - 1.0f, b.lo}, {b.hi + 1.0f, b.hi}, {nan, b.lo}};
    for (const auto& [value, want] : cases) {
      Tune tune = shipped_tune();
      // Fierce is used because it is the one fight whose phase numbers are held as well. The
      // lambda has to compile for each type a member can have, so `if constexpr` limits the write
      // to floats; the read below has the same test.
      tuning_detail::visit_member(tune.fierce, *member, [&](auto& v) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) v = value;
      });
      const Tune held = clamp_tune(tune);
      tuning_detail::visit_member(held.fierce, *member, [&](const auto& v) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) {
          EXPECT_EQ(v, want) << b.key << " " << value;
        }
      });
    }
  }
}

TEST(ClampTune, InRangeNumbersComeBackBitForBit) {
  Tune tune = shipped_tune();
  tune.ring = -0.0f;  // -0 lies inside [0, 1]
  // This is the largest float below 400, the top of the range, so any rounding on the way through
  // would show.
  tune.fierce.grace = 399.99997f;
  Tune held = clamp_tune(tune);
  // The sign bit is read directly because -0 and 0 compare equal, so `EXPECT_EQ` could not tell
  // whether the zero had been replaced by the range's own bottom.
  EXPECT_TRUE(std::signbit(held.ring));
  EXPECT_EQ(held.fierce.grace, 399.99997f);
}

}  // namespace
}  // namespace kelvane

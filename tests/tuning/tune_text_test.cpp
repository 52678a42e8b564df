/*
 * Checks the one-line text dump of a tuning and the exact comparison of two tunings. The dump is
 * held against a golden file, and that same file then supplies the table and key names for the
 * comparison test, which changes one number at a time by laying a tiny tuning file over the
 * shipped values. A member that the comparison forgot would so be found by name.
 */
#include "tuning/tune_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tuning/overlay.h"
#include "tuning/raw.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

TEST(DumpFloat, WritesTheFewestDigitsInTheRightNotation) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    std::string_view text;
  };
  // Either side of both switches in notation is covered: 0.0001 and 1e15 are written plainly, 5e-5
  // and 1e16 with an exponent. Digits stop as soon as they name the float: 123456.78f is stored as
  // 123456.78125, yet 123456.78 is enough.
  const Case cases[] = {
      {24.0f, "24.0"},   {0.2f, "0.2"},       {0.28f, "0.28"},   {0.0f, "0.0"},     {-0.0f, "-0.0"},
      {0.0001f, "0.0001"}, {0.00005f, "5e-5"}, {1e16f, "1e16"},   {1.5e20f, "1.5e20"}, {-2.5f, "-2.5"},
      {110.0f, "110.0"}, {1e15f, "1000000000000000.0"}, {123456.78f, "123456.78"}, {1e-40f, "1e-40"},
      {nan, "NaN"},      {inf, "inf"},        {-inf, "-inf"},     {3.4028235e38f, "3.4028235e38"},
  };
  for (const Case& c : cases) EXPECT_EQ(dump_float(c.value), c.text) << c.text;
}

TEST(DumpText, WritesRecordsOnOneLine) {
  const Tune& shipped = shipped_tune();
  EXPECT_EQ(dump_text(shipped.far), "Far { tell: 0.0, long: 1.0, shed: 1.0, drain: 1.0, grace: 1.0, linger: 0.0 }");
  EXPECT_EQ(dump_text(shipped.dart), "Moves { keep: 0.7, top: 1.0, drain: 1.0 }");
  EXPECT_EQ(dump_text(shipped.focus), "Focus { window: 0.25, ramp: 1.2, floor: 0.35, frost_from: 0.7 }");
  EXPECT_TRUE(dump_text(shipped.effects).starts_with("Effects { bubbles: 16, shards: 8, shard_fly: 28.0, "));
  EXPECT_TRUE(dump_text(shipped.landing).starts_with("Landing { splash_for: 0.6, splash: 44.0, "));

  std::string whole = dump_text(shipped);
  EXPECT_TRUE(whole.starts_with("Tune { zone: 24.0, ring_size: 38.0, ring: 0.0, near: 0.2, fill: 1.5, rearm: 0.28, "
                                "attempt: 0.25, albino: 0.5, profiles: 0, profiles_calm_trial: 0, beginner: Fight { "
                                "darts: 1, first: 0.6, "))
      << whole;
  EXPECT_TRUE(whole.ends_with(", far: Far { tell: 0.0, long: 1.0, shed: 1.0, drain: 1.0, grace: 1.0, linger: 0.0 } }"));
  // The key is written `double`, while the member is `double_` because of the C++ keyword.
  EXPECT_NE(whole.find(", double: Moves { keep: 0.55, top: 0.75, drain: 1.0 }, "), std::string::npos);
  EXPECT_EQ(whole.find('\n'), std::string::npos);
  // 27 members at the top and 17 nested records.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '{'), 18);

  // The phase members are written whatever `phases` holds.
  EXPECT_TRUE(dump_text(shipped.easy).ends_with(
      "linger: 0.0, phases: 0, phase_at: 0.0, phase2_speed: 0.0, phase2_darts: 0, phase2_cool: 0.0, "
      "phase2_shed: 0.0, burst: 0.0, burst_for: 0.0 }"));
  // Only `darts` is set; `first` then shows that a new Fight starts at zero.
  Fight twelve;
  twelve.darts = 12;
  EXPECT_TRUE(dump_text(twelve).starts_with("Fight { darts: 12, first: 0.0, "));
}

TEST(DumpText, NamesEveryMemberOfEveryTableWithItsShippedValue) {
  // The texts must be equal to the last character, so the golden text ends at its closing brace
  // with no newline after it.
  EXPECT_EQ(dump_text(shipped_tune()), testing_support::golden_shipped_dump());
}

// A change to any one number, as the golden dump names them, makes the tunings unequal.
TEST(CompareTunes, SeesEveryMember) {
  const Tune& shipped = shipped_tune();
  for (const testing_support::DumpEntry& entry : testing_support::dump_entries(testing_support::golden_shipped_dump())) {
    // 1000 is written whole so that it reads as a count and as a decimal alike, and no shipped
    // number equals it, so each overlay is a real change.
    std::string file = entry.key + " = 1000\n";
    // A top-level key gets no header. For `grace` of `easy` the file is "[easy]" and then "grace =
    // 1000".
    if (!entry.table.empty()) file = "[" + entry.table + "]\n" + file;
    auto raw = parse_tuning_raw(file);
    ASSERT_TRUE(raw.has_value()) << entry.table << "." << entry.key;
    Tune changed = lay_over(shipped, *raw);
    EXPECT_FALSE(compare_tunes(changed, shipped)) << entry.table << "." << entry.key;
    // Guards against a comparison that says unequal for another reason, such as a NaN brought in
    // by the overlay.
    EXPECT_TRUE(compare_tunes(changed, changed)) << entry.table << "." << entry.key;
  }
}

TEST(CompareTunes, ComparesEveryNumberExactly) {
  const Tune& shipped = shipped_tune();
  Tune copy = shipped;
  EXPECT_TRUE(compare_tunes(copy, shipped));

  Tune nudged = shipped;
  // The smallest change a float can have, to rule out any tolerance.
  nudged.landing.fade_for = std::nextafter(nudged.landing.fade_for, 1.0f);
  EXPECT_FALSE(compare_tunes(nudged, shipped));

  Tune deep = shipped;
  deep.fierce.burst_for = 1.0f;
  EXPECT_FALSE(compare_tunes(deep, shipped));

  Tune count = shipped;
  count.effects.rattles = 4;
  EXPECT_FALSE(compare_tunes(count, shipped));

  Tune zero = shipped;
  // The shipped `ring` is 0.0, and the sign of a zero does not count as a difference.
  zero.ring = -0.0f;
  EXPECT_TRUE(compare_tunes(zero, shipped));

  Tune nan = shipped;
  // As with plain floats, a NaN differs even from itself, so a tuning that holds one is not equal
  // to its own copy.
  nan.tailflip.keep = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(compare_tunes(nan, nan));

  // A failed read compares unequal instead of having its value looked at, so a test may pass a
  // result straight in.
  Result<Tune> failed = std::unexpected(Error{"missing field `far`"});
  EXPECT_FALSE(compare_tunes(failed, shipped));
  EXPECT_TRUE(compare_tunes(Result<Tune>(shipped), shipped));
}

}  // namespace
}  // namespace kelvane

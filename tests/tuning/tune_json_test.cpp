/*
 * Checks that a tuning survives the way out to JSON text and back. The writer's output is parsed
 * into nlohmann values to look at kinds and numbers, and the reader is given either that output or
 * a form edited by one or two members and dumped again. Whole tunings are compared with
 * compare_tunes, which ignores the sign of a zero, so that sign is checked apart.
 */
#include "tuning/tune_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "tune_json_forms.h"
#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

using test::in_key_order;
using test::json;
using test::shipped_json;

TEST(TuneJson, MembersAreTypedAndInByteOrder) {
  // nlohmann's default object keeps its keys sorted, so the loop meets `drain`, `keep`, `top`,
  // although Moves declares keep, top, drain.
  json dart = parse_json(to_json(shipped_tune().dart));
  std::vector<std::string> keys;
  for (const auto& [key, value] : dart.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"drain", "keep", "top"}));
  ASSERT_TRUE(dart["keep"].is_number_float());
  // The float is widened to a double and written in full, not shortened to 0.7. Narrowing the
  // double gives back exactly 0.7f.
  EXPECT_EQ(dart["keep"].get<double>(), 0.699999988079071044921875);
  EXPECT_EQ(static_cast<float>(dart["keep"].get<double>()), 0.7f);
  EXPECT_TRUE(dart["top"].is_number_float());
  EXPECT_EQ(dart["top"].get<double>(), 1.0);

  json whole = shipped_json();
  std::vector<std::string> top;
  for (const auto& [key, value] : whole.items()) top.push_back(key);
  EXPECT_EQ(top, (std::vector<std::string>{"albino", "attempt", "beginner", "dart", "dive", "double", "easy",
                                           "effects", "epic", "far", "fierce", "fill", "focus", "glide", "hard",
                                           "landing", "medium", "near", "profiles", "profiles_calm_trial", "rearm",
                                           "reverse", "ring", "ring_size", "tailflip", "zigzag", "zone"}));
  EXPECT_TRUE(whole["zone"].is_number_float());
  EXPECT_EQ(whole["zone"].get<double>(), 24.0);
  // A count has to be written as a whole number, since the reader refuses 4.0 where it expects
  // one.
  EXPECT_TRUE(whole["easy"]["darts"].is_number_unsigned());
  EXPECT_EQ(whole["easy"]["darts"].get<std::uint64_t>(), 4u);
  EXPECT_EQ(whole["near"].get<double>(), static_cast<double>(0.2f));
  // Phase members are present whatever `phases` holds.
  EXPECT_EQ(whole["easy"].size(), 42u);
  EXPECT_EQ(whole["easy"]["burst_for"].get<double>(), 0.0);
}

TEST(TuneJson, NonFiniteFloatsBecomeNull) {
  Tune tune = shipped_tune();
  tune.zone = std::numeric_limits<float>::quiet_NaN();
  // The member is `long_` because `long` is a C++ keyword; its key in the text is `long`.
  tune.far.long_ = std::numeric_limits<float>::infinity();
  json form = parse_json(to_json(tune));
  EXPECT_TRUE(form["zone"].is_null());
  EXPECT_TRUE(form["far"]["long"].is_null());
  EXPECT_EQ(form["ring_size"].get<double>(), 38.0);
  // Such a form does not read back.
  EXPECT_EQ(read_tune_json(json_dump(form)).error().message, "invalid type: null, expected f32");
}

TEST(TuneJson, RoundTripsToAnEqualTune) {
  auto back = read_tune_json(to_json(shipped_tune()));
  ASSERT_TRUE(back.has_value()) << back.error().message;
  EXPECT_TRUE(compare_tunes(*back, shipped_tune()));

  // Values that a careless conversion would lose: one below the normal float range, a negative
  // zero, the next float above 1.2, and the largest 64-bit count, which a double cannot hold
  // exactly.
  Tune odd = shipped_tune();
  odd.zone = 1e-40f;  // subnormal
  odd.fierce.grace = -0.0f;
  odd.focus.ramp = std::nextafter(1.2f, 2.0f);
  odd.effects.bubbles = std::numeric_limits<std::uint64_t>::max();
  auto odd_back = read_tune_json(to_json(odd));
  ASSERT_TRUE(odd_back.has_value()) << odd_back.error().message;
  EXPECT_TRUE(compare_tunes(*odd_back, odd));
  EXPECT_EQ(odd_back->effects.bubbles, std::numeric_limits<std::uint64_t>::max());
  // compare_tunes takes -0.0 and 0.0 as equal, so only this line would notice a lost sign.
  EXPECT_TRUE(std::signbit(odd_back->fierce.grace));
}

TEST(TuneJson, ReadsByPositionAndWholeNumbersAsDecimals) {
  json form = shipped_json();
  // A whole number where a decimal is expected; 100 has to read as the shipped 100.0.
  form["easy"]["grace"] = 100;
  auto whole = read_tune_json(json_dump(form));
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(compare_tunes(*whole, shipped_tune()));

  json seq = in_key_order(form);
  // Position 16 is `dart`: ten plain numbers take 0 to 9 and six fights take 10 to 15. The outer
  // array and the inner one are thus both read by position.
  seq[16] = json::array({0.7, 1.0, 1.0});
  auto by_position = read_tune_json(json_dump(seq));
  ASSERT_TRUE(by_position.has_value()) << by_position.error().message;
  EXPECT_TRUE(compare_tunes(*by_position, shipped_tune()));

  // A fight of 34 numbers has its phase keys at zero.
  json fight = json::array();
  // The 34 elements run from `darts` to `linger`, leaving out the eight phase members. One fewer
  // would be refused.
  fight.push_back(4);
  for (int i = 1; i < 34; ++i) fight.push_back(0.5);
  json with_fight = form;
  with_fight["fierce"] = fight;
  auto short_fight = read_tune_json(json_dump(with_fight));
  ASSERT_TRUE(short_fight.has_value()) << short_fight.error().message;
  EXPECT_EQ(short_fight->fierce.phase2_darts, 0u);
  EXPECT_EQ(short_fight->fierce.burst, 0.0f);
}

}  // namespace
}  // namespace kelvane

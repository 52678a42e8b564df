// The tuning's JSON reader's refusals and its sequence and fight entry points, apart from the
// writer's tests in tune_json_test.cpp: together they were one of the slowest units to compile.
#include "tuning/tune_json.h"

#include <gtest/gtest.h>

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

// Each case makes one small text from the shipped form and compares the whole message for
// equality. The JSON reader therefore puts nothing in front of its sentence, unlike parse_tune,
// whose messages carry a frame with line and column.
TEST(TuneJson, RefusesBadInputWithTheBareSentence) {
  json form = shipped_json();
  // Copies the form on each call, so a key erased for one case is still there for the next. The
  // parameter is `auto` because each case hands in a lambda of its own type.
  auto with = [&](auto change) {
    json copy = form;
    change(copy);
    return json_dump(copy);
  };
  // Without its last element, `far`, the array is one short of the 27 a Tune takes.
  json seq26 = in_key_order(form);
  seq26.erase(seq26.size() - 1);
  // A fight by position may stop after `linger`, its 34th member, so 33 elements is the longest
  // array still too short. The first is the whole number 4, as a count refuses 4.0 and that
  // refusal would hide the one on length.
  json fight33 = json::array();
  fight33.push_back(4);
  for (int i = 1; i < 33; ++i) fight33.push_back(0.5);
  // 43 values, the counts (0, 34 and 37) whole: all read, then the length is refused.
  json fight43 = json::array();
  // Both branches are wrapped in json to keep their kinds apart: a plain `1 : 0.5` would turn the
  // 1 into the double 1.0, and the count at position 0 would be refused before the length was
  // looked at.
  for (int i = 0; i < 43; ++i) fight43.push_back(i == 0 || i == 34 || i == 37 ? json(1) : json(0.5));

  struct Case {
    std::string name;
    std::string text;
    std::string sentence;
  };
  // Several cases hold two faults to pin which one is told. With `zone` and `far` both gone, the
  // one declared first is named. With `tell` gone and `long` a string, the wrong kind wins over
  // the missing key. The repeated key is told although nearly all other keys are missing too, and
  // it has to be raw text because a json object cannot hold one key twice. `Zone` and `splosh` are
  // added beside the right keys, so nothing is missing there.
  const Case cases[] = {
      {"count as decimal", with([](json& j) { j["easy"]["darts"] = 4.0; }),
       "invalid type: floating point `4.0`, expected usize"},
      {"negative count", with([](json& j) { j["profiles"] = -1; }), "invalid value: integer `-1`, expected usize"},
      {"boolean count", with([](json& j) { j["profiles"] = true; }), "invalid type: boolean `true`, expected usize"},
      {"key with a capital", with([](json& j) { j["Zone"] = 24.0; }),
       "unknown field `Zone`, expected one of `zone`, `ring_size`, `ring`, `near`, `fill`, `rearm`, `attempt`, "
       "`albino`, `profiles`, `profiles_calm_trial`, `beginner`, `easy`, `medium`, `hard`, `epic`, `fierce`, "
       "`dart`, `double`, `zigzag`, `dive`, `glide`, `reverse`, `tailflip`, `landing`, `focus`, `effects`, `far`"},
      {"missing far", with([](json& j) { j.erase("far"); }), "missing field `far`"},
      {"missing zone and far", with([](json& j) { j.erase("far"); j.erase("zone"); }), "missing field `zone`"},
      {"inner missing key", with([](json& j) { j["dart"].erase("top"); }), "missing field `top`"},
      {"fierce without linger", with([](json& j) { j["fierce"].erase("linger"); }), "missing field `linger`"},
      {"empty focus", with([](json& j) { j["focus"] = json::object(); }), "missing field `window`"},
      {"moves as a number", with([](json& j) { j["dart"] = 5; }), "invalid type: integer `5`, expected struct Moves"},
      {"landing as a number", with([](json& j) { j["landing"] = 3; }),
       "invalid type: integer `3`, expected struct Landing"},
      {"short moves", with([](json& j) { j["dart"] = json::array({0.7, 1.0}); }),
       "invalid length 2, expected struct Moves with 3 elements"},
      {"long moves", with([](json& j) { j["dart"] = json::array({0.7, 1.0, 1.0, 1.0}); }),
       "invalid length 4, expected fewer elements in array"},
      {"short fight", with([&](json& j) { j["easy"] = fight33; }),
       "invalid length 33, expected struct Fight with 42 elements"},
      {"long fight", with([&](json& j) { j["easy"] = fight43; }), "invalid length 43, expected fewer elements in array"},
      {"misspelt landing key", with([](json& j) { j["landing"]["splosh"] = 44.0; }),
       "unknown field `splosh`, expected one of `splash_for`, `splash`, `form_for`, `pop_delay`, `pop_for`, "
       "`hold_for`, `break_for`, `fade_for`"},
      {"fight without darts and linger", with([](json& j) { j["hard"].erase("darts"); j["hard"].erase("linger"); }),
       "missing field `darts`"},
      {"count as string", with([](json& j) { j["effects"]["bubbles"] = "16"; }),
       "invalid type: string \"16\", expected usize"},
      {"null number", with([](json& j) { j["focus"]["ramp"] = nullptr; }), "invalid type: null, expected f32"},
      // Found by fuzzing: past single precision it read as an infinity and wrote back as null.
      {"number past f32", with([](json& j) { j["focus"]["ramp"] = -2.5e48; }),
       "invalid value: floating point `-2499999999999999866225692368870448299218103697408.0`, expected f32"},
      {"wrong kind before missing", with([](json& j) { j["far"].erase("tell"); j["far"]["long"] = "x"; }),
       "invalid type: string \"x\", expected f32"},
      {"tune as string", "\"tune\"", "invalid type: string \"tune\", expected struct Tune"},
      {"tune as number", "3", "invalid type: integer `3`, expected struct Tune"},
      {"tune as null", "null", "invalid type: null, expected struct Tune"},
      {"short tune", json_dump(seq26), "invalid length 26, expected struct Tune with 27 elements"},
      {"empty tune array", "[]", "invalid length 0, expected struct Tune with 27 elements"},
      {"repeated key", R"({"zone": 1, "zone": 2})", "duplicate field `zone`"},
  };
  for (const Case& c : cases) {
    auto tune = read_tune_json(c.text);
    // error() may only be called on a result that holds an error, so an accepted text ends the
    // test here, with the case's name.
    ASSERT_FALSE(tune.has_value()) << c.name;
    EXPECT_EQ(tune.error().message, c.sentence) << c.name;
  }

  // A whole Tune of 28 elements: the 27 read, then the length is refused.
  json seq = parse_json(R"([24, 38, 0, 0.2, 1.5, 0.28, 0.25, 0.5, 0, 0])");
  // The array already holds the ten plain numbers, so the 17 tables appended here bring it to 27,
  // in declaration order. Whole numbers such as 24 stand for decimals in it.
  for (std::string_view key : {"beginner", "easy", "medium", "hard", "epic", "fierce", "dart", "double", "zigzag",
                               "dive", "glide", "reverse", "tailflip", "landing", "focus", "effects", "far"}) {
    seq.push_back(form[std::string(key)]);
  }
  seq.push_back(1);
  EXPECT_EQ(read_tune_json(json_dump(seq)).error().message, "invalid length 28, expected fewer elements in array");
  // What follows the colon is left open; only the reader's own opening words are pinned.
  EXPECT_TRUE(read_tune_json("{").error().message.starts_with("the tuning is not JSON: "));
}

// The two narrower entry points: a whole tuning only as its array, and one fight table.
TEST(TuneJson, SequenceAndFightEntryPoints) {
  json form = shipped_json();
  json seq = in_key_order(form);
  auto by_position = read_tune_seq(json_dump(seq));
  ASSERT_TRUE(by_position.has_value()) << by_position.error().message;
  EXPECT_TRUE(compare_tunes(*by_position, shipped_tune()));
  // The same tuning as an object, which read_tune_json takes, is refused here, and the sentence
  // calls it a map.
  EXPECT_EQ(read_tune_seq(json_dump(form)).error().message, "invalid type: map, expected struct Tune with 27 elements");
  seq.push_back(1);
  EXPECT_EQ(read_tune_seq(json_dump(seq)).error().message, "invalid length 28, expected fewer elements in array");

  // The text is the bare table, with no tuning around it. Comparing the two written forms checks
  // all 42 members at once.
  auto easy = read_fight_value(json_dump(form["easy"]));
  ASSERT_TRUE(easy.has_value()) << easy.error().message;
  EXPECT_EQ(to_json(*easy), to_json(shipped_tune().easy));

  // The other phase members of `easy` are zero in the shipped values. Turning `phases` on must
  // neither fill them in nor have the table refused, so phase2_darts is still 0 after reading.
  json only_phases = form["easy"];
  only_phases["phases"] = 1;
  auto phased = read_fight_value(json_dump(only_phases));
  ASSERT_TRUE(phased.has_value()) << phased.error().message;
  EXPECT_EQ(phased->phases, 1u);
  EXPECT_EQ(phased->phase2_darts, 0u);

  struct Case {
    std::string text;
    std::string sentence;
  };
  json fight33 = json::array({4});
  for (int i = 1; i < 33; ++i) fight33.push_back(0.5);
  // Assigning the double 4.0 changes the member's kind from whole number to decimal. The value is
  // the same, and the kind alone gets it refused.
  json darts_float = form["easy"];
  darts_float["darts"] = 4.0;
  // The last case holds a single misspelt key and none of the right ones, so it also pins that an
  // unknown key is told before a missing one.
  const Case refused[] = {
      {"3", "invalid type: integer `3`, expected struct Fight"},
      {"\"easy\"", "invalid type: string \"easy\", expected struct Fight"},
      {"[]", "invalid length 0, expected struct Fight with 42 elements"},
      {json_dump(fight33), "invalid length 33, expected struct Fight with 42 elements"},
      {json_dump(darts_float), "invalid type: floating point `4.0`, expected usize"},
      {R"({"Darts": 4})",
       "unknown field `Darts`, expected one of `darts`, `first`, `last`, `tire`, `last_shed`, `last_after`, `top`, "
       "`surge`, `shed`, `cool`, `fill`, `drain`, `grace`, `close`, `struggle_at`, `struggle_pace`, "
       "`struggle_burst`, `struggle_gap`, `struggle_turn`, `open_pace`, `open_for`, `extra_every`, `tug`, "
       "`tug_every`, `tug_for`, `tell`, `rise_from`, `run_tell`, `run_top`, `run_for`, `run_at`, `spent_pace`, "
       "`spent_fill`, `linger`, `phases`, `phase_at`, `phase2_speed`, `phase2_darts`, `phase2_cool`, "
       "`phase2_shed`, `burst`, `burst_for`"},
  };
  for (const Case& c : refused) {
    // These sentences are the same as for a fight inside a whole tuning: the fight reader does not
    // say which table it was reading.
    auto fight = read_fight_value(c.text);
    ASSERT_FALSE(fight.has_value()) << c.text;
    EXPECT_EQ(fight.error().message, c.sentence) << c.text;
  }
}

}  // namespace
}  // namespace kelvane

/*
 * Follows tuning text from TOML to a finished Tune. parse_tuning_raw gives a Raw, which notes for
 * each key whether the file gave it; lay_over puts the given values on a base tuning as they are;
 * overlay_tuning_text takes the text to a Tune with its numbers held in range, and hands back a
 * notice about retired keys for the caller to write. A text that does not read gives an error
 * instead. The helpers below turn these results into plain values and record a failed check when
 * the outcome is not the expected one.
 */
#include "tuning/overlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "json_fields.h"
#include "stderr_capture.h"
#include "tuning/raw.h"
#include "tuning/tune_json.h"
#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

using testing_support::dump_entries;
using testing_support::edit;
using testing_support::golden_shipped_dump;
using testing_support::shipped_text;

// ASSERT cannot be used in a function that returns a value, so a failure is recorded and an empty
// Raw lets the caller go on.
Raw read_raw(std::string_view text) {
  auto raw = parse_tuning_raw(text);
  EXPECT_TRUE(raw.has_value()) << (raw ? "" : raw.error().message);
  return raw ? *raw : Raw{};
}

std::string raw_error(std::string_view text) {
  auto raw = parse_tuning_raw(text);
  EXPECT_FALSE(raw.has_value()) << text;
  return raw ? "" : raw.error().message;
}

TEST(TuningFileRecord, EmptyFileGivesNothing) {
  Raw raw = read_raw("# only a comment\n");
  EXPECT_FALSE(raw.type || raw.lively || raw.ramp || raw.dash_for || raw.track);
  EXPECT_FALSE(raw.zone || raw.fill || raw.drain || raw.grace || raw.profiles);
  EXPECT_FALSE(raw.easy.any() || raw.fierce.any() || raw.dart.any() || raw.landing.any() || raw.far.any());
}

TEST(TuningFileRecord, ReadsOnlyWhatTheFileGives) {
  Raw raw = read_raw("zone = 30\n[hard]\ndarts = 8\n");
  EXPECT_EQ(raw.zone, 30.0f);
  EXPECT_EQ(raw.hard.value.darts, 8u);
  // The flags follow the order of the table's keys; darts is the first.
  EXPECT_TRUE(raw.hard.given[0]);
  int given = 0;
  for (bool g : raw.hard.given) given += g;
  EXPECT_EQ(given, 1);
  EXPECT_FALSE(raw.ring_size || raw.easy.any());
  // A whole number is taken for a float key.
  EXPECT_EQ(read_raw("zone = 30.0\n").zone, read_raw("zone = 30\n").zone);

  // The parser lets nan and inf through; keeping them out of the tuning is left to the overlay.
  Raw odd = read_raw("near = nan\nfill = inf\n");
  EXPECT_TRUE(std::isnan(*odd.near));
  EXPECT_TRUE(std::isinf(*odd.fill));

  // An array fills a table in key order: 0.5 and 40 go to the first two keys of landing, and the
  // third stays not given.
  Raw arrays = read_raw("landing = [0.5, 40]\ndart = [1, 2, 3, 4]\n");
  EXPECT_EQ(arrays.landing.value.splash_for, 0.5f);
  EXPECT_EQ(arrays.landing.value.splash, 40.0f);
  EXPECT_TRUE(arrays.landing.given[1]);
  EXPECT_FALSE(arrays.landing.given[2]);
  EXPECT_EQ(arrays.dart.value.drain, 3.0f);

  Raw empty_table = read_raw("[landing]\n");
  EXPECT_FALSE(empty_table.landing.any());
}

TEST(TuningFileRecord, RetiredKeysTakeAnyValue) {
  Raw raw = read_raw("type = \"dart\"\nlively = true\nramp = [1, \"x\"]\ndash_for = 1979-05-27\n"
                     "[track]\nanything = 1\nnested = { deep = true }\n[focus]\nramp = 2\n");
  EXPECT_TRUE(raw.type && raw.lively && raw.ramp && raw.dash_for && raw.track);
  // Only the top-level ramp is retired; focus has a live key of the same name.
  EXPECT_EQ(raw.focus.value.ramp, 2.0f);
  EXPECT_TRUE(raw.focus.given[1]);
}

TEST(TuningFileRecord, ACopyOfTheShippedTextReads) {
  Raw raw = read_raw(shipped_text());
  EXPECT_FALSE(raw.type || raw.lively || raw.ramp || raw.dash_for || raw.track || raw.drain || raw.grace);
  EXPECT_TRUE(raw.zone && raw.fill && raw.profiles_calm_trial);
  for (bool g : raw.fierce.given) EXPECT_TRUE(g);
  // Easy gives its first 34 keys, darts to linger; the other 8, phases to burst_for, stay not
  // given.
  for (std::size_t i = 0; i < 42; ++i) EXPECT_EQ(raw.easy.given[i], i < 34) << i;
  for (bool g : raw.effects.given) EXPECT_TRUE(g);
}

TEST(TuningFileRecord, RefusesWithFramedSentences) {
  // first_line is compared as a prefix, so a row may leave the column out, while sentence must be
  // the whole last line.
  struct Case {
    std::string text;
    std::string_view first_line;
    std::string sentence;
  };
  // The column is where the unknown key or the refused value starts: in profiles = -1 eleven
  // characters come before the value, which gives column 12.
  const Case cases[] = {
      {"Zone = 30\n", "TOML parse error at line 1, column 1",
       "unknown field `Zone`, expected one of `type`, `lively`, `ramp`, `dash_for`, `track`, `zone`, "
       "`ring_size`, `ring`, `near`, `fill`, `drain`, `rearm`, `grace`, `attempt`, `albino`, `profiles`, "
       "`profiles_calm_trial`, `beginner`, `easy`, `medium`, `hard`, `epic`, `fierce`, `dart`, `double`, "
       "`zigzag`, `dive`, `glide`, `reverse`, `tailflip`, `landing`, `focus`, `effects`, `far`"},
      {"[easy]\ndarts = 4.0\n", "TOML parse error at line 2, column 9",
       "invalid type: floating point `4.0`, expected usize"},
      {"profiles = -1\n", "TOML parse error at line 1, column 12", "invalid value: integer `-1`, expected usize"},
      {"dart = 5\n", "TOML parse error at line 1, column 8", "invalid type: integer `5`, expected struct RawMoves"},
      {"[focus]\nramp = \"x\"\n", "TOML parse error at line 2", "invalid type: string \"x\", expected f32"},
      {"far = 1979-05-27\n", "TOML parse error at line 1",
       "unknown field `1979-05-27`, expected one of `tell`, `long`, `shed`, `drain`, `grace`, `linger`"},
  };
  for (const Case& c : cases) {
    std::string message = raw_error(c.text);
    EXPECT_TRUE(message.starts_with(c.first_line)) << message;
    EXPECT_TRUE(message.ends_with("\n" + c.sentence)) << message;
  }
  std::string misspelt = raw_error("[easy]\ndartz = 4\n");
  EXPECT_TRUE(misspelt.ends_with("unknown field `dartz`, expected one of `darts`, `first`, `last`, `tire`, "
                                 "`last_shed`, `last_after`, `top`, `surge`, `shed`, `cool`, `fill`, `drain`, "
                                 "`grace`, `close`, `struggle_at`, `struggle_pace`, `struggle_burst`, "
                                 "`struggle_gap`, `struggle_turn`, `open_pace`, `open_for`, `extra_every`, `tug`, "
                                 "`tug_every`, `tug_for`, `tell`, `rise_from`, `run_tell`, `run_top`, `run_for`, "
                                 "`run_at`, `spent_pace`, `spent_fill`, `linger`, `phases`, `phase_at`, "
                                 "`phase2_speed`, `phase2_darts`, `phase2_cool`, `phase2_shed`, `burst`, "
                                 "`burst_for`"))
      << misspelt;
  // Of two faults, the key that sorts first is reported.
  EXPECT_TRUE(raw_error("zz = 1\naa = 2\n").find("unknown field `aa`") != std::string::npos);
}

// Overlays the text: the tuning or the error, and the notice it hands back to be written.
struct Overlaid {
  Result<Tune> tune;
  std::string notice;
};

Overlaid overlay(std::string_view text) {
  // Has to be in place before the call to catch what it writes.
  StderrCapture cap;
  auto overlaid = overlay_tuning_text(text);
  // The caller writes the notice; the overlay itself writes nothing.
  EXPECT_EQ(cap.text(), "");
  if (!overlaid) return {std::unexpected(overlaid.error()), ""};
  return {overlaid->tune, overlaid->notice};
}

Tune overlay_ok(std::string_view text) {
  Overlaid o = overlay(text);
  EXPECT_TRUE(o.tune.has_value()) << (o.tune ? "" : o.tune.error().message);
  return o.tune ? *o.tune : shipped_tune();
}

TEST(Overlay, EmptyOrShippedTextGivesTheShippedTuning) {
  for (const std::string& text : {std::string(), std::string("# nothing here\n"), shipped_text()}) {
    Overlaid o = overlay(text);
    ASSERT_TRUE(o.tune.has_value());
    EXPECT_TRUE(compare_tunes(*o.tune, shipped_tune()));
    EXPECT_EQ(o.notice, "");
  }
}

TEST(Overlay, TopLevelFillDrainAndGraceFanOutToDifficultiesWithoutTheirOwn) {
  const Tune& s = shipped_tune();
  // Without its own fill, easy takes the 1.5 that the shipped text gives at the top level; medium
  // still has its own.
  Tune no_easy_fill = overlay_ok(edit(shipped_text(), "easy", "fill = 3.6\n", ""));
  EXPECT_EQ(no_easy_fill.easy.fill, 1.5f);
  EXPECT_EQ(no_easy_fill.medium.fill, s.medium.fill);

  Tune fills = overlay_ok("fill = 2\n[easy]\nfill = 3\n");
  EXPECT_EQ(fills.fill, 2.0f);
  EXPECT_EQ(fills.easy.fill, 3.0f);
  for (const Fight* f : {&fills.beginner, &fills.medium, &fills.hard, &fills.epic, &fills.fierce}) {
    EXPECT_EQ(f->fill, 2.0f);
  }

  // With no top-level fill in the file nothing fans out, though the tuning has a 1.5 of its own,
  // so hard keeps its shipped value.
  Tune easy_only = overlay_ok("[easy]\nfill = 3\n");
  EXPECT_EQ(easy_only.fill, 1.5f);
  EXPECT_EQ(easy_only.easy.fill, 3.0f);
  EXPECT_EQ(easy_only.hard.fill, s.hard.fill);

  Tune drained = overlay_ok("drain = 7\n[hard]\ngrace = 200\n");
  for (const Fight* f : {&drained.beginner, &drained.easy, &drained.medium, &drained.hard, &drained.epic,
                         &drained.fierce}) {
    EXPECT_EQ(f->drain, 7.0f);
  }
  EXPECT_EQ(drained.hard.grace, 200.0f);
  EXPECT_EQ(drained.easy.grace, s.easy.grace);
  // far and glide have a drain too, but are not difficulties, so the 7 passes them by.
  EXPECT_EQ(drained.far.drain, s.far.drain);
  EXPECT_EQ(drained.glide.drain, s.glide.drain);

  Tune graced = overlay_ok("grace = 50\n");
  Tune expected = s;
  for (Fight* f : {&expected.beginner, &expected.easy, &expected.medium, &expected.hard, &expected.epic,
                   &expected.fierce}) {
    f->grace = 50.0f;
  }
  EXPECT_TRUE(compare_tunes(graced, expected));
}

TEST(Overlay, KeysLandInTheirPlaceAndAreHeld) {
  Tune zone = overlay_ok("zone = 30\n");
  Tune expected = shipped_tune();
  expected.zone = 30.0f;
  EXPECT_TRUE(compare_tunes(zone, expected));

  Tune wide = overlay_ok("zone = 1000\n");
  // A number out of range is held at the limit, not refused.
  EXPECT_EQ(wide.zone, 80.0f);
  EXPECT_EQ(wide.ring_size, 80.0f);

  Tune phases = overlay_ok("[beginner]\nphases = 1\n");
  EXPECT_EQ(phases.beginner.phases, 1u);

  Tune tables = overlay_ok("dart = [0.5, 2]\n[landing]\nhold_for = 5\n[far]\nlong = 3\n[effects]\nbubbles = 20\n");
  EXPECT_EQ(tables.dart.keep, 0.5f);
  EXPECT_EQ(tables.dart.top, 2.0f);
  EXPECT_EQ(tables.dart.drain, 1.0f);
  EXPECT_EQ(tables.landing.hold_for, 5.0f);
  // The key is long, which is a C++ keyword and so cannot name the field.
  EXPECT_EQ(tables.far.long_, 3.0f);
  EXPECT_EQ(tables.effects.bubbles, 20u);
}

// Every number of the tuning, as the golden dump names them, is laid over from a file that gives it.
TEST(LayOver, TakesEveryKeyOfEveryTableFromTheFile) {
  std::vector<testing_support::DumpEntry> keys = dump_entries(golden_shipped_dump());
  ASSERT_EQ(keys.size(), 312u);
  // One file giving every key a number of its own, top-level keys first.
  std::string top, tables, table;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string line = fmt::format("{} = {}\n", keys[i].key, 1000 + i);
    // In TOML a key after a table header belongs to that table, so these must be gathered apart
    // and come first.
    if (keys[i].table.empty()) {
      top += line;
      continue;
    }
    // The assignment inside the call notes the new table as its header is written. The dump must
    // list a table's keys together, as TOML refuses the same header twice.
    if (keys[i].table != table) tables += fmt::format("[{}]\n", table = keys[i].table);
    tables += line;
  }
  // Calls lay_over itself, because the full overlay would hold these numbers in range: a zone over
  // 80 would come out as 80.
  Tune laid = lay_over(shipped_tune(), read_raw(top + tables));
  std::vector<testing_support::DumpEntry> got = dump_entries(dump_text(laid));
  ASSERT_EQ(got.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(got[i].table + "." + got[i].key, keys[i].table + "." + keys[i].key);
    // Each key has its own number, so a value that lands in a wrong place shows: key 5 must come
    // back as 1005, or 1005.0 for a float.
    std::string expected = std::to_string(1000 + i);
    EXPECT_TRUE(got[i].value == expected || got[i].value == expected + ".0")
        << keys[i].table << "." << keys[i].key << " is " << got[i].value;
  }
}

TEST(Overlay, RetiredKeysAreNamedInTheirFixedOrder) {
  struct Case {
    std::string_view text;
    std::string_view keys;
  };
  // The second case has dash_for before lively in the file, yet the notice names lively first;
  // track is named as track.* whether it is a table or a plain value.
  const Case cases[] = {
      {"type = \"dart\"\n", "type"},
      {"dash_for = 1\nlively = true\n[track]\nspeed = 3\n", "lively, dash_for, track.*"},
      {"track = 1\ndash_for = 1\nramp = 1\nlively = 1\ntype = 1\n", "type, lively, ramp, dash_for, track.*"},
  };
  for (const Case& c : cases) {
    Overlaid o = overlay(c.text);
    ASSERT_TRUE(o.tune.has_value());
    EXPECT_TRUE(compare_tunes(*o.tune, shipped_tune()));
    EXPECT_EQ(o.notice, fmt::format("kelvane: catch tuning: ignored {} (the tracking fight is retired; dart is the "
                                 "only catch)\n",
                                 c.keys));
  }
  EXPECT_EQ(overlay("[focus]\nramp = 2\n").notice, "");
}

TEST(Overlay, RefusalsPrintNothing) {
  Overlaid both = overlay("type = 1\nZone = 3\n");
  ASSERT_FALSE(both.tune.has_value());
  EXPECT_EQ(both.notice, "");
  EXPECT_TRUE(both.tune.error().message.ends_with("`focus`, `effects`, `far`"));

  Overlaid syntax = overlay("zone = 30\n\n# note\n[easy]\ndarts = = 3\n");
  ASSERT_FALSE(syntax.tune.has_value());
  EXPECT_TRUE(syntax.tune.error().message.starts_with("TOML parse error at line 5, column ")) << syntax.tune.error().message;
  EXPECT_NE(syntax.tune.error().message.find("\n5 | darts = = 3\n"), std::string::npos);
}

TEST(Overlay, NoNonFiniteNumberGetsThrough) {
  // Every float key of every table set to nan, then to inf and -inf: the result holds only numbers.
  for (std::string_view value : {"nan", "inf", "-inf"}) {
    std::string text;
    for (std::string_view key : {"zone", "ring_size", "ring", "near", "fill", "rearm", "attempt", "albino"}) {
      text += fmt::format("{} = {}\n", key, value);
    }
    // The tables and keys are read from the shipped tuning's own JSON, so a float key added to a
    // table is tested without a change here.
    const test::JsonFields form(to_json(shipped_tune()));
    for (const std::string& table : form.keys("")) {
      if (!form.at("/" + table)->starts_with('{')) continue;
      text += fmt::format("[{}]\n", table);
      for (const std::string& key : form.keys("/" + table)) {
        // A float is written with a point or an exponent, a whole number without.
        const std::string pointer = "/" + table + "/" + key;
        // A whole-number key would refuse nan, and the text would not read at all.
        if (form.number(pointer) && form.at(pointer)->find_first_of(".eE") != std::string::npos)
          text += fmt::format("{} = {}\n", key, value);
      }
    }
    Tune tune = overlay_ok(text);
    // JSON has no nan or inf, so this looks for the null written in their place.
    EXPECT_EQ(to_json(tune).find("null"), std::string::npos) << value << "\n" << dump_text(tune);
    // A nan is not equal even to itself, so one left in the tuning would fail this.
    EXPECT_TRUE(compare_tunes(tune, tune)) << value;
  }
}

}  // namespace
}  // namespace kelvane

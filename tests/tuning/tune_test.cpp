/*
 * Checks the shipped tuning against values written by hand, and the TOML reader against edits of
 * the shipped text. Most reader tests change a line or a table with `edit`, hand the text to
 * parse_tune, and then either compare the result with shipped_tune or look at the framed message.
 * The later tests go below that: match_member looks up single keys, and read_toml_record reads one
 * table on its own, where errors are bare sentences without a frame. The list of top-level keys is
 * written out once and shared by the tests that expect it in a message.
 */
#include "tuning/tune.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tuning/members.h"
#include "tuning/ranges.h"
#include "tuning/tune_text.h"
#include "tuning_test_support.h"

namespace kelvane {
namespace {

using testing_support::edit;
using testing_support::expected_shipped_tune;
using testing_support::shipped_text;
using tuning_detail::read_toml_record;

// A key's position in its record's list, or the unknown-field sentence.
using KeyMatch = std::expected<std::size_t, std::string>;
// Looks a key up in the member list of record R, by exact spelling. A hit gives the position
// counted from zero; a miss gives the sentence with all of R's keys in declaration order, so
// `Keep` in Moves yields "expected one of `keep`, `top`, `drain`".
template <class R>
KeyMatch match_member(std::string_view key) {
  using namespace tuning_detail;
  static constexpr auto keys = member_keys<R>();
  std::size_t at = position_of(keys, key);
  // position_of tells a miss by a result that is no valid index, so the bound has to be checked
  // before the position is used.
  if (at < keys.size()) return at;
  return std::unexpected(fmt::format("unknown field `{}`, expected {}", key, expected_one_of(keys)));
}

TEST(ShippedTune, EqualsTheShippedTablesFieldByField) {
  const Tune& shipped = shipped_tune();
  Tune expected = expected_shipped_tune();
  // The dumps come first because a mismatch prints both texts, where the differing member can be
  // read off. compare_tunes only answers yes or no.
  EXPECT_EQ(dump_text(shipped), dump_text(expected));
  EXPECT_TRUE(compare_tunes(shipped, expected));
  // Spot checks that do not go through the dump.
  EXPECT_EQ(shipped.beginner.first, 0.6f);
  EXPECT_EQ(shipped.beginner.last, 0.6f);
  EXPECT_EQ(shipped.beginner.extra_every, 0.0f);
  EXPECT_EQ(shipped.fierce.phase2_darts, 1u);
  EXPECT_EQ(shipped.fierce.phases, 0u);
  EXPECT_EQ(shipped.fierce.burst, 110.0f);
  EXPECT_EQ(shipped.epic.phase_at, 0.0f);
  EXPECT_EQ(shipped.far.long_, 1.0f);
  EXPECT_EQ(shipped.double_.top, 0.75f);
  EXPECT_EQ(shipped.profiles, 0u);
  EXPECT_EQ(shipped.profiles_calm_trial, 0u);
}

// Bit for bit: the dump also tells -0.0 from 0.0, which the comparison does not.
TEST(ShippedTune, LiesInsideEveryRange) {
  EXPECT_EQ(dump_text(clamp_tune(shipped_tune())), dump_text(shipped_tune()));
}

TEST(ParseTune, TakesWholeNumbersForDecimalsAndKeysInAnyOrder) {
  // The table is named because other tables have a `grace` too; the search starts at the [easy]
  // header.
  auto as_integer = parse_tune(edit(shipped_text(), "easy", "grace = 100.0", "grace = 100"));
  ASSERT_TRUE(as_integer.has_value()) << as_integer.error().message;
  EXPECT_TRUE(compare_tunes(*as_integer, shipped_tune()));

  // The focus table written backwards and inline reads the same.
  std::string text = edit(shipped_text(), "", "[focus]\nwindow = 0.25\nramp = 1.2\nfloor = 0.35\nfrost_from = 0.7\n", "");
  // The inline table goes right after `zone`, ahead of the first table header, as a key below a
  // header would belong to that table. The [focus] table was taken out first, since TOML does not
  // allow the same table to be defined twice.
  text = edit(text, "", "zone = 24.0\n", "zone = 24.0\nfocus = { frost_from = 0.7, floor = 0.35, ramp = 1.2, window = 0.25 }\n");
  auto reordered = parse_tune(text);
  ASSERT_TRUE(reordered.has_value()) << reordered.error().message;
  EXPECT_TRUE(compare_tunes(*reordered, shipped_tune()));

  // Positional tables: extra elements are dropped in TOML.
  std::string moves = edit(shipped_text(), "", "[dart]\nkeep = 0.7\ntop = 1.0\ndrain = 1.0\n", "");
  // The fourth element is a string, so the test also shows that a dropped element is not checked
  // for its kind. The JSON reader refuses the same array for its length.
  moves = edit(moves, "", "zone = 24.0\n", "zone = 24.0\ndart = [0.7, 1.0, 1.0, \"ignored\"]\n");
  auto positional = parse_tune(moves);
  ASSERT_TRUE(positional.has_value()) << positional.error().message;
  EXPECT_TRUE(compare_tunes(*positional, shipped_tune()));
}

TEST(ParseTune, FierceWithoutPhaseKeysReadsZeros) {
  std::string text = shipped_text();
  // Each line is removed together with its newline, and each search starts again at the [fierce]
  // header, so a like line in an earlier table would stay.
  for (std::string_view line : {"phases = 0\n", "phase_at = 0.5\n", "phase2_speed = 1.3\n", "phase2_darts = 1\n",
                                "phase2_cool = 0.15\n", "phase2_shed = 0.05\n", "burst = 110.0\n",
                                "burst_for = 0.9\n"}) {
    text = edit(text, "fierce", line, "");
  }
  auto tune = parse_tune(text);
  ASSERT_TRUE(tune.has_value()) << tune.error().message;
  EXPECT_EQ(tune->fierce.phases, 0u);
  EXPECT_EQ(tune->fierce.phase2_darts, 0u);
  // The closing brace in the searched text ties these members to the end of the record. `phases`
  // itself is checked above.
  EXPECT_EQ(dump_text(tune->fierce).find("phase_at: 0.0, phase2_speed: 0.0, phase2_darts: 0, phase2_cool: 0.0, "
                                         "phase2_shed: 0.0, burst: 0.0, burst_for: 0.0 }") != std::string::npos,
            true);
}

// Written out by hand, not built from the member table, so that a key lost or moved there shows up
// as a different sentence. The word "expected" is left to the users of the list.
constexpr std::string_view tune_key_list =
    "one of `zone`, `ring_size`, `ring`, `near`, `fill`, `rearm`, `attempt`, `albino`, `profiles`, "
    "`profiles_calm_trial`, `beginner`, `easy`, `medium`, `hard`, `epic`, `fierce`, `dart`, `double`, "
    "`zigzag`, `dive`, `glide`, `reverse`, `tailflip`, `landing`, `focus`, `effects`, `far`";

// One faulty text and what parse_tune has to say about it. `name` only labels a failure;
// `sentence` is the last line of the message, without the frame.
struct BadText {
  std::string name;
  std::string text;
  int line;  // where the frame puts the fault
  std::string sentence;
};

// Builds the faulty texts from the shipped one. The expected line is found by searching the edited
// text, not written as a number, so the cases still hold when lines are added elsewhere in the
// shipped file.
std::vector<BadText> bad_texts() {
  std::string s = shipped_text();
  auto line_of = [&](const std::string& text, std::string_view needle) {
    std::size_t at = text.find(needle);
    return at == std::string::npos ? -1 : static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
  };
  std::vector<BadText> out;
  auto add = [&](std::string name, std::string text, std::string_view needle, std::string sentence) {
    int line = needle.empty() ? 1 : line_of(text, needle);
    out.push_back({std::move(name), std::move(text), line, std::move(sentence)});
  };
  add("count as decimal", edit(s, "easy", "darts = 4", "darts = 4.0"), "darts = 4.0",
      "invalid type: floating point `4.0`, expected usize");
  add("negative count", edit(s, "easy", "darts = 4", "darts = -1"), "darts = -1",
      "invalid value: integer `-1`, expected usize");
  add("top-level key with a capital", edit(s, "", "zone = 24.0", "Zone = 24.0"), "Zone = 24.0",
      "unknown field `Zone`, expected " + std::string(tune_key_list));
  add("misspelt landing key", edit(s, "landing", "splash = 44.0", "splosh = 44.0"), "splosh",
      "unknown field `splosh`, expected one of `splash_for`, `splash`, `form_for`, `pop_delay`, `pop_for`, "
      "`hold_for`, `break_for`, `fade_for`");
  // A key missing from a table is put at the table's header. The needle begins with the header, so
  // its line is the one counted.
  add("fierce without linger", edit(s, "fierce", "linger = 1.0\n", ""), "[fierce]\ndarts", "missing field `linger`");
  // Once `darts` is gone, `first` is the line after the header, hence the needle. Of the two
  // missing keys the one declared first is told.
  add("fight without darts and linger", edit(edit(s, "hard", "darts = 6\n", ""), "hard", "linger = 0.0\n", ""),
      "[hard]\nfirst", "missing field `darts`");
  // With its four lines gone, the [focus] header is followed directly by a blank line.
  add("empty focus", edit(s, "focus", "window = 0.25\nramp = 1.2\nfloor = 0.35\nfrost_from = 0.7\n", ""),
      "[focus]\n\n", "missing field `window`");
  // The [dart] table has to go before `dart` can be given as a plain key at the top level.
  add("moves as a number", edit(edit(s, "", "[dart]\nkeep = 0.7\ntop = 1.0\ndrain = 1.0\n", ""), "",
                                "zone = 24.0\n", "zone = 24.0\ndart = 5\n"),
      "dart = 5", "invalid type: integer `5`, expected struct Moves");
  add("short moves array", edit(edit(s, "", "[dart]\nkeep = 0.7\ntop = 1.0\ndrain = 1.0\n", ""), "",
                                "zone = 24.0\n", "zone = 24.0\ndart = [0.7, 1.0]\n"),
      "dart = [", "invalid length 2, expected struct Moves with 3 elements");
  add("count as string", edit(s, "effects", "bubbles = 16", "bubbles = \"16\""), "bubbles = \"16\"",
      "invalid type: string \"16\", expected usize");
  // Two faults again, `tell` missing and `long` of the wrong kind: the wrong kind is told, at its
  // own line and not at the header.
  add("wrong kind before a missing key", edit(edit(s, "far", "tell = 0.0\n", ""), "far", "long = 1.0", "long = true"),
      "long = true", "invalid type: boolean `true`, expected f32");
  add("missing top-level key", edit(s, "", "albino = 0.5\n", ""), "", "missing field `albino`");
  return out;
}

TEST(ParseTune, RefusesBadTextWithFramedSentences) {
  for (const BadText& bad : bad_texts()) {
    auto tune = parse_tune(bad.text);
    ASSERT_FALSE(tune.has_value()) << bad.name;
    const std::string& message = tune.error().message;
    // The column is left open; the line number has to match in full, because the comma follows it.
    EXPECT_TRUE(message.starts_with(fmt::format("TOML parse error at line {}, column ", bad.line)))
        << bad.name << "\n" << message;
    // The newline in front makes sure that the sentence fills the last line, with nothing before
    // or after it.
    EXPECT_TRUE(message.ends_with("\n" + bad.sentence)) << bad.name << "\n" << message;
    // The frame: header, gutter, the numbered line, carets, the sentence.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 4) << bad.name << "\n" << message;
    EXPECT_NE(message.find(fmt::format("\n{} | ", bad.line)), std::string::npos) << bad.name;
  }
}

TEST(ParseTune, DateTimeInATablesPlaceIsAKeyOutsideTheList) {
  // [far] is renamed because `far` is given as a date-time at the top level, and having both would
  // be a syntax fault. The date-time's text is then taken for a key of Far, which is why the
  // sentence lists Far's keys.
  std::string text = edit(edit(shipped_text(), "", "[far]\n", "[unused]\n"), "", "zone = 24.0\n",
                          "zone = 24.0\nfar = 1979-05-27\n");
  // The misnamed [unused] table sorts after `far`, whose date-time is met first.
  auto tune = parse_tune(text);
  ASSERT_FALSE(tune.has_value());
  EXPECT_TRUE(tune.error().message.ends_with(
      "unknown field `1979-05-27`, expected one of `tell`, `long`, `shed`, `drain`, `grace`, `linger`"))
      << tune.error().message;
}

TEST(ParseTune, SyntaxFaultsComeFirstAndNameTheirLine) {
  // The unknown key `Zone` stands one line above the broken `zone = = 1`. The syntax fault is told
  // although it comes later, so the text is parsed whole before any key is matched.
  std::string text = edit(shipped_text(), "", "zone = 24.0", "Zone = 24.0\nzone = = 1");
  auto tune = parse_tune(text);
  ASSERT_FALSE(tune.has_value());
  EXPECT_TRUE(tune.error().message.starts_with("TOML parse error at line ")) << tune.error().message;
  EXPECT_EQ(tune.error().message.find("unknown field"), std::string::npos);
}

TEST(MatchKeys, GivePositionsOrTheListSentence) {
  // The last of 27 members is at 26 and the last of a fight's 42 at 41. `linger` at 33 marks the
  // end of the 34 members that a fight by position has to give.
  EXPECT_EQ(match_member<Tune>("zone").value(), 0u);
  EXPECT_EQ(match_member<Tune>("far").value(), 26u);
  EXPECT_EQ(match_member<Fight>("darts").value(), 0u);
  EXPECT_EQ(match_member<Fight>("linger").value(), 33u);
  EXPECT_EQ(match_member<Fight>("burst_for").value(), 41u);
  EXPECT_EQ(match_member<Landing>("fade_for").value(), 7u);
  EXPECT_EQ(match_member<Focus>("frost_from").value(), 3u);
  EXPECT_EQ(match_member<Effects>("rattles").value(), 6u);
  EXPECT_EQ(match_member<Far>("long").value(), 1u);
  EXPECT_EQ(match_member<Moves>("Keep").error(), "unknown field `Keep`, expected one of `keep`, `top`, `drain`");
  EXPECT_EQ(match_member<Focus>("splash").error(),
            "unknown field `splash`, expected one of `window`, `ramp`, `floor`, `frost_from`");
  EXPECT_EQ(match_member<Tune>("Zone").error(), "unknown field `Zone`, expected " + std::string(tune_key_list));
  // `keep` is a key of Moves, not of Fight. Only the end of the long list is compared.
  EXPECT_TRUE(match_member<Fight>("keep").error().ends_with("`burst`, `burst_for`"));
}

TEST(ReadTables, ArraysReadByPosition) {
  // Parses a one-line document and returns the value under `v`. It is returned by value because
  // `doc` is gone once the lambda ends. The check is an EXPECT, as gtest's ASSERT macros cannot be
  // used in a function that returns something.
  auto read = [](std::string_view text) {
    auto doc = parse_toml(text);
    EXPECT_TRUE(doc.has_value());
    return *doc->find("v");
  };
  // The three counts, at positions 0, 1 and 6, are written whole; the next check puts 16.0 in the
  // first place and is refused.
  auto effects = read_toml_record<Effects>(read("v = [16, 8, 28.0, 0.45, 0.35, 1.0, 3, 0.84, 0.22, 0.55, 4.0]"));
  ASSERT_TRUE(effects.has_value());
  EXPECT_EQ(dump_text(*effects), dump_text(shipped_tune().effects));
  EXPECT_EQ(read_toml_record<Effects>(read("v = [16.0, 8, 28.0, 0.45, 0.35, 1.0, 3, 0.84, 0.22, 0.55, 4.0]")).error().sentence,
            "invalid type: floating point `16.0`, expected usize");
  EXPECT_EQ(read_toml_record<Focus>(read("v = [1, 2, 3]")).error().sentence,
            "invalid length 3, expected struct Focus with 4 elements");
  EXPECT_EQ(read_toml_record<Far>(read("v = []")).error().sentence, "invalid length 0, expected struct Far with 6 elements");
  // Far has six members, so the seventh element is dropped unread, string or not.
  EXPECT_TRUE(read_toml_record<Far>(read("v = [1, 2, 3, 4, 5, 6, \"x\"]")).has_value());
  EXPECT_EQ(read_toml_record<Landing>(read("v = \"x\"")).error().sentence, "invalid type: string \"x\", expected struct Landing");

  // 34 numbers fill `darts` to `linger` and leave the phase members at zero; 33, tried below, are
  // one too few.
  std::string numbers = "4";
  for (int i = 1; i < 34; ++i) numbers += ", 0.5";
  auto fight = read_toml_record<Fight>(read("v = [" + numbers + "]"));
  ASSERT_TRUE(fight.has_value());
  EXPECT_EQ(fight->darts, 4u);
  EXPECT_EQ(fight->linger, 0.5f);
  EXPECT_EQ(fight->phases, 0u);
  std::string short_numbers = "4";
  for (int i = 1; i < 33; ++i) short_numbers += ", 0.5";
  EXPECT_EQ(read_toml_record<Fight>(read("v = [" + short_numbers + "]")).error().sentence,
            "invalid length 33, expected struct Fight with 42 elements");
  EXPECT_EQ(read_toml_record<Fight>(read("v = 3")).error().sentence, "invalid type: integer `3`, expected struct Fight");
}

TEST(ReadTables, NoRangeAtReading) {
  // Numbers far outside any sensible setting, and an infinity, which TOML can write. The reader
  // has to hand them on as they stand; bringing numbers into range is left to clamp_tune.
  auto doc = parse_toml("v = { bubbles = 500, shards = 0, shard_fly = -1, shards_for = 0, flash_for = 0,"
                        " flash_strength = 9, rattles = 0, rattle_from = 0, rattle_every = 0,"
                        " rattle_shake = 0, rattle_swing = inf }");
  ASSERT_TRUE(doc.has_value());
  auto effects = read_toml_record<Effects>(*doc->find("v"));
  ASSERT_TRUE(effects.has_value());
  EXPECT_EQ(effects->bubbles, 500u);
  EXPECT_EQ(effects->flash_strength, 9.0f);
  EXPECT_EQ(effects->shard_fly, -1.0f);
  EXPECT_TRUE(std::isinf(effects->rattle_swing));
}

}  // namespace
}  // namespace kelvane

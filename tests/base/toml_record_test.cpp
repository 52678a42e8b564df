/*
 * Checks how TOML text becomes a tree of TomlValue nodes, how the read_ functions turn nodes into
 * C++ values and records, and how a refusal becomes a message. A reader reports a TomlError, a
 * sentence with a place; frame_toml_error then adds the quoted line and the carets, so it must be
 * given the same text that was parsed. Errors from parse_toml already come framed. Most tests
 * parse a small text through parsed(), fetch nodes with find and compare exact sentences, so
 * changing one word of a message breaks them on purpose.
 */
#include "base/toml_record.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// For texts that must parse. ASSERT macros need a void function, so a failure is recorded with
// EXPECT and an empty value returned; a find on that value then has no entry to give.
TomlValue parsed(std::string_view text) {
  auto value = parse_toml(text);
  EXPECT_TRUE(value.has_value()) << (value ? "" : value.error().message);
  return value ? *value : TomlValue{};
}

// The keys are written out of order so that the sorting shows: entries come back in byte order,
// where capitals precede small letters, so "Z" (0x5A) stands before "a" (0x61) and "zz" comes
// last.
TEST(ParseToml, KeepsKindsPlacesAndByteOrder) {
  TomlValue root = parsed(
      "zz = 1\n"
      "b = \"text\"\n"
      "Z = 2.5\n"
      "a = true\n"
      "d = 1979-05-27\n"
      "[t]\n"
      "x = [1, 2]\n");
  // Six, not seven: x belongs to the table t. The check has to stop the test on failure, because
  // entries[2] is indexed further down.
  ASSERT_EQ(root.entries.size(), 6u);
  std::vector<std::string> keys;
  for (const TomlEntry& entry : root.entries) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Z", "a", "b", "d", "t", "zz"}));

  EXPECT_EQ(root.find("zz")->kind, TomlKind::Integer);
  EXPECT_EQ(root.find("zz")->integer, 1);
  EXPECT_EQ(root.find("b")->text, "text");
  EXPECT_EQ(root.find("Z")->floating, 2.5);
  EXPECT_TRUE(root.find("a")->boolean);
  // A date gets a kind of its own, but its value is kept as the text that was written, not split
  // into year, month and day.
  EXPECT_EQ(root.find("d")->kind, TomlKind::DateTime);
  EXPECT_EQ(root.find("d")->text, "1979-05-27");
  const TomlValue* x = root.find("t")->find("x");
  // ASSERT rather than EXPECT, since the lines after it go through the pointer; find answers
  // nullptr for a key that isn't there.
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->items.size(), 2u);
  EXPECT_EQ(x->items[1].integer, 2);
  EXPECT_EQ(root.find("nothing"), nullptr);

  // Places: the key "b" on line 2 column 1, its value at column 5.
  const TomlEntry& b = root.entries[2];
  // Index 2 follows from the byte order checked above: Z, a, b. Lines and columns both count from
  // 1.
  EXPECT_EQ(b.key_place.line, 2u);
  EXPECT_EQ(b.key_place.column, 1u);
  EXPECT_EQ(b.value.place.line, 2u);
  EXPECT_EQ(b.value.place.column, 5u);
}

TEST(ParseToml, SkipsByteOrderMarkAndTakesSpecialFloats) {
  TomlValue root = parsed("\xEF\xBB\xBFn = nan\ni = -inf\n");
  // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(root.find("n")->floating));
  EXPECT_EQ(root.find("i")->floating, -std::numeric_limits<double>::infinity());
}

TEST(ParseToml, SyntaxFaultsAndRepeatedKeysNameTheirLine) {
  struct Case {
    std::string_view text;
    std::string_view first_line;
  };
  const Case cases[] = {
      {"a = 1\nb = 2\n\n\nc = = 3\n", "TOML parse error at line 5, column"},
      {"a = 1\na = 2\n", "TOML parse error at line 2, column"},
      {"a = 99999999999999999999\n", "TOML parse error at line 1, column"},
      // Numbers past the ends of -2^63 to 2^64 - 1; and a fault after one within them.
      {"a = -9223372036854775809\n", "TOML parse error at line 1, column 25"},
      {"a = 0x10000000000000000\n", "TOML parse error at line 1, column 24"},
      {"a = 18446744073709551615\nb = = 1\n", "TOML parse error at line 2, column"},
      {"a = \"\xff\"\n", "TOML parse error at line 1, column"},
  };
  for (const Case& c : cases) {
    auto value = parse_toml(c.text);
    ASSERT_FALSE(value.has_value()) << c.text;
    // Only the place is compared; the rest of the message is left open, so a change in the
    // library's wording doesn't fail these cases.
    EXPECT_TRUE(value.error().message.starts_with(c.first_line)) << value.error().message;
  }
}

// Characters above ASCII belong in strings and comments only; elsewhere the reader refuses them
// before the TOML library sees them (found by fuzzing: its whitespace table ends in an unreachable
// branch for some of them). A table header without a key is refused as well.
TEST(ParseToml, NonAsciiOutsideStringsAndNamelessHeadersAreRefusedAtTheirPlace) {
  struct Case {
    std::string_view text;
    std::string_view first_line;
    std::string_view sentence = "";  // the last line, where the case names it
  };
  // A header's missing name is refused before the TOML library reads it, which assumes a name is
  // there (its assertion stops a Debug build).
  constexpr std::string_view no_name = "expected a table name between the brackets";
  // For a header without a name, the place is the first character after the brackets that isn't a
  // space or tab: in "  [ \t\n" the bracket is column 3, the blanks are 4 and 5, so the line end
  // at column 6 is named. In the case with five closing quotes, two belong to the string and three
  // close it, so the string ends at column 13 and the wide space at column 15 is outside it.
  const Case refused[] = {
      {"184467440S\xEF\xBB\xABk\"\n", "TOML parse error at line 1, column 11"},
      {"a = 1\n\xC3\xA9 = 2\n", "TOML parse error at line 2, column 1", "expected ASCII outside strings and comments"},
      {"s = \"\"\"x\"\"\"\"\" \xE3\x80\x80\n", "TOML parse error at line 1, column 15"},
      {"[\n", "TOML parse error at line 1, column 2\n", no_name},
      {"[[\x00", "TOML parse error at line 1, column"},
      {"a = 1\n[\n", "TOML parse error at line 2, column 2\n", no_name},
      {"  [ \t\n", "TOML parse error at line 1, column 6\n", no_name},
      {"[[\n", "TOML parse error at line 1, column 3\n", no_name},
      {"[ # a note\n", "TOML parse error at line 1, column 3\n", no_name},
      {"[\r\n", "TOML parse error at line 1, column 2\n", no_name},
      {"[x]\n[\ny = 1\n", "TOML parse error at line 2, column 2\n", no_name},
      {"[=]\n", "TOML parse error at line 1, column 2\n", no_name},
  };
  for (const Case& c : refused) {
    auto value = parse_toml(c.text);
    ASSERT_FALSE(value.has_value()) << c.text;
    EXPECT_TRUE(value.error().message.starts_with(c.first_line)) << value.error().message;
    // The sentence closes the message, after the quoted line and its carets, so looking at the end
    // pins it without spelling out the frame.
    EXPECT_TRUE(value.error().message.ends_with(c.sentence)) << value.error().message;
  }
  // The places where characters above ASCII must stay allowed: comments on their own line and
  // after a value, basic, literal and multi-line literal strings, and a quoted key. The count of
  // four covers a, b, c and the quoted key.
  auto kept = parse_toml("# caf\xC3\xA9\na = \"\xC3\xA9\" # \xE3\x80\x80\nb = '\xEF\xBB\xAB'\nc = '''\n\xC3\xA9'''\n\"\xC3\xA9\" = 1\n");
  ASSERT_TRUE(kept.has_value()) << kept.error().message;
  EXPECT_EQ(kept->entries.size(), 4u);
}

// The headers the library refuses plainly itself, and "[" that opens a value's array, pass the
// pre-check.
TEST(ParseToml, OnlyANamelessHeaderIsRefusedBeforeTheLibrary) {
  // These texts are still refused. A bracket pair with only blanks between is left to the library,
  // and so is a lone "[" that ends the text, while the same "[" followed by a line end is caught
  // earlier, as the test above shows.
  for (std::string_view text : {"[]\n", "[ ]\n", "[[ ]]\n", "["}) {
    auto value = parse_toml(text);
    ASSERT_FALSE(value.has_value()) << text;
    // The missing sentence is what tells the two refusals apart: the pre-check's own wording must
    // not appear.
    EXPECT_EQ(value.error().message.find("expected a table name"), std::string::npos) << value.error().message;
  }
  // Inside x a line holds nothing but "[", which looks just like a nameless header; a pre-check
  // that went line by line without following open arrays would refuse it. The five entries are x
  // and the four headers.
  auto kept = parse_toml("x = [\n  [\n    1\n  ],\n  [ 2 ]\n]\n[a]\n['']\n[\"b\"]\n[[c]]\n");
  ASSERT_TRUE(kept.has_value()) << kept.error().message;
  EXPECT_EQ(kept->entries.size(), 5u);
}

// Counts are unsigned 64-bit numbers, and the JSON form takes them whole: so does this reader,
// whatever way TOML spells them.
TEST(ParseToml, HoldsWholeNumbersFromTwoToThe63rdUp) {
  // Each spelling has to come through: plain decimal, a plus sign with underscores, and
  // hexadecimal. The same digits also stand in a comment and in a string, where they must be left
  // as they are; the key above ASCII checks that places still count characters.
  auto read = parse_toml(
      "a = 9223372036854775808\n"
      "b = 18446744073709551615 # 18446744073709551615\n"
      "\"\xC3\xA9\" = [1, +9_223_372_036_854_775_809]\n"
      "h = 0xFFFFFFFFFFFFFFFF\n"
      "s = \"18446744073709551615\"\n");
  ASSERT_TRUE(read.has_value()) << read.error().message;
  const TomlValue& root = *read;
  const TomlValue& b = *root.find("b");
  // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds.
  EXPECT_EQ(read_u64(*root.find("a")).value(), 9223372036854775808u);
  EXPECT_EQ(read_u64(b).value(), 18446744073709551615u);
  EXPECT_EQ(read_u64(root.find("\xC3\xA9")->items[1]).value(), 9223372036854775809u);
  EXPECT_EQ(read_u64(root.find("\xC3\xA9")->items[0]).value(), 1u);
  EXPECT_EQ(read_u64(*root.find("h")).value(), 18446744073709551615u);
  EXPECT_EQ(root.find("s")->text, "18446744073709551615");
  // A float can't hold 2^64 - 1 and rounds it to 2^64. The check catches a conversion through the
  // signed type, since the same 64 bits read as signed are -1.
  EXPECT_EQ(read_f32(b).value(), 18446744073709551615.0f);
  EXPECT_EQ(describe_found(b), "integer `18446744073709551615`");
  // The value keeps its own place, and so does everything after it.
  EXPECT_EQ(b.place.line, 2u);
  EXPECT_EQ(b.place.column, 5u);
  // The end column is exclusive: twenty digits starting at column 5 fill columns 5 to 24.
  EXPECT_EQ(b.place.end_column, 25u);
  // Column 11 is the plus sign, so the sign belongs to the value's place. The two-byte letter in
  // the key counts as one column; counted in bytes it would be 12.
  EXPECT_EQ(root.find("\xC3\xA9")->items[1].place.column, 11u);
  EXPECT_EQ(root.find("s")->place.line, 5u);

  // Past either end a number is still refused, in toml++'s words.
  EXPECT_EQ(parse_toml("a = 18446744073709551616\n").error().message,
            "TOML parse error at line 1, column 25\n"
            "  |\n"
            "1 | a = 18446744073709551616\n"
            "  |                         ^\n"
            "Error while parsing decimal integer: '18446744073709551616' is not representable in 64 bits");
}

TEST(FrameTomlError, ShowsLineCaretsAndSentence) {
  std::string_view text = "a = 1\nZone = 30\n";
  // A place is line, column, end line and end column, with the end exclusive: columns 1 to 5 cover
  // the four letters of Zone and give four carets.
  TomlError error{"unknown field `Zone`, expected one of `zone`", TomlPlace{2, 1, 2, 5}};
  EXPECT_EQ(frame_toml_error(text, error).message,
            "TOML parse error at line 2, column 1\n"
            "  |\n"
            "2 | Zone = 30\n"
            "  | ^^^^\n"
            "unknown field `Zone`, expected one of `zone`");
  // No place of its own: the start of the text.
  EXPECT_TRUE(frame_toml_error(text, TomlError{"missing field `x`", {}})
                  .message.starts_with("TOML parse error at line 1, column 1\n  |\n1 | a = 1\n  | ^\n"));
}

TEST(FrameTomlError, QuotesAtMostEightyCharactersAroundThePlace) {
  const std::string long_value = std::string(200, 'v');
  struct Case {
    std::string line;
    TomlPlace place;
    std::string shown;   // the quoted line
    std::string carets;  // the line under it, after "  | "
  };
  // The window is eighty characters and starts twenty before the place. For column 150 it starts
  // at 130, so the caret follows 3 dots and 20 characters, which is 23 spaces. For column 201 of
  // 201 that start would leave only 21 characters to show, so the window slides back to the last
  // eighty and the caret follows 3 + 79 = 82 spaces. Carets stop at the window's edge: the value
  // from column 8 to 210 gets 7 spaces and 73 carets.
  const Case cases[] = {
      // Eighty characters are shown whole.
      {std::string(80, 'a'), {1, 3, 1, 5}, std::string(80, 'a'), "  ^^"},
      // The place near the start: the first eighty, then "...".
      {"zone = \"" + long_value + "\"", {1, 8, 1, 210}, "zone = \"" + std::string(72, 'v') + "...",
       std::string(7, ' ') + std::string(73, '^')},
      // The place far along: "..." and twenty characters before it.
      {std::string(400, 'v') + " = 1", {1, 150, 1, 151}, "..." + std::string(80, 'v') + "...",
       std::string(23, ' ') + "^"},
      // The place at the end: the last eighty.
      {long_value + "x", {1, 201, 1, 202}, "..." + std::string(79, 'v') + "x", std::string(82, ' ') + "^"},
      // Characters count, not bytes, and a cut never splits one.
      {std::string("k = \"") + [] { std::string e; for (int i = 0; i < 100; ++i) e += "\u00e9"; return e; }() + "\"",
       {1, 1, 1, 2}, std::string("k = \"") + [] { std::string e; for (int i = 0; i < 75; ++i) e += "\u00e9"; return e; }() + "...",
       "^"},
  };
  for (const Case& c : cases) {
    const std::string message = frame_toml_error(c.line + "\n", TomlError{"bad", c.place}).message;
    // The heading gives the column in the whole line, while the carets count within the shortened
    // one, so the two differ once the front is cut off.
    EXPECT_EQ(message, fmt::format("TOML parse error at line 1, column {}\n  |\n1 | {}\n  | {}\nbad", c.place.column,
                                   c.shown, c.carets))
        << c.line.size();
  }
  // The sentence quotes a long string no further.
  const TomlValue root = parsed("s = '" + long_value + "'\n");
  // Strings in a sentence have the same limit of eighty characters; the dots go inside the closing
  // quote.
  EXPECT_EQ(describe_found(*root.find("s")), "string \"" + std::string(80, 'v') + "...\"");
}

TEST(DescribeFound, NamesEachKind) {
  TomlValue root = parsed(
      "b = false\ni = -7\nf = 4.0\ng = 0.25\nh = 1e20\nn = nan\ns = 'say \"hi\"\\'\n"
      "a = []\nt = {}\nd = 07:32:00\n");
  struct Case {
    std::string_view key;
    std::string_view found;
  };
  // A whole float keeps its ".0", so that it can't be taken for an integer, and 1e20 is written
  // out without an exponent. Quotes and backslashes within a string are escaped. A date is called
  // a map, which agrees with read_record further down: there a date is refused for an unknown
  // field named by the date's text.
  const Case cases[] = {
      {"b", "boolean `false`"},
      {"i", "integer `-7`"},
      {"f", "floating point `4.0`"},
      {"g", "floating point `0.25`"},
      {"h", "floating point `100000000000000000000.0`"},
      {"n", "floating point `NaN`"},
      {"s", "string \"say \\\"hi\\\"\\\\\""},
      {"a", "sequence"},
      {"t", "map"},
      {"d", "map"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe_found(*root.find(c.key)), c.found) << c.key;
}

// An integer is taken where a float is wanted, but not the other way round: 4.0 is refused as a
// count although it is whole. The string "16" is never converted to a number.
TEST(ReadValues, TakeTheirKindAndRefuseOthers) {
  TomlValue root = parsed("i = 24\nneg = -1\nf = 4.0\nbig = 1e300\ns = \"16\"\nb = true\n");
  auto at = [&](std::string_view key) -> const TomlValue& { return *root.find(key); };

  EXPECT_EQ(read_f32(at("i")).value(), 24.0f);
  EXPECT_EQ(read_f32(at("f")).value(), 4.0f);
  // 1e300 is beyond the range of a float; it turns into infinity and is not refused.
  EXPECT_EQ(read_f32(at("big")).value(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(read_u64(at("i")).value(), 24u);
  EXPECT_TRUE(read_bool(at("b")).value());
  EXPECT_EQ(read_string(at("s")).value(), "16");

  struct Refusal {
    TomlResult<int> outcome;
    std::string_view sentence;
  };
  // The readers return results of different types. This keeps just the error, or 0 for success, so
  // that they all fit into one table.
  auto as_int = [](auto read) -> TomlResult<int> {
    if (!read) return std::unexpected(read.error());
    return 0;
  };
  // "invalid type" means the kind is wrong, "invalid value" that the kind is right but the number
  // doesn't fit, as with -1 for an unsigned count.
  const Refusal refusals[] = {
      {as_int(read_f32(at("s"))), "invalid type: string \"16\", expected f32"},
      {as_int(read_u64(at("f"))), "invalid type: floating point `4.0`, expected usize"},
      {as_int(read_u64(at("neg"))), "invalid value: integer `-1`, expected usize"},
      {as_int(read_bool(at("i"))), "invalid type: integer `24`, expected a boolean"},
      {as_int(read_string(at("i"))), "invalid type: integer `24`, expected a string"},
  };
  for (const Refusal& r : refusals) {
    ASSERT_FALSE(r.outcome.has_value()) << r.sentence;
    EXPECT_EQ(r.outcome.error().sentence, r.sentence);
  }
  // The error keeps the value's place.
  EXPECT_EQ(read_u64(at("neg")).error().place.line, 2u);
  // "neg = " takes six columns, so the value starts at column 7; the place is the value's and not
  // the key's.
  EXPECT_EQ(read_u64(at("neg")).error().place.column, 7u);
}

// A small record for the field walker: name and size required, note optional.
struct Thing {
  std::string name;
  std::uint64_t size = 0;
  std::string note;
};

// The order matters three times over: it gives the index passed to the callback, the positions in
// the array form, and the order in which names are listed and missing fields reported. A field is
// required unless its second member is false.
constexpr TomlField thing_fields[] = {{"name"}, {"size"}, {"note", false}};

// read_record checks the shape and keys and calls back once for a field it finds, with the field's
// index and value. An error returned by the callback ends up in seen, and the half-filled thing is
// then dropped.
TomlResult<Thing> read_thing(const TomlValue& value) {
  Thing thing;
  auto seen = read_record(value, {"struct Thing", "struct Thing with 3 elements", thing_fields},
                          [&](std::size_t i, const TomlValue& v) -> TomlStatus {
                            // The numbers are positions in thing_fields, so both must change
                            // together: swapping two names there alone would send values to the
                            // wrong members. The default branch is index 2, note.
                            switch (i) {
                              case 0: return assign(thing.name, read_string(v));
                              case 1: return assign(thing.size, read_u64(v));
                              default: return assign(thing.note, read_string(v));
                            }
                          });
  if (!seen) return std::unexpected(seen.error());
  return thing;
}

// The same record as a member table: it must read and refuse exactly as the hand-written reader.
constexpr TomlMember<Thing> thing_members[] = {
    {"name", true, read_into<&Thing::name, read_string>},
    {"size", true, read_into<&Thing::size, read_u64>},
    {"note", false, read_into<&Thing::note, read_string>},
};

TomlResult<Thing> read_thing_by_table(const TomlValue& value) {
  // The first text completes "expected ..." when the value has the wrong kind, the second when an
  // array is too short.
  return read_member_record<Thing>(value, {"struct Thing", "struct Thing with 3 elements", thing_members});
}

TEST(ReadRecord, ReadsTableAndArrayForms) {
  // The table has its keys out of declaration order, which must not matter. An array fills fields
  // by position: u has two elements more than there are fields, and they are ignored, while v
  // stops before the optional note.
  TomlValue root = parsed(
      "t = {size = 3, name = \"a\"}\n"
      "u = [\"b\", 4, \"n\", \"dropped\", 5]\n"
      "v = [\"c\", 5]\n");
  auto t = read_thing(*root.find("t"));
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->name, "a");
  EXPECT_EQ(t->size, 3u);
  EXPECT_EQ(t->note, "");
  auto u = read_thing(*root.find("u"));
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->note, "n");
  ASSERT_TRUE(read_thing(*root.find("v")).has_value());
  // Both ways of writing a reader go over the same three inputs and must agree member by member.
  for (std::string_view key : {"t", "u", "v"}) {
    auto by_table = read_thing_by_table(*root.find(key));
    ASSERT_TRUE(by_table.has_value()) << key;
    auto by_hand = read_thing(*root.find(key));
    EXPECT_EQ(by_table->name, by_hand->name);
    EXPECT_EQ(by_table->size, by_hand->size);
    EXPECT_EQ(by_table->note, by_hand->note);
  }
}

TEST(ReadRecord, TuplesAndSequences) {
  TomlValue root = parsed(
      "t = {name = \"a\", size = 1}\n"
      "u = [\"a\", 1]\n"
      "w = [[\"a\", 1], [\"b\", 2]]\n"
      "x = [[\"a\", 1], 2]\n");
  // A tuple is read from an array only; a table with the very same fields is refused.
  const TomlMemberShape<Thing> tuple{"tuple struct Thing", "tuple struct Thing with 3 elements", thing_members};
  EXPECT_EQ(read_member_tuple(*root.find("u"), tuple).value().size, 1u);
  EXPECT_EQ(read_member_tuple(*root.find("t"), tuple).error().sentence,
            "invalid type: map, expected tuple struct Thing");

  // The element reader is a template argument, so a record reader and a plain read_string fit
  // alike.
  auto things = read_sequence<read_thing_by_table>(*root.find("w"));
  ASSERT_TRUE(things.has_value());
  ASSERT_EQ(things->size(), 2u);
  EXPECT_EQ((*things)[1].name, "b");
  // The second element is a number. Its reader's sentence comes out unchanged and the whole
  // sequence fails, although the first element was good.
  EXPECT_EQ(read_sequence<read_thing_by_table>(*root.find("x")).error().sentence,
            "invalid type: integer `2`, expected struct Thing");
  EXPECT_EQ(read_sequence<read_string>(*root.find("t")).error().sentence, "invalid type: map, expected a sequence");
}

TEST(ReadRecord, ReportsTheFirstFaultInItsOrder) {
  struct Case {
    std::string_view text;
    std::string_view sentence;
  };
  // Several cases hold more than one fault, which is what fixes the order: {Name, size} also lacks
  // name, yet the unknown key is reported; {size = -1} lacks name too, yet the bad value is. In an
  // array, too few elements for the required fields is a length fault, so one element fails but
  // two would do.
  const Case cases[] = {
      // Keys outside the list: the one that sorts first, wherever it stands.
      {"t = {zz = 1, aa = 2}", "unknown field `aa`, expected one of `name`, `size`, `note`"},
      {"t = {Name = \"x\", size = 1}", "unknown field `Name`, expected one of `name`, `size`, `note`"},
      // A wrong value is reported before a missing key.
      {"t = {size = -1}", "invalid value: integer `-1`, expected usize"},
      {"t = {note = 3}", "invalid type: integer `3`, expected a string"},
      // Missing keys in declaration order.
      {"t = {note = \"n\"}", "missing field `name`"},
      {"t = {name = \"n\"}", "missing field `size`"},
      {"t = [\"b\"]", "invalid length 1, expected struct Thing with 3 elements"},
      {"t = []", "invalid length 0, expected struct Thing with 3 elements"},
      {"t = [1, 2]", "invalid type: integer `1`, expected a string"},
      {"t = 5", "invalid type: integer `5`, expected struct Thing"},
      {"t = \"x\"", "invalid type: string \"x\", expected struct Thing"},
      {"t = 1979-05-27", "unknown field `1979-05-27`, expected one of `name`, `size`, `note`"},
  };
  for (const Case& c : cases) {
    TomlValue root = parsed(c.text);
    // The loop works because both readers have the same signature and so decay to one pointer
    // type; it keeps their sentences identical.
    for (auto read : {read_thing, read_thing_by_table}) {
      auto thing = read(*root.find("t"));
      ASSERT_FALSE(thing.has_value()) << c.text;
      EXPECT_EQ(thing.error().sentence, c.sentence) << c.text;
    }
  }
}

TEST(ReadRecord, RefusesAKeyHandedOverTwice) {
  // The parser never hands a key over twice; a table built otherwise may.
  TomlValue table;
  TomlValue one;
  one.kind = TomlKind::String;
  table.entries.push_back(TomlEntry{"name", {}, one});
  table.entries.push_back(TomlEntry{"name", {3, 1, 3, 5}, one});
  auto thing = read_thing(table);
  ASSERT_FALSE(thing.has_value());
  EXPECT_EQ(thing.error().sentence, "duplicate field `name`");
  EXPECT_EQ(thing.error().place.line, 3u);
}

TEST(ReadRecord, ErrorsCarryThePlaceTheyConcern) {
  std::string_view text = "[t]\nname = \"a\"\nsize = 1\nextra = 2\n";
  TomlValue root = parsed(text);
  auto thing = read_thing(*root.find("t"));
  ASSERT_FALSE(thing.has_value());
  EXPECT_EQ(frame_toml_error(text, thing.error()).message,
            "TOML parse error at line 4, column 1\n"
            "  |\n"
            "4 | extra = 2\n"
            "  | ^^^^^\n"
            "unknown field `extra`, expected one of `name`, `size`, `note`");
}

TEST(Sentences, ListAndQuoteAsTheReadersDo) {
  constexpr std::string_view names[] = {"keep", "top", "drain"};
  // The word "expected" is left to the caller.
  EXPECT_EQ(expected_one_of(names), "one of `keep`, `top`, `drain`");
  // A newline has a short escape; a control character without one is written as its code point in
  // hexadecimal, within braces.
  EXPECT_EQ(quoted_found_text("a\nb\x01"), "\"a\\nb\\u{1}\"");
  EXPECT_EQ(float_found_text(-0.5), "-0.5");
  EXPECT_EQ(float_found_text(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(missing_field("x", {}).sentence, "missing field `x`");
  EXPECT_EQ(duplicate_field("x", {}).sentence, "duplicate field `x`");
  EXPECT_EQ(invalid_length(4, "fewer elements in array", {}).sentence,
            "invalid length 4, expected fewer elements in array");
}

}  // namespace
}  // namespace kelvane

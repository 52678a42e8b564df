/*
 * Pins what counts as a readable session record: text with one JSON object a line, a header first
 * and events after it. The helpers build such text from one good header, and the tests hand it to
 * parse_record_line, which gives either a summary or a single message naming the line at fault.
 * The report check runs over the same kind of text and gives the length worth keeping. The last
 * two tests hold the table of event kinds and the schema built for readers of the log to fixed
 * counts, key names and order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/json_pretty.h"
#include "record/session_check.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

// Other tests cut and replace pieces of this text literally, so its spacing, its key order and
// forms such as 2.0 matter as much as its values.
const std::string header =
    R"({"v":1,"k":"session","sid":"1a2b","ver":"0.4.9","build":"game","os":"check","arch":"x86_64",)"
    R"("gpu":"check","scale":2.0,"win":[1100,700],"seed":7,"src":"demo",)"
    R"("settings":{"quality":"auto","catch":"normal","reduce_motion":false}})";

// The header with one piece of its text replaced.
std::string header_with(const std::string& from, const std::string& to) {
  // Works on a copy, so a case cannot leak its change into the next one.
  std::string text = header;
  // Only the first match is replaced, so the piece must be long enough to be unique up to the
  // place meant.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A piece that is not in the header fails the expectation above and then makes replace throw, so
  // a case cannot quietly test the unchanged header.
  return text.replace(at, from.size(), to);
}

std::string record(const std::string& head, const std::vector<std::string>& events) {
  std::string text = head + "\n";
  for (const std::string& line : events) text += line + "\n";
  return text;
}

// The body goes in without its braces, starting at its "k" key. As t defaults to 10, several
// events in one record share a time, which the order check lets through.
std::string event(const std::string& body, int t = 10) {
  return "{\"t\":" + std::to_string(t) + ",\"f\":1," + body + "}";
}

// One text that must be refused, with the whole message expected for it.
struct Refusal {
  std::string text;
  std::string message;
};

// Each case compares the complete message, so it also pins which check speaks first. A record is
// refused at its first bad line, even where a later line would pass.
TEST(SessionCheck, RefusesWithOneLine) {
  // In a raw string the doubled backslashes stay doubled, and JSON then reads each pair as one.
  // The place tested is therefore a path with backslashes, while session/record.rs:12:5 passes in
  // the next test.
  const std::string slash_place = R"("k":"panic","thread":"main","at":"src\\record\\run.rs:12:5","msg":"boom")";
  const std::vector<Refusal> cases{
      {"", "empty"},
      {"\n  \n\t\n", "empty"},
      {"\xEF\xBB\xBF" + header + "\n", "line 1: not JSON"},
      {record(header_with("\"v\":1", "\"v\":2"), {}), "line 1: not a session header of this version"},
      {record(header_with("\"v\":1", "\"v\":1.0"), {}), "line 1: not a session header of this version"},
      {record(header_with("\"k\":\"session\",", ""), {}), "line 1: not a session header of this version"},
      {record(header_with("\"seed\":7", "\"seed\":7,\"zeta\":1,\"alpha\":2"), {}),
       "line 1: key `alpha` is not allowed in the header"},
      {record(header_with("[1100,700]", "[1100,700,1]"), {}), "line 1: the seed, scale or window size is not a number"},
      {record(header_with("[1100,700]", "[-1,700]"), {}), "line 1: the seed, scale or window size is not a number"},
      {record(header_with("\"scale\":2.0,", ""), {}), "line 1: the seed, scale or window size is not a number"},
      {record(header_with("\"scale\":2.0", "\"scale\":null"), {}),
       "line 1: the seed, scale or window size is not a number"},
      {record(header_with("\"os\":\"check\"", "\"os\":\"a/b\""), {}), "line 1: `os` is not plain text"},
      {record(header_with("\"os\":\"check\"", "\"os\":\"" + std::string(161, 'a') + "\""), {}),
       "line 1: `os` is not plain text"},
      {record(header_with("\"os\":\"check\"", "\"os\":\"\""), {}), "line 1: `os` is not plain text"},
      {record(header_with("\"sid\":\"1a2b\"", "\"sid\":\"1a2!\""), {}), "line 1: `sid` is not a plain word"},
      {record(header_with("\"build\":\"game\"", "\"build\":\"" + std::string(33, 'g') + "\""), {}),
       "line 1: `build` is not a plain word"},
      {record(header_with("\"quality\":\"auto\"", "\"quality\":\"Auto\""), {}), "line 1: a setting is not a plain word"},
      {record(header_with("\"quality\":\"auto\"", "\"look\":\"auto\""), {}),
       "line 1: settings holds more than the quality, catch level and reduced motion"},
      {record(header_with("\"quality\":\"auto\"", "\"quality\":1.5"), {}),
       "line 1: settings holds more than the quality, catch level and reduced motion"},
      {record(header_with(",\"settings\":{\"quality\":\"auto\",\"catch\":\"normal\",\"reduce_motion\":false}", ""), {}),
       "line 1: no settings"},
      {record(header, {R"({"f":1,"k":"focus","on":true})"}), "line 2: no time"},
      {record(header, {event(R"("k":"focus","on":true)", -1)}), "line 2: no time"},
      {record(header, {R"({"t":1,"k":"focus","on":true})"}), "line 2: no frame"},
      {record(header, {event(R"("k":"focus")", 500), event(R"("k":"focus")", 499)}), "line 3: time goes backwards"},
      {record(header, {event(R"("k":"resize","w":"wide","h":3)")}), "line 2: `w` is not a Int"},
      {record(header, {event(R"("k":"click","x":1,"y":2,"did":"Nothing")")}), "line 2: `did` is not a plain word"},
      {record(header, {event(R"("k":"spawn","sp":"no-such-fish","tier":"rare")")}), "line 2: `sp` is not a species"},
      {record(header, {event(R"("k":"broke_out","x":1)")}), "line 2: key `x` is not allowed on a broke_out line"},
      {record(header, {event(R"("k":"school","fish":3,"visitors":1.5)")}), "line 2: `visitors` is not a Int"},
      {record(header, {event(R"("k":"focus","on":null)")}), "line 2: `on` is not a Bool"},
      {record(header, {event(R"("k":"sleep")")}), "line 2: unknown kind"},
      {record(header, {"[1,2]"}), "line 2: not an object"},
      {record(header, {std::string(100000, '[') + std::string(100000, ']'), event(R"("k":"focus")")}),
       "line 2: not an object"},
      {record(header, {event(slash_place)}), "line 2: a panic's place is not a source place"},
      {record(header, {event(R"("k":"panic","thread":"main","at":"a/b/c/d.rs:1:2","msg":"")")}),
       "line 2: a panic's place is not a source place"},
      {record(header, {event(R"("k":"panic","thread":"main","at":"src/run.rs:12","msg":"")")}),
       "line 2: a panic's place is not a source place"},
      {record(header, {event(R"("k":"panic","thread":"main","at":"unknown","msg":"","code":1)")}),
       "line 2: key `code` is not allowed on a panic line"},
      {record(header, {event(R"("k":"panic","thread":"main","at":"unknown","msg":")" + std::string(204, 'm') + "\"")}),
       "line 2: a panic line's text is missing or too long"},
      {record(header, {event(R"("k":"panic","at":"unknown","msg":"")")}),
       "line 2: a panic line's text is missing or too long"},
      // A cut line that is not the last is damage, not a torn end.
      {record(header, {event(R"("k":"focus","on":tr)"), event(R"("k":"end","reason":"quit")")}), "line 2: not JSON"},
      // A blank line takes no number.
      {record(header, {event(R"("k":"focus","on":true)"), "   ", event(R"("k":"nope")")}), "line 3: unknown kind"},
  };
  for (const Refusal& c : cases) {
    const Result<RecordSummary> summary = parse_record_line(c.text);
    // Stops the test if a bad text is accepted, because the next line reads the error, which only
    // a refusal has.
    ASSERT_FALSE(summary) << c.text;
    EXPECT_EQ(summary.error().message, c.message) << c.text;
  }
}

// The counterpart of the refusals: values close to a refused one that must still pass, such as a
// whole-number scale, the words "private" and "unknown" in place of a species, an empty panic
// message and the lowest 32-bit error code.
TEST(SessionCheck, AcceptsWhatTheWriterWrites) {
  // Looked up by its index, so renaming that species does not break the test.
  const std::string slug(species(107).slug);
  // The third header keeps only reduce_motion. Single settings may be left out, though the
  // refusals show that the settings object itself may not.
  const std::vector<std::string> heads{header, header_with("\"scale\":2.0", "\"scale\":2"),
                                       header_with("\"quality\":\"auto\",\"catch\":\"normal\",", "")};
  const std::vector<std::string> events{
      event(R"("k":"spawn","sp":")" + slug + R"(","tier":"legendary")"),
      event(R"("k":"dart","sp":"private")"),
      event(R"("k":"caught","sp":"unknown","new":true,"brought":false)"),
      event(R"("k":"focus","on":true)"),
      event(R"("k":"focus","on":false)"),  // equal times pass
      event(R"("k":"panic","thread":"kelvane-session-log","at":"session/record.rs:12:5","msg":"")", 20),
      event(R"("k":"err","module":"settings","code":"save","os_code":-2147483648)", 30),
      event(R"("k":"end","reason":"quit")", 40),
  };
  // Every header is tried with the same events, so a failure here points at the header.
  for (const std::string& head : heads) {
    const Result<RecordSummary> summary = parse_record_line(record(head, events));
    ASSERT_TRUE(summary) << summary.error().message;
    EXPECT_EQ(summary->sid, "1a2b");
    // Eight event lines go in and seven are counted. That the record ended and that it holds a
    // panic are told by flags of their own.
    EXPECT_EQ(summary->events, 7u);
    EXPECT_TRUE(summary->panic);
    EXPECT_TRUE(summary->ended);
  }
}

// A last line cut off mid-write costs only itself: what stands before it is still read and
// counted.
TEST(SessionCheck, CutsATornLastLineOff) {
  const std::string whole = record(header, {event(R"("k":"focus","on":true)")});
  const std::string text = whole + R"({"t":20,"f":2,"k":"cli)";
  const Result<RecordSummary> summary = parse_record_line(text);
  ASSERT_TRUE(summary) << summary.error().message;
  EXPECT_EQ(summary->events, 1u);
  // The good length takes in the line feed after the last good line, so a text cut there is again
  // a record of whole lines.
  EXPECT_EQ(summary->good_length, whole.size());
  EXPECT_FALSE(summary->ended);
  EXPECT_FALSE(summary->panic);

  // A header alone that is torn is refused: there is nothing before it to keep.
  EXPECT_EQ(parse_record_line(header.substr(0, 40)).error().message, "line 1: not JSON");
  // Without a final line feed the last line still counts whole.
  const Result<RecordSummary> unended = parse_record_line(whole.substr(0, whole.size() - 1));
  ASSERT_TRUE(unended);
  // The length stays within the text: with the final line feed gone it is one less, not rounded up
  // to a full line.
  EXPECT_EQ(unended->good_length, whole.size() - 1);
}

// The answer is a length to cut at, or the same message parse_record_line gives.
TEST(SessionCheck, AReportTakesTheRecordUpToItsLastGoodLineOrNotAtAll) {
  const std::string whole = record(header, {event(R"("k":"focus","on":true)")});
  const Result<std::size_t> torn = report_record_check(whole + R"({"t":20,"f":2,"k":"cli)");
  ASSERT_TRUE(torn) << torn.error().message;
  EXPECT_EQ(*torn, whole.size());
  // A refusal would turn into 0 here, which cannot equal the size of a record that holds a header.
  EXPECT_EQ(report_record_check(whole).value_or(0), whole.size());
  // The faulty line is the last one, yet it is complete JSON, so it does not count as torn and the
  // whole record is refused.
  const Result<std::size_t> refused = report_record_check(record(header, {R"({"f":1,"k":"focus","on":true})"}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "line 2: no time");
}

TEST(SessionCheck, SamplesEveryKindOnce) {
  const std::vector<KindSpec> kinds = sample_events();
  // A new kind has to raise this count, the one in the schema test and the one in the program's
  // schema test together.
  ASSERT_EQ(kinds.size(), 21u);
  EXPECT_EQ(kinds.front().name, "launch");
  EXPECT_EQ(kinds.back().name, "end");
  // Searches by name, so perf may move within the list; only the first and last places are fixed.
  const auto perf = std::ranges::find(kinds, "perf", &KindSpec::name);
  ASSERT_NE(perf, kinds.end());
  std::vector<std::string> keys;
  for (const KindKey& key : perf->keys) {
    keys.push_back(key.key);
    EXPECT_EQ(key.shape, key.key == "quality" ? ValueShape::Word : ValueShape::Int) << key.key;
  }
  // Comparing the whole list pins the alphabetical order as well as the names.
  EXPECT_EQ(keys, (std::vector<std::string>{"fish", "max", "n", "p50", "p95", "quality", "sim"}));
}

TEST(SessionCheck, SchemaListsKindsAndSpecies) {
  const JsonValue schema = build_log_schema();
  // std::get throws if the value is not an object, which also fails the test.
  const auto& top = std::get<std::vector<JsonMember>>(schema.value);
  // Hands back a reference into the schema, so the result is good only as long as the schema
  // itself lives.
  auto find = [](const std::vector<JsonMember>& members, std::string_view key) -> const JsonValue& {
    const auto found = std::ranges::find(members, key, &JsonMember::key);
    EXPECT_NE(found, members.end()) << key;
    return found->value;
  };
  const auto& kinds = std::get<std::vector<JsonMember>>(find(top, "kind").value);
  EXPECT_EQ(kinds.size(), 21u);
  // An empty object means the kind has no keys of its own, which matches the refusal of `x` on a
  // broke_out line above.
  EXPECT_TRUE(std::get<std::vector<JsonMember>>(find(kinds, "broke_out").value).empty());
  EXPECT_EQ(std::get<std::vector<JsonValue>>(find(top, "species").value).size(), 108u);
  const auto& head = std::get<std::vector<JsonMember>>(find(top, "head").value);
  // These are the 13 top-level keys of the header text above, from v to settings; the three
  // settings inside are not counted.
  EXPECT_EQ(std::get<std::vector<JsonValue>>(find(head, "keys").value).size(), 13u);
  const std::string text = pretty_json(schema);
  // Four spaces before click show it two levels deep, inside "kind", with its own keys sorted and
  // two spaces further in.
  EXPECT_NE(text.find("\n    \"click\": {\n      \"did\": \"word\",\n      \"x\": \"int\",\n"), std::string::npos);
  EXPECT_NE(text.find("\"message_max\": 200"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\"v\": 1\n}\n"));
}

}  // namespace
}  // namespace kelvane

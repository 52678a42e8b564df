/*
 * Checks the text form of session events: one event becomes one JSON line that starts with its t
 * and f stamps and a kind word k, followed by the fields of that kind. Event cases go through
 * line_of, which wraps an event in a QueuedEvent and hands it to write_event. The functions that
 * pick words for clicks, settings, species and kinds are also called directly, with codes outside
 * their tables as well. Header and panic lines have their own writers and so their own tests. The
 * expected strings spell out the format, so renaming a word or reordering fields fails here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "base/version.h"
#include "event_value_text.h"
#include "json_fields.h"
#include "session/session_event.h"

namespace kelvane {
namespace {

// The default stamps 5 and 7 differ so that swapping them would show in the line. EXPECT_TRUE is
// used because gtest's ASSERT macros return void and cannot stand in a function that returns a
// string.
std::string line_of(const SessionEvent& event, std::uint32_t t = 5, std::uint32_t f = 7, SpeciesSlugs slugs = {}) {
  std::string out;
  EXPECT_TRUE(write_event(QueuedEvent{event, t, f}, out, slugs));
  return out;
}

// A capital letter starts a new word, so "ABC" becomes three words, while a digit stays with the
// letter before it: "A1B" gives "a1_b". A run of other characters becomes a single underscore, and
// none is left at the start or the end.
TEST(SnakeWord, Cases) {
  const std::array<std::pair<std::string_view, std::string_view>, 9> cases = {{
      {"", ""},
      {"LockInKeys", "lock_in_keys"},
      {"Toggle(SchoolFile)", "toggle_school_file"},
      {"_A", "a"},
      {"A1B", "a1_b"},
      {"\xc3\x89tat", "tat"},  // a leading non-ASCII letter is dropped: nothing came before it
      {"ABC", "a_b_c"},
      {"a  b", "a_b"},
      {"end__", "end"},
  }};
  for (const auto& [in, out] : cases) EXPECT_EQ(snake_word(in), out) << in;
}

// Besides the plain cases, the table holds the largest values of the number fields, such as 65535
// and 4294967295, and the smallest 32-bit os_code, which must be written in full. An EndReason
// outside its words, here 9, is written as "quit".
TEST(SessionEvent, EveryKindWritesItsLine) {
  // Species numbers index this list. Spawn's 0 gives "tuna", dart's 1 names a slug that starts
  // with "homage" and is written as "private", and caught's 108 lies past the end and is written
  // as "unknown".
  const std::array<std::string_view, 2> slugs = {"tuna", "homage-x"};
  const std::array<std::pair<SessionEvent, std::string_view>, 21> cases = {{
      {LaunchEvent{AquariumWord::Preset, 3, 40, 1, CollectionRead::SetAside},
       R"({"t":5,"f":7,"k":"launch","aquarium":"preset","caught":3,"fish":40,"prestige":1,"collection":"set_aside"})"},
      {FocusEvent{true}, R"({"t":5,"f":7,"k":"focus","on":true})"},
      {ResizeEvent{800, 600}, R"({"t":5,"f":7,"k":"resize","w":800,"h":600})"},
      {ClickEvent{10, 20, 3}, R"({"t":5,"f":7,"k":"click","x":10,"y":20,"did":"toggle_school_file"})"},
      {KeyEvent{KeyWord::PageDown}, R"({"t":5,"f":7,"k":"key","key":"page_down"})"},
      {PanelEvent{true, 3}, R"({"t":5,"f":7,"k":"panel","open":true,"tab":"agents"})"},
      {SettingEvent{PrefWord{18, 1}}, R"({"t":5,"f":7,"k":"setting","pref":"perf_frame_rate"})"},
      {FormEvent{FormState::Sent}, R"({"t":5,"f":7,"k":"form","state":"sent"})"},
      {SchoolEvent{65535, 255}, R"({"t":5,"f":7,"k":"school","fish":65535,"visitors":255})"},
      {SpawnEvent{0, 4}, R"({"t":5,"f":7,"k":"spawn","sp":"tuna","tier":"legendary"})"},
      {DartEvent{1}, R"({"t":5,"f":7,"k":"dart","sp":"private"})"},
      {BrokeOutEvent{}, R"({"t":5,"f":7,"k":"broke_out"})"},
      {CaughtEvent{108, true, false}, R"({"t":5,"f":7,"k":"caught","sp":"unknown","new":true,"brought":false})"},
      {PerfEvent{60, 166, 170, 200, 40, 12, 2},
       R"({"t":5,"f":7,"k":"perf","n":60,"p50":166,"p95":170,"max":200,"sim":40,"fish":12,"quality":"balanced"})"},
      {HitchEvent{150}, R"({"t":5,"f":7,"k":"hitch","ms":150})"},
      {RungEvent{2, 30}, R"({"t":5,"f":7,"k":"rung","rung":2,"fps":30})"},
      {WarnEvent{EventModule::Hotkey, EventCode::Register, 0},
       R"({"t":5,"f":7,"k":"warn","module":"hotkey","code":"register","os_code":0})"},
      {ErrEvent{EventModule::Settings, EventCode::Save, std::numeric_limits<std::int32_t>::min()},
       R"({"t":5,"f":7,"k":"err","module":"settings","code":"save","os_code":-2147483648})"},
      {DroppedEvent{4294967295u}, R"({"t":5,"f":7,"k":"dropped","n":4294967295})"},
      {TruncatedEvent{}, R"({"t":5,"f":7,"k":"truncated"})"},
      {EndEvent{static_cast<EndReason>(9)}, R"({"t":5,"f":7,"k":"end","reason":"quit"})"},
  }};
  for (const auto& [event, expected] : cases) {
    const std::string line = line_of(event, 5, 7, slugs);
    EXPECT_EQ(line, expected);
    // The value twin holds the same object.
    EXPECT_EQ(test::event_value_text(QueuedEvent{event, 5, 7}, slugs), test::JsonFields(line).at("")) << expected;
  }
}

// The numbers are positions in EventKind, so a kind inserted before them shifts them and this test
// must change too. Counted from 0 in the table above, they are hitch, warn, err, dropped and
// truncated.
TEST(SessionEvent, ImportantKindsAreTheWarnAndErrorOnes) {
  for (std::size_t k = 0; k < event_kind_count; ++k) {
    const auto kind = static_cast<EventKind>(k);
    const bool expected = k == 14 || k == 16 || k == 17 || k == 18 || k == 19;
    EXPECT_EQ(is_important(kind), expected) << kind_word(kind);
  }
  EXPECT_EQ(least_level(EventKind::Err), LogLevel::Error);
  EXPECT_EQ(least_level(EventKind::BrokeOut), LogLevel::Debug);
  EXPECT_EQ(least_level(EventKind::Click), LogLevel::Info);
}

// Click codes and setting words share one list of switches. Codes 0 to 17 are toggles and use the
// same index as PrefWord{0, s}; outcomes follow from 18, so code 21 is outcomes[3], "focus".
TEST(SessionEvent, EveryDidAndPrefWord) {
  const std::array<std::string_view, 18> switches = {
      "transparent", "above",   "through",  "school_file", "tips",     "clear_centre",
      "adapt_glass", "bank",    "noticing", "in_tank",     "updates",  "real_only",
      "mark_new",    "agent_pill", "chime", "legend_ring", "tries_left", "remember"};
  for (std::uint8_t s = 0; s < switches.size(); ++s) {
    EXPECT_EQ(did_word(s), "toggle_" + std::string(switches[s]));
    EXPECT_EQ(pref_word(PrefWord{0, s}), "switch_" + std::string(switches[s]));
  }
  const std::array<std::string_view, 17> outcomes = {
      "nothing", "other", "bait", "focus", "tank", "pick", "release", "report", "snapshot", "pick_files",
      "strike",  "pop_bubble", "prestige", "caption", "open_record", "open_link", "other"};
  for (std::uint8_t i = 0; i < outcomes.size(); ++i) EXPECT_EQ(did_word(18 + i), outcomes[i]) << int(i);
  // A code far past the table still gets a word, so the line can be written.
  EXPECT_EQ(did_word(200), "other");

  // The index is the setting's id. Empty strings mark the ids this loop leaves out: 14 and 18 need
  // the second number of PrefWord as well and are checked below, and 0 holds the switches checked
  // above.
  const std::array<std::string_view, 19> plain = {
      "", "hotkey", "lock_in_keys", "lock_in_length", "menu_corner", "palette", "glass", "aquarium_look",
      "ring_style", "font", "menu_button", "opacity", "outline", "sizes", "", "catch_level", "new_fish_outline",
      "catch_outline", ""};
  for (std::uint8_t id = 1; id < plain.size(); ++id) {
    if (!plain[id].empty()) {
      EXPECT_EQ(pref_word(PrefWord{id, 0}), plain[id]);
    }
  }
  const std::array<std::string_view, 3> shows = {"shows_murmurations", "shows_shapes", "shows_text"};
  for (std::uint8_t i = 0; i < shows.size(); ++i) EXPECT_EQ(pref_word(PrefWord{14, i}), shows[i]);
  const std::array<std::string_view, 6> dials = {"perf_quality",   "perf_frame_rate", "perf_most_fish",
                                                 "perf_show_size", "perf_detail",     "perf_asleep"};
  for (std::uint8_t i = 0; i < dials.size(); ++i) EXPECT_EQ(pref_word(PrefWord{18, i}), dials[i]);
}

// The list has 108 slugs, so 107 is the last valid number and 108 the first that is out of range.
// An empty list makes even 0 unknown instead of reading past its end.
TEST(SessionEvent, SpeciesWords) {
  std::array<std::string_view, 108> slugs{};
  slugs.fill("cod");
  slugs[107] = "zazirav";
  EXPECT_EQ(species_word(107, slugs), "zazirav");
  EXPECT_EQ(species_word(108, slugs), "unknown");
  slugs[3] = "homage";  // at least six bytes starting "homage"
  EXPECT_EQ(species_word(3, slugs), "private");
  EXPECT_EQ(species_word(0, {}), "unknown");
}

// Fields left unset here, among them scale and reduce_motion, show their defaults in the expected
// line.
TEST(SessionEvent, HeaderLine) {
  HeaderLine header;
  header.sid = "ab12";
  header.os = "Debian \"12\"\n";
  header.gpu = "llvmpipe (Gl)";
  header.win[0] = 1100;
  header.win[1] = 700;
  header.seed = 7;
  header.src = "demo";
  header.quality = "auto";
  header.catch_level = "normal";
  std::string out;
  ASSERT_TRUE(write_header(header, out));
  // The raw strings use the delimiter j because the gpu text contains a closing bracket followed
  // by a quote, which would end a plain raw string early.
  EXPECT_EQ(out,
            R"j({"v":1,"k":"session","sid":"ab12","ver":")j" + std::string(kelvane_version) +
                R"j(","build":"game","os":"Debian \"12\"\n","arch":"x86_64",)j"
            R"j("gpu":"llvmpipe (Gl)","scale":2.0,"win":[1100,700],"seed":7,"src":"demo",)j"
            R"j("settings":{"quality":"auto","catch":"normal","reduce_motion":false}})j");
  // JSON has no number for infinity, so the scale becomes null and the line stays valid JSON.
  header.scale = std::numeric_limits<float>::infinity();
  out.clear();
  ASSERT_TRUE(write_header(header, out));
  EXPECT_NE(out.find(R"("scale":null,)"), std::string::npos);
  // 1.25 is exact in binary, so its text has no rounding digits. The comma in the searched text
  // makes sure that the number ends there.
  header.scale = 1.25f;
  out.clear();
  ASSERT_TRUE(write_header(header, out));
  EXPECT_NE(out.find(R"("scale":1.25,)"), std::string::npos);
}

TEST(SessionEvent, PanicLineAndEscapes) {
  std::string out;
  ASSERT_TRUE(write_panic_line(PanicLine{1, 2, "main", "src/a/b.cpp:3:4", "tab\there \x01 \\"}, out));
  EXPECT_EQ(out, R"({"t":1,"f":2,"k":"panic","thread":"main","at":"src/a/b.cpp:3:4","msg":"tab\there \u0001 \\"})");
}

// Case and surrounding spaces do not matter. An unknown or empty word gives no level instead of a
// default, so the caller has to choose one.
TEST(SessionEvent, ParseLogLevel) {
  EXPECT_EQ(parse_log_level(" Warn "), LogLevel::Warn);
  EXPECT_EQ(parse_log_level("ERROR"), LogLevel::Error);
  EXPECT_EQ(parse_log_level("info"), LogLevel::Info);
  EXPECT_EQ(parse_log_level("debug"), LogLevel::Debug);
  EXPECT_EQ(parse_log_level("verbose"), std::nullopt);
  EXPECT_EQ(parse_log_level(""), std::nullopt);
}

}  // namespace
}  // namespace kelvane

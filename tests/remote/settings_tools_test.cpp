/*
 * Checks how settings and frame figures are turned into JSON for the read tools. Settings are put
 * into a synthetic TankSnapshot, the handler is called directly through read_test, and its answer
 * is examined by JSON pointer. Rows of get_settings are found by name through setting_named, since
 * their position is not part of what is tested. One test then walks all the rows and holds each
 * value against the row's own list of allowed words.
 */
#include "remote/settings_tools.h"

#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "read_tool_support.h"
#include "settings/settings.h"

namespace kelvane {
namespace {

using namespace read_test;

// The pointer to the row of that name in get_settings' answer; none when there is no such row.
std::optional<std::string> setting_named(const JsonFields& answer, std::string_view name) {
  // A linear search; if a name occurred twice the first row would win.
  for (std::size_t i = 0; i < answer.size("/settings"); ++i) {
    const std::string row = "/settings/" + std::to_string(i);
    if (answer.text(row + "/name") == name) return row;
  }
  return std::nullopt;
}

TEST(SettingJson, TypesTrueFalseAndWholeNumbersOnly) {
  // Whole numbers lose a plus sign and leading zeros on the way, so 007 becomes 7. A number one
  // digit string beyond 64 bits, a fraction, a lone sign and a word such as "on" stay strings, and
  // so does True, because case matters.
  const struct {
    std::string value;
    std::string typed;  // as JSON text: a string is quoted
  } cases[] = {
      {"true", "true"},        {"false", "false"},       {"True", R"("True")"}, {"75", "75"},
      {"+7", "7"},             {"-0", "0"},              {"007", "7"},          {"-12", "-12"},
      {"-", R"("-")"},         {"+", R"("+")"},          {"0.5", R"("0.5")"},   {"", R"("")"},
      {"99999999999999999999", R"("99999999999999999999")"},  {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},       {"on", R"("on")"},     {"1 2", R"("1 2")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonFields(written_setting("opacity", c.value)).at("/value"), c.typed) << c.value;
  }
  EXPECT_EQ(written_setting("opacity", "75"), R"({"allowed":"100, 75, 50, 25","name":"opacity","value":75})");
  // A name without known values still gives a row, with null for allowed.
  EXPECT_EQ(JsonFields(written_setting("no_such", "x")).at("/allowed"), "null");
}

TEST(GetSettings, ReadsTheSettingsFileLineByLine) {
  TankSnapshot s;
  s.settings.opacity = FishOpacity::P75;
  s.settings.transparent = true;
  s.settings.glass.liquid = 0.5f;
  s.settings.agent_link = LinkLevel::Watch;
  // The name itself holds an equals sign, so the row's value is right only if the line is split at
  // its first one.
  s.settings.school_saved.push_back(SavedSchool{"Reef=One", {}});
  // The handler must tolerate an argument it doesn't know; the dereference relies on the call
  // having succeeded.
  const JsonFields answer = *read_test::call_tool(get_settings, s, R"({"ignored":1})");
  // The field of the named setting's row, as JSON text.
  const auto field = [&](std::string_view name, std::string_view key) {
    // A missing row turns into a pointer that matches nothing, so the comparison fails with a
    // readable message and no empty optional is read.
    return answer.at(setting_named(answer, name).value_or("/no such row") + "/" + std::string(key));
  };
  EXPECT_EQ(field("opacity", "value"), "75");
  EXPECT_EQ(field("transparent", "value"), "true");
  EXPECT_EQ(field("tips", "value"), R"("")");
  // Only whole numbers are typed, so the fraction arrives as a string.
  EXPECT_EQ(field("liquid", "value"), R"("0.5")");
  EXPECT_EQ(answer.at(setting_named(answer, "agent_link").value_or("/no such row")),
            R"({"allowed":"off, watch, admin","name":"agent_link","value":"watch"})");
  EXPECT_EQ(field("collection_sort", "allowed"), R"("depth, most, name, newest, rarity")");
  const auto saved = setting_named(answer, "school_saved");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(answer.text(*saved + "/value").value_or("").starts_with("Reef=One")) << answer.at(*saved).value_or("");

  // Every written name has its row, none is private, and where the row lists single words the
  // written value is one of them.
  for (std::size_t i = 0; i < answer.size("/settings"); ++i) {
    const std::string row = "/settings/" + std::to_string(i);
    const std::string name = answer.text(row + "/name").value_or("");
    EXPECT_FALSE(name.starts_with("private")) << name;
    // For a written setting, allowed must be a text; the null that an unknown name gets would stop
    // the test here.
    ASSERT_TRUE(answer.text(row + "/allowed")) << name;
    const std::string allowed = *answer.text(row + "/allowed");
    std::set<std::string> words;
    bool single_words = true;
    // For "off, watch, admin" the pieces start at 0, 5 and 12. After the last one the end, 17,
    // stands in for the missing comma, at becomes 19 and the loop stops. An empty text runs
    // through once as one empty piece.
    for (std::size_t at = 0; at <= allowed.size();) {
      const auto comma = std::min(allowed.find(", ", at), allowed.size());
      const std::string piece = allowed.substr(at, comma - at);
      // A space, parenthesis or colon marks a description of the value's form, such as a range,
      // against which a plain lookup would make no sense.
      if (piece.empty() || piece.find_first_of(" ():") != std::string::npos) single_words = false;
      words.insert(piece);
      at = comma + 2;
    }
    if (!single_words) continue;
    // A typed value such as 75 or true is no JSON string, so its JSON text is taken and can be
    // compared with the words.
    const std::string value = answer.text(row + "/value").value_or(answer.at(row + "/value").value_or(""));
    EXPECT_TRUE(words.contains(value)) << name << "=" << value << " not in " << allowed;
  }
}

TEST(GetFrameStats, NarrowsRoundsAndNullsWhatWasNotMeasured) {
  TankSnapshot s;
  s.frame = 42;
  // Without a sample the measured figures are null and not zero; the frame number still comes from
  // the snapshot itself.
  EXPECT_EQ(read_test::call_tool(get_frame_stats, s)->at(""),
            R"({"cpu":null,"fps":null,"frame":42,"frames":0,"median_ms":null,"memory":null,"p95_ms":null,"sim_share":null})");
  // Each figure has its own precision: cpu keeps three decimals (0.12345 gives 0.123), fps and
  // p95_ms are shown here as 60.0 and 20.0, and median_ms and sim_share keep two (16.6789 gives
  // 16.68, 0.256 gives 0.26).
  s.frame_stats = ProcessSample{.cpu_share = 0.12345, .frame_count = 119, .fps = 59.96, .median_ms = 16.6789,
                                .p95_ms = 20.004, .sim_share = 0.256, .footprint = 123456789};
  EXPECT_EQ(read_test::call_tool(get_frame_stats, s)->at(""),
            R"({"cpu":0.123,"fps":60.0,"frame":42,"frames":119,"median_ms":16.68,"memory":123456789,"p95_ms":20.0,"sim_share":0.26})");
}

}  // namespace
}  // namespace kelvane

#include "remote/settings_tools.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "read_tool_support.h"
#include "settings/settings.h"

namespace kelvane {
namespace {

using namespace read_test;

json setting_named(const json& answer, std::string_view name) {
  for (const json& setting : answer["settings"]) {
    if (setting["name"] == name) return setting;
  }
  return nullptr;
}

TEST(SettingJson, TypesTrueFalseAndWholeNumbersOnly) {
  const struct {
    std::string value;
    json typed;
  } cases[] = {
      {"true", true},          {"false", false},         {"True", "True"},      {"75", 75},
      {"+7", 7},               {"-0", 0},                {"007", 7},            {"-12", -12},
      {"-", "-"},              {"+", "+"},               {"0.5", "0.5"},        {"", ""},
      {"99999999999999999999", "99999999999999999999"},  {"9223372036854775807", 9223372036854775807LL},
      {"-9223372036854775808", INT64_MIN},               {"on", "on"},          {"1 2", "1 2"},
  };
  for (const auto& c : cases) {
    const json written = setting_json("opacity", c.value);
    EXPECT_EQ(written["value"], c.typed) << c.value;
    EXPECT_EQ(written["value"].type(), c.typed.type()) << c.value;
  }
  EXPECT_EQ(setting_json("opacity", "75").dump(), R"({"allowed":"100, 75, 50, 25","name":"opacity","value":75})");
  EXPECT_EQ(setting_json("no_such", "x")["allowed"], nullptr);
}

TEST(GetSettings, ReadsTheSettingsFileLineByLine) {
  TankSnapshot s;
  s.settings.opacity = FishOpacity::P75;
  s.settings.transparent = true;
  s.settings.glass.liquid = 0.5f;
  s.settings.agent_link = LinkLevel::Watch;
  s.settings.school_saved.push_back(SavedSchool{"Reef=One", {}});
  const json answer = *call_tool(get_settings, s, {{"ignored", 1}});
  EXPECT_EQ(setting_named(answer, "opacity")["value"], 75);
  EXPECT_EQ(setting_named(answer, "transparent")["value"], true);
  EXPECT_EQ(setting_named(answer, "tips")["value"], "");
  EXPECT_EQ(setting_named(answer, "liquid")["value"], "0.5");
  EXPECT_EQ(setting_named(answer, "agent_link"),
            (json{{"allowed", "off, watch, admin"}, {"name", "agent_link"}, {"value", "watch"}}));
  EXPECT_EQ(setting_named(answer, "collection_sort")["allowed"], "depth, most, name, newest, rarity");
  const json saved = setting_named(answer, "school_saved");
  ASSERT_TRUE(saved.is_object());
  EXPECT_TRUE(saved["value"].get<std::string>().starts_with("Reef=One")) << saved;

  // Every written name has its row, none is private, and where the row lists single words the
  // written value is one of them.
  for (const json& setting : answer["settings"]) {
    const std::string name = setting["name"];
    EXPECT_FALSE(name.starts_with("private")) << name;
    ASSERT_TRUE(setting["allowed"].is_string()) << name;
    const std::string allowed = setting["allowed"];
    std::set<std::string> words;
    bool single_words = true;
    for (std::size_t at = 0; at <= allowed.size();) {
      const auto comma = std::min(allowed.find(", ", at), allowed.size());
      const std::string piece = allowed.substr(at, comma - at);
      if (piece.empty() || piece.find_first_of(" ():") != std::string::npos) single_words = false;
      words.insert(piece);
      at = comma + 2;
    }
    if (!single_words) continue;
    const std::string value = setting["value"].is_string() ? setting["value"].get<std::string>() : setting["value"].dump();
    EXPECT_TRUE(words.contains(value)) << name << "=" << value << " not in " << allowed;
  }
}

TEST(GetFrameStats, NarrowsRoundsAndNullsWhatWasNotMeasured) {
  TankSnapshot s;
  s.frame = 42;
  EXPECT_EQ(call_tool(get_frame_stats, s)->dump(),
            R"({"cpu":null,"fps":null,"frame":42,"frames":0,"median_ms":null,"memory":null,"p95_ms":null,"sim_share":null})");
  s.frame_stats = ProcessSample{.cpu_share = 0.12345, .frame_count = 119, .fps = 59.96, .median_ms = 16.6789,
                                .p95_ms = 20.004, .sim_share = 0.256, .footprint = 123456789};
  EXPECT_EQ(call_tool(get_frame_stats, s)->dump(),
            R"({"cpu":0.123,"fps":60.0,"frame":42,"frames":119,"median_ms":16.68,"memory":123456789,"p95_ms":20.0,"sim_share":0.26})");
}

}  // namespace
}  // namespace kelvane

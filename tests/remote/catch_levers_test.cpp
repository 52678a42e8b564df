/*
 * Checks the layer that offers the catch levers as tools: the JSON that describes them, the
 * reading of arguments that arrive as JSON text, and the search for a checkout to promote into.
 * catch_lever picks the tool by its exact name and returns a text with an error flag, so bad
 * arguments show up as a result. The checkout search is tested on a folder tree that gains and
 * loses its two marker files step by step.
 */
#include "remote/catch_levers.h"

#include <gtest/gtest.h>

#include "json_fields.h"
#include "lever_test_support.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::JsonFields;
using testing_support::LeverFolder;

TEST(CatchLevers, ToolList) {
  const JsonFields tools(catch_tool_list());
  std::vector<std::string> names;
  // A tool without a name becomes an empty string, so it shows up in the comparison below.
  for (std::size_t i = 0; i < tools.size(""); ++i)
    names.push_back(tools.text("/" + std::to_string(i) + "/name").value_or(""));
  EXPECT_EQ(names, (std::vector<std::string>{"catch_get", "catch_set", "catch_reset", "catch_save", "catch_load",
                                              "lab_fish", "catch_promote"}));
  EXPECT_EQ(tools.at("/1"),
            R"({"description":"Set catch numbers in the running Kelvane, which uses them within a second. A number )"
            R"(out of range is held in range.","inputSchema":{"properties":{"set":{"description":"e.g. \"hard.fill=9 )"
            R"(easy.drain=3 zone=30\"","type":"string"}},"required":["set"],"type":"object"},"name":"catch_set"})");
  EXPECT_EQ(tools.at("/2/inputSchema"), R"({"properties":{},"required":[],"type":"object"})");
  EXPECT_EQ(tools.text("/0/inputSchema/properties/changed/type"), "boolean");
  // catch_load requires nothing, because without a name it lists the presets.
  EXPECT_EQ(tools.at("/4/inputSchema/required"), "[]");
  EXPECT_EQ(catch_capabilities(), R"({"tools":{}})");
}

TEST(CatchLevers, ArgumentsAreReadLeniently) {
  LeverFolder folder;
  const std::string no_lever = "defaults (no lever written yet)";
  struct Case {
    std::string tool, arguments, text;
    bool is_error;
  };
  // Arguments that are not an object, or a value of the wrong type, count as not given. The set
  // text is split at blanks, so " hard.fill = 9 " fails on its first piece, "hard.fill", which has
  // no equals sign. Names are trimmed but keep their capitals: " Hard " becomes "Hard" and matches
  // no group, which is still an answer and not an error.
  const Case cases[] = {
      {"catch_set", "null", "nothing to set: say hard.fill=9", true},
      {"catch_set", "[\"zone=30\"]", "nothing to set: say hard.fill=9", true},
      {"catch_set", R"({"set":30})", "nothing to set: say hard.fill=9", true},
      {"catch_set", R"({"set":"  hard.fill = 9 "})", "hard.fill: say name=value", true},
      {"catch_get", R"({"only":" Hard ","changed":"true"})", no_lever + "\nno group named Hard", false},
      {"catch_get", R"({"only":"hard","changed":true})", no_lever + "\nall defaults", false},
      {"catch_load", "null", "presets: ", false},
      {"catch_save", R"({"name":" Fast "})",
       "a preset name is lower-case letters, digits and dashes, not \"Fast\"", true},
      {"Catch_get", "null", "no tool Catch_get", true},
      {"", "null", "no tool ", true},
  };
  for (const Case& c : cases) {
    ToolResult result = catch_lever(folder.state, c.tool, c.arguments);
    EXPECT_EQ(result.text, c.text) << c.tool << " " << c.arguments;
    EXPECT_EQ(result.is_error, c.is_error) << c.tool << " " << c.arguments;
  }
}

TEST(CatchLevers, FindsTheCheckout) {
  TempFolder temp;
  const fs::path root = temp.path() / "kelvane";
  fs::create_directories(root / "tools");
  fs::create_directories(root / "src" / "remote");
  EXPECT_FALSE(find_tune_checkout(root));
  fs::create_directory(root / "tools" / "catch-tune.toml");  // a folder of that name does not count
  write_file_bytes(root / "CMakeLists.txt", "");
  EXPECT_FALSE(find_tune_checkout(root));
  EXPECT_EQ(tune_checkout_above(root / "src" / "remote"), std::nullopt);
  // The folder has to go before a regular file can take its name.
  fs::remove(root / "tools" / "catch-tune.toml");
  write_file_bytes(root / "tools" / "catch-tune.toml", "");
  EXPECT_TRUE(find_tune_checkout(root));
  // find_tune_checkout looks only at the folder it is given; tune_checkout_above starts there and
  // climbs, so it finds the root from src/remote and from the root itself.
  EXPECT_FALSE(find_tune_checkout(root / "src"));
  EXPECT_EQ(tune_checkout_above(root / "src" / "remote"), root);
  EXPECT_EQ(tune_checkout_above(root), root);
  // The tuning file alone is not enough: without CMakeLists.txt the root no longer counts.
  fs::remove(root / "CMakeLists.txt");
  EXPECT_EQ(tune_checkout_above(root / "src" / "remote"), std::nullopt);
}

}  // namespace
}  // namespace kelvane

// What a landed catch changes in the school of a recording: a first catch brings a species the
// player had left out into the school, a later catch swims one more of it, and a made-up --demo
// school takes the new species as a group of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "json_fields.h"
#include "program_runner.h"

namespace kelvane {
namespace {

// The fish of the last line of fish.jsonl of a recording of 40 frames (the catch at the start).
std::vector<std::string> last_keys(const TempFolder& home, const std::string& name, std::vector<std::string> args) {
  const std::filesystem::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--size", "640x400", "--dpr", "1", "--frames", "40",
                               "--warmup", "0", "--no-png"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string text = file_bytes(dir / "fish.jsonl");
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  const std::string last = text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
  const test::JsonFields line(last);
  EXPECT_TRUE(line.at("")) << "not JSON: " << last;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < line.size("/fish"); ++i) keys.push_back(line.text("/fish/" + std::to_string(i) + "/key").value());
  return keys;
}

std::size_t school_fish_of(const std::vector<std::string>& keys, const std::string& group) {
  return std::size_t(std::ranges::count_if(keys, [&](const std::string& key) { return key.starts_with(group + "/"); }));
}

// Lionfish, left out by the hidden list before it was ever caught: its first catch brings it in.
// Kingfish, caught before: a second catch swims two where one swam.
TEST(CatchSchoolProgram, ACatchBringsAHiddenSpeciesInAndARepeatSwimsOneMore) {
  TempFolder home;
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string slug;
    std::size_t swimming;
  };
  const std::vector<Case> cases{
      {"hidden-first", {"--hidden", "lionfish", "--visit", "lionfish", "--catch"}, "lionfish", 1},
      {"repeat", {"--caught", "kingfish", "--visit", "kingfish", "--catch"}, "kingfish", 2},
      {"not-caught", {"--caught", "kingfish", "--visit", "lionfish"}, "kingfish", 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> keys = last_keys(home, c.name, c.args);
    EXPECT_EQ(school_fish_of(keys, c.slug), c.swimming) << c.name;
  }
}

// A made-up school larger than the species it may swim has a group, led by a herder, for each: a
// catch of a species not caught before adds its group.
TEST(CatchSchoolProgram, ADemoSchoolTakesACaughtSpeciesAsAGroup) {
  TempFolder home;
  const std::vector<std::string> before = last_keys(home, "before", {"--demo", "300", "--visit", "lionfish"});
  const std::vector<std::string> after = last_keys(home, "after", {"--demo", "300", "--visit", "lionfish", "--catch"});
  const auto herders = [](const std::vector<std::string>& keys) {
    return std::ranges::count_if(keys, [](const std::string& key) { return key.ends_with("/@herder"); });
  };
  EXPECT_EQ(herders(after), herders(before) + 1);
}

}  // namespace
}  // namespace kelvane

// fish.jsonl's `title`: the title the window would show, written whenever the lab is on or the title
// is not the plain product name.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "json_fields.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The first line of fish.jsonl of a two-frame recording.
test::JsonFields first_line(const TempFolder& home, const std::string& name, std::vector<std::string> args) {
  const fs::path dir = home.path() / name;
  std::vector<std::string> all{"--record", dir.string(), "--size", "400x300", "--dpr", "1", "--frames", "2",
                               "--warmup", "0", "--no-png"};
  all.insert(all.end(), args.begin(), args.end());
  const ProgramRun run = run_kelvane(all, home.path(), {"KELVANE_PLAYTEST=1"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::ifstream in(dir / "fish.jsonl");
  std::string line;
  std::getline(in, line);
  test::JsonFields fields(line);
  EXPECT_TRUE(fields.at("")) << "not JSON: " << line;
  return fields;
}

TEST(WindowTitleProgram, TheTitleIsWrittenWhenTheLabIsOnOrItIsNotThePlainName) {
  TempFolder home;
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::optional<std::string> title;
    bool whole = true;  // else the title starts with it
  };
  const std::vector<Case> cases{
      {"plain", {}, std::nullopt},
      {"visitor", {"--visit", "kingfish"}, "Kelvane \u00b7 a visitor"},  // the shipped ideas name a visitor
      {"lab", {"--lab", "subtle"}, "Kelvane"},
      {"caught", {"--lab", "c11", "--visit", "kingfish", "--catch"}, "Kelvane \u00b7 new: ", false},
  };
  for (const Case& c : cases) {
    const test::JsonFields line = first_line(home, c.name, c.args);
    if (!c.title) {
      EXPECT_FALSE(line.at("/title")) << c.name;
    } else {
      ASSERT_TRUE(line.text("/title")) << c.name;
      const std::string title = *line.text("/title");
      if (c.whole) {
        EXPECT_EQ(title, *c.title) << c.name;
      } else {
        EXPECT_TRUE(title.starts_with(*c.title) && title.size() > c.title->size()) << c.name << ": " << title;
      }
    }
  }
}

}  // namespace
}  // namespace kelvane

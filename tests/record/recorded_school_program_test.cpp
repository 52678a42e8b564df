#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "json_fields.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::JsonFields;

// No pictures, one device pixel a point: only fish.jsonl is read.
ProgramRun record(const fs::path& home, const fs::path& dir, std::vector<std::string> more,
                  const std::vector<std::string>& env = {}) {
  std::vector<std::string> args{"--record", dir.string(), "--no-png", "--dpr", "1"};
  args.insert(args.end(), more.begin(), more.end());
  return run_kelvane(args, home, env);
}

std::vector<JsonFields> lines_of(const fs::path& file) {
  std::vector<JsonFields> lines;
  const std::string text = file_bytes(file);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.emplace_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// One recording's fish.jsonl, failing the test when the run fails.
std::vector<JsonFields> recorded(std::vector<std::string> options, const std::vector<std::string>& env = {}) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = record(home.path(), dir, std::move(options), env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return run.exit_code == 0 ? lines_of(dir / "fish.jsonl") : std::vector<JsonFields>{};
}

// One fish of a line: its key and place.
struct Fish {
  std::string key;
  double x = 0.0, y = 0.0;
};

std::vector<Fish> fish_of(const JsonFields& line) {
  std::vector<Fish> fish(line.size("/fish"));
  for (std::size_t i = 0; i < fish.size(); ++i) {
    const std::string at = fmt::format("/fish/{}/", i);
    fish[i] = {line.text(at + "key").value_or(""), line.number(at + "x").value_or(NAN),
               line.number(at + "y").value_or(NAN)};
  }
  return fish;
}

bool school_fish(const Fish& fish) {
  const std::string& key = fish.key;
  return !key.starts_with("\x1f") && !key.starts_with("\x1d") && !key.starts_with("mascot/");
}

int school_fish_within(const JsonFields& line, double x, double y, double reach) {
  int n = 0;
  for (const Fish& fish : fish_of(line)) {
    if (school_fish(fish) && std::hypot(fish.x - x, fish.y - y) < reach) ++n;
  }
  return n;
}

// The pointer stirs the school: the school fish within 100 points of the --cursor dash away, moving
// at least 1.3 times as far a frame as the same school's fish at those places with no pointer.
TEST(RecordedSchoolProgram, TheCursorStirsTheFishItPasses) {
  const std::vector<std::string> school{"--demo", "150", "--seed", "7"};
  std::vector<std::string> with_cursor = school;
  with_cursor.push_back("--cursor");
  const std::vector<JsonFields> stirred = recorded(with_cursor), alone = recorded(school);
  ASSERT_EQ(stirred.size(), 180u);
  ASSERT_EQ(alone.size(), 180u);
  // Mean distance a school fish within `reach` of (x, y) moved since the frame before.
  const auto pace_near = [](const JsonFields& before, const JsonFields& now, double x, double y, double reach) {
    std::map<std::string, std::pair<double, double>> was;
    for (const Fish& fish : fish_of(before)) was[fish.key] = {fish.x, fish.y};
    double moved = 0.0;
    int n = 0;
    for (const Fish& fish : fish_of(now)) {
      const auto found = was.find(fish.key);
      if (!school_fish(fish) || found == was.end()) continue;
      const double fx = fish.x, fy = fish.y;
      if (std::hypot(fx - x, fy - y) >= reach) continue;
      moved += std::hypot(fx - found->second.first, fy - found->second.second);
      ++n;
    }
    return std::pair(moved, n);
  };
  double moved_stirred = 0.0, moved_alone = 0.0;
  int n_stirred = 0, n_alone = 0;
  for (std::size_t f = 1; f < stirred.size(); ++f) {
    ASSERT_TRUE(stirred[f].at("/cursor"));
    EXPECT_FALSE(alone[f].at("/cursor"));
    const double x = stirred[f].number("/cursor/0").value_or(NAN), y = stirred[f].number("/cursor/1").value_or(NAN);
    const auto [a, na] = pace_near(stirred[f - 1], stirred[f], x, y, 100.0);
    const auto [b, nb] = pace_near(alone[f - 1], alone[f], x, y, 100.0);
    moved_stirred += a, n_stirred += na, moved_alone += b, n_alone += nb;
  }
  ASSERT_GT(n_stirred, 500);
  ASSERT_GT(n_alone, 500);
  const double stirred_pace = moved_stirred / n_stirred, alone_pace = moved_alone / n_alone;
  EXPECT_GT(stirred_pace, 1.3 * alone_pace) << stirred_pace << " against " << alone_pace;
}

// Focus riding the tracked visitor makes it the held fish: `held` names the visitor, its frost the
// chase's ice while the chase runs. Without slow-motion focus nothing is held or chased.
TEST(RecordedSchoolProgram, HeldNamesTheVisitorFocusHolds) {
  const std::vector<std::string> tracked{"--demo", "20", "--visit", "kingfish", "--track", "visitor"};
  std::size_t held = 0, chased = 0;
  for (const JsonFields& line : recorded(tracked)) {
    if (!line.at("/held")) continue;
    ++held;
    EXPECT_EQ(line.text("/held/key"), "\x1fwild/kingfish-1") << line.at("/f").value_or("");
    if (line.at("/chase")) {
      ++chased;
      EXPECT_EQ(line.at("/held/frost"), line.at("/chase/ice")) << line.at("/f").value_or("");
    }
  }
  EXPECT_GT(held, 30u);
  EXPECT_GT(chased, 10u);

  std::vector<std::string> unfocused = tracked;
  unfocused.push_back("--no-focus");
  for (const JsonFields& line : recorded(unfocused)) {
    EXPECT_FALSE(line.at("/held")) << line.at("/f").value_or("");
    EXPECT_FALSE(line.at("/chase")) << line.at("/f").value_or("");
  }
}

// KELVANE_TUNE reaches a recording: one line says what was taken, and the catch fights with it; a
// file that does not read says it is not used.
TEST(RecordedSchoolProgram, TheTuningFileReachesTheRecordedCatch) {
  const std::vector<std::string> tracked{"--demo", "20", "--visit", "kingfish", "--track", "visitor"};
  TempFolder home;
  const fs::path tune = home.path() / "tune.toml", dir = home.path() / "rec";
  write_file_bytes(tune, "zone = 30.0\n");
  const std::vector<std::string> env{"KELVANE_TUNE=" + tune.string()};
  const ProgramRun run = record(home.path(), dir, tracked, env);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string taken = "kelvane: catch tuning from " + tune.string() + ": Tune { zone: 30.0, ";
  EXPECT_NE(run.err.find("\n" + taken), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("catch tuning"), run.err.rfind("catch tuning")) << run.err;  // once
  std::vector<JsonFields> with_file = lines_of(dir / "fish.jsonl"), without = recorded(tracked);
  ASSERT_EQ(with_file.size(), without.size());
  bool differs = false;
  for (std::size_t f = 0; f < with_file.size(); ++f)
    differs = differs || with_file[f].at("/chase") != without[f].at("/chase");
  EXPECT_TRUE(differs);

  write_file_bytes(tune, "zone = [\n");
  const fs::path again = home.path() / "again";
  const ProgramRun refused = record(home.path(), again, {"--demo", "8", "--frames", "2"}, env);
  ASSERT_EQ(refused.exit_code, 0) << refused.err;
  EXPECT_NE(refused.err.find("\nkelvane: catch tuning " + tune.string() + " not used: "), std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.err.find("catch tuning from"), std::string::npos);
}

// A legendary visitor gets the school's answer (rings, or a murmuration parting round it); a
// plain visitor none.
TEST(RecordedSchoolProgram, ALegendaryVisitorGetsTheSchoolsAnswer) {
  const auto answered = [](const std::string& slug) {
    std::size_t lines = 0;
    for (const JsonFields& line : recorded({"--demo", "60", "--visit", slug, "--frames", "30"}))
      lines += line.at("/murmur") || line.at("/figure") ? 1 : 0;
    return lines;
  };
  EXPECT_EQ(answered("sailfish"), 30u);
  EXPECT_EQ(answered("kingfish"), 0u);
}

// --frenzy is the school's liveliness: auto when not given, and each other pace swims another school.
// (20 fish leave auto at about a third of frantic: 40 or more would be frantic already.)
TEST(RecordedSchoolProgram, FrenzyChangesTheRecordedSchool) {
  const auto school = [](std::optional<std::string> frenzy) {
    std::vector<std::string> options{"--demo", "20", "--frames", "30", "--size", "600x400"};
    if (frenzy) options.insert(options.end(), {"--frenzy", *frenzy});
    TempFolder home;
    const fs::path dir = home.path() / "rec";
    const ProgramRun run = record(home.path(), dir, options);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return file_bytes(dir / "fish.jsonl");
  };
  const std::string plain = school(std::nullopt);
  EXPECT_EQ(school("auto"), plain);
  const std::string calm = school("calm"), lively = school("lively"), frantic = school("frantic");
  for (const std::string* other : {&calm, &lively, &frantic}) EXPECT_NE(*other, plain);
  EXPECT_NE(calm, lively);
  EXPECT_NE(lively, frantic);
}

// --focus-mode keeps the middle of the tank clear.
TEST(RecordedSchoolProgram, FocusModeClearsTheMiddle) {
  const auto in_the_middle = [](bool focus_mode) {
    std::vector<std::string> options{"--demo", "80", "--frames", "60", "--size", "800x600"};
    if (focus_mode) options.push_back("--focus-mode");
    int n = 0;
    for (const JsonFields& line : recorded(options)) n += school_fish_within(line, 400.0, 300.0, 120.0);
    return n;
  };
  const int plain = in_the_middle(false), cleared = in_the_middle(true);
  EXPECT_GT(plain, 60 * 3);
  EXPECT_LT(cleared, plain / 4) << cleared << " against " << plain;
}

}  // namespace
}  // namespace kelvane

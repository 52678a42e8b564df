#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> json_lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(nlohmann::json::parse(text.substr(at, end - at)));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

bool is_wild(const nlohmann::json& fish) { return fish["key"].get<std::string>().starts_with("\x1fwild/"); }

const std::vector<std::string> tracked{"--visit", "kingfish", "--track", "visitor", "--frames", "900", "--no-png"};

// The hand rides the kingfish into slow-motion focus and the chase freezes it: `chase` is written
// while the hand is on the fish, and its ice passes 0.4. The same flags write the same lines.
TEST(CatchProgram, TheTrackingHandFreezesTheVisitor) {
  TempFolder home;
  std::vector<std::string> bytes;
  for (const char* name : {"a", "b"}) {
    std::vector<std::string> args{"--record", (home.path() / name).string()};
    args.insert(args.end(), tracked.begin(), tracked.end());
    const ProgramRun run = run_kelvane(args, home.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    bytes.push_back(file_bytes(home.path() / name / "fish.jsonl"));
  }
  EXPECT_EQ(bytes[0], bytes[1]);

  double highest = 0.0;
  std::size_t chased = 0;
  for (const nlohmann::json& line : json_lines(bytes[0])) {
    if (!line.contains("chase")) continue;
    ++chased;
    const nlohmann::json& chase = line["chase"];
    highest = std::max(highest, chase["ice"].get<double>());
    for (const char* member : {"ice", "escapes", "phase", "struggling", "run", "spent", "rattle"})
      EXPECT_TRUE(chase.contains(member)) << member;
    // The hand is on the visitor it freezes.
    ASSERT_TRUE(line.contains("cursor")) << line["f"];
    const double cx = line["cursor"][0], cy = line["cursor"][1];
    bool near = false;
    for (const nlohmann::json& fish : line["fish"]) {
      if (is_wild(fish)) near = near || std::hypot(fish["x"].get<double>() - cx, fish["y"].get<double>() - cy) < 40.0;
    }
    EXPECT_TRUE(near) << line["f"];
  }
  EXPECT_GT(chased, 0u);
  EXPECT_GT(highest, 0.4);
  RecordProperty("highest_ice", std::to_string(highest));
}

// --catch lands the visitor at once: after 5 s no fish that swims on keeps its wild key (the landed
// kingfish joins the school), and no chase is ever written.
TEST(CatchProgram, CatchLandsTheVisitAtOnce) {
  TempFolder home;
  const fs::path dir = home.path() / "rec";
  const ProgramRun run = run_kelvane({"--record", dir.string(), "--size", "640x400", "--dpr", "1", "--no-png",
                                      "--frames", "180", "--visit", "kingfish", "--catch"},
                                     home.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<nlohmann::json> lines = json_lines(file_bytes(dir / "fish.jsonl"));
  ASSERT_EQ(lines.size(), 180u);
  for (const nlohmann::json& line : lines) {
    EXPECT_FALSE(line.contains("chase")) << line["f"];
    if (line["t"].get<double>() < 5.0) continue;
    for (const nlohmann::json& fish : line["fish"]) EXPECT_FALSE(is_wild(fish) && !fish["leaving"].get<bool>()) << line["f"];
  }
}

}  // namespace
}  // namespace kelvane

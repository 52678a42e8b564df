/*
 * Tests where_they_gather, which sorts fish into clusters by position and into schools by name,
 * and place_name, which puts a position into words. tank_of lays fish at given points in a 900 by
 * 600 window, and the tests then change the rows' species, kind, school or leaving flag before
 * calling the tool. Both lists stop at fifty entries and report the rest in more_clusters and
 * more_schools.
 */
#include "remote/where_they_gather.h"

#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "read_tool_support.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using namespace read_test;

TankSnapshot tank_of(std::vector<std::pair<float, float>> points) {
  TankSnapshot s;
  s.window_w = 900.0f;
  s.window_h = 600.0f;
  int n = 0;
  // The running number gives each fish its own key, padded to four digits so that key order
  // follows the order of the points up to 9999.
  for (const auto& [x, y] : points) s.fish.push_back(fish(fmt::format("k{:04}", n++), 0, x, y, 0));
  return s;
}

TEST(WhereTheyGather, CellsJoinThroughSidesAndCorners) {
  // The figures fit cells 60 points wide. x of 59 and 121 fall in cells 0 and 2 with an empty one
  // between, hence two clusters, while 10 and 110 fall in neighbouring cells. (59, 59) and (61,
  // 61) touch only at a corner, yet they join. A chain of such steps is one cluster, however far
  // apart its ends are.
  const struct {
    std::vector<std::pair<float, float>> points;
    std::size_t clusters;
  } cases[] = {
      {{}, 0},
      {{{10, 10}, {110, 10}}, 1},
      {{{59, 10}, {121, 10}}, 2},
      {{{59, 59}, {61, 61}}, 1},
      {{{-1, 10}, {10, 10}}, 1},
      {{{30, 30}, {90, 90}, {150, 150}, {210, 210}, {270, 270}, {330, 330}}, 1},
      {{{10, 10}, {10, 130}}, 2},
  };
  for (const auto& c : cases) {
    const JsonFields answer = *read_test::call_tool(where_they_gather, tank_of(c.points));
    EXPECT_EQ(answer.size("/clusters"), c.clusters) << answer.at("").value_or("");
    EXPECT_EQ(answer.at("/more_clusters"), "0");
  }
}

TEST(WhereTheyGather, LeavingFishGatherNowhere) {
  TankSnapshot s = tank_of({{10, 10}});
  // Kind 1 would put this fish in a school as well as a cluster, so leaving has to keep it out of
  // both lists.
  s.fish[0].kind = 1;
  s.fish[0].leaving = true;
  EXPECT_EQ(read_test::call_tool(where_they_gather, s)->at(""),
            R"({"clusters":[],"more_clusters":0,"more_schools":0,"schools":[]})");
}

TEST(WhereTheyGather, ClusterFiguresSpeciesInSlugOrderAndTies) {
  // The first three fish average x = 20 and the farthest is 10 away, which gives the centre and
  // radius expected below. The other two stand alone, with radius 0.
  TankSnapshot s = tank_of({{10, 10}, {20, 10}, {30, 10}, {500, 300}, {800, 500}});
  const std::uint64_t tuna = *find_species("tuna"), snapper = *find_species("snapper");
  s.fish[0].species = tuna;
  s.fish[1].species = snapper;
  s.fish[2].species = tuna;
  const JsonFields answer = *read_test::call_tool(where_they_gather, s);
  ASSERT_EQ(answer.size("/clusters"), 3u);
  EXPECT_EQ(answer.at("/clusters/0"),
            R"({"centre":{"x":20.0,"y":10.0},"count":3,"place":"upper left","radius":10.0,"species":{"snapper":1,"tuna":2}})");
  // Equal counts: the smaller centre x first.
  EXPECT_EQ(answer.at("/clusters/1/centre"), R"({"x":500.0,"y":300.0})");
  EXPECT_EQ(answer.number("/clusters/1/radius"), 0.0);
  EXPECT_EQ(answer.text("/clusters/1/place"), "centre");
  EXPECT_EQ(answer.text("/clusters/2/place"), "lower right");
}

TEST(WhereTheyGather, FiftyOneClustersWriteFifty) {
  std::vector<std::pair<float, float>> points;
  // Steps of 130 always skip at least one 60 point cell, so no two of these fish join.
  for (int i = 0; i < 51; ++i) points.emplace_back(float(i * 130), 0.0f);
  EXPECT_EQ(read_test::call_tool(where_they_gather, tank_of(points))->at("/more_clusters"), "1");
  TankSnapshot schooled = tank_of(points);
  for (std::size_t i = 0; i < schooled.fish.size(); ++i) {
    schooled.fish[i].kind = 1;
    // Every school has one fish, so the name decides the order; two digits keep s02 ahead of s10.
    schooled.fish[i].school = fmt::format("s{:02}", i);
  }
  const JsonFields many = *read_test::call_tool(where_they_gather, schooled);
  EXPECT_EQ(many.size("/schools"), 50u);
  EXPECT_EQ(many.text("/schools/0/school"), "s00");
  EXPECT_EQ(many.at("/more_schools"), "1");
  // Exactly fifty must all be written, with nothing counted as left over.
  points.pop_back();
  const JsonFields fifty = *read_test::call_tool(where_they_gather, tank_of(points));
  EXPECT_EQ(fifty.size("/clusters"), 50u);
  EXPECT_EQ(fifty.at("/more_clusters"), "0");
}

// Columns are 300 points wide and each owns its left edge: 300 is already the centre, 299.9 still
// the left. Positions outside the window take the nearest column, and a NaN takes the left one. y
// is 300 throughout, the middle row, where the middle column reads just "centre".
TEST(PlaceName, ColumnsOfA900PointWindow) {
  const struct {
    float x;
    std::string_view place;
  } cases[] = {{300, "centre"}, {600, "middle right"}, {900, "middle right"}, {5000, "middle right"},
               {-5, "middle left"}, {299.9f, "middle left"}, {NAN, "middle left"}};
  for (const auto& c : cases) EXPECT_EQ(std::string(place_name({c.x, 300}, 900, 600)), c.place) << c.x;
  // In a window one point wide, 0.2 falls in the first third and 0.5 in the second.
  EXPECT_EQ(std::string(place_name({0.2f, 0.2f}, 0, 0)), "upper left");  // a size below 1 point counts as 1
  EXPECT_EQ(std::string(place_name({0.5f, 0.5f}, 0, 0)), "centre");
}

TEST(WhereTheyGather, SchoolsByCountThenNameWithTheirSpread) {
  // The first two fish sit in opposite corners, so their centre is (450, 300) and each is about
  // 540.8 from it, the spread expected below. Both schools have two fish, so "b-team" comes first
  // by name although its fish come later.
  TankSnapshot s = tank_of({{0, 0}, {900, 600}, {10, 10}, {20, 20}, {30, 30}, {40, 40}});
  s.fish[0].kind = s.fish[1].kind = 1;
  s.fish[0].school = s.fish[1].school = "corners";
  s.fish[2].kind = s.fish[3].kind = 3;
  s.fish[2].school = s.fish[3].school = "b-team";
  s.fish[4].kind = 2;  // a visitor: clusters only
  const JsonFields answer = *read_test::call_tool(where_they_gather, s);
  ASSERT_EQ(answer.size("/schools"), 2u);
  EXPECT_EQ(answer.text("/schools/0/school"), "b-team");
  EXPECT_EQ(answer.text("/schools/1/school"), "corners");
  EXPECT_EQ(answer.text("/schools/1/place"), "centre");
  EXPECT_EQ(answer.number("/schools/1/spread"), std::round(std::hypot(450.0, 300.0) * 10) / 10);
  // An empty name still makes a school, and it sorts ahead of "corners".
  s.fish[2].school = s.fish[3].school = "";
  EXPECT_EQ(read_test::call_tool(where_they_gather, s)->text("/schools/0/school"), "");
}

}  // namespace
}  // namespace kelvane

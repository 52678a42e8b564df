/*
 * Covers how a JSON request becomes a figure's places, anchor and timings, or is refused with an
 * exact message. Text and rows pass through lit cells, which a gap spreads out and layers
 * multiply, while points are used one for one. Places are kept as offsets from the anchor, so the
 * same figure can stand at a spot or go around a fish. The checks run in order, so a request with
 * several faults reports the earliest one.
 */
#include "school/figure_request.h"
#include "school/figure_args.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The text must be valid JSON, because the library's parse throws on a syntax error; only faults
// of content come back in the Result. The default size puts the middle at (640, 360).
Result<FigureRequest> parse(const char* json, float width = 1280, float height = 720) {
  return parse_figure_args(nlohmann::json::parse(json), width, height);
}

TEST(FigureRequest, TextOnAWindow) {
  const FigureRequest hello = *parse(R"({"text": "HELLO"})");
  EXPECT_EQ(hello.places.size(), 129u);  // 43 cells, 3 places each
  EXPECT_EQ(std::get<FigureAnchorPoint>(hello.anchor), (FigureAnchorPoint{640, 360}));
  // The gap is 44: the widest cells sit 9 cells either side of the middle.
  EXPECT_EQ(hello.places[0].x, -9.0f * 44.0f);
  // Text is 5 rows high, so the top row sits two gaps above the middle: -2 * 44 = -88.
  EXPECT_EQ(hello.places[0].y, -2.0f * 44.0f);
  EXPECT_EQ(hello.spin, 0.0f);
  EXPECT_EQ(hello.hold, 20.0f);
  EXPECT_EQ(hello.strength, 1.0f);
  EXPECT_FALSE(hello.released);
  // Letter case makes no difference to the finished request, defaults included.
  EXPECT_EQ(*parse(R"({"text": "hello"})"), hello);
}

TEST(FigureRequest, RowsAndPoints) {
  // With one layer each lit cell gives one place: two from the first row and one from the last.
  const FigureRequest rows = *parse(R"({"rows": ["#.#", "", "x"], "layers": 1, "gap": 10})");
  EXPECT_EQ(rows.places.size(), 3u);
  EXPECT_EQ(rows.places[2], (FigurePlace{0, 10, 0, 1}));

  const FigureRequest points = *parse(R"({"points": [[0, 0], [100, 50]]})");
  ASSERT_EQ(points.places.size(), 2u);
  // Points are stored relative to their middle, (50, 25), which also becomes the anchor when none
  // is given. Adding the two back gives the requested positions: -50 + 50 = 0 and 50 + 50 = 100.
  EXPECT_EQ(points.places[0], (FigurePlace{-50, -25, 0, 1}));
  EXPECT_EQ(points.places[1], (FigurePlace{50, 25, 0, 1}));
  EXPECT_EQ(std::get<FigureAnchorPoint>(points.anchor), (FigureAnchorPoint{50, 25}));

  EXPECT_EQ(parse(R"({"rows": ["#"], "layers": 4})")->places.size(), 4u);
  // A layer count written as 4.0 is accepted because its value is whole; 2.5 is refused below.
  EXPECT_EQ(parse(R"({"text": "A", "layers": 4.0})")->places.size(), 40u);  // "A" lights 10 cells
  // Both gap and layers are out of range here, yet the request passes, since neither is applied to
  // points.
  EXPECT_TRUE(parse(R"({"points": [[1, 2]], "gap": 0.5, "layers": 9})"));
}

TEST(FigureRequest, AnchorSpinAndHold) {
  // A null "at" counts as not given, so it does not clash with "around".
  const FigureRequest around = *parse(R"({"text": "A", "at": null, "around": "x"})");
  EXPECT_EQ(std::get<std::string>(around.anchor), "x");
  EXPECT_EQ(std::get<FigureAnchorPoint>(parse(R"({"text": "A", "at": [10, -20.5]})")->anchor),
            (FigureAnchorPoint{10, -20.5f}));
  // Spin arrives in degrees a second and is stored in radians a second, so 360 becomes about
  // 6.283. The limit itself is allowed, as it is for a hold of 600.
  EXPECT_EQ(parse(R"({"text": "A", "spin": 360})")->spin, 360.0f * 0.017453292f);
  EXPECT_EQ(parse(R"({"text": "A", "hold": 600})")->hold, 600.0f);
}

// Messages are compared whole, so rewording one means changing it here too. Some cases also fix
// the order of the checks: a lone bad spin is refused for having no points, rows or text, and not
// for its type. Range cases sit just past a limit, such as 100001 or 601.
TEST(FigureRequest, Refusals) {
  std::vector<std::string> points501;
  // Builds a list of 501 equal points, one over the limit, with a comma before each but the first.
  std::string many = R"({"points": [)";
  for (int i = 0; i < 501; ++i) many += (i ? ",[1,1]" : "[1,1]");
  many += "]}";
  const std::pair<std::string, std::string> cases[] = {
      {R"({"text": "A", "release": false})", "release: true goes alone"},
      {R"({})", "give exactly one of points, rows and text"},
      {R"({"text": "A", "rows": ["#"]})", "give exactly one of points, rows and text"},
      {R"({"spin": "fast"})", "give exactly one of points, rows and text"},
      {R"([1, 2])", "give exactly one of points, rows and text"},
      {R"({"points": 5})", "points is a list of [x, y]"},
      {R"({"points": [[0, 0, 1]]})", "each point is [x, y], in points, each within 100000"},
      {R"({"points": [[200000, 0]]})", "each point is [x, y], in points, each within 100000"},
      {R"({"points": [["0", 0]]})", "each point is [x, y], in points, each within 100000"},
      {R"({"points": []})", "a figure has 1 to 500 places, this one 0"},
      {many, "a figure has 1 to 500 places, this one 501"},
      {R"({"rows": "#"})", "rows is a list of strings"},
      {R"({"rows": ["#", 1]})", "rows is a list of strings"},
      {R"({"text": 5})", "text is a string"},
      {R"({"text": "é"})", "text can draw A to Z, 0 to 9, space and : . ! ? -, not 'é'"},
      {R"({"text": "A", "gap": 0.5})", "gap is 1 to 200 points"},
      {R"({"text": "A", "gap": 201})", "gap is 1 to 200 points"},
      {R"({"text": "A", "gap": "5"})", "gap is a number"},
      {R"({"text": "A", "layers": "2"})", "layers is a number"},
      {R"({"text": "A", "layers": 2.5})", "layers is a whole number from 1 to 4"},
      {R"({"text": "A", "layers": 0})", "layers is a whole number from 1 to 4"},
      {R"({"text": "A", "layers": 5})", "layers is a whole number from 1 to 4"},
      {R"({"text": "A", "at": [10, 10], "around": "x"})", "give at or around, not both"},
      {R"({"text": "A", "at": [10]})", "at is [x, y], in points, each within 100000"},
      {R"({"text": "A", "at": [0, 100001]})", "at is [x, y], in points, each within 100000"},
      {R"({"text": "A", "around": 3})", "around is a fish's key"},
      {R"({"text": "A", "spin": "x"})", "spin is a number"},
      {R"({"text": "A", "spin": -360.5})", "spin is -360 to 360 degrees a second"},
      {R"({"text": "A", "hold": "x"})", "hold is a number"},
      {R"({"text": "A", "hold": 0.5})", "hold is 1 to 600 seconds"},
      {R"({"text": "A", "hold": 601})", "hold is 1 to 600 seconds"},
  };
  for (const auto& [json, message] : cases) {
    Result<FigureRequest> request = parse(json.c_str());
    // A request that is wrongly accepted has no error to read, so the test has to stop here before
    // the next line asks for one.
    ASSERT_FALSE(request) << json;
    EXPECT_EQ(request.error().message, message) << json;
  }
  // A long text is refused by its count, never laid out: 30,000 E's light 10 cells each, 3 places a cell.
  EXPECT_EQ(parse(("{\"text\": \"" + std::string(30000, 'E') + "\"}").c_str()).error().message,
            "a figure has 1 to 500 places, this one 900000");
  // A 600-place figure is refused for its size before a bad "at" is looked at.
  EXPECT_EQ(parse(R"({"rows": ["########################################################################################################################################################################################################"], "at": 3})")
                .error().message,
            "a figure has 1 to 500 places, this one 600");
}

}  // namespace
}  // namespace kelvane

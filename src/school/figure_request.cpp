/*
 * Checks untrusted JSON arguments one after another and builds a figure request from them. Points
 * are taken as places directly, while rows and text both become glyph rows and go through the same
 * gap, layer and layout steps. Either way the places end up relative to a middle, which becomes
 * the anchor unless the arguments name another. The order of the checks decides which message a
 * caller with several mistakes sees.
 */
#include "school/figure_request.h"
#include "school/figure_args.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/numeric.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr double coordinate_limit = 100000.0;
// The number is also written out in the messages below, so the two must change together.
constexpr std::size_t most_figure_places = 500;

// The value of a key, or nothing when the key is missing or null.
const nlohmann::json* member(const nlohmann::json& args, const char* key) {
  // Arguments that are not an object act as if they had no keys, which lets null input run into
  // the ordinary message about a missing source. The pointer returned leads into `args` and lasts
  // no longer than it.
  if (!args.is_object()) return nullptr;
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return nullptr;
  return &*it;
}

// [x, y]: exactly two numbers, each within the coordinate limit.
std::optional<FigureAnchorPoint> read_pair(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  if (!value[0].is_number() || !value[1].is_number()) return std::nullopt;
  const double x = value[0].get<double>();
  const double y = value[1].get<double>();
  // Compared as double, before narrowing to float can round the value.
  if (std::fabs(x) > coordinate_limit || std::fabs(y) > coordinate_limit) return std::nullopt;
  return FigureAnchorPoint{static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

Result<FigureRequest> parse_figure_args(const nlohmann::json& args, float width, float height) {
  // Any value but null is refused here, false included.
  if (member(args, "release")) return fail("release: true goes alone");
  const nlohmann::json* points = member(args, "points");
  const nlohmann::json* rows_arg = member(args, "rows");
  const nlohmann::json* text = member(args, "text");
  // Counts the sources present, so none and several fail alike.
  if ((points ? 1 : 0) + (rows_arg ? 1 : 0) + (text ? 1 : 0) != 1) {
    return fail("give exactly one of points, rows and text");
  }

  FigureRequest request;
  FigureAnchorPoint middle;
  if (points) {
    if (!points->is_array()) return fail("points is a list of [x, y]");
    std::vector<FigureAnchorPoint> read;
    for (const nlohmann::json& element : *points) {
      const std::optional<FigureAnchorPoint> point = read_pair(element);
      if (!point) return fail("each point is [x, y], in points, each within 100000");
      read.push_back(*point);
    }
    // An empty list has no first point to start the bounds from; it passes on and is refused by
    // the place count below.
    if (!read.empty()) {
      float min_x = read[0].x, max_x = read[0].x, min_y = read[0].y, max_y = read[0].y;
      for (const FigureAnchorPoint& p : read) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
      }
      // The middle of the bounding box, not the average, so a crowd of points on one side does not
      // pull it. Points (100, 50) and (300, 150) give the middle (200, 100) and the places (-100,
      // -50) and (100, 50). As the default anchor it puts the figure back where the points were
      // given.
      middle = {(min_x + max_x) / 2.0f, (min_y + max_y) / 2.0f};
    }
    for (const FigureAnchorPoint& p : read) {
      request.places.push_back({p.x - middle.x, p.y - middle.y, 0.0f, 1.0f});
    }
  } else {
    std::vector<std::string> rows;
    if (rows_arg) {
      if (!rows_arg->is_array()) return fail("rows is a list of strings");
      for (const nlohmann::json& element : *rows_arg) {
        if (!element.is_string()) return fail("rows is a list of strings");
        rows.push_back(element.get<std::string>());
      }
    } else {
      if (!text->is_string()) return fail("text is a string");
      Result<std::vector<std::string>> glyph_rows = text_to_glyph_rows(text->get<std::string>());
      if (!glyph_rows) return std::unexpected(glyph_rows.error());
      rows = std::move(*glyph_rows);
    }

    // Gap and layers are read in this branch alone; beside points they are ignored, even when
    // malformed.
    float gap = 0;
    if (const nlohmann::json* given = member(args, "gap")) {
      if (!given->is_number()) return fail("gap is a number");
      const double value = given->get<double>();
      // Written as a negated range so that a value that compares false with everything is refused
      // too.
      if (!(value >= 1.0 && value <= 200.0)) return fail("gap is 1 to 200 points");
      gap = static_cast<float>(value);
    } else {
      // As wide as fits, counted in characters of the longest row.
      std::size_t longest = 1;
      for (const std::string& row : rows) longest = std::max(longest, utf8_length(row));
      const float count_rows = static_cast<float>(std::max<std::size_t>(rows.size(), 1));
      // In a window of 800 x 600, five rows of 7 characters would fit at 72 and are capped at 44;
      // with 159 characters the width decides, at about 4.
      const float fit = min_num(0.8f * width / static_cast<float>(longest), 0.6f * height / count_rows);
      gap = min_num(44.0f, max_num(1.0f, fit));
      if (!(gap >= 1.0f && gap <= 200.0f)) return fail("gap is 1 to 200 points");
    }

    std::uint32_t layers = 3;
    if (const nlohmann::json* given = member(args, "layers")) {
      if (!given->is_number()) return fail("layers is a number");
      const double value = given->get<double>();
      // The test is on the value, not the JSON type, so 2.0 passes and 2.5 does not.
      if (value != std::floor(value) || value < 1.0 || value > 4.0) {
        return fail("layers is a whole number from 1 to 4");
      }
      layers = static_cast<std::uint32_t>(value);
    }

    // Counted before anything is laid out: a long text would otherwise build a million places on
    // the caller's thread only to refuse them.
    if (const std::size_t places = lit_cell_count(rows) * layers; places == 0 || places > most_figure_places) {
      return fail("a figure has 1 to 500 places, this one {}", places);
    }
    const std::vector<FigureCell> cells = layout_glyph_rows(rows, gap);
    // The gap is also the scale of the layer offsets, so the layers spread in proportion to the
    // cells.
    request.places = figure_cells_to_points(cells, layers, gap);
    for (FigurePlace& place : request.places) place.spin = 1.0f;
    middle = {width / 2.0f, height / 2.0f};
  }

  // Catches point lists that are empty or too long; rows and text were already held to the same
  // limits above.
  if (request.places.empty() || request.places.size() > most_figure_places) {
    return fail("a figure has 1 to 500 places, this one {}", request.places.size());
  }

  const nlohmann::json* at = member(args, "at");
  const nlohmann::json* around = member(args, "around");
  if (at && around) return fail("give at or around, not both");
  if (at) {
    const std::optional<FigureAnchorPoint> point = read_pair(*at);
    if (!point) return fail("at is [x, y], in points, each within 100000");
    request.anchor = *point;
  } else if (around) {
    if (!around->is_string()) return fail("around is a fish's key");
    // The key is stored as given; whether such a fish exists is not checked here.
    request.anchor = around->get<std::string>();
  } else {
    request.anchor = middle;
  }

  if (const nlohmann::json* spin = member(args, "spin")) {
    if (!spin->is_number()) return fail("spin is a number");
    const double degrees = spin->get<double>();
    if (std::fabs(degrees) > 360.0) return fail("spin is -360 to 360 degrees a second");
    // Degrees become radians: 90 a second is stored as about 1.571. Without the key the request
    // keeps its default of 0.
    request.spin = static_cast<float>(degrees) * 0.017453292f;
  }

  if (const nlohmann::json* hold = member(args, "hold")) {
    if (!hold->is_number()) return fail("hold is a number");
    const double seconds = hold->get<double>();
    if (seconds < 1.0 || seconds > 600.0) return fail("hold is 1 to 600 seconds");
    request.hold = static_cast<float>(seconds);
  }
  return request;
}

Result<FigureRequest> parse_figure_args_text(std::string_view json, float width, float height) {
  nlohmann::json args = json_or_discarded(json);
  // Turns a parse failure into null, so broken text gets the message about points, rows and text
  // instead of one of its own.
  if (args.is_discarded()) args = nullptr;
  return parse_figure_args(args, width, height);
}

}  // namespace kelvane

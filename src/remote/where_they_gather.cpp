/*
 * Groups the snapshot's fish in two independent ways. find_clusters drops them into square cells
 * and floods from each filled cell to the filled cells touching it, so fish are joined by the
 * cells they are in and not by measured distance; find_schools groups them by school name. Both
 * leave out fish that are leaving, take the mean position as the centre and name its place through
 * place_name. Ordered maps and fixed tie-breaks make the same snapshot give the same order.
 */
#include "remote/where_they_gather.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "remote/get_tank.h"
#include "remote/tank_snapshot.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using Cell = std::pair<std::int32_t, std::int32_t>;  // column, row

// Rounding down keeps the cells left of zero full size: -10 falls in cell -1 and 10 in cell 0. NaN
// goes to cell 0, and far values are held at the ends because casting a float outside the
// integer's range is undefined.
std::int32_t cell_index(float coordinate) {
  const float cell = std::floor(coordinate / gather_cell_side);
  if (std::isnan(cell)) return 0;
  if (cell <= float(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  // The limit rounds up to 2147483648 as a float, so whatever is below it fits the cast.
  if (cell >= float(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return std::int32_t(cell);
}

// IEEE 754 totalOrder of 32-bit floats as a signed integer rank.
std::int32_t total_order_rank(float value) {
  const auto bits = std::bit_cast<std::int32_t>(value);
  // Negative floats grow in magnitude with their lower bits, so flipping those reverses their
  // order: -0.0 becomes -1, just below +0.0 at 0.
  return bits < 0 ? std::int32_t(bits ^ std::numeric_limits<std::int32_t>::max()) : bits;
}

std::uint8_t place_third(float share) {
  const float third = std::floor(share * 3.0f);
  // Negated so that NaN lands in the first third along with negative shares.
  if (!(third >= 0.0f)) return 0;
  // A share of 1.0 gives 3 and is held at 2; testing before the cast keeps huge shares out of the
  // eight-bit type.
  return third >= 2.0f ? 2 : std::uint8_t(third);
}

bool gathers(const FishRow& row) { return !row.leaving; }
bool schooled(const FishRow& row) { return row.kind == 1 || row.kind == 3; }

}  // namespace

std::vector<Cluster> find_clusters(const TankSnapshot& s) {
  std::map<Cell, std::vector<const FishRow*>> cells;  // ordered by column, then row
  for (const FishRow& row : s.fish) {
    if (gathers(row)) cells[{cell_index(row.x), cell_index(row.y)}].push_back(&row);
  }
  static constexpr std::array<std::pair<int, int>, 8> neighbours{
      {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
  std::set<Cell> visited;
  std::vector<Cluster> clusters;
  std::vector<Cell> stack;
  std::vector<const FishRow*> members;
  for (const auto& [start, _] : cells) {
    if (!visited.insert(start).second) continue;
    members.clear();
    stack.assign(1, start);
    while (!stack.empty()) {
      const Cell cell = stack.back();
      stack.pop_back();
      const auto& fish = cells.at(cell);
      members.insert(members.end(), fish.begin(), fish.end());
      for (const auto& [dc, dr] : neighbours) {
        // Widened first, since a cell at either end of the 32-bit range has neighbours outside it
        // and the sum would overflow.
        const std::int64_t column = std::int64_t(cell.first) + dc, row = std::int64_t(cell.second) + dr;
        if (column < std::numeric_limits<std::int32_t>::min() || column > std::numeric_limits<std::int32_t>::max() ||
            row < std::numeric_limits<std::int32_t>::min() || row > std::numeric_limits<std::int32_t>::max()) {
          continue;
        }
        const Cell next{std::int32_t(column), std::int32_t(row)};
        // Cells are marked when pushed, not when popped, so one with several filled neighbours is
        // stacked once and its fish are counted once.
        if (cells.contains(next) && visited.insert(next).second) stack.push_back(next);
      }
    }
    Cluster cluster;
    cluster.count = members.size();
    float sum_x = 0.0f, sum_y = 0.0f;
    for (const FishRow* fish : members) {
      sum_x += fish->x;
      sum_y += fish->y;
      ++cluster.species[fish->species];
    }
    // A cell exists only once a fish is put in it, so the count is at least 1 here.
    cluster.centre = {sum_x / float(cluster.count), sum_y / float(cluster.count)};
    for (const FishRow* fish : members) {
      const float distance = std::hypot(fish->x - cluster.centre.x, fish->y - cluster.centre.y);
      if (!std::isnan(distance) && distance > cluster.radius) cluster.radius = distance;
    }
    cluster.place = place_name(cluster.centre, s.window_w, s.window_h);
    clusters.push_back(std::move(cluster));
  }
  // Centres are compared by rank because a NaN under plain < would break the strict ordering
  // std::sort requires.
  std::sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) {
    if (a.count != b.count) return a.count > b.count;
    const auto ax = total_order_rank(a.centre.x), bx = total_order_rank(b.centre.x);
    if (ax != bx) return ax < bx;
    return total_order_rank(a.centre.y) < total_order_rank(b.centre.y);
  });
  return clusters;
}

std::vector<SchoolGroup> find_schools(const TankSnapshot& s) {
  std::map<std::string, std::vector<const FishRow*>> groups;
  for (const FishRow& row : s.fish) {
    if (gathers(row) && schooled(row)) groups[row.school].push_back(&row);
  }
  std::vector<SchoolGroup> schools;
  for (const auto& [name, members] : groups) {
    SchoolGroup school;
    school.name = name;
    school.count = members.size();
    float sum_x = 0.0f, sum_y = 0.0f;
    for (const FishRow* fish : members) {
      sum_x += fish->x;
      sum_y += fish->y;
    }
    school.centre = {sum_x / float(school.count), sum_y / float(school.count)};
    float squares = 0.0f;
    for (const FishRow* fish : members) {
      const float dx = fish->x - school.centre.x, dy = fish->y - school.centre.y;
      squares += dx * dx + dy * dy;
    }
    // The root mean square distance from the centre: two fish 20 apart are each 10 from it, so
    // squares is 200 and the spread 10.
    school.spread = std::sqrt(squares / float(school.count));
    school.place = place_name(school.centre, s.window_w, s.window_h);
    schools.push_back(std::move(school));
  }
  // The map already holds the names in byte order; the stable sort keeps it among equal counts.
  std::stable_sort(schools.begin(), schools.end(),
                   [](const SchoolGroup& a, const SchoolGroup& b) { return a.count > b.count; });
  return schools;
}

std::string_view place_name(GatherPoint point, float width, float height) {
  static constexpr std::array<std::array<std::string_view, 3>, 3> places{{
      {"upper left", "upper centre", "upper right"},
      {"middle left", "centre", "middle right"},
      {"lower left", "lower centre", "lower right"},
  }};
  const float px = point.x / std::max(width, 1.0f);
  const float py = point.y / std::max(height, 1.0f);
  // The row comes from y and the column from x: in a 900 by 600 window, (850, 100) gives row 0 and
  // column 2, "upper right".
  return places[place_third(py)][place_third(px)];
}

}  // namespace kelvane

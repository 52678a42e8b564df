#include "school/figures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "base/error.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/figure_glyphs.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

std::vector<FigurePoint> spiral_points(float m) {
  std::vector<FigurePoint> points;
  for (int i = 0; i < 30; ++i) {
    const float r = (static_cast<float>(i) * 0.33f / 29.0f + 0.05f) * m;
    const float a = 0.36f * static_cast<float>(i);
    points.push_back({r * steady_cos(a), r * steady_sin(a), 0.0f, 1.0f});
    points.push_back({r * steady_cos(a + pi), r * steady_sin(a + pi), 0.0f, 1.0f});
  }
  return points;
}

std::vector<FigurePoint> heart_points(float m) {
  const float s = 0.022f * m;
  std::vector<FigureCell> cells;
  for (int i = 0; i < 48; ++i) {
    const float t = static_cast<float>(i) * 2.0f * pi / 48.0f;
    const float sin_t = steady_sin(t);
    const float y =
        13.0f * steady_cos(t) - 5.0f * steady_cos(2.0f * t) - 2.0f * steady_cos(3.0f * t) - steady_cos(4.0f * t) + 2.5f;
    cells.push_back({16.0f * sin_t * sin_t * sin_t * s, -y * s});
  }
  return figure_cells_to_points(cells, 2, 2.5f * s);
}

// The float's bits as an unsigned key whose order is the IEEE total order.
std::uint32_t total_order_bits(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// One fish's nearest free point.
struct Offer {
  std::uint32_t key;  // the squared distance's total-order bits
  std::uint32_t fish;
  std::uint32_t point;
  bool valid;
};


// Puts `entry`, no smaller than the top it replaces, at the top of the smallest-first heap and
// lets it sink to its place.
void sink_top(std::vector<std::uint64_t>& heap, std::uint64_t entry) {
  const std::size_t n = heap.size();
  std::size_t at = 0;
  for (;;) {
    std::size_t child = 2 * at + 1;
    if (child >= n) break;
    if (child + 1 < n && heap[child + 1] < heap[child]) ++child;
    if (!(heap[child] < entry)) break;
    heap[at] = heap[child];
    at = child;
  }
  heap[at] = entry;
}

// The squared distance's key, as every offer compares it.
std::uint32_t distance_key(Vec2 point, Vec2 fish) {
  const Vec2 d = point - fish;
  return total_order_bits(d.x * d.x + d.y * d.y);
}

// The candidate points not yet taken, and each fish's nearest among them. With many points they
// are kept in the cells of a grid over their bounding box, searched in rings round the fish's
// cell until no farther cell can hold a point as near as the best found. Those bounds are taken
// from the points' own extents, and float rounding is monotonic, so a point a bound rules out has
// a key at least as large as the bound's: the search finds exactly what a look at every free
// point finds. As points are taken the grid is laid anew over the ones left, so it never turns
// into mostly empty cells.
class FreePoints {
 public:
  FreePoints(std::span<const Vec2> points, std::span<const std::uint32_t> candidates)
      : points_(points), free_(candidates.begin(), candidates.end()), used_(points.size(), 0) {
    for (const std::uint32_t k : candidates) {
      if (!std::isfinite(points[k].x) || !std::isfinite(points[k].y)) finite_ = false;
    }
    build_grid();
  }

  bool is_free(std::uint32_t point) const { return used_[point] == 0; }

  void take(std::uint32_t point) {
    used_[point] = 1;
    --left_;
    if (cols_ == 0) return;
    // Out of its cell's live part: swapped with the cell's last live point.
    const std::uint32_t cell = cell_of_point_[point];
    const std::uint32_t at = place_of_point_[point];
    const std::uint32_t last = cell_begin_[cell] + --cell_live_[cell];
    const std::uint32_t moved = cell_points_[last];
    cell_points_[at] = moved;
    cell_at_[at] = cell_at_[last];
    place_of_point_[moved] = at;
    cell_points_[last] = point;
    cell_at_[last] = points_[point];
    place_of_point_[point] = last;
    if (2 * left_ < free_.size()) build_grid();
  }

  // The fish's nearest free candidate: the smallest key, then the earliest point.
  Offer offer(Vec2 at, std::uint32_t fish) const {
    Offer best{std::numeric_limits<std::uint32_t>::max(), fish, 0, false};
    const auto consider = [&](std::uint32_t k) {
      const std::uint32_t key = distance_key(points_[k], at);
      if (!best.valid || key < best.key || (key == best.key && k < best.point)) best = {key, fish, k, true};
    };
    if (cols_ == 0 || !std::isfinite(at.x) || !std::isfinite(at.y)) {
      for (const std::uint32_t k : free_) {
        if (!used_[k]) consider(k);
      }
      return best;
    }
    const auto cx = static_cast<std::int64_t>(column_of(at.x));
    const auto cy = static_cast<std::int64_t>(row_of(at.y));
    const auto cols = static_cast<std::int64_t>(cols_), rows = static_cast<std::int64_t>(rows_);
    const auto visit = [&](std::int64_t c, std::int64_t r) __attribute__((always_inline)) {
      const auto cell = static_cast<std::size_t>(r * cols + c);
      const std::uint32_t live = cell_live_[cell];
      if (live == 0) return;
      if (best.valid && bound_key(at, cell_low_[cell], cell_high_[cell]) > best.key) return;
      const std::uint32_t begin = cell_begin_[cell];
      for (std::uint32_t s = begin; s < begin + live; ++s) {
        const std::uint32_t key = distance_key(cell_at_[s], at);
        const std::uint32_t k = cell_points_[s];
        if (!best.valid || key < best.key || (key == best.key && k < best.point)) best = {key, fish, k, true};
      }
    };
    for (std::int64_t ring = 0;; ++ring) {
      const std::int64_t c0 = cx - ring, c1 = cx + ring, r0 = cy - ring, r1 = cy + ring;
      for (std::int64_t c = std::max<std::int64_t>(c0, 0); c <= std::min(c1, cols - 1); ++c) {
        if (r0 >= 0) visit(c, r0);
        if (r1 < rows && r1 != r0) visit(c, r1);
      }
      for (std::int64_t r = std::max<std::int64_t>(r0 + 1, 0); r <= std::min(r1 - 1, rows - 1); ++r) {
        if (c0 >= 0) visit(c0, r);
        if (c1 < cols && c1 != c0) visit(c1, r);
      }
      if (c0 <= 0 && r0 <= 0 && c1 >= cols - 1 && r1 >= rows - 1) break;  // the whole grid is searched
      if (best.valid && beyond_key(at, c0, c1, r0, r1) > best.key) break;
    }
    return best;
  }

 private:
  static constexpr std::size_t min_grid_points = 32;  // fewer are looked at one by one
  static constexpr double points_per_cell = 8.0;

  static float larger(float a, float b) { return a < b ? b : a; }
  static float smaller(float a, float b) { return b < a ? b : a; }

  // Lays the grid over the points still free (none for a few points or any that is not finite).
  void build_grid() {
    std::erase_if(free_, [&](std::uint32_t k) { return used_[k]; });
    left_ = free_.size();
    cols_ = rows_ = 0;
    if (free_.size() < min_grid_points || !finite_) return;
    Vec2 low = points_[free_[0]], high = low;
    for (const std::uint32_t k : free_) {
      const Vec2 v = points_[k];
      low = {smaller(low.x, v.x), smaller(low.y, v.y)};
      high = {larger(high.x, v.x), larger(high.y, v.y)};
    }
    const double w = static_cast<double>(high.x) - low.x, h = static_cast<double>(high.y) - low.y;
    const auto count = static_cast<double>(free_.size());
    const double cell = std::sqrt(std::max(w * h, std::max(w, h) * std::max(w, h) / count) * points_per_cell / count);
    if (!(cell > 0.0) || !std::isfinite(cell)) return;
    origin_ = low;
    per_cell_ = 1.0 / cell;
    const auto across = [&](double extent) {
      return static_cast<std::size_t>(std::clamp(std::floor(extent / cell) + 1.0, 1.0, 1024.0));
    };
    cols_ = across(w);
    rows_ = across(h);
    const std::size_t cells = cols_ * rows_;
    constexpr float inf = std::numeric_limits<float>::infinity();
    cell_begin_.assign(cells + 1, 0);
    cell_live_.assign(cells, 0);
    cell_low_.assign(cells, Vec2{inf, inf});
    cell_high_.assign(cells, Vec2{-inf, -inf});
    col_low_.assign(cols_, inf);
    col_high_.assign(cols_, -inf);
    row_low_.assign(rows_, inf);
    row_high_.assign(rows_, -inf);
    cell_of_point_.resize(points_.size());
    place_of_point_.resize(points_.size());
    for (const std::uint32_t k : free_) {
      const Vec2 v = points_[k];
      const std::size_t c = column_of(v.x), r = row_of(v.y), cell = r * cols_ + c;
      cell_of_point_[k] = static_cast<std::uint32_t>(cell);
      ++cell_begin_[cell + 1];
      cell_low_[cell] = {smaller(cell_low_[cell].x, v.x), smaller(cell_low_[cell].y, v.y)};
      cell_high_[cell] = {larger(cell_high_[cell].x, v.x), larger(cell_high_[cell].y, v.y)};
      col_low_[c] = smaller(col_low_[c], v.x);
      col_high_[c] = larger(col_high_[c], v.x);
      row_low_[r] = smaller(row_low_[r], v.y);
      row_high_[r] = larger(row_high_[r], v.y);
    }
    for (std::size_t c = 0; c < cells; ++c) cell_begin_[c + 1] += cell_begin_[c];
    cell_points_.resize(free_.size());
    cell_at_.resize(free_.size());
    for (const std::uint32_t k : free_) {
      const std::uint32_t cell = cell_of_point_[k];
      const std::uint32_t at = cell_begin_[cell] + cell_live_[cell]++;
      cell_points_[at] = k;
      cell_at_[at] = points_[k];
      place_of_point_[k] = at;
    }
    // From here on a column's or row's extent is that of it and every column or row beyond it
    // on its side, so what lies outside a ring is bounded by one look each way.
    for (std::size_t c = cols_ - 1; c > 0; --c) col_low_[c - 1] = smaller(col_low_[c - 1], col_low_[c]);
    for (std::size_t c = 1; c < cols_; ++c) col_high_[c] = larger(col_high_[c], col_high_[c - 1]);
    for (std::size_t r = rows_ - 1; r > 0; --r) row_low_[r - 1] = smaller(row_low_[r - 1], row_low_[r]);
    for (std::size_t r = 1; r < rows_; ++r) row_high_[r] = larger(row_high_[r], row_high_[r - 1]);
  }

  // A point's column and row: monotonic in its coordinate, so a later column holds no point left
  // of any point of an earlier one.
  std::size_t column_of(float x) const { return index_of(x, origin_.x, cols_); }
  std::size_t row_of(float y) const { return index_of(y, origin_.y, rows_); }
  std::size_t index_of(float v, float origin, std::size_t count) const {
    const double i = std::floor((static_cast<double>(v) - origin) * per_cell_);
    return static_cast<std::size_t>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
  }

  // The key no point with coordinates within low..high can come under.
  static std::uint32_t bound_key(Vec2 at, Vec2 low, Vec2 high) {
    const float dx = larger(larger(low.x - at.x, at.x - high.x), 0.0f);
    const float dy = larger(larger(low.y - at.y, at.y - high.y), 0.0f);
    return total_order_bits(dx * dx + dy * dy);
  }

  // The key no point outside columns c0..c1 and rows r0..r1 can come under.
  std::uint32_t beyond_key(Vec2 at, std::int64_t c0, std::int64_t c1, std::int64_t r0, std::int64_t r1) const {
    constexpr float none = std::numeric_limits<float>::infinity();
    const float right = c1 + 1 < static_cast<std::int64_t>(cols_) ? col_low_[c1 + 1] - at.x : none;
    const float left = c0 - 1 >= 0 ? at.x - col_high_[c0 - 1] : none;
    const float below = r1 + 1 < static_cast<std::int64_t>(rows_) ? row_low_[r1 + 1] - at.y : none;
    const float above = r0 - 1 >= 0 ? at.y - row_high_[r0 - 1] : none;
    // Every point is also at least as far across and along as the whole grid's extent.
    const float across = larger(larger(col_low_[0] - at.x, at.x - col_high_[cols_ - 1]), 0.0f);
    const float along = larger(larger(row_low_[0] - at.y, at.y - row_high_[rows_ - 1]), 0.0f);
    const float side = larger(smaller(right, left), 0.0f), end = larger(smaller(below, above), 0.0f);
    return std::min(total_order_bits(side * side + along * along), total_order_bits(across * across + end * end));
  }

  std::span<const Vec2> points_;
  std::vector<std::uint32_t> free_;  // as of the last grid, some taken since
  std::vector<std::uint8_t> used_;
  std::size_t left_ = 0;             // free points
  bool finite_ = true;
  std::size_t cols_ = 0;             // 0: no grid
  std::size_t rows_ = 0;
  Vec2 origin_;
  double per_cell_ = 1.0;  // cells per point
  std::vector<std::uint32_t> cell_begin_;  // per cell, plus the point count at the end
  std::vector<std::uint32_t> cell_live_;   // per cell: its free points come first
  std::vector<std::uint32_t> cell_points_;
  std::vector<Vec2> cell_at_;              // where each of `cell_points_` stands
  std::vector<Vec2> cell_low_, cell_high_;
  std::vector<float> col_low_, col_high_, row_low_, row_high_;
  std::vector<std::uint32_t> cell_of_point_, place_of_point_;
};

}  // namespace

std::string clock_text(std::uint32_t minutes) {
  const std::uint32_t hour = minutes / 60 % 12;
  return fmt::format("{}:{:02}", hour == 0 ? 12 : hour, minutes % 60);
}

std::vector<FigurePoint> text_figure_points(std::string_view text, float width, float height) {
  const auto rows = text_to_glyph_rows(text);
  if (!rows) fatal("a show's words are in the font");
  const std::size_t first = rows->empty() ? 0 : rows->front().size();
  const float by_width = 0.8f * width / static_cast<float>(first);
  const float by_height = 0.6f * height / static_cast<float>(rows->size());
  const float cell = clamp_num(min_num(by_width, by_height), 1.0f, 44.0f);
  return figure_cells_to_points(layout_glyph_rows(*rows, cell), 3, cell);
}

FigureRequest show_figure_points(ShowFigureKind kind, std::uint32_t minutes, Vec2 centre, float width,
                                 float height) {
  const float m = min_num(width, height);
  FigureRequest figure;
  switch (kind) {
    case ShowFigureKind::Hello: figure.places = text_figure_points("HELLO", width, height); break;
    case ShowFigureKind::Time: figure.places = text_figure_points(clock_text(minutes), width, height); break;
    case ShowFigureKind::Spiral:
      figure.places = spiral_points(m);
      figure.spin = 0.45f;
      break;
    case ShowFigureKind::Heart: figure.places = heart_points(m); break;
  }
  figure.anchor = FigureAnchorPoint{centre.x, centre.y};
  figure.hold = 20.0f;
  return figure;
}

Vec2 figure_point_at_time(const FigureRequest& figure, std::size_t index, Vec2 centre, float time) {
  const FigurePoint& p = figure.places[index];
  const float g = 1.0f + figure.breathe * steady_sin(2.4f * static_cast<float>(index) + 1.3f * time);
  const float a = p.spin * figure.spin * time;
  const float c = steady_cos(a), s = steady_sin(a);
  return centre + Vec2{g * p.x * c - g * p.y * s, g * p.x * s + g * p.y * c};
}

Vec2 figure_point_at(const FigureRequest& figure, std::size_t index, Vec2 centre) {
  return figure_point_at_time(figure, index, centre, figure.elapsed);
}

std::vector<std::optional<std::uint64_t>> assign_figure_points(std::span<const Vec2> fish,
                                                               std::span<const Vec2> points) {
  const std::size_t f = fish.size(), p = points.size();
  std::vector<std::optional<std::uint64_t>> taken(f);
  if (f == 0 || p == 0) return taken;
  std::vector<std::uint32_t> candidates;
  if (f >= p) {
    candidates.resize(p);
    for (std::size_t k = 0; k < p; ++k) candidates[k] = static_cast<std::uint32_t>(k);
  } else {
    for (std::size_t j = 0; j < f; ++j) candidates.push_back(static_cast<std::uint32_t>(j * p / f));
  }

  // The greedy walk over every (fish, candidate) pair sorted by distance, with ties going to the
  // earlier fish and then the earlier point, done without sorting them all: each fish offers its
  // nearest free candidate, and the nearest offer wins. An offer whose point was taken meanwhile
  // is renewed; one whose point is still free is still that fish's nearest, as free points only
  // ever become fewer.
  FreePoints free(points, candidates);
  // The heap holds one offer per fish, as its key and the fish in one number, so the nearest
  // offer, then the earlier fish, is the smallest; the offered point is kept beside. A fish with
  // no free point left offers nothing.
  std::vector<std::uint64_t> offers;
  std::vector<std::uint32_t> offered(f);
  offers.reserve(f);
  const auto put = [&](const Offer& o) {
    if (!o.valid) return false;
    offered[o.fish] = o.point;
    offers.push_back(std::uint64_t{o.key} << 32 | o.fish);
    return true;
  };
  for (std::size_t i = 0; i < f; ++i) put(free.offer(fish[i], static_cast<std::uint32_t>(i)));
  std::make_heap(offers.begin(), offers.end(), std::greater<>{});
  std::size_t left = std::min(f, candidates.size());
  while (left > 0 && !offers.empty()) {
    const auto who = static_cast<std::uint32_t>(offers.front());
    if (!free.is_free(offered[who])) {
      // A renewed offer is never nearer than the one it replaces, so it takes the top's place
      // and sinks: one pass down the heap instead of a pop and a push.
      const Offer renewed = free.offer(fish[who], who);
      if (renewed.valid) {
        offered[who] = renewed.point;
        sink_top(offers, std::uint64_t{renewed.key} << 32 | who);
      } else {
        std::pop_heap(offers.begin(), offers.end(), std::greater<>{});
        offers.pop_back();
      }
      continue;
    }
    std::pop_heap(offers.begin(), offers.end(), std::greater<>{});
    offers.pop_back();
    taken[who] = offered[who];
    free.take(offered[who]);
    --left;
  }
  return taken;
}

}  // namespace kelvane

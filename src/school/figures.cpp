#include "school/figures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "base/error.h"
#include "base/numeric.h"
#include "school/figure_glyphs.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

std::vector<FigurePoint> spiral_points(float m) {
  std::vector<FigurePoint> points;
  for (int i = 0; i < 30; ++i) {
    const float r = (static_cast<float>(i) * 0.33f / 29.0f + 0.05f) * m;
    const float a = 0.36f * static_cast<float>(i);
    points.push_back({r * std::cos(a), r * std::sin(a), 0.0f, 1.0f});
    points.push_back({r * std::cos(a + pi), r * std::sin(a + pi), 0.0f, 1.0f});
  }
  return points;
}

std::vector<FigurePoint> heart_points(float m) {
  const float s = 0.022f * m;
  std::vector<FigureCell> cells;
  for (int i = 0; i < 48; ++i) {
    const float t = static_cast<float>(i) * 2.0f * pi / 48.0f;
    const float sin_t = std::sin(t);
    const float y =
        13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t) + 2.5f;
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

// Heap order: the nearest offer on top, then the earlier fish, then the earlier point.
bool later_offer(const Offer& a, const Offer& b) {
  if (a.key != b.key) return a.key > b.key;
  return a.fish != b.fish ? a.fish > b.fish : a.point > b.point;
}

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
  const float g = 1.0f + figure.breathe * std::sin(2.4f * static_cast<float>(index) + 1.3f * time);
  const float a = p.spin * figure.spin * time;
  const float c = std::cos(a), s = std::sin(a);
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
  std::vector<bool> used(p, false);
  const auto offer = [&](std::uint32_t i) {
    Offer best{std::numeric_limits<std::uint32_t>::max(), i, 0, false};
    for (const std::uint32_t k : candidates) {
      if (used[k]) continue;
      const Vec2 d = points[k] - fish[i];
      const std::uint32_t key = total_order_bits(d.x * d.x + d.y * d.y);
      if (!best.valid || key < best.key) best = {key, i, k, true};
    }
    return best;
  };
  std::vector<Offer> offers;
  offers.reserve(f);
  for (std::size_t i = 0; i < f; ++i) offers.push_back(offer(static_cast<std::uint32_t>(i)));
  std::make_heap(offers.begin(), offers.end(), later_offer);
  std::size_t left = std::min(f, candidates.size());
  while (left > 0 && !offers.empty()) {
    std::pop_heap(offers.begin(), offers.end(), later_offer);
    const Offer top = offers.back();
    offers.pop_back();
    if (!top.valid) continue;
    if (used[top.point]) {
      offers.push_back(offer(top.fish));
      std::push_heap(offers.begin(), offers.end(), later_offer);
      continue;
    }
    taken[top.fish] = top.point;
    used[top.point] = true;
    --left;
  }
  return taken;
}

}  // namespace kelvane

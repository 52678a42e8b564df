#include "school/flock.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/numeric.h"

namespace kelvane {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Full strength from one spacing away, weaker closer in; a fish on its target stays put.
Vec2 toward(Vec2 target, Vec2 pos, float spacing) {
  const Vec2 d = target - pos;
  const float r = max_num(norm(d), 0.001f);
  return d / r * min_num(r / spacing, 1.0f);
}

// A float's place in the IEEE total order as an unsigned number.
std::uint32_t total_rank(float v) { return static_cast<std::uint32_t>(total_key(v)) ^ 0x80000000u; }

struct Ordered {
  FormationMember member;
  // The front order as one number: the largest projection on the heading first, then the smaller
  // fish index (a fish index fits in 32 bits).
  std::uint64_t front_key = 0;
  // The side order: the smallest side offset first, then the front order.
  std::uint32_t side_key = 0;
};

Ordered ordered_member(const FormationMember& m, float front, float side) {
  const std::uint64_t front_rank = ~total_rank(front);
  return {m, front_rank << 32 | static_cast<std::uint32_t>(m.index), total_rank(side)};
}

// Each order ends on the fish index, unique among the members, so neither has ties and a sort in
// place gives what a stable one would.
constexpr auto by_front = [](const Ordered& a, const Ordered& b) { return a.front_key < b.front_key; };
constexpr auto by_side = [](const Ordered& a, const Ordered& b) {
  return a.side_key != b.side_key ? a.side_key < b.side_key : a.front_key < b.front_key;
};

}  // namespace

std::vector<float> rank_positions(std::span<const Vec2> positions, SheetAxis axis) {
  const std::size_t n = positions.size();
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  const auto key = [&](std::uint32_t i) { return axis == SheetAxis::X ? positions[i].x : positions[i].y; };
  stable_sort_by_total(std::span<std::uint32_t>(order), key);
  std::vector<float> ranks(n, 0.0f);
  if (n < 2) return ranks;
  const auto last = static_cast<float>(n - 1);
  for (std::size_t at = 0; at < n; ++at) ranks[order[at]] = static_cast<float>(at) / last * 2.0f - 1.0f;
  return ranks;
}

std::vector<SheetPlace> murmuration_sheet(std::span<const Vec2> positions, std::span<const float> jitters) {
  const std::vector<float> ru = rank_positions(positions, SheetAxis::X);
  const std::vector<float> rv = rank_positions(positions, SheetAxis::Y);
  std::vector<SheetPlace> places(positions.size());
  for (std::size_t k = 0; k < places.size(); ++k) {
    const float j = k < jitters.size() ? jitters[k] : 0.0f;
    places[k] = {clamp_num(ru[k] + 0.08f * j, -1.0f, 1.0f), clamp_num(rv[k] - 0.08f * j, -1.0f, 1.0f)};
  }
  return places;
}

void formation_steer(FormationKind kind, float spin, std::span<const FormationMember> members, Vec2 centre,
                     Vec2 heading, float short_side, std::vector<FormationSteer>& out) {
  out.clear();
  const std::size_t n = members.size();
  if (n == 0) return;
  const auto count = static_cast<float>(n);
  const float d = clamp_num(0.7f * short_side / count, 16.0f, 34.0f);
  const Vec2 h = heading;

  if (kind == FormationKind::Mill) {
    const float radius = std::sqrt(count) * d * 0.45f;
    for (const FormationMember& m : members) {
      const Vec2 q = m.pos - centre;
      const float r = max_num(norm(q), 0.001f);
      const Vec2 e = q / r;
      const float f = clamp_num((radius - r) / radius, -1.0f, 1.0f);
      out.push_back({m.index, Vec2{f * e.x - spin * e.y, f * e.y + spin * e.x} * (2.5f / 1.6f)});
    }
    return;
  }

  std::vector<Ordered> ordered;
  ordered.reserve(n);
  for (const FormationMember& m : members) {
    const Vec2 p = m.pos - centre;
    ordered.push_back(ordered_member(m, dot(p, h), p.y * h.x - p.x * h.y));
  }
  std::sort(ordered.begin(), ordered.end(), by_front);

  if (kind == FormationKind::Line) {
    const float lead = (count - 1.0f) / 2.0f * d;
    for (std::size_t k = 0; k < n; ++k) {
      const Vec2 target = centre + (lead - static_cast<float>(k) * d) * h;
      out.push_back({ordered[k].member.index, toward(target, ordered[k].member.pos, d)});
    }
    return;
  }

  // Wedge: the front fish leads at the apex, the others split by side into two arms behind it.
  const Vec2 apex = centre + h * (count * d * 0.25f);
  out.push_back({ordered[0].member.index, toward(apex, ordered[0].member.pos, d)});
  const auto rest = std::span<Ordered>(ordered).subspan(1);
  std::sort(rest.begin(), rest.end(), by_side);
  const std::size_t split = rest.size() / 2;
  const auto arm = [&](std::span<Ordered> fish, Vec2 side) {
    std::sort(fish.begin(), fish.end(), by_front);
    for (std::size_t u = 1; u <= fish.size(); ++u) {
      const float back = static_cast<float>(u) * d;
      const Vec2 target = apex - 0.8f * back * h + 0.6f * back * side;
      out.push_back({fish[u - 1].member.index, toward(target, fish[u - 1].member.pos, d)});
    }
  };
  arm(rest.first(split), Vec2{h.y, -h.x});
  arm(rest.subspan(split), Vec2{-h.y, h.x});
}

}  // namespace kelvane

#pragma once
// Collective shapes as per-fish targets: the murmuration sheet, where every member keeps its
// left-to-right and top-to-bottom order so none has to cross the school to reach its place, and
// the group formations (a line, a mill, a wedge) as one steering vector per member.

#include <cstdint>
#include <span>
#include <vector>

#include "school/vec2.h"

namespace kelvane {

enum class SheetAxis : std::uint8_t { X, Y };

// Each point's rank along the axis, spread evenly over -1 to 1 (0 for fewer than two points).
// Equal coordinates keep list order; NaNs rank at the ends.
std::vector<float> rank_positions(std::span<const Vec2> positions, SheetAxis axis);

struct SheetPlace {
  float u = 0.0f;  // -1 to 1
  float v = 0.0f;
};

// One place per member, in input order. `jitters` are the members' size jitters (-1 to 1): a
// bigger fish shifts a little along u and the other way along v, so equal ranks do not collide.
std::vector<SheetPlace> murmuration_sheet(std::span<const Vec2> positions, std::span<const float> jitters);

enum class FormationKind : std::uint32_t { Line = 0, Mill = 1, Wedge = 2 };

struct FormationMember {
  std::uint64_t index = 0;  // in the world's fish list
  Vec2 pos;
};

struct FormationSteer {
  std::uint64_t index = 0;
  Vec2 steer;  // at most 1 long, except a mill's, whose spin rides on top of its pull
};

// One steer per member into `out` (cleared first): the wedge's leader first, then the members in
// the order they got their targets. `heading` is a unit vector; `short_side` the tank's smaller
// side. `spin` (+1 or -1) turns a mill only.
void formation_steer(FormationKind kind, float spin, std::span<const FormationMember> members, Vec2 centre,
                     Vec2 heading, float short_side, std::vector<FormationSteer>& out);

}  // namespace kelvane

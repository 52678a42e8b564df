#pragma once
// Starting shows and finding their fish: a figure laid over the tank with the school's free fish
// handed to its places, a murmuration of the free fish, the scheduled murmuration, a rare
// visitor's own show, and extra fish when a show needs more than the tank holds. Also the group
// formations that show, for the recorder.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "school/figure_request.h"

namespace kelvane {

struct World;
struct RareVisitor;

inline constexpr std::uint64_t most_extra_fish = 240;

// Lays the figure over the tank (about its anchor fish, or its fixed anchor), stops a running
// murmuration and hands the free fish to the places. Answers the fish placed plus the extra
// fish added; 0 when nothing started (no anchor fish, no free fish, or the centre is cleared).
std::uint64_t start_arrangement(World& world, FigureRequest arrangement);

// The figure held (if any) lets its fish go.
void release_arrangement(World& world);

// Adds up to `wanted` extra fish modelled on the fish at `models` (indices in the fish list),
// within the world's show size, the fish cap and the extra cap. With `rise` they come up from
// the lower half of the tank; otherwise they swim in from an edge. Answers how many it added.
std::uint64_t add_extra_fish(World& world, std::uint64_t wanted, std::span<const std::uint64_t> models, bool rise);

// The running show's extra fish leave.
void send_extras_away(World& world);

// The free fish become one sheet; refused with fewer than 8, a show running or the centre cleared.
bool start_murmuration(World& world);

// The scheduled murmuration: a small school is topped up to 36 with rising extra fish first.
void start_murmuration_show(World& world);

// A rare visitor's show: rings round a legendary visitor when they are switched on, otherwise a
// murmuration that parts around it. `ring_size` is the live tuning's.
void react_to_rare_visitor(World& world, const RareVisitor& visitor, float ring_size);

// A group formation the recorder shows.
struct FormationRow {
  std::uint32_t kind = 0;  // 0 line, 1 mill, 2 wedge
  float value = 0.0f;
  std::string group;
  float weight = 0.0f;     // how much of it shows through the running shows
  friend bool operator==(const FormationRow&, const FormationRow&) = default;
};

std::vector<FormationRow> formation_rows(const World& world);

}  // namespace kelvane

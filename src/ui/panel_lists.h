#pragma once
// The small list operations of the panel's quad build: the quad ranges of the frame's groups, the
// groups that are opening, and the quads left when the clipped ones are taken out.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/panel_frame.h"
#include "render/ui_quad.h"

namespace kelvane {

// Quads [first, end).
struct QuadRange {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
  bool operator==(const QuadRange&) const = default;
};

inline bool range_holds(const QuadRange& range, std::uint32_t index) { return index >= range.first && index < range.end; }

// A draw range as quads, through the item start indices (one entry per draw command, then the
// total). Ranges past the list are held to it.
QuadRange quad_range(const DrawRange& range, std::span<const std::uint32_t> starts);

struct GroupQuads {
  QuadRange range;
  PanelRect rect;
  GroupIdentity identity;
  std::uint8_t kind = 0;
};

std::vector<GroupQuads> group_quad_ranges(std::span<const PanelGroup> groups, std::span<const std::uint32_t> starts);

// The quad ranges of every group with that identity, in order.
std::vector<QuadRange> identity_ranges(std::span<const GroupQuads> groups, GroupIdentity identity);

// The groups that are opening this frame, leaving out those that lie inside another opening group
// of another identity (the outer one's morph carries them).
std::vector<GroupQuads> moving_groups(const PanelFrame& frame, std::span<const GroupQuads> groups, bool reduced_motion);

// Appends the quads of `range` whose index lies in none of the clip ranges.
void append_unclipped(std::vector<Quad>& out, std::span<const Quad> quads, QuadRange range,
                      std::span<const QuadRange> clipped);

}  // namespace kelvane

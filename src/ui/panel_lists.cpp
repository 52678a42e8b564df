/*
 * Translates groups from draw command indices to quad indices and filters the results. The ranges
 * are half open and index one frame's quad list, so they must be used with the quads and starts of
 * that same frame.
 */
#include "ui/panel_lists.h"

#include <algorithm>

#include "ui/group_transition.h"

namespace kelvane {

// With starts {0, 3, 5, 9}, commands [1, 3) become quads [3, 9), and [2, 7) is held to [5, 9). A
// reversed range comes out empty.
QuadRange quad_range(const DrawRange& range, std::span<const std::uint32_t> starts) {
  if (starts.empty()) return {};
  auto at = [&](std::size_t i) { return starts[std::min(i, starts.size() - 1)]; };
  std::uint32_t first = at(range.first);
  return {first, std::max(first, at(range.end))};
}

std::vector<GroupQuads> group_quad_ranges(std::span<const PanelGroup> groups, std::span<const std::uint32_t> starts) {
  std::vector<GroupQuads> out;
  out.reserve(groups.size());
  for (const PanelGroup& group : groups) {
    out.push_back({quad_range(group.range, starts), group.rect, group_identity(group), group.kind});
  }
  return out;
}

std::vector<QuadRange> identity_ranges(std::span<const GroupQuads> groups, GroupIdentity identity) {
  std::vector<QuadRange> out;
  for (const GroupQuads& group : groups) {
    if (group.identity == identity) out.push_back(group.range);
  }
  return out;
}

std::vector<GroupQuads> moving_groups(const PanelFrame& frame, std::span<const GroupQuads> groups, bool reduced_motion) {
  std::vector<GroupQuads> moving;
  for (const GroupQuads& group : groups) {
    if (group_moving(frame, reduced_motion, group.identity)) moving.push_back(group);
  }
  // A second pass is needed because an outer group may come later in the list than the one it
  // holds. Only moving groups count as outer: a group inside one at rest keeps its own motion.
  std::vector<GroupQuads> out;
  for (const GroupQuads& group : moving) {
    bool inside = std::ranges::any_of(moving, [&](const GroupQuads& other) {
      return !(other.identity == group.identity) && other.range.first <= group.range.first &&
             group.range.end <= other.range.end;
    });
    if (!inside) out.push_back(group);
  }
  return out;
}

// Clip ranges may cut the middle out: [10, 20) without [12, 15) leaves 10, 11 and 15 to 19, in
// order.
void append_unclipped(std::vector<Quad>& out, std::span<const Quad> quads, QuadRange range,
                      std::span<const QuadRange> clipped) {
  std::uint32_t end = std::min<std::uint32_t>(range.end, static_cast<std::uint32_t>(quads.size()));
  for (std::uint32_t i = range.first; i < end; ++i) {
    if (std::ranges::none_of(clipped, [&](const QuadRange& c) { return range_holds(c, i); })) out.push_back(quads[i]);
  }
}

}  // namespace kelvane

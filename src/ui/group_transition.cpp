/*
 * Answers from the transition records, without changing them, whether a group is opening, closing
 * or sliding and how far along it is. Records and groups are matched by GroupIdentity, and the
 * first match wins, so the order of the lists counts. group_transition is the centre: group_moving
 * and group_fade build on its result, while the closing and ghost queries read the records
 * directly.
 */
#include "ui/group_transition.h"

#include "base/numeric.h"
#include "ui/panel_curves.h"

namespace kelvane {

namespace {

bool told_by_index(std::uint8_t kind) { return kind == 3 || kind == 4 || kind == 9 || kind == 11; }

// Groups that open from their own rectangle even right after a press elsewhere.
bool opens_in_place(std::uint8_t kind) {
  return kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 11;
}

const GroupTransition* first_record(std::span<const GroupTransition> transitions, GroupIdentity identity) {
  for (const GroupTransition& record : transitions) {
    if (group_identity(record) == identity) return &record;
  }
  return nullptr;
}

}  // namespace

// Clears the index for kinds that do not use it, so that plain equality works: kind 2 with index 5
// becomes {2, 0}, kind 3 with index 5 stays {3, 5}.
GroupIdentity group_identity(std::uint8_t kind, std::uint8_t index) {
  return {kind, told_by_index(kind) ? index : std::uint8_t{0}};
}
GroupIdentity group_identity(const PanelGroup& group) { return group_identity(group.kind, group.index); }
GroupIdentity group_identity(const GroupTransition& record) { return group_identity(record.kind, record.index); }

GroupOpening group_transition(const PanelFrame& frame, const PanelGroup& group, bool reduced_motion) {
  if (const GroupTransition* record = first_record(frame.transitions, group_identity(group))) {
    if (!record->closing) {
      // From 0.9 s opening_scale is exactly 1, so the group can be drawn without a morph.
      if (record->seconds >= 0.9f) return {};
      return {true, record->seconds, record->source};
    }
    // Back while it was closing: resume the opening from the size it had shrunk to.
    if (reduced_motion) return {true, 0.0f, record->rect};
    // Inverts the opening curve: 0.21 s into closing the scale is 0.875, and the opening resumes
    // at the first time it reaches that size.
    float p = opening_time_for(closing_scale(record->seconds));
    if (p < 0.0f) return {};
    return {true, p, record->rect};
  }
  // With no record, this is the first sight of the group, and its opening starts here or not at
  // all.
  if (!frame.openings_allowed || reduced_motion) return {};
  const std::optional<LastPress>& press = frame.last_press;
  bool own = !press || opens_in_place(group.kind) || press->seconds >= 0.25f ||
             (group.action && *group.action == press->id);
  // The delay becomes negative time: a delay of 0.1 gives p = −0.1, which callers treat as
  // waiting.
  if (own) return {true, -group.delay, group.rect};
  // A control pressed a moment ago opened this group: it grows out of that control, a little later.
  return {true, -(group.delay + 0.08f), press->rect};
}

GroupClosing closing_transition(std::span<const GroupTransition> transitions, GroupIdentity identity) {
  for (const GroupTransition& record : transitions) {
    if (record.closing && group_identity(record) == identity) return {true, record.seconds, record.rect};
  }
  return {};
}

bool has_opening(std::span<const GroupTransition> transitions, GroupIdentity identity) {
  for (const GroupTransition& record : transitions) {
    if (!record.closing && group_identity(record) == identity) return true;
  }
  return false;
}

bool keep_ghost(GroupIdentity identity, std::span<const PanelGroup> groups,
                std::span<const GroupTransition> transitions) {
  // A group that is back in the frame is drawn itself, so its ghost must go even if a closing
  // record remains.
  for (const PanelGroup& group : groups) {
    if (group_identity(group) == identity) return false;
  }
  return closing_transition(transitions, identity).present || has_opening(transitions, identity);
}

bool group_moving(const PanelFrame& frame, bool reduced_motion, GroupIdentity identity) {
  for (const PanelGroup& group : frame.groups) {
    if (group_identity(group) == identity) return group_transition(frame, group, reduced_motion).active;
  }
  return false;
}

GroupFade group_fade(const PanelFrame& frame, const PanelGroup& group, bool reduced_motion) {
  GroupOpening opening = group_transition(frame, group, reduced_motion);
  if (!opening.active) return {};
  if (opening.p < 0.0f) return {true, group.rect, 0.0f};
  if (reduced_motion) return {true, group.rect, ramp(opening.p, 0.0f, 0.15f)};
  // A scale of 0.96 gives 0.04 / 0.08 = 0.5; the clamp holds the fade at 1 through the overshoot.
  float e = opening_scale(opening.p) - 0.92f;
  return {true, group.rect, clamp_num(e / 0.08f, 0.0f, 1.0f)};
}

PanelRect slide_rect(std::span<const MoveAnimation> slides, ControlId id, ControlId previous, const PanelRect& rect) {
  for (const MoveAnimation& slide : slides) {
    if (slide.id != id) continue;
    if (slide.group == previous) {
      // Shifts the start by as much as the target has moved since the slide was recorded: with
      // from.x 40, to.x 100 and rect.x now 110, it starts at 50. Under another group the recorded
      // places are used unchanged.
      PanelRect from{rect.x - slide.to.x + slide.from.x, rect.y - slide.to.y + slide.from.y, slide.from.w,
                     slide.from.h};
      return slide_between(from, rect, slide.seconds);
    }
    return slide_between(slide.from, slide.to, slide.seconds);
  }
  return rect;
}

}  // namespace kelvane

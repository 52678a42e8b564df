/*
 * Ages the panel's group transitions and drops change records that have run out, editing the
 * caller's vectors in place. A transition is either opening, its seconds counting up to 0.9, or
 * closing, counting from 0 to its kind's lifetime. Whether its group is among the frame's groups
 * decides which way it goes, so a group may vanish and return while its record lives. No records
 * are created here.
 */
#include "ui/panel_upkeep.h"

#include <algorithm>
#include <array>

#include "ui/group_transition.h"
#include "ui/panel_curves.h"

namespace kelvane {

namespace {

// The shrink lasts 0.42 s, the float 0.665 s.
constexpr std::array<float, 12> lifetimes{0.42f, 0.0f, 0.42f, 0.0f, 0.0f, 0.42f, 0.665f, 0.0f, 0.665f, 0.665f, 0.0f, 0.0f};

// The kinds with the 0.42 s closing; kinds 6, 8 and 9 run 0.665 s and end without passing on an
// action.
bool hands_on(std::uint8_t kind) { return kind == 0 || kind == 2 || kind == 5; }

bool found_in(std::span<const PanelGroup> groups, GroupIdentity identity) {
  return std::ranges::any_of(groups, [&](const PanelGroup& group) { return group_identity(group) == identity; });
}

// The opening time that resumes a closing at the size it had reached. The search stops short of
// 0.9, where the scale is within a few ulps of 1; the last steps are told by those thresholds.
float resumed_opening(float closing_seconds) {
  float c = closing_scale(closing_seconds);
  for (int i = 0; i < 896; ++i) {
    float t = static_cast<float>(i) * 0.001f;
    if (opening_scale(t) >= c) return t;
  }
  // Reached when no step up to 0.895 was large enough.
  if (c <= 0.9999991f) return 0.896f;
  if (c <= 0.99999946f) return 0.897f;
  if (c <= 0.99999976f) return 0.898f;
  if (c <= 0.99999994f) return 0.899f;
  return 0.9f;
}

}  // namespace

float closing_lifetime(std::uint8_t kind) { return kind < lifetimes.size() ? lifetimes[kind] : 0.0f; }

void advance_transitions(std::vector<GroupTransition>& records, float dt, std::span<const PanelGroup> groups,
                         bool reduced_motion, std::vector<ControlId>& finished) {
  std::erase_if(records, [&](GroupTransition& r) {
    float a = r.seconds + dt;
    r.seconds = a;
    bool found = found_in(groups, group_identity(r));
    if (!r.closing) {
      if (found) {
        r.seconds = std::min(a, 0.9f);
        return false;
      }
      // With no closing to play, the record goes at once and its action is not appended.
      if (reduced_motion || closing_lifetime(r.kind) <= 0.0f) return true;
      r.closing = true;
      r.seconds = 0.0f;
      return false;
    }
    // The group came back in mid-closing: the record turns into an opening again and its action
    // stays out of `finished`.
    if (found) {
      r.seconds = reduced_motion ? 0.0f : resumed_opening(a);
      r.closing = false;
      return false;
    }
    // At dt 0.1 a kind 0 closing passes 0.1 to 0.4 and ends at 0.5, the first age not under 0.42.
    if (a < closing_lifetime(r.kind)) return false;
    if (hands_on(r.kind) && r.action) finished.push_back(*r.action);
    return true;
  });
}

void expire_change_records(std::vector<ChangeRecord>& records, std::span<const ControlEntry> controls) {
  std::erase_if(records, [&](const ChangeRecord& record) {
    // A record exactly at its lifetime is dropped, and so is a NaN age, which a plain >= would
    // keep.
    if (!(record.seconds < record.lifetime)) return true;
    return std::ranges::none_of(controls, [&](const ControlEntry& control) {
      return control.state == record.state && control.id == record.id;
    });
  });
}

}  // namespace kelvane

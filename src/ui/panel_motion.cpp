/*
 * Carries animation records from one frame to the next by matching ids and group identities.
 * Records are aged by the frame step dt, those that are over are dropped, and new ones start where
 * the built frame differs from the last. update_frame_lists and track_switch_changes do this after
 * a build, flash_press notes the press that new groups may grow from, and load_motion hands the
 * results to the next frame. The order of the steps matters, since several read what the previous
 * frame left behind.
 */
#include "ui/panel_motion.h"

#include <algorithm>

#include "ui/group_transition.h"
#include "ui/panel_curves.h"

namespace kelvane {

namespace {

bool has_same(const auto& list, ControlId id) {
  return std::ranges::any_of(list, [&](const auto& entry) { return entry.id == id; });
}

// Groups that open from their own rectangle even right after a press elsewhere.
bool opens_in_place(std::uint8_t kind) {
  return kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 11;
}

void forget_flash(std::vector<ActionTime>& flashes, ControlId id) {
  std::erase_if(flashes, [&](const ActionTime& flash) { return flash.id == id; });
}

// Rebuilds the list from the frame's places, so a highlight that is no longer placed disappears. A
// new one starts with equal ends and 0.22 s on its clock, which leaves it nothing to glide.
void update_highlights(PanelMotion& motion, std::span<const PlacedControl> places, float dt, bool animations_off) {
  std::vector<MoveAnimation> old = std::move(motion.highlights);
  motion.highlights.clear();
  for (const PlacedControl& place : places) {
    // A highlight is keyed by its control's action; `group` names the choice it stands on.
    const auto was = std::ranges::find_if(old, [&](const MoveAnimation& h) { return h.id == place.id; });
    MoveAnimation next{place.id, place.group, place.rect, place.rect, 0.22f};
    if (was != old.end() && was->group == place.group) {
      // The same control moved with its page: the glide goes on from where it was, moved alike.
      next.from = {was->from.x + place.rect.x - was->to.x, was->from.y + place.rect.y - was->to.y, was->from.w,
                   was->from.h};
      next.seconds = was->seconds + dt;
    } else if (was != old.end() && !animations_off) {
      // A new choice during a glide starts from where the highlight is at that moment, so it does
      // not jump.
      next.from = slide_between(was->from, was->to, was->seconds);
      next.seconds = 0.0f;
    }
    motion.highlights.push_back(std::move(next));
  }
}

// A change counts only between two present keys. A missing key ends the mark at once and is
// stored, so the key that follows it does not count as a change either. A second change within
// 0.268 s restarts the clock.
void update_page_key(PanelMotion& motion, std::optional<std::string> page_key, float dt) {
  motion.key_changed = motion.key_changed && motion.key_clock + dt < 0.268f;
  motion.key_clock += dt;
  if (motion.has_run) {
    if (page_key && motion.page_key && *page_key != *motion.page_key) {
      motion.key_changed = true;
      motion.key_clock = 0.0f;
    } else if (!page_key) {
      motion.key_changed = false;
    }
  }
  motion.page_key = std::move(page_key);
}

void add_new_regions(PanelMotion& motion, std::span<const PanelGroup> groups, float dt, bool animations_off) {
  for (const PanelGroup& group : groups) {
    const GroupIdentity identity = group_identity(group);
    const auto kept = std::ranges::find_if(
        motion.regions, [&](const GroupTransition& r) { return group_identity(r) == identity; });
    if (kept != motion.regions.end()) {
      // A known group only has its rectangle refreshed; its source and clock stay, so its opening
      // is not restarted.
      kept->rect = group.rect;
      continue;
    }
    GroupTransition entry;
    entry.kind = group.kind;
    entry.index = group.index;
    entry.rect = group.rect;
    entry.action = group.action;
    if (!motion.has_run || animations_off) {
      entry.source = group.rect;
      entry.seconds = 0.9f;
    } else {
      // The group grows out of the pressed control only within 0.25 s of the press, and not when
      // the press was on the group's own action.
      const bool from_press = motion.pressed && !opens_in_place(group.kind) && motion.since_press < 0.25f &&
                              (!group.action || *group.action != *motion.pressed);
      entry.source = from_press ? motion.pressed_rect : group.rect;
      // The clock starts below zero by the delay: with dt 0.016, a delay of 0.05 and a press, it
      // is 0.016 - 0.13 = -0.114.
      entry.seconds = dt - (group.delay + (from_press ? 0.08f : 0.0f));
    }
    motion.regions.push_back(std::move(entry));
  }
}

}  // namespace

// Expiry runs before the search for new flips, so a record for a state the switch has since left
// does not block the flip back. A switch drawn for the first time has no last state and starts
// none.
void track_switch_changes(SwitchChanges& changes, std::vector<SwitchState> frame_switches, float dt) {
  std::vector<ControlEntry> drawn;
  drawn.reserve(frame_switches.size());
  for (const SwitchState& s : frame_switches) drawn.push_back({s.id, std::uint8_t(s.on ? 1 : 0), s.change_seconds});
  for (ChangeRecord& change : changes.changes) change.seconds += dt;
  expire_change_records(changes.changes, drawn);
  if (!changes.animations_off) {
    for (const ControlEntry& entry : drawn) {
      const auto last = std::ranges::find_if(
          changes.last_states, [&](const ControlEntry& l) { return l.id == entry.id; });
      if (last == changes.last_states.end() || last->state == entry.state) continue;
      if (has_same(changes.changes, entry.id)) continue;
      changes.changes.push_back({entry.id, dt, entry.state, entry.change_seconds});
    }
  }
  // Replaced last, because the loop compares against the old states. It is also done with
  // animations off, so flips made meanwhile do not start once they are back on.
  changes.last_states = std::move(drawn);
}

void update_frame_lists(PanelMotion& motion, std::optional<std::string> page_key,
                        std::span<const PanelGroup> groups, std::span<const PlacedControl> places, float dt,
                        bool animations_off) {
  update_highlights(motion, places, dt, animations_off);
  for (ActionTime& flash : motion.flashes) flash.seconds += dt;
  std::erase_if(motion.flashes, [](const ActionTime& flash) { return flash.seconds >= 0.98f; });
  update_page_key(motion, std::move(page_key), dt);
  std::vector<ControlId> finished;
  // Existing regions are advanced before new ones are added, since a new one already starts with
  // this frame's dt. Likewise, flares of finished regions are added after the ageing above and
  // start at zero.
  advance_transitions(motion.regions, dt, groups, animations_off, finished);
  for (const ControlId id : finished) {
    forget_flash(motion.flashes, id);
    motion.flashes.push_back({id, 0.0f});
  }
  add_new_regions(motion, groups, dt, animations_off);
  // Aged after add_new_regions, so the first frame after a press sees it at zero seconds. has_run
  // is set last because the steps above must still see the first run as such.
  if (motion.pressed) motion.since_press += dt;
  motion.has_run = true;
}

void flash_press(PanelMotion& motion, ControlId id, const PanelRect& rect) {
  // The old flare is removed first, so a repeated press restarts it and a control has one flare at
  // most.
  forget_flash(motion.flashes, id);
  motion.flashes.push_back({id, 0.0f});
  motion.pressed = id;
  motion.pressed_rect = rect;
  motion.since_press = 0.0f;
}

void load_motion(PanelFrame& frame, const PanelMotion& motion, const SwitchChanges& changes) {
  frame.presses = motion.flashes;
  frame.transitions = motion.regions;
  frame.moves = motion.highlights;
  if (motion.pressed) frame.last_press = LastPress{*motion.pressed, motion.pressed_rect, motion.since_press};
  frame.hover_amounts = motion.glows;
  frame.hovers = motion.hover_ages;
  frame.previous_hover = motion.hovered;
  frame.last_switches.clear();
  for (const ControlEntry& last : changes.last_states) frame.last_switches.push_back({last.id, last.state != 0});
  frame.switch_animations.clear();
  for (const ChangeRecord& change : changes.changes)
    frame.switch_animations.push_back({change.id, change.seconds, change.state != 0});
  // Every group would open on a first frame with no records yet: it shows at rest instead.
  frame.openings_allowed = motion.has_run;
  // Either side can switch animation off; a flag the frame already carries is not cleared.
  frame.no_animation = frame.no_animation || changes.animations_off;
}

}  // namespace kelvane

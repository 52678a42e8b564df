/*
 * Compares what the window shows with what was last recorded and gives at most one panel, one form
 * and one school event for the differences. The school part of the memory moves on only when its
 * event is given, so a change held back is found again on a later call.
 */
#include "session/view_change.h"

#include <algorithm>

namespace kelvane {

ViewEvents view_changes(ViewMemory& memory, const ViewNow& now, std::chrono::steady_clock::time_point at) {
  ViewEvents events;
  if (memory.panel_open != now.panel_open || memory.tab != now.tab) {
    // A panel that stays shut from the start is no news.
    if (memory.panel_open.has_value() || now.panel_open) events.panel = PanelEvent{now.panel_open, now.tab};
    memory.panel_open = now.panel_open;
    memory.tab = now.tab;
  }
  if (memory.form_open != now.form_open) {
    events.form = FormEvent{now.form_open ? FormState::Opened : FormState::Closed};
    memory.form_open = now.form_open;
  }
  const bool same = memory.school_at && memory.fish == now.fish && memory.visitors == now.visitors;
  // Only a school event restarts the five seconds: fish going from 10 to 12 three seconds after
  // one gives nothing, and the first call at five seconds or later records 12.
  const bool too_soon = memory.school_at && at - *memory.school_at < std::chrono::seconds(5);
  if (!same && !too_soon) {
    events.school = SchoolEvent{static_cast<std::uint16_t>(std::min<std::uint64_t>(now.fish, 65535)),
                                static_cast<std::uint8_t>(std::min<std::uint64_t>(now.visitors, 255))};
    memory.fish = now.fish;
    memory.visitors = now.visitors;
    memory.school_at = at;
  }
  return events;
}

void note_view_change(ViewMemory& memory, const ViewNow& now, std::chrono::steady_clock::time_point at,
                      EventSink& sink) {
  const ViewEvents events = view_changes(memory, now, at);
  for (const auto& event : {events.panel, events.form, events.school}) {
    if (event) sink.record(*event);
  }
}

}  // namespace kelvane

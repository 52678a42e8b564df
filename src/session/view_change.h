#pragma once
// The window's view as session events: "panel" when the menu panel opens, shuts or changes place,
// "form" when the report form opens or shuts, "school" when the school's size changes (at most once
// every 5 seconds). The window keeps a ViewMemory and calls note_view_change once a frame and after
// each window event, on its UI thread.

#include <chrono>
#include <cstdint>
#include <optional>

#include "session/event_sink.h"
#include "session/session_event.h"

namespace kelvane {

// What the window shows now.
struct ViewNow {
  bool panel_open = false;
  TabByte tab = 0;  // the panel's place
  bool form_open = false;
  std::uint64_t fish = 0;
  std::uint64_t visitors = 0;
};

// What was last recorded.
struct ViewMemory {
  std::optional<bool> panel_open;  // unknown until the first frame
  TabByte tab = 0;
  bool form_open = false;
  std::optional<std::chrono::steady_clock::time_point> school_at;  // none until a school event
  std::uint64_t fish = 0;
  std::uint64_t visitors = 0;
};

struct ViewEvents {
  std::optional<SessionEvent> panel;
  std::optional<SessionEvent> form;
  std::optional<SessionEvent> school;
};

// The events the change since the memory gives, the memory brought up to date.
ViewEvents view_changes(ViewMemory& memory, const ViewNow& now, std::chrono::steady_clock::time_point at);

// view_changes, each event given recorded into `sink`.
void note_view_change(ViewMemory& memory, const ViewNow& now, std::chrono::steady_clock::time_point at,
                      EventSink& sink);

}  // namespace kelvane

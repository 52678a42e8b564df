/*
 * Checks how the state of the view, compared with what was seen before, turns into panel, form and
 * school events. ViewMemory carries the earlier state from call to call and view_changes updates
 * it, so the same ViewNow passed twice reports nothing the second time. Time is passed in, so no
 * test has to wait.
 */
#include <gtest/gtest.h>

#include "session/recording_sink.h"
#include "session/view_change.h"

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

TEST(ViewChange, PanelAtStart) {
  const Clock::time_point t0{};
  ViewMemory shut;
  EXPECT_FALSE(view_changes(shut, ViewNow{}, t0).panel);  // stays shut from the start: nothing
  ViewMemory open;
  const ViewEvents events = view_changes(open, ViewNow{.panel_open = true, .tab = 4}, t0);
  ASSERT_TRUE(events.panel);
  EXPECT_TRUE(std::get<PanelEvent>(*events.panel).open);
  EXPECT_EQ(std::get<PanelEvent>(*events.panel).tab, 4);
  EXPECT_FALSE(view_changes(open, ViewNow{.panel_open = true, .tab = 4}, t0).panel);
  EXPECT_TRUE(view_changes(open, ViewNow{.panel_open = false, .tab = 4}, t0).panel);
}

TEST(ViewChange, FormOpensAndShuts) {
  ViewMemory memory;
  const Clock::time_point t0{};
  EXPECT_FALSE(view_changes(memory, ViewNow{}, t0).form);
  EXPECT_EQ(std::get<FormEvent>(*view_changes(memory, ViewNow{.form_open = true}, t0).form).state, FormState::Opened);
  EXPECT_EQ(std::get<FormEvent>(*view_changes(memory, ViewNow{}, t0).form).state, FormState::Closed);
}

// The first school is reported at once. After that a change is held back until five seconds have
// passed since the last report, so 41 fish at 1 s and 42 at 3 s give nothing.
TEST(ViewChange, SchoolAtMostEveryFiveSeconds) {
  ViewMemory memory;
  const Clock::time_point t0{};
  ASSERT_TRUE(view_changes(memory, ViewNow{.fish = 40}, t0).school);
  EXPECT_FALSE(view_changes(memory, ViewNow{.fish = 40}, t0 + seconds(10)).school);  // unchanged
  memory = ViewMemory{};
  ASSERT_TRUE(view_changes(memory, ViewNow{.fish = 40}, t0).school);
  EXPECT_FALSE(view_changes(memory, ViewNow{.fish = 41}, t0 + seconds(1)).school);
  EXPECT_FALSE(view_changes(memory, ViewNow{.fish = 42}, t0 + seconds(3)).school);
  // Five seconds after the report the change goes out, with counts cut to what the event's fields
  // hold: 70000 becomes 65535 and 300 becomes 255.
  const auto later = view_changes(memory, ViewNow{.fish = 70000, .visitors = 300}, t0 + seconds(5)).school;
  ASSERT_TRUE(later);
  EXPECT_EQ(std::get<SchoolEvent>(*later).fish, 65535);
  EXPECT_EQ(std::get<SchoolEvent>(*later).visitors, 255);
}

// One call can yield all three events, and they reach the sink as panel, form, school.
TEST(ViewChange, NotedChangesGoToTheSinkGivenInOrder) {
  test::RecordingSink sink;
  ViewMemory memory;
  const ViewNow now{.panel_open = true, .tab = 2, .form_open = true, .fish = 9};
  note_view_change(memory, now, Clock::time_point{}, sink);
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(std::get<PanelEvent>(sink.events[0]).tab, 2);
  EXPECT_EQ(std::get<FormEvent>(sink.events[1]).state, FormState::Opened);
  EXPECT_EQ(std::get<SchoolEvent>(sink.events[2]).fish, 9);
}

}  // namespace
}  // namespace kelvane

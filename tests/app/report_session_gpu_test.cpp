// A bug report sent from the windowed game carries this run's session record, cut to the lines the
// record's reader accepts: the window run's reports start with the record check.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/feedback_start.h"
#include "menu/menu_navigation.h"
#include "record/session_check.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/world.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/fake_desktop.h"
#include "window/outbox_reports.h"
#include "window/small_start.h"
#include "window/window_events.h"
#include "window/window_start.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using K = FeedbackAction::Kind;

std::string base64_decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0) break;
    bits = (bits << 6) | std::uint32_t(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(char((bits >> count) & 0xFF));
    }
  }
  return out;
}

TEST(ReportSession, ABugReportFromTheWindowCarriesThisRunsCheckedSessionRecord) {
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  SessionRecorder recorder(session_frame);
  // Nowhere to post: the report stays in the outbox where the test reads it.
  std::unique_ptr<FeedbackRun> run = start_feedback(folder.path(), Endpoint{"https://kelvane.invalid", {}}, recorder);
  {
    App app;
    WindowStart start = test::small_window_start(host);
    start.data_folder = folder.path();
    start.record = &recorder;
    start.feedback = &run->state;
    const Status started = start_app(app, start, desktop);
    ASSERT_TRUE(started) << started.error().message;
    // Reports leave only a run with a window.
    desktop.window = true;
    MenuState& menu = scene_menu_state(*app.scene);
    auto press = [&](K kind, std::uint64_t value = 0) {
      run_command(app, press_action(menu, PanelAction{act::Feedback{{kind, value}}}, {0.0f, 0.0f}, scene_world(*app.scene),
                                     scene_panel_inputs(*app.scene)));
    };
    menu.open = true;
    press(K::Open, 0);
    ASSERT_TRUE(menu.report.open);
    for (char c : std::string("The cog hides a fish")) {
      WindowEvent typed;
      typed.kind = WindowEvent::Kind::Text;
      typed.text = std::string(1, c);
      handle_window_event(app, typed);
    }
    press(K::Send);
    EXPECT_FALSE(menu.report.open);
    run->state.savers.clear();  // joins every saver
  }
  const std::vector<test::JsonFields> reports = test::outbox_reports(folder.path());
  ASSERT_EQ(reports.size(), 1u);
  const test::JsonFields& report = reports[0];
  EXPECT_EQ(report.text("/text"), "The cog hides a fish");
  ASSERT_NE(report.size("/attachments"), 0u);
  EXPECT_EQ(report.text("/attachments/0/name"), "kelvane-session.jsonl");
  EXPECT_EQ(report.text("/attachments/0/type"), "application/x-ndjson");
  // The attached text is this run's record as it stood at the send, and the reader takes it whole.
  const std::vector<SessionFile> records = list_sessions(folder.path() / "sessions");
  ASSERT_EQ(records.size(), 1u);
  const std::string record = file_bytes(records[0].path);
  const std::string attached = base64_decode(report.text("/attachments/0/data").value_or(""));
  ASSERT_FALSE(attached.empty());
  EXPECT_TRUE(record.starts_with(attached));
  const Result<RecordSummary> summary = parse_record_line(attached);
  ASSERT_TRUE(summary) << summary.error().message;
  EXPECT_EQ(summary->good_length, attached.size());
}

}  // namespace
}  // namespace kelvane

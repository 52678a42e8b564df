// The report form on a real window: opened, typed into, given a file through the desktop's dialog
// (a stand-in zenity) and the glass line, sent with Ctrl+Enter; the report lands in the outbox.

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "feedback/report.h"
#include "menu/menu_navigation.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/world.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/app_work.h"
#include "window/sdl_desktop.h"
#include "window/window_events.h"
#include "window/window_start.h"
#include "outbox_reports.h"
#include "temp_folder.h"
#include "x_display.h"
#include "menu/panel_action.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using K = FeedbackAction::Kind;

void type_text(App& app, std::string_view text) {
  for (char c : text) {
    WindowEvent typed;
    typed.kind = WindowEvent::Kind::Text;
    typed.text = std::string(1, c);
    handle_window_event(app, typed);
  }
}

// One turn of the window's own loop, its wait held to 20 ms: what was posted runs, the window's news
// (a redraw draws the frame) and events are taken, and the next frame is asked for.
void run_loop_once(App& app) {
  app.shell.desktop->wait_until(app.shell.desktop->now() + std::chrono::milliseconds(20));
  window_news(app, app.shell.desktop->take_window_news());
  window_events(app);
  (void)before_wait(app);
}

TEST(ReportFormWindow, ATypedReportWithAFileGlassAndScreenshotReachesTheOutbox) {
  TempFolder folder;
  const fs::path bin = folder.path() / "bin";
  const fs::path data = folder.path() / "data";
  fs::create_directories(bin);
  fs::create_directories(data);
  const fs::path notes = folder.path() / "notes.txt";
  std::ofstream(notes) << "the fish stopped at the cog\n";
  std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' '" << notes.string() << "'\n";
  fs::permissions(bin / "zenity", fs::perms::owner_all);
  ScopedEnv path("PATH", (bin.string() + ":/usr/bin:/bin").c_str());

  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  ::setenv("DISPLAY", display.name().c_str(), 1);
  auto desktop = SdlDesktop::start();
  ASSERT_TRUE(desktop) << desktop.error().message;
  testing_support::FakeTuningHost host;
  FeedbackState feedback;
  feedback.data_folder = data;
  WindowStart start;
  start.run.size = {640, 480};
  start.run.size_given = true;
  start.run.demo = 10;
  start.school = make_school_source(start.run.demo, start.run.seed, start.cast, {});
  start.tuning_host = &host;
  start.feedback = &feedback;
  {
    App app;
    ASSERT_TRUE(start_app(app, start, **desktop));
    ASSERT_TRUE(display.wait_for_window());
    MenuState& menu = scene_menu_state(*app.scene);
    auto press = [&](K kind, std::uint64_t value = 0) {
      run_command(app, press_action(menu, PanelAction{act::Feedback{{kind, value}}}, {0.0f, 0.0f}, scene_world(*app.scene),
                                     scene_panel_inputs(*app.scene)));
    };
    menu.open = true;
    press(K::Open, 0);
    ASSERT_TRUE(menu.report.open);
    // The loop's next frame is taken as the report's picture, which comes a few turns later.
    for (int i = 0; i < 500 && !app.report.shot; ++i) run_loop_once(app);
    ASSERT_TRUE(menu.report.open);
    ASSERT_TRUE(app.report.shot) << "asked " << app.report.screenshot_asked;
    ASSERT_TRUE(menu.report.form.thumbnail);
    EXPECT_EQ(menu.report.form.thumbnail->size(), 22u * 14u * 3u);

    type_text(app, "Fish stuck behind the cog");
    EXPECT_EQ(menu.report.form.draft.text, "Fish stuck behind the cog");
    press(K::File);
    // The dialog runs off the UI thread; its file joins through the loop, which keeps drawing.
    for (int i = 0; i < 500 && menu.report.form.draft.files.empty(); ++i) run_loop_once(app);
    ASSERT_EQ(menu.report.form.draft.files.size(), 1u);
    EXPECT_EQ(menu.report.form.draft.files[0].name, "notes.txt");
    press(K::Shot);
    press(K::Glass);
    EXPECT_TRUE(menu.report.form.draft.shot);

    WindowEvent send;
    send.kind = WindowEvent::Kind::Key;
    send.key = NamedKey::Enter;
    send.down = true;
    send.modifiers.control = true;
    testing::internal::CaptureStderr();
    handle_window_event(app, send);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(menu.report.open);
    ASSERT_TRUE(menu.messages.toast);
    EXPECT_EQ(menu.messages.toast->text, "Thanks for the report");
    // The thanks is shown, not written into the play log.
    EXPECT_EQ(said.find("Thanks for the report"), std::string::npos) << said;
    settle_worker(app);       // the draft handed to its saver off the frame
    feedback.savers.clear();  // joins every saver
  }
  desktop->reset();
  ::unsetenv("DISPLAY");

  const std::vector<JsonFields> reports = outbox_reports(data);
  ASSERT_EQ(reports.size(), 1u);
  const JsonFields& report = reports[0];
  EXPECT_EQ(report.text("/kind"), "bug");
  const std::optional<std::string> text = report.text("/text");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->starts_with("Fish stuck behind the cog\nkelvane-glass")) << *text;
  EXPECT_TRUE(report.at("/screenshot"));
  ASSERT_TRUE(report.at("/attachments"));
  bool has_notes = false;
  for (std::size_t i = 0; i < report.size("/attachments"); ++i)
    has_notes = has_notes || report.text("/attachments/" + std::to_string(i) + "/name") == "notes.txt";
  EXPECT_TRUE(has_notes);
}

}  // namespace
}  // namespace kelvane::test

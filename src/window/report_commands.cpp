#include "window/report_commands.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "feedback/colour_grid.h"
#include "feedback/report.h"
#include "menu/form/report_form.h"
#include "platform/file_picker.h"
#include "platform/os_version.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/world.h"
#include "scene/scene_window.h"
#include "session/session_event.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/report_screenshot.h"

namespace kelvane {
namespace {

std::optional<std::vector<std::uint8_t>> thumbnail_of(const std::optional<ReportShot>& shot) {
  if (!shot) return std::nullopt;
  std::optional<std::vector<GridColour>> grid = make_report_thumbnail(*shot);
  if (!grid) return std::nullopt;
  std::vector<std::uint8_t> cells;
  cells.reserve(grid->size() * 3);
  for (const GridColour& c : *grid) cells.insert(cells.end(), c.begin(), c.end());
  return cells;
}

SystemInfo system_info(App& app) {
  SystemInfo system;
  system.os = os_version_text();
  if (app.gpu) system.gpu = adapter_text(*app.gpu);
  if (const std::optional<WindowSize> size = app.shell.desktop->window_size()) {
    system.window = fmt::format("{}x{}", size->width, size->height);
    system.scale = size->scale;
  } else if (app.scene) {
    system.window = fmt::format("{}x{}", scene_world(*app.scene).width, scene_world(*app.scene).height);
  }
  return system;
}

}  // namespace

void ask_report_screenshot(ReportFlow& report) { report.screenshot_asked = true; }

void drop_report_screenshot(ReportFlow& report, bool form_open) {
  if (!form_open && !report.screenshot_asked) report.shot.reset();
}

void capture_report_screenshot(App& app) {
  if (!std::exchange(app.report.screenshot_asked, false) || !app.scene) return;
  app.report.shot = take_report_screenshot(*app.scene, app.shell.overlay.see_through);
  show_report_thumbnail(*app.scene, thumbnail_of(app.report.shot));
}

void pick_report_files(App& app) {
  if (!app.shell.desktop->has_window()) return;
  if (!app.report.picker) app.report.picker = std::make_shared<AttachmentPicker>();
  // The files come back on the UI thread; a picker gone with its App takes nothing.
  std::weak_ptr<AttachmentPicker> picker = app.report.picker;
  Desktop* desktop = app.shell.desktop;
  App* owner = &app;
  (void)app.report.picker->start([picker, desktop, owner] {
    desktop->post([picker, owner] {
      const std::shared_ptr<AttachmentPicker> alive = picker.lock();
      if (!alive || !owner->scene) return;
      if (std::optional<std::vector<std::filesystem::path>> paths = alive->take())
        add_picked_files(scene_menu_state(*owner->scene), *paths);
    });
  });
}

void send_feedback(App& app, Draft draft) {
  std::optional<ReportShot> shot = std::exchange(app.report.shot, std::nullopt);
  if (!app.report.feedback || !app.shell.desktop->has_window()) {
    // Nothing here can keep it: the text goes back into the form rather than being lost.
    if (app.scene) give_back_report(*app.scene, std::move(draft));
    show_note(app, "this run keeps no reports: the report was not sent");
    return;
  }
  const bool bug = draft.kind == ReportKind::Bug;
  const std::uint32_t prestige = app.scene ? scene_prestige_count(*app.scene).value_or(0) : 0;
  SettingsSummary settings = settings_summary(app.settings, prestige, builtin_aquarium_ids());
  send_report(*app.report.feedback, std::move(draft), system_info(app), std::move(settings), std::move(shot));
  app.session.events->record(FormEvent{FormState::Sent});
  // The thanks is for the player's eyes only: standard error is the play log, and a log that a later
  // report carries has no use for it. It is a toast over the middle of the window, where the form
  // was, and goes with the toasts' 2.5 s.
  if (app.scene) {
    const World& world = scene_world(*app.scene);
    scene_menu_state(*app.scene).toast =
        Toast{bug ? "Thanks for the report" : "Thanks for the feedback", world.width / 2.0f, world.height / 2.0f, 0.0f};
  }
}

}  // namespace kelvane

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
#include "window/app_work.h"
#include "window/report_screenshot.h"

namespace kelvane {
namespace {

std::optional<std::vector<std::uint8_t>> thumbnail_of(const ReportShot& shot) {
  std::optional<std::vector<GridColour>> grid = make_report_thumbnail(shot);
  if (!grid) return std::nullopt;
  std::vector<std::uint8_t> cells;
  cells.reserve(grid->size() * 3);
  for (const GridColour& c : *grid) cells.insert(cells.end(), c.begin(), c.end());
  return cells;
}

// The picture that came, or none after a failed capture, replaces the last in the report and the
// form's thumbnail.
void land_report_screenshot(App& app, std::optional<ReportShot> shot,
                            std::optional<std::vector<std::uint8_t>> thumbnail = std::nullopt) {
  app.report.shot = std::move(shot);
  if (app.scene) show_report_thumbnail(*app.scene, app.report.shot ? std::move(thumbnail) : std::nullopt);
}

// What the App knows of the machine and window; the system's name is read off the frame.
SystemInfo system_info(App& app) {
  SystemInfo system;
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
  if (!form_open && !report.screenshot_asked && !report.reading && !report.packing) report.shot.reset();
}

void capture_report_screenshot(App& app) {
  if (!std::exchange(app.report.screenshot_asked, false) || !app.scene) return;
  ++app.report.shots;
  if (app.report.reader)
    app.report.reading =
        start_report_screenshot(*app.report.reader, *app.scene, app.shell.overlay.see_through, app.report.spare);
  if (!app.report.reading) land_report_screenshot(app, std::nullopt);
}

namespace {

// The next band of the picture's copy, or `all` it has left; a frame made anew meanwhile fails it.
void copy_report_rows(App& app, bool all) {
  ReportFlow& report = app.report;
  if (!report.reading || report_rows_started(*report.reading)) return;
  if (report.reader && app.scene && start_report_rows(*report.reader, *app.scene, *report.reading, all)) return;
  report.reading.reset();
  land_report_screenshot(app, std::nullopt);
}

}  // namespace

void copy_rest_of_report_screenshot(App& app) { copy_report_rows(app, true); }

void take_report_screenshot(App& app) {
  ReportFlow& report = app.report;
  // Each band of the picture's copy is a turn's work on its own: no turn holds the frame's thread
  // for more than a band's.
  if (report.reading && !report_rows_started(*report.reading)) return copy_report_rows(app, false);
  // One picture is packed at a time: a newer one waits on the GPU till the worker has let go.
  if (!report.reading || report.packing) return;
  const GpuFenceState copied = poll_fence(report.reading->fence);
  if (copied == GpuFenceState::Waiting) return;
  ShotReading reading = std::move(*report.reading);
  report.reading.reset();
  const std::optional<std::span<const std::uint8_t>> rows =
      copied == GpuFenceState::Passed ? map_read_back(reading.buffer) : std::nullopt;
  if (!rows) return land_report_screenshot(app, std::nullopt);
  const std::uint64_t shot = report.shots;
  report.packing = ShotPacking{std::move(reading.buffer), shot};
  run_off_frame(app, [rows = *rows, shot, width = reading.width, height = reading.height,
                      see_through = reading.see_through]() -> AppWorker::Answer {
    ReportShot picture = finish_report_screenshot(rows, width, height, see_through);
    std::optional<std::vector<std::uint8_t>> thumbnail = thumbnail_of(picture);
    return [picture = std::move(picture), thumbnail = std::move(thumbnail), shot](App& app) mutable {
      ReportFlow& report = app.report;
      if (report.packing && report.packing->shot == shot) {
        unmap_read_back(report.packing->buffer);
        // A larger one made meanwhile, for a grown frame, stays.
        if (!report.spare || report.spare->bytes < report.packing->buffer.bytes)
          report.spare = std::move(report.packing->buffer);
        report.packing.reset();
      }
      // A newer picture on its way stands for this one.
      if (shot == report.shots) land_report_screenshot(app, std::move(picture), std::move(thumbnail));
    };
  });
}

void prepare_report_screenshots(App& app) {
  // Without it a report goes without its picture, as after any failed capture.
  if (!app.gpu) return;
  if (Result<GpuReader> made = new_gpu_reader(*app.gpu)) app.report.reader = std::move(*made);
}

void ready_report_screenshot(App& app) {
  ReportFlow& report = app.report;
  if (!report.reader || !app.scene || !app.shell.desktop || !app.shell.desktop->has_window()) return;
  const std::uint64_t bytes = report_screenshot_bytes(*app.scene);
  if (bytes == 0 || (report.spare && report.spare->bytes >= bytes)) return;
  report.spare.reset();  // the smaller one goes first: the two are never held at once
  report.spare = new_buffer(bytes, GpuBufferUse::Readback, "feedback screenshot");
}

void drop_report_screenshots(App& app) {
  ReportFlow& report = app.report;
  // The worker may be reading the mapped rows: it lets go of them before the buffer goes.
  if (report.packing && app.worker) app.worker->drain();
  if (report.packing) unmap_read_back(report.packing->buffer);
  report.packing.reset();
  report.reading.reset();
  report.spare.reset();
  report.reader.reset();
  ++report.shots;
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
  // The install id read or made, the system's files read and the saver's thread started on the
  // worker: the frame waits for none of them.
  run_off_frame(app, [feedback = app.report.feedback, draft = std::move(draft), system = system_info(app),
                      settings = std::move(settings), shot = std::move(shot)]() mutable -> AppWorker::Answer {
    system.os = os_version_text();
    send_report(*feedback, std::move(draft), std::move(system), std::move(settings), std::move(shot));
    return {};
  });
  app.session.events->record(FormEvent{FormState::Sent});
  // The thanks is for the player's eyes only: standard error is the play log, and a log that a later
  // report carries has no use for it. It is a toast over the middle of the window, where the form
  // was, and goes with the toasts' 2.5 s.
  if (app.scene) {
    const World& world = scene_world(*app.scene);
    scene_menu_state(*app.scene).messages.toast =
        Toast{bug ? "Thanks for the report" : "Thanks for the feedback", world.width / 2.0f, world.height / 2.0f, 0.0f};
  }
}

}  // namespace kelvane

#include "window/player_saves.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <utility>

#include "base/program_line.h"
#include "session/session_event.h"
#include "settings/settings.h"
#include "visitors/bait_file.h"
#include "visitors/lab_effects.h"
#include "window/app.h"

namespace kelvane {

std::unique_ptr<FileSaver> new_player_saver(SaveFunction save, Desktop& desktop) {
  // The wake only has the loop run once more: the failures are taken before it waits again.
  return std::make_unique<FileSaver>(std::move(save), [&desktop] { desktop.post([] {}); });
}

void save_player_file(App& app, SavedFile kind, std::filesystem::path path, std::string bytes) {
  app.saves->save({std::move(path), std::move(bytes), static_cast<std::uint8_t>(kind)});
}

void save_app_settings(App& app) {
  if (app.settings_path) save_player_file(app, SavedFile::Settings, *app.settings_path, settings_text(app.settings));
}

namespace {

// The line a failed save of each player's file says, and the session event it queues, in
// `SavedFile`'s order.
struct FailureLine {
  std::string_view what;
  std::optional<EventModule> module;
};
constexpr FailureLine failure_lines[] = {
    {"the settings", EventModule::Settings},
    {"the collection", EventModule::Collection},
    {"the catch log", EventModule::Catches},
    {"the bait", std::nullopt},
};
static_assert(std::size(failure_lines) == std::size_t(SavedFile::TesterFile));

}  // namespace

void say_failed_saves(App& app) {
  for (const FailedSave& failed : app.saves->take_failures()) {
    if (static_cast<SavedFile>(failed.kind) == SavedFile::TesterFile) {
      // A marker only tells a tool what the game took; a lab spot says it could not be written.
      if (failed.path.filename() == "lab-spot.txt" && app.tuning_host)
        app.tuning_host->write_line(lab_line(fmt::format("could not write lab-spot.txt: {}", failed.reason)));
      continue;
    }
    const FailureLine& line = failure_lines[failed.kind];
    write_program_line(fmt::format("could not save {}: {}: {}", line.what, failed.path.string(), failed.reason));
    if (line.module) app.events->record(ErrEvent{*line.module, EventCode::Save, 0});
  }
}

void settle_saves(App& app) {
  app.saves->drain();
  say_failed_saves(app);
}

Status SavedBait::write(const BaitState& state) {
  save_player_file(app_, SavedFile::Bait, path_, bait_text(state));
  return {};
}

void SavedBait::say(std::string_view line) { write_whole_line(line); }

Status SavingTuningHost::save_file(const std::filesystem::path& path, std::string_view bytes) {
  save_player_file(app_, SavedFile::TesterFile, path, std::string(bytes));
  return {};
}

}  // namespace kelvane

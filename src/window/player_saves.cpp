/*
 * Turns each change to the player's records into a whole-file snapshot and queues it on the one
 * saver, tagged with its SavedFile kind. The tag comes back with a failed save and picks the line
 * and event that say_failed_saves gives it. Callers change the copies held in PlayerSaves first
 * and save afterwards, so a snapshot holds the state at the moment it was queued.
 */
#include "window/player_saves.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <utility>

#include "base/program_line.h"
#include "scene/scene_catch.h"
#include "session/event_sink.h"
#include "session/session_event.h"
#include "settings/settings.h"
#include "visitors/bait_file.h"
#include "visitors/lab_effects.h"
#include "window/app.h"

namespace kelvane {

// The wake holds `desktop` by reference, so the desktop must outlive the saver.
std::unique_ptr<FileSaver> new_player_saver(SaveFunction save, Desktop& desktop) {
  // The wake only has the loop run once more: the failures are taken before it waits again.
  return std::make_unique<FileSaver>(std::move(save), [&desktop] { desktop.post([] {}); });
}

void save_player_file(PlayerSaves& saves, SavedFile kind, std::filesystem::path path, std::string bytes) {
  saves.saver->save({std::move(path), std::move(bytes), static_cast<std::uint8_t>(kind)});
}

void save_app_settings(App& app) {
  if (app.saves.settings_path)
    save_player_file(app.saves, SavedFile::Settings, *app.saves.settings_path, settings_text(app.settings));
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
// TesterFile has no row and must stay the last kind: its value, 4, is the count of rows before it.
static_assert(std::size(failure_lines) == std::size_t(SavedFile::TesterFile));

}  // namespace

void say_failed_saves(PlayerSaves& saves, EventSink& events) {
  for (const FailedSave& failed : saves.saver->take_failures()) {
    // Tested before the table is indexed: kind 4 would read past the four rows.
    if (static_cast<SavedFile>(failed.kind) == SavedFile::TesterFile) {
      // A marker only tells a tool what the game took; a lab spot says it could not be written.
      if (failed.path.filename() == "lab-spot.txt" && saves.tuning_host)
        saves.tuning_host->write_line(lab_line(fmt::format("could not write lab-spot.txt: {}", failed.reason)));
      continue;
    }
    const FailureLine& line = failure_lines[failed.kind];
    write_program_line(fmt::format("could not save {}: {}: {}", line.what, failed.path.string(), failed.reason));
    if (line.module) events.record(ErrEvent{*line.module, EventCode::Save, 0});
  }
}

void settle_saves(PlayerSaves& saves, EventSink& events) {
  // Draining comes first, so that failures of the saves still waiting are among those taken next.
  saves.saver->drain();
  say_failed_saves(saves, events);
}

std::optional<StartedOver> start_player_over(PlayerSaves& saves, EventSink& events, Desktop& desktop) {
  if (!saves.player) return std::nullopt;
  settle_saves(saves, events);
  std::optional<StartedOver> over =
      saves.player->start_over(saves.saved, saves.catch_log, desktop.wall_seconds().value_or(0));
  // A refused start-over leaves the copies whole. After a closed one they must be emptied, or the
  // next catch would save the old counts back over the new file.
  if (over && over->done) {
    saves.saved = Collection{};
    saves.catch_log.clear();
  }
  return over;
}

void save_collection(PlayerSaves& saves) {
  if (!saves.player) return;
  if (std::optional<FileSnapshot> file = saves.player->collection_file(saves.saved))
    save_player_file(saves, SavedFile::Collection, std::move(file->path), std::move(file->bytes));
}

void book_catch(PlayerSaves& saves, const LandedCatch& landed) {
  if (landed.brought || !saves.player) return;
  record_catch(saves.saved, landed.fish.species, landed.fish.variant, landed.time);
  save_collection(saves);
  // The collection counts the catch even when it has no log entry; only the log is skipped.
  if (!landed.logged) return;
  append_catch(saves.catch_log, *landed.logged);
  if (std::optional<FileSnapshot> file = saves.player->catch_log_file(saves.catch_log))
    save_player_file(saves, SavedFile::CatchLog, std::move(file->path), std::move(file->bytes));
}

// The status returned means only that the snapshot was queued; a failed write surfaces later, in
// say_failed_saves.
Status SavedBait::write(const BaitState& state) {
  save_player_file(saves_, SavedFile::Bait, path_, bait_text(state));
  return {};
}

void SavedBait::say(std::string_view line) { write_whole_line(line); }

Status SavingTuningHost::save_file(const std::filesystem::path& path, std::string_view bytes) {
  // The bytes are copied because the view may end before the saver writes them.
  save_player_file(saves_, SavedFile::TesterFile, path, std::string(bytes));
  return {};
}

}  // namespace kelvane

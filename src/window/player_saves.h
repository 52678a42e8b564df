#pragma once
// The App's saves of the player's files: the settings, the collection, the catch log, the bait and
// the tester's marker files go to the App's file saver as snapshots, so the frame never waits on
// the disk. A failure comes back to the UI thread and is said there, with the line (and session
// event) each file always had. Only the start-over waits for its files: its note names the new
// prestige, so it settles what waits first and then writes its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_saver.h"
#include "tuning/tuning_host.h"
#include "visitors/bait.h"
#include "window/player_store.h"

namespace kelvane {

struct App;
class Desktop;
struct PlayerSaves;
class EventSink;
struct LandedCatch;

// What a snapshot is, for the line its failure gets.
enum class SavedFile : std::uint8_t { Settings, Collection, CatchLog, Bait, TesterFile };

// The App's saver; its failures wake the desktop's loop, which says them before it waits again.
std::unique_ptr<FileSaver> new_player_saver(SaveFunction save, Desktop& desktop);

// Hands the snapshot to the App's saver.
void save_player_file(PlayerSaves& saves, SavedFile kind, std::filesystem::path path, std::string bytes);

// The settings as they stand, saved (nothing when the run keeps no settings file).
void save_app_settings(App& app);

// The failures the saver handed back, each said on the UI thread.
void say_failed_saves(PlayerSaves& saves, EventSink& events);

// Waits until everything handed over is on the disk (or failed), then says the failures: at the
// end of the run, and before a start-over writes the same files.
void settle_saves(PlayerSaves& saves, EventSink& events);

// The player's files close the run (what waits settled first, as the start-over writes the same
// files itself); once closed, the saves' copies start empty. None: the run keeps no such files.
std::optional<StartedOver> start_player_over(PlayerSaves& saves, EventSink& events, Desktop& desktop);

// The collection file's copy saved whole (nothing when the run keeps no player's files).
void save_collection(PlayerSaves& saves);

// A catch the scene landed, saved: counted in the collection file's copy and its length appended to
// the catch log, each saved whole. A brought visitor's catch saves nothing. The session record hears
// of the catch from the App, before this.
void book_catch(PlayerSaves& saves, const LandedCatch& landed);

// The bait file saved through the App's saver.
class SavedBait final : public BaitStore {
 public:
  SavedBait(PlayerSaves& saves, std::filesystem::path path) : saves_(saves), path_(std::move(path)) {}
  Status write(const BaitState& state) override;
  void say(std::string_view line) override;

 private:
  PlayerSaves& saves_;
  std::filesystem::path path_;
};

// The start-up's tuning host, with its marker and lab-spot saves going through the App's saver.
class SavingTuningHost final : public TuningHost {
 public:
  SavingTuningHost(PlayerSaves& saves, TuningHost& host) : saves_(saves), host_(host) {}
  std::optional<std::string> tuning_file_variable() override { return host_.tuning_file_variable(); }
  bool test_mode() override { return host_.test_mode(); }
  std::optional<std::filesystem::path> data_folder() override { return host_.data_folder(); }
  std::optional<std::filesystem::file_time_type> last_write_time(const std::filesystem::path& path) override {
    return host_.last_write_time(path);
  }
  Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) override {
    return host_.read_file(path, max_bytes);
  }
  Status save_file(const std::filesystem::path& path, std::string_view bytes) override;
  void write_line(std::string_view line) override { host_.write_line(line); }

 private:
  PlayerSaves& saves_;
  TuningHost& host_;
};

// The player's files as this run keeps them, and the saver that writes them. The scene holds the
// bait and tuning stores over the saver, so the App holds these before its scene.
struct PlayerSaves {
  std::unique_ptr<FileSaver> saver;
  std::unique_ptr<SavingTuningHost> tuning_host;  // the start's host, saving through `saver`
  std::unique_ptr<SavedBait> bait_file;
  std::optional<std::filesystem::path> settings_path;  // none: this run writes no settings
  PlayerStore* player = nullptr;  // none: this run saves none of the player's files
  Collection saved;  // what a save writes: the file's collection with this run's marks
  std::vector<CatchLogEntry> catch_log;
};

}  // namespace kelvane

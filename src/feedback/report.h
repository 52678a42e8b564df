#pragma once
// A bug report or idea: its text (report_body.h), made from the player's draft, the machine and the
// settings, and its saving into the outbox on a saver thread of its own, for the courier to post later.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "feedback/outbox_files.h"
#include "feedback/report_body.h"
#include "feedback/report_shot.h"
#include "menu/form/attachment.h"
#include "school/aquarium.h"
#include "session/event_sink.h"
#include "session/panic_record.h"
#include "settings/settings.h"

namespace kelvane {

inline constexpr std::size_t max_screenshot_png_bytes = 4194304;  // 4 MiB

// The 13 settings pairs every report carries; `prestige` is the count of start-overs.
SettingsSummary settings_summary(const Settings& settings, std::uint32_t prestige, const AquariumIds& ids);

// The RGBA picture as a PNG of at most 4 MiB: full size, then halved up to three times; nothing when
// even the eighth is too big (or the picture has fewer bytes than its size says).
std::optional<std::vector<std::uint8_t>> screenshot_png(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                        std::uint32_t height,
                                                        std::size_t limit = max_screenshot_png_bytes);

// The install id in `feedback/install` when it is 32 lower-case hexadecimal digits (white space
// around it allowed); else a new one, stored (a failure said on standard error, the id used anyway).
// A file over 256 bytes is not read whole: it is replaced, with its line.
std::string read_or_make_install_id(const std::filesystem::path& data_folder);

// How a saved report wakes the courier; a courier that is gone ignores it.
using CourierWake = std::function<void()>;

// What the saver is handed, by value.
struct ReportJob {
  Draft draft;
  SystemInfo system;
  SettingsSummary settings;
  std::optional<ReportShot> shot;
  std::filesystem::path data_folder;
  std::string install;
  CourierWake wake;
  RecordCheck record_check;  // the session record is cut to what passes it
  EventSink* record = &no_events();  // this run's record: flushed before one is taken
};

// The saver's body: gathers the log, the session record, the screenshot and the files, then stores
// the report in feedback/outbox and wakes the courier. Failures are said on standard error.
void save_report(ReportJob job);

// A thread that says when its work is done, so its handle can be dropped without waiting.
struct SaverThread {
  std::shared_ptr<std::atomic<bool>> done;
  std::jthread thread;
};

// Drops (joins at once) the threads that have finished.
void retain_threads(std::vector<SaverThread>& threads);

// What the window keeps for reports while it runs; savers still running are awaited when it ends.
struct FeedbackState {
  std::filesystem::path data_folder;
  CourierWake wake;
  RecordCheck record_check;
  EventSink* record = &no_events();
  std::optional<std::string> install;  // read or made at the first report of the run
  std::vector<SaverThread> savers;     // joined when the record goes
};

// Hands the draft to a new saver thread and returns at once; never fails where the player sees it.
void send_report(FeedbackState& state, Draft draft, SystemInfo system, SettingsSummary settings,
                 std::optional<ReportShot> shot);

}  // namespace kelvane

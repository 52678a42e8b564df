/*
 * Gathers a player's draft, the log, the session record, a screenshot and attached files into one
 * report and stores it as a file in the outbox. send_report runs on the caller's thread, where it
 * settles the install id and moves everything into a job; save_report does the slow work on a
 * thread of its own. FeedbackState keeps the install id and the thread handles from one report to
 * the next, and the saver works from copies of its fields rather than from the state itself.
 */
#include "feedback/report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>

#include "base/program_line.h"
#include "feedback/log_file.h"
#include "platform/files.h"
#include "render/frame_pixels.h"
#include "render/png_frame.h"
#include "school/pace.h"
#include "session/session_record.h"
#include "settings/hotkey.h"
#include "settings/words.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// One try at full size and three halvings: a side of 4000 goes to 2000, 1000 and 500.
constexpr int screenshot_tries = 4;

// A clock set before 1970 gives 0, since casting its negative count would wrap to a huge number.
unsigned __int128 unix_nanoseconds_now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return ns > 0 ? static_cast<unsigned __int128>(ns) : 0;
}

std::string random_id_now() { return random_hex_id(0, 2, unix_nanoseconds_now()); }

std::string_view tips_text(Tips tips) {
  switch (tips) {
    case Tips::On:
      return "on";
    case Tips::Off:
      return "off";
    case Tips::Unasked:
      break;
  }
  // Unasked ends up here, so the report still carries its tips pair, with an empty value.
  return "";
}

std::string flag(bool value) { return value ? "true" : "false"; }

// The screenshot as the PNG encoder takes it: red, green, blue, straight alpha.
std::optional<std::vector<std::uint8_t>> shot_png(ReportShot shot) {
  if (shot.bgra) {
    for (std::size_t i = 0; i + 4 <= shot.pixels.size(); i += 4) std::swap(shot.pixels[i], shot.pixels[i + 2]);
  }
  // PNG holds straight alpha, so premultiplied colours passed on as they are would look too dark
  // wherever the picture is partly clear.
  if (shot.premultiplied) unpremultiply(shot.pixels);
  return screenshot_png(shot.pixels, shot.width, shot.height);
}

}  // namespace

// The hidden list goes in as its count alone, and prestige is passed in because it is not part of
// the settings.
SettingsSummary settings_summary(const Settings& s, std::uint32_t prestige, const AquariumIds& ids) {
  return {
      {"transparent", flag(s.transparent)},
      {"above", flag(s.above)},
      {"through", flag(s.through)},
      {"hotkey", hotkey_setting_text(s.hotkey)},
      {"opacity", std::to_string(opacity_percent(s.opacity))},
      {"sizes", std::string(word(s.sizes))},
      {"bank", flag(s.bank)},
      {"aquarium", aquarium_setting_text(s.aquarium, ids)},
      {"school_file", flag(s.school_file)},
      {"tips", std::string(tips_text(s.tips))},
      {"visitors", std::to_string(s.visitors)},
      {"hidden", std::to_string(s.hidden.size())},
      {"prestige", std::to_string(prestige)},
  };
}

std::optional<std::vector<std::uint8_t>> screenshot_png(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                                        std::uint32_t height, std::size_t limit) {
  // The product is taken in 64 bits, as 65536 by 65536 would wrap to 0 in 32 and let a short
  // buffer through.
  if (rgba.size() / 4 < std::uint64_t(width) * height) return std::nullopt;
  std::vector<std::uint8_t> halved;
  for (int attempt = 0; attempt < screenshot_tries; ++attempt) {
    if (attempt > 0) {
      const std::uint32_t w = std::max(width / 2, 1u), h = std::max(height / 2, 1u);
      std::vector<std::uint8_t> next(std::size_t(w) * h * 4);
      for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
          // Keeps the upper left pixel of each two by two block, without averaging. At width 1001
          // the new width is 500 and x = 499 reads column 998, so the odd last column is dropped.
          const std::size_t from = (std::size_t(std::min(2 * y, height - 1)) * width + std::min(2 * x, width - 1)) * 4;
          std::copy_n(rgba.begin() + std::ptrdiff_t(from), 4, next.begin() + std::ptrdiff_t((std::size_t(y) * w + x) * 4));
        }
      }
      // From the second halving on, rgba views halved itself, so the smaller picture is built in
      // next and the view is moved only once halved owns the new pixels.
      halved = std::move(next);
      rgba = halved;
      width = w;
      height = h;
    }
    Result<std::vector<std::uint8_t>> png = encode_png(width, height, rgba);
    if (!png) return std::nullopt;
    if (png->size() <= limit) return std::move(*png);
  }
  return std::nullopt;
}

std::string read_or_make_install_id(const fs::path& data_folder) {
  const fs::path path = data_folder / "feedback" / "install";
  // Asking for one byte more than the cap tells a file of exactly 256 bytes from a longer one. A
  // failed read and an absent text both fall through to a new id.
  if (auto text = read_file_capped(path, install_file_max_bytes + 1); text && *text) {
    // Far longer than an id with white space around it: not the game's file; a new id replaces it.
    if ((*text)->size() > install_file_max_bytes) {
      write_program_line(fmt::format("{}: over {} bytes, so a new install id is kept", path.string(),
                                     install_file_max_bytes));
    } else if (std::optional<std::string> id = install_id_in(**text)) {
      return std::move(*id);
    }
  }
  std::string id = random_id_now();
  if (Status kept = save_file(path, id); !kept)
    write_program_line(fmt::format("could not keep the install id: {}", kept.error().message));
  return id;
}

void save_report(ReportJob job) {
  Report report;
  report.made = unix_seconds_now();
  report.install = std::move(job.install);
  report.kind = job.draft.kind;
  report.text = std::move(job.draft.text);
  report.system = std::move(job.system);
  report.settings = std::move(job.settings);
  std::optional<std::string> session;
  // A draft that leaves the log choice unset sends the log with a bug and not with an idea. The
  // session record follows the same choice and also needs a check to cut it by.
  if (job.draft.log.value_or(job.draft.kind == ReportKind::Bug)) {
    report.log = log_for_report(job.data_folder);
    if (job.record_check) session = attach_session_record(job.data_folder, job.record_check, *job.record);
  }
  if (job.draft.shot && job.shot) report.screenshot = shot_png(std::move(*job.shot));
  // Frees the pixels of a picture the draft left out before the attached files are read into
  // memory.
  job.shot.reset();
  if (session) report.attachments.push_back({"kelvane-session.jsonl", "application/x-ndjson", std::move(*session)});
  std::uint64_t accepted = 0;
  for (const Attachment& file : job.draft.files) {
    std::optional<ReportAttachment> read = open_attachment(file);
    // A file that would pass the total is skipped, not the end of the list, so a smaller one after
    // it can still fit. The session record is not counted here.
    if (!read || accepted + read->data.size() > max_attachments_bytes) {
      write_program_line("could not use a file for the feedback report");
      continue;
    }
    accepted += read->data.size();
    report.attachments.push_back(std::move(*read));
  }
  // Set before the body is built, because the text and the file name must carry the same id.
  report.id = random_id_now();
  const std::string text = report_body(report);
  const fs::path path = job.data_folder / "feedback" / "outbox" / outbox_file_name(report.made, report.id);
  if (Status saved = save_file(path, text); !saved) {
    write_program_line(fmt::format("could not save the feedback report: {}", saved.error().message));
    return;
  }
  // Reached only once the file is stored, so the woken courier has something to find.
  if (job.wake) job.wake();
}

// Dropping a jthread joins it. Its flag is set as the last step of its work, so that join is
// short, and a thread still saving is left alone.
void retain_threads(std::vector<SaverThread>& threads) {
  std::erase_if(threads, [](const SaverThread& t) { return t.done->load(); });
}

void send_report(FeedbackState& state, Draft draft, SystemInfo system, SettingsSummary settings,
                 std::optional<ReportShot> shot) {
  if (!state.install) state.install = read_or_make_install_id(state.data_folder);
  retain_threads(state.savers);
  // The saver gets copies, but record stays a plain pointer, so the sink must outlive every saver.
  ReportJob job{std::move(draft), std::move(system), std::move(settings), std::move(shot),
                state.data_folder, *state.install,   state.wake,          state.record_check,
                state.record};
  auto done = std::make_shared<std::atomic<bool>>(false);
  // Starting a thread can throw. The job has been moved into the lambda by then, so this report is
  // given up with a printed line and the caller carries on.
  try {
    std::jthread saver([job = std::move(job), done]() mutable {
      save_report(std::move(job));
      done->store(true);
    });
    state.savers.push_back(SaverThread{std::move(done), std::move(saver)});
  } catch (const std::system_error& e) {
    write_program_line(fmt::format("could not save the feedback report: {}", e.what()));
  }
}

}  // namespace kelvane

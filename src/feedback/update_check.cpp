/*
 * Decides whether to ask for the newest version, asks on a thread of its own, and hands the one
 * answer to whoever polls for it. update_check_due stamps the settings and starts the check; the
 * thread fetches and reads the body, then puts its answer in a channel guarded by a mutex, which
 * take empties once. The channel and the stop flag are shared pointers copied into the thread, so
 * an UpdateCheck can be moved while its thread runs.
 */
#include "feedback/update_check.h"

#include <system_error>

#include <fmt/format.h>

#include "base/program_line.h"
#include "base/utf8.h"
#include "platform/process.h"
#include "text/fonts.h"

namespace kelvane {

std::optional<std::string> fetch_latest(const HttpsClient& client, const std::string& address,
                                        std::chrono::milliseconds time_limit, const std::atomic<bool>* stop) {
  HttpsRequest request;
  request.address = address;
  request.headers = {{"User-Agent", kelvane_user_agent()}};
  request.time_limit = time_limit;
  request.body_cap = latest_body_cap;
  request.stop = stop;
  auto answer = https_exchange(client, request);
  if (!answer || answer->status >= 400 || answer->cut || !is_valid_utf8(answer->body)) return std::nullopt;
  return std::move(answer->body);
}

bool update_stamp_due(std::uint64_t checked, std::uint64_t now) {
  // A stamp of 0 counts as never checked. One later than now, as after the clock is set back, is
  // due too, and testing it first keeps the unsigned subtraction from wrapping. An age of 86399 is
  // not yet due, 86400 is.
  return checked == 0 || checked > now || now - checked > update_stamp_min_age;
}

std::optional<LatestVersion> update_thread(const HttpsClient& client, const std::string& address,
                                           std::chrono::milliseconds time_limit, const std::atomic<bool>& stop) {
  const auto body = fetch_latest(client, address, time_limit, &stop);
  if (!body) return std::nullopt;
  // Fonts of its own, pixel face only: the window's font set is never touched from this thread.
  std::optional<UiFonts> fonts;
  return read_latest(*body, running_version, platform_key, [&](char32_t c) {
    // Loaded at the first glyph asked about and kept for the rest, so an answer that needs no
    // glyph test loads no fonts.
    if (!fonts) fonts = load_ui_fonts({});
    return slot_has_glyph(*fonts, c, 0);
  });
}

UpdateCheck::~UpdateCheck() {
  // The flag goes up before the join, which could otherwise last until the request's time limit. A
  // moved-from check has neither flag nor thread and does nothing.
  if (stopping_) stopping_->store(true);
  if (thread_.joinable()) thread_.join();
}

std::optional<std::optional<LatestVersion>> UpdateCheck::take() {
  // With no channel there is nothing to wait for: the outer optional is filled and the inner one
  // empty, meaning finished without a newer version. An empty outer one means not yet, or already
  // taken.
  if (!channel_) return std::optional<LatestVersion>{};
  std::lock_guard lock(channel_->mutex);
  if (!channel_->sent || channel_->taken) return std::nullopt;
  channel_->taken = true;
  return std::move(channel_->answer);
}

UpdateCheck start_update_check(const HttpsClient& client, const std::string& address,
                               std::chrono::milliseconds time_limit) {
  UpdateCheck check;
  check.channel_ = std::make_shared<UpdateCheck::Channel>();
  check.stopping_ = std::make_shared<std::atomic<bool>>(false);
  try {
    check.thread_ = std::thread([client, address, time_limit, channel = check.channel_, stop = check.stopping_] {
      set_thread_name("kelvane-update");
      auto answer = update_thread(client, address, time_limit, *stop);
      // Locked only after the fetch is over, so take never waits on the network.
      std::lock_guard lock(channel->mutex);
      channel->answer = std::move(answer);
      channel->sent = true;
    });
  } catch (const std::system_error& e) {
    write_program_line(fmt::format("could not start the update check: {}", e.what()));
    // No thread exists to share the channel, so no lock is needed. Marking it sent lets take
    // report an empty answer instead of seeming to run for ever.
    check.channel_->sent = true;
  }
  return check;
}

bool built_in_settings(const SettingsForRun& run) {
  if (run.first_run || !run.path) return true;
  std::error_code ec;
  const auto size = std::filesystem::file_size(*run.path, ec);
  return ec || size == 0;
}

std::optional<UpdateCheck> update_check_due(Settings& settings, const std::optional<std::filesystem::path>& path,
                                            bool skip, std::uint64_t now, const Endpoint& endpoint) {
  if (skip || !settings.update_check || !update_stamp_due(settings.update_checked, now)) return std::nullopt;
  settings.update_checked = now;
  // Saved before asking, so a crash or a hang in the check still waits a day before the next one.
  if (path) {
    if (Status saved = write_settings(*path, settings); !saved)
      write_program_line(fmt::format("could not save when the update check last ran: {}", saved.error().message));
  }
  return start_update_check(endpoint.client, endpoint.base + "/latest");
}

}  // namespace kelvane
